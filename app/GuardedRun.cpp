/*
 * The body is a try block whose two handlers report to stderr and then share the single return of
 * 1.
 */
#include "app/GuardedRun.h"

#include <cstdio>
#include <exception>

int GuardedRun(const std::function<int()>& game) {
    try {
        return game();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnwick: the game stopped because of an error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "tarnwick: the game stopped because of an unknown error\n");
    }
    return 1;
}
