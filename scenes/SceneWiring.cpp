/*
 * Scans objects for authored references left unset and throws at the first one found, so a single
 * error can hide later ones. Both entry points end in CheckObject: Check filters the engine's
 * object list by creation index, while CheckTree recurses through children.
 */
#include "scenes/SceneWiring.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"

namespace {

// Demangling allocates with malloc, so the pointer frees with std::free; if it fails, the mangled
// name is returned instead.
std::string ClassName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

void CheckObject(const std::string& where, const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->IsDestroyMarked()) continue;
        for (const AuthoredReference& ref : component->Authored()) {
            if (ref.set) continue;
            std::string field = ref.field;
            // A negative missingElement means a plain field; an index of 2 makes the message read
            // "field[2]".
            if (ref.missingElement >= 0) field += "[" + std::to_string(ref.missingElement) + "]";
            throw WiringError(where + ": object \"" + SceneWiring::PathOf(object) + "\": " + ClassName(*component) +
                              "." + field + " is not set");
        }
    }
}

void CheckTreeOf(const std::string& where, const GameObject& object) {
    CheckObject(where, object);
    for (const Transform* child : object.transform().children()) CheckTreeOf(where, child->gameObject());
}

}  // namespace

uint64_t SceneWiring::NextObject() {
    const std::vector<GameObject*> objects = Engine::current().Objects();
    // Relies on the list being in creation order: a last index of 41 gives 42, and an empty engine
    // gives 0.
    return objects.empty() ? 0 : objects.back()->creationIndex() + 1;
}

void SceneWiring::Check(const std::string& scene, uint64_t first) {
    for (const GameObject* object : Engine::current().Objects())
        if (object->creationIndex() >= first && !object->IsDestroyMarked())
            CheckObject("scene \"" + scene + "\"", *object);
}

void SceneWiring::CheckTree(const std::string& owner, const GameObject& root) {
    CheckTreeOf("template \"" + owner + "\"", root);
}

std::string SceneWiring::PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}
