/*
 * Builds objects and their components, switches them on and off, and marks them for destruction.
 * Creation goes through the running Engine, which owns the objects, and Attach hands each
 * component its object before any callback runs. Activity flows from SetActive down the tree
 * through RefreshActive, which wakes or disables components on the way. Destroying only sets marks
 * and asks the Engine to act, so a marked object stays in memory until the end of the frame.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"

int type_number::Next() {
    static int next = 0;
    return ++next;
}

GameObject::GameObject(std::string n, int scene) : name(std::move(n)), scene_(scene) {
    static uint64_t created = 0;
    // The counter belongs to the process, not to an Engine, so numbers keep rising when a second
    // Engine is made. The first object gets 1.
    creationIndex_ = ++created;
    components_.reserve(4);  // the Transform and the few most objects carry, in one allocation
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    GameObject& go = Engine::current().NewObject(std::move(name));
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

void GameObject::Destroy(GameObject& object) {
    object.MarkForDestroy();
    Engine::current().RequestDestroy();
}

void GameObject::Destroy(Component& component) {
    if (component.isTransform_) throw std::logic_error("a Transform cannot be destroyed on its own");
    component.destroyMarked_ = true;
    component.gameObject().componentMarked_ = true;
    component.gameObject().ComponentsChanged();
    Engine::current().RequestDestroy();
}

// Climbs to the root first, so passing a child keeps its whole tree, parents and siblings
// included.
void GameObject::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().SetSceneRecursive(-1); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " of '" + name + "' is outside 0..31");
    if (layer == layer_) return;
    layer_ = layer;
    if (TransformListener* listener = transform_->listener()) listener->TransformChanged(*transform_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    if (c.isTransform_) {
        if (transform_) throw std::logic_error("'" + name + "' already has a Transform");
        transform_ = static_cast<Transform*>(&c);
        return;
    }
    // Registration happens even on an inactive object, and before waking. The wake-up itself then
    // waits until RefreshActive turns the object on.
    if (Behaviour* b = c.behaviour_) Engine::current().RegisterBehaviour(b);
    if (activeInHierarchy_) c.InternalAwake();
}

void GameObject::ComponentsChanged() {
    // Cached lookups may hold a component now marked, or an empty answer that a new component
    // makes wrong, so all are dropped.
    lookups_.clear();
    Engine::current().HierarchyChanged();
}

uint64_t GameObject::treeActivityVersion() const { return transform_->root().gameObject().treeActivity_; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Counted at the root, so one number covers the tree. It moves even when a parent is inactive
    // and nothing visible changes: false && true leaves activeInHierarchy_ false.
    ++transform_->root().gameObject().treeActivity_;
    Transform* p = transform_->parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        Engine& engine = Engine::current();
        // Index loops: callbacks may add components or children.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (now) {
                c->InternalAwake();
            } else if (Behaviour* b = c->behaviour_) {
                engine.StopRoutinesOf(*b);
                if (b->enableCalled_) {
                    // Cleared before the callback, so a nested deactivation from OnDisable cannot
                    // send it twice for one enable.
                    b->enableCalled_ = false;
                    b->OnDisable();
                }
            }
            if (activeInHierarchy_ != now) return;  // a callback flipped us again; that call finished the job
        }
    }
    // Over the children as they are now (callbacks may add, move or remove some), in a buffer on the
    // stack for the usual few.
    const std::vector<Transform*>& live = transform_->children();
    if (live.empty()) return;
    constexpr size_t kFew = 8;
    Transform* few[kFew];
    std::vector<Transform*> many;
    Transform* const* kids = few;
    // Eight children fit the stack buffer; a ninth moves the copy to the heap.
    if (live.size() <= kFew) {
        std::copy(live.begin(), live.end(), few);
    } else {
        many = live;
        kids = many.data();
    }
    const size_t count = live.size();
    // activeInHierarchy_ is read again for each child, so if a callback flips this object midway,
    // the remaining children get the newer state.
    for (size_t i = 0; i < count; ++i) kids[i]->gameObject().RefreshActive(activeInHierarchy_);
}

void GameObject::MarkForDestroy() {
    destroyMarked_ = true;
    for (auto& c : components_) c->destroyMarked_ = true;
    ComponentsChanged();
    for (Transform* child : transform_->children()) child->gameObject().MarkForDestroy();
}

void GameObject::SetSceneRecursive(int scene) {
    scene_ = scene;
    for (Transform* child : transform_->children()) child->gameObject().SetSceneRecursive(scene);
}

int GameObject::SendMessage(const std::string& operation) {
    int count = 0;
    // The size is reread each turn, so a behaviour added by a called operation is asked too. A
    // result of 0 means none had the operation.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Behaviour* b = components_[i]->behaviour_; b && b->HasOperation(operation)) {
            b->CallOperation(operation);
            ++count;
        }
    return count;
}
