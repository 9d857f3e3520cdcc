/*
 * Turns a size such as 720x1280 into two integers, and carries the window's size from one launch
 * to the next through two stored integers. Parsed, stored and newly kept sizes pass the same
 * bounds check; a size handed to Choose as the flag is returned unchecked.
 */
#include "app/automation/WindowSize.h"

#include <cstdlib>

#include "platform/store/PreferenceStore.h"

std::optional<glm::ivec2> WindowSize::Parse(const std::string& text, std::string& error) {
    const auto x = text.find('x');
    auto side = [&](const std::string& part, int& out) {
        // Five digits at most, so atoi cannot overflow an int. "720x1280x2" leaves "1280x2" as the
        // height, which fails on its 'x'.
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::atoi(part.c_str());
        return true;
    };
    glm::ivec2 size{0};
    if (x == std::string::npos || !side(text.substr(0, x), size.x) || !side(text.substr(x + 1), size.y)) {
        error = "--window needs a size such as 540x960, not '" + text + "'";
        return std::nullopt;
    }
    if (!InBounds(size)) {
        error = "--window: each side must be from " + std::to_string(Min) + " to " + std::to_string(Max) + ", not '" +
                text + "'";
        return std::nullopt;
    }
    return size;
}

glm::ivec2 WindowSize::Choose(const std::optional<glm::ivec2>& flag, PreferenceStore& store) {
    if (flag) return *flag;
    // A missing key reads as 0, below Min, so one missing side gives Default for both.
    const glm::ivec2 stored{store.GetInt(WidthKey, 0), store.GetInt(HeightKey, 0)};
    return InBounds(stored) ? stored : Default;
}

void WindowSize::Remember(PreferenceStore& store, glm::ivec2 size) {
    if (!InBounds(size)) return;
    store.SetInt(WidthKey, size.x);
    store.SetInt(HeightKey, size.y);
}
