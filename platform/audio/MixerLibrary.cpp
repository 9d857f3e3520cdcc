/*
 * Loads SDL2_mixer at run time and fills a table of its functions, kept per library name. A table
 * is stored only when each function was found, so callers need not test single pointers, and a
 * failed load is tried again on the next call.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

// F is deduced from the table's member, whose type comes from the SDL2_mixer header, so the cast
// follows the declared signature.
template <typename F>
bool Bind(void* library, const char* symbol, F& function, std::string& error) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, symbol));
    if (!function) error = std::string("SDL2_mixer has no ") + symbol;
    return function != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(const std::string& name, std::string& error) {
    // Guards the map and the loading itself, so two threads asking for one name cannot both load
    // it.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<MixerLibrary>> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(name); it != loaded.end()) return it->second.get();
    void* library = SDL_LoadObject(name.c_str());
    if (!library) {
        error = "SDL2_mixer cannot be loaded (" + std::string(SDL_GetError()) + ")";
        return nullptr;
    }
    auto mix = std::make_unique<MixerLibrary>();
    // The chain stops at the first missing function, and error names that one.
    const bool bound = Bind(library, "Mix_OpenAudio", mix->OpenAudio, error) &&
                       Bind(library, "Mix_CloseAudio", mix->CloseAudio, error) &&
                       Bind(library, "Mix_AllocateChannels", mix->AllocateChannels, error) &&
                       Bind(library, "Mix_LoadWAV_RW", mix->LoadWAV_RW, error) &&
                       Bind(library, "Mix_FreeChunk", mix->FreeChunk, error) &&
                       Bind(library, "Mix_GroupAvailable", mix->GroupAvailable, error) &&
                       Bind(library, "Mix_Volume", mix->Volume, error) &&
                       Bind(library, "Mix_PlayChannelTimed", mix->PlayChannelTimed, error) &&
                       Bind(library, "Mix_Playing", mix->Playing, error) &&
                       Bind(library, "Mix_GetChunk", mix->GetChunk, error) &&
                       Bind(library, "Mix_HaltChannel", mix->HaltChannel, error);
    if (!bound) {
        SDL_UnloadObject(library);
        return nullptr;
    }
    // The map holds pointers, so a returned table keeps its address when other libraries are
    // added.
    return loaded.emplace(name, std::move(mix)).first->second.get();
}
