#pragma once
// InitializationProcess: the state of one plug-in, or of the whole start-up. Successfull and Failed
// together count as finished; every wait of the framework waits for finished, never for success alone.

#include <cstdint>

enum class InitializationProcess : int32_t { None = 0, InProgress = 1, Successfull = 2, Failed = 3 };

inline bool IsFinished(InitializationProcess p) {
    return p == InitializationProcess::Successfull || p == InitializationProcess::Failed;
}

inline const char* ToString(InitializationProcess p) {
    switch (p) {
        case InitializationProcess::None: return "None";
        case InitializationProcess::InProgress: return "InProgress";
        case InitializationProcess::Successfull: return "Successfull";
        case InitializationProcess::Failed: return "Failed";
    }
    return "Unknown";
}
