#pragma once
// AiLevel: the difficulty of the AI racers. It only picks which of each racer's three think delays is used.

#include <cstdint>

enum class AiLevel : int32_t {
    easy = 0,
    medium = 1,
    hard = 2,
};
