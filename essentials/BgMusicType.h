#pragma once
// BgMusicType: the music sets, for the menu and for the race.

#include <array>
#include <string_view>
#include <utility>

#include "essentials/GeneralUtilities.h"

enum class BgMusicType { Menu = 0, Gameplay = 1 };

template <>
struct EnumNames<BgMusicType> {
    static constexpr std::array<std::pair<BgMusicType, std::string_view>, 2> values{
        {{BgMusicType::Menu, "Menu"}, {BgMusicType::Gameplay, "Gameplay"}}};
};
