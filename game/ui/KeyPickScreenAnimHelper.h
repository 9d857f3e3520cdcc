#pragma once
// KeyPickScreenAnimHelper: the key screen. Startup shows the keys the player already holds and opens the
// screen; ShowKey (triggered from the scene) then reveals the next key.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class KeyPickScreenAnimHelper : public Behaviour {
public:
    std::vector<Ref<GameObject>> KeyObjects;  // the key pictures, in order
    AuthoredReferences Authored() const override { return {{"KeyObjects", KeyObjects}}; }
    int KeytoShow = -1;                       // the key to reveal; −1 before Startup

    KeyPickScreenAnimHelper();

    void Startup(int TotalKeysAlreadyHave);
    void ShowKey();
};
