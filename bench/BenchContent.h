#pragma once
// The authored content as the benchmarks use it: loaded once, and the longest level.
#include "scenes/LevelContent.h"

inline const LevelContent& BenchContent() {
    static LevelContent content = LevelContent::Load();
    return content;
}

inline int LongestLevel() {
    const auto& tracks = BenchContent().tracks;
    int best = 1;
    for (int i = 0; i < static_cast<int>(tracks.size()); ++i)
        if (tracks[static_cast<size_t>(i)].Length() > tracks[static_cast<size_t>(best - 1)].Length()) best = i + 1;
    return best;
}
