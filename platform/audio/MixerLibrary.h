#pragma once
// MixerLibrary: the SDL2_mixer functions the sound device uses, from the shared library loaded when the
// device first opens, not with the game: SDL2_mixer brings some twenty codec and synthesiser libraries
// along, and loading them before the first frame would delay it. A machine without the library plays
// silently (the sound device says why, once).
//   std::string why;
//   const MixerLibrary* mix = MixerLibrary::Load(MixerLibrary::DefaultName, why);
//   if (!mix) ...                        // why: "SDL2_mixer cannot be loaded (...)"
//   mix->OpenAudio(22050, AUDIO_S16SYS, 2, 512);
// A library stays loaded for the life of the process (its codecs are not made to be unloaded); loading
// it again answers the same functions. Main thread or the sound device's thread, one at a time.
#include <SDL_mixer.h>

#include <string>

struct MixerLibrary {
    static constexpr const char* DefaultName = "libSDL2_mixer-2.0.so.0";

    // The library of that file name (searched as the dynamic loader searches), or null and why.
    static const MixerLibrary* Load(const std::string& name, std::string& error);

    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
};
