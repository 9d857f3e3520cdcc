#pragma once
// StopSignal: SIGINT and SIGTERM ask a headless game to stop at the end of the frame, instead of killing
// it where it stands, so that it closes its store and its outbox as after a quit. The window leaves both
// signals to SDL, which turns them into a window close.
//
//   StopSignal::Catch();
//   while (!StopSignal::Received()) frame();
//   return 128 + StopSignal::Received();     // 130 for SIGINT, 143 for SIGTERM, as shells expect

class StopSignal {
public:
    static void Catch();
    // The signal received, 0 while none.
    static int Received();
    static const char* Name(int signal);
};
