#pragma once
// Template: a factory that builds a fresh object tree (what an editor calls a prefab).
// Instantiate builds a copy, places its root at a world position and rotation, and optionally parents it.

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"

class Template {
public:
    Template() = default;
    Template(std::string name, std::function<GameObject&()> build) : name_(std::move(name)), build_(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(build_); }
    const std::string& name() const { return name_; }

    GameObject& Instantiate(const glm::vec3& position = glm::vec3(0), const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                            Transform* parent = nullptr) const {
        if (!build_) throw std::logic_error("Template '" + name_ + "' has no builder");
        GameObject& root = build_();
        if (parent) root.transform().SetParent(parent, false);
        root.transform().SetPositionAndRotation(position, rotation);
        return root;
    }
    // Instantiates and returns the root's component T; throws when the root has none.
    template <class T>
    T& Instantiate(const glm::vec3& position = glm::vec3(0), const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                   Transform* parent = nullptr) const {
        GameObject& root = Instantiate(position, rotation, parent);
        T* c = root.GetComponent<T>();
        if (!c) throw std::logic_error("Template '" + name_ + "' builds no " + typeid(T).name() + " on its root");
        return *c;
    }

private:
    std::string name_;
    std::function<GameObject&()> build_;
};
