/*
 * Turns pointer events from Input into presses and releases on the current EventSystem, after
 * mapping their ids and dropping those that map below zero; moves are ignored.
 */
#include "platform/render/UiPointerRouter.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

UiPointerRouter::UiPointerRouter(Engine& engine)
    : engine_(engine),
      input_(Input::current()),
      listener_(input_.AddPointerListener([this](const PointerEvent& e) { Route(e); })) {}

UiPointerRouter::~UiPointerRouter() = default;

int UiPointerRouter::UiPointerId(const PointerEvent& event) {
    if (event.pointerId < 0) return event.pointerId == -1 ? 0 : -1;  // mouse: the left button only
    // Adding one keeps other fingers clear of the primary's 0: finger 0 becomes 1 and finger 3
    // becomes 4.
    return event.primary ? 0 : event.pointerId + 1;
}

void UiPointerRouter::Route(const PointerEvent& event) {
    int id = UiPointerId(event);
    if (id < 0) return;
    EventSystem& events = EventSystem::current();
    switch (event.type) {
        case PointerEvent::Type::Down:
            events.PointerDown(event.position, id);
            break;
        case PointerEvent::Type::Up:
            events.PointerUp(event.position, id);
            break;
        case PointerEvent::Type::Cancel:
            // A far negative position ends the press without hitting a widget.
            events.PointerUp(glm::vec2(-1e6f), id);
            break;
        case PointerEvent::Type::Move:
            break;
    }
}
