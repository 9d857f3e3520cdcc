#pragma once
// PointerHandler: implemented by a Behaviour that wants the pointer's events, beside Behaviour:
//
//     class PressFeedback : public Behaviour, public PointerHandler {
//         void OnPointerDown(const PointerEventData&) override { ... }
//         void OnPointerUp(const PointerEventData&) override { ... }
//     };
//
// The EventSystem finds the top-most raycast-target graphic under the pointer and gives the events to the
// first object from there upwards (that object, then its parent, ...) that carries a handler which is
// active and enabled; every such handler on that object gets them, in component order. Button is one.
//
//   OnPointerDown   the pointer went down over the object
//   OnPointerUp     the pointer that went down over the object was released, wherever it is now
//   OnPointerClick  right after OnPointerUp, when the pointer was released over the same object

#include "platform/ui/PointerEventData.h"

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
};
