#pragma once
// UiPointerRouter: hands the pointer from Input to the UI's EventSystem (UiPointerRouter::current();
// the Window starts it). Presses and releases of the left mouse button and of fingers become PointerDown
// and PointerUp at the same screen pixels; the primary pointer is the UI's pointer 0 and every other
// finger has an id of its own. A cancelled touch is released off the screen, so it clicks nothing.

#include "platform/engine/EngineService.h"
#include "platform/engine/Registration.h"

class Engine;
class Input;
struct PointerEvent;

class UiPointerRouter : public EngineService<UiPointerRouter> {
public:
    explicit UiPointerRouter(Engine& engine);
    ~UiPointerRouter();
    UiPointerRouter(const UiPointerRouter&) = delete;
    UiPointerRouter& operator=(const UiPointerRouter&) = delete;

    // The UI's pointer id for an input pointer: 0 for the primary one, else a finger's id plus one;
    // -1 for pointers the UI does not take (the right and middle mouse buttons).
    static int UiPointerId(const PointerEvent& event);

private:
    void Route(const PointerEvent& event);
    Engine& engine_;
    Input& input_;
    Registration listener_;
};
