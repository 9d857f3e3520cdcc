#pragma once
// TestPanelSwitch: opens and closes the test panel. In a testing build F1 toggles it; tools open it
// through Open. Lives on the panel's canvas, which is kept alive across scene loads.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GameObject;

class TestPanelSwitch : public Behaviour {
public:
    Ref<GameObject> panel;
    AuthoredReferences Authored() const override { return {{"panel", panel}}; }

    static TestPanelSwitch* current();
    void Open(bool open);
    bool isOpen() const;

protected:
    void Awake() override;
    void Update() override;
};
