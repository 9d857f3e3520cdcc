#pragma once
// GuardedRun: runs the game and turns an error that escapes it into one clear line on stderr and exit
// code 1, instead of an abort. The game's objects are destroyed on the way out, so the store is closed
// and what was saved stays saved.

#include <functional>

int GuardedRun(const std::function<int()>& game);
