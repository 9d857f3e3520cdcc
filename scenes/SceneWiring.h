#pragma once
// SceneWiring: checks, once a scene or a template's copy is assembled, that every reference its
// components declare as authored (Component::Authored) is set. A missing one stops the build with a
// WiringError that names the scene, the object's path and the field:
//
//   scene "UI": object "UI Canvas/LevelComplete/Card/Multiplier": RewardsScrollerScript.MultiValueText is not set
//
// The game's code then uses those references without testing them.
//
//   uint64_t first = SceneWiring::NextObject();
//   ...build the scene...
//   SceneWiring::Check("UI", first);        // every object created since `first`

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"

class WiringError : public MissingReferenceError {
public:
    using MissingReferenceError::MissingReferenceError;
};

class SceneWiring {
public:
    // The creation index the next object will have.
    static uint64_t NextObject();
    // Checks the live objects created since `first` (creation index), in creation order.
    static void Check(const std::string& scene, uint64_t first);
    // Checks one object tree (a template's fresh copy); `owner` names it in the message.
    static void CheckTree(const std::string& owner, const GameObject& root);
    // The object's path from its root, as Engine::FindObject takes it ("UI Canvas/MainMenu/PlayButton").
    static std::string PathOf(const GameObject& object);
};
