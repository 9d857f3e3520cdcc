#pragma once
// WindowSize: the size the game's window opens at. `--window WxH` chooses it; without the flag the
// window opens at the size it had when the game last closed (kept in the player's profile), and at
// 540 x 960 on a first launch. A stored size outside the bounds (a damaged profile) is ignored.

#include <optional>
#include <string>

#include <glm/glm.hpp>

class PreferenceStore;

class WindowSize {
public:
    static constexpr glm::ivec2 Default{540, 960};
    static constexpr int Min = 200, Max = 8192;  // each side, in screen coordinates
    static inline const char* const WidthKey = "@_WindowWidth";
    static inline const char* const HeightKey = "@_WindowHeight";

    // "720x1280" -> (720, 1280); nullopt with `error` saying what is wrong.
    static std::optional<glm::ivec2> Parse(const std::string& text, std::string& error);
    // The flag's size when given, else the remembered one, else Default.
    static glm::ivec2 Choose(const std::optional<glm::ivec2>& flag, PreferenceStore& store);
    // Keeps `size` for the next launch (sizes outside the bounds are not kept).
    static void Remember(PreferenceStore& store, glm::ivec2 size);

    static bool InBounds(glm::ivec2 size) { return size.x >= Min && size.y >= Min && size.x <= Max && size.y <= Max; }
};
