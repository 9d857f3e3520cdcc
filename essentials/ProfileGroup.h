#pragma once
// ProfileGroup: the volume channels, music (Bgm) and sound effects (Sfx). A mixer group serves the
// channel of its own name.

#include <array>
#include <string_view>
#include <utility>

#include "essentials/GeneralUtilities.h"

enum class ProfileGroup { Bgm = 0, Sfx = 1 };

template <>
struct EnumNames<ProfileGroup> {
    static constexpr std::array<std::pair<ProfileGroup, std::string_view>, 2> values{
        {{ProfileGroup::Bgm, "Bgm"}, {ProfileGroup::Sfx, "Sfx"}}};
};
