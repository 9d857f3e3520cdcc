#pragma once
// GameObject: a named node of a scene with a tag, a layer (0..31), an active flag, a Transform and the
// components it owns. Objects are created with GameObject::Create (owned by the running Engine) and
// destroyed with Destroy, which takes effect at the end of the frame.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class Engine;

class GameObject final : public Object {
public:
    // A new, active root object in the scene being built (or the active scene), optionally under a parent.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Marks the object, its children and their components for destruction at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Keeps the object's root alive across single scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    std::string name;
    std::string tag = "Untagged";
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool IsDestroyMarked() const { return destroyMarked_; }
    // The build index of the scene this object belongs to; -1 for objects kept alive across loads.
    int scene() const { return scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        Attach(std::move(owned));
        return c;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyMarked_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyMarked_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (Transform* child : transform_->children())
            if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Runs the named operation on every behaviour of this object that declares it; returns how many did.
    int SendMessage(const std::string& operation);

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    GameObject(std::string name, int scene);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void MarkForDestroy();
    void SetSceneRecursive(int scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    int scene_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
inline Transform& Component::transform() const { return gameObject_->transform(); }
inline const std::string& Component::name() const { return gameObject_->name; }
inline const std::string& Component::tag() const { return gameObject_->tag; }
inline bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }
