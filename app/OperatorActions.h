#pragma once
// OperatorActions: what the automation does with the operator's tools: raise the low-memory
// notification (as the system would), open or close the test panel (a testing build only).

#include <string>

class Engine;

class OperatorActions {
public:
    static bool LowMemory(Engine& engine, std::string& error);
    static bool TestPanel(bool open, std::string& error);
};
