#pragma once
// GameObject: a named node of a scene with a tag, a layer (0..31), an active flag, a Transform and the
// components it owns. Objects are created with GameObject::Create (owned by the running Engine) and
// destroyed with Destroy, which takes effect at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class Engine;

namespace type_number {
int Next();
// A number per type asked for: the key of each object's component lookups and of the engine's services.
template <class T>
int Of() {
    static const int id = Next();
    return id;
}
}  // namespace type_number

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
    // Counts SetActive calls on the objects of this object's tree (everything under its root). What is
    // derived from which objects of one tree are shown (the UI's layout order) watches the tree's count
    // together with Engine::hierarchyVersion(), so objects shown or hidden in other trees cost it nothing.
    uint64_t treeActivityVersion() const;
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroyMarked() const { return destroyMarked_; }
    // The build index of the scene this object belongs to; -1 for objects kept alive across loads.
    int scene() const { return scene_; }
    // Objects are numbered in the order they were created (the order of Engine::Objects()).
    uint64_t creationIndex() const { return creationIndex_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            // The engine calls only the entry points that the class declares.
            using namespace behaviour_entry;
            static_cast<Component&>(c).behaviour_ = &static_cast<Behaviour&>(c);
            static_cast<Behaviour&>(c).phases_ =
                static_cast<uint8_t>((KeepsFixedUpdate<T>::value ? 0 : 1) | (KeepsUpdate<T>::value ? 0 : 2) |
                                     (KeepsLateUpdate<T>::value ? 0 : 4));
        }
        if constexpr (std::is_same_v<T, Transform>) static_cast<Component&>(c).isTransform_ = true;
        Attach(std::move(owned));
        return c;
    }
    template <class T>
    T* GetComponent() const {
        const std::vector<void*>& found = Matches<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        const std::vector<void*>& found = Matches<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* t : found) out.push_back(static_cast<T*>(t));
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
    // The components that are a T, in component order, found once per type and kept until this object's
    // components change (one added, one marked for destruction or removed).
    template <class T>
    const std::vector<void*>& Matches() const {
        const int id = type_number::Of<T>();
        for (const TypeMatches& m : lookups_)
            if (m.type == id) return m.components;
        TypeMatches& m = lookups_.emplace_back();
        m.type = id;
        for (auto& c : components_)
            if (!c->destroyMarked_ && IsA<T>(*c)) m.components.push_back(dynamic_cast<T*>(c.get()));
        return m.components;
    }
    // Whether a component is a T. That depends on its class alone, so dynamic_cast is asked once per class
    // (a failed one walks the class's bases, the costly case, and most components are not the T sought).
    // Each class found moves one place up, so the common ones (Transform, RectTransform, Image) come first.
    template <class T>
    static bool IsA(const Component& component) {
        static std::vector<std::pair<const std::type_info*, bool>> classes;  // the main thread's alone
        const std::type_info* type = &typeid(component);
        for (size_t i = 0; i < classes.size(); ++i)
            if (classes[i].first == type) {
                const bool is = classes[i].second;
                if (i > 0) std::swap(classes[i], classes[i - 1]);
                return is;
            }
        const bool is = dynamic_cast<const T*>(&component) != nullptr;
        classes.emplace_back(type, is);
        return is;
    }
    void ComponentsChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (void* t : Matches<T>()) out.push_back(static_cast<T*>(t));
        for (Transform* child : transform_->children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    bool componentMarked_ = false;  // one of its components is marked for destruction on its own
    int scene_ = 0;
    uint64_t creationIndex_ = 0;
    uint64_t treeActivity_ = 0;  // on a root object: SetActive calls in its tree
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    struct TypeMatches {
        int type = 0;
        std::vector<void*> components;  // each already converted to the type asked for
    };
    mutable std::vector<TypeMatches> lookups_;
};

inline bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyMarked_ && gameObject().activeInHierarchy();
}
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
inline bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }
