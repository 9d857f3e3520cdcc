/*
 * Turns SIGINT and SIGTERM into a number that the main loop polls between frames.
 */
#include "app/StopSignal.h"

#include <signal.h>

namespace {

// This type may be written in a handler while normal code reads it.
volatile sig_atomic_t received = 0;

void Note(int signal) { received = signal; }

}  // namespace

void StopSignal::Catch() {
    struct sigaction action = {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal::Received() { return received; }

const char* StopSignal::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}
