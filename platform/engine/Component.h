#pragma once
// Component and Behaviour: what game code is made of.
//
// A Component lives on one GameObject and dies with it. A Behaviour is a Component with an enabled flag
// and the engine's entry points, all of them empty by default:
//
//   Awake()            once, when the object is first active in the hierarchy (at once if it already is)
//   OnEnable()         after Awake, and whenever the behaviour or its object becomes enabled/active again
//   Start()            once, at the start of the first frame in which the behaviour is enabled and active
//   FixedUpdate()      each physics step, before the physics world steps
//   Update()           each frame
//   LateUpdate()       each frame, after every Update, routine, delayed call and tween
//   OnTriggerEnter(c)  once when collider c starts overlapping a trigger of this object (or this object's
//                      collider starts overlapping trigger c)
//   OnApplicationPause(paused), OnApplicationFocus(focused), OnApplicationQuit()
//   OnDisable()        when the behaviour or its object is disabled, and before destruction
//   OnDestroy()        when the object or behaviour is really destroyed, at the end of the frame
//
// Frame callbacks run only for behaviours that are enabled, on objects active in the hierarchy, that
// have had Start, and that are not marked for destruction.
//
// Named operations: a behaviour declares the operations that scenes, clip events and delayed calls
// reach by name (Operation("DelayedWinScreen", [this] { DelayedWinScreen(); })). Invoke(name, s)
// calls one after s seconds of game time; CancelInvoke and IsInvoking take the same name.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GameObject;
class Transform;
class Collider;

// One reference a component expects its scene to set, as the component declares it: the field's name
// and whether it is set now. A list field counts as set when each of its elements is (an empty list is
// set); `missingElement` is the first element that is not.
struct AuthoredReference {
    template <class T>
    AuthoredReference(std::string name, const Ref<T>& ref) : field(std::move(name)), set(static_cast<bool>(ref)) {}
    template <class T>
    AuthoredReference(std::string name, const std::vector<Ref<T>>& refs) : field(std::move(name)) {
        for (size_t i = 0; i < refs.size() && set; ++i)
            if (!refs[i]) {
                set = false;
                missingElement = static_cast<int>(i);
            }
    }
    std::string field;
    bool set = true;
    int missingElement = -1;
};
using AuthoredReferences = std::vector<AuthoredReference>;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // Shortcuts to the same lookups on the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    // Destroy was asked for this component or its object; it goes at the end of the frame.
    bool IsDestroyMarked() const { return destroyMarked_; }
    // The references that the scene must set on this component, declared by each class next to its
    // fields (a derived class adds its own to its base's). References that may stay empty (set at run
    // time, or present in some scenes only) are not in the list, and the code that uses them tests them.
    // The scene builder checks every list once a scene is assembled, so the rest of the code trusts them.
    virtual AuthoredReferences Authored() const { return {}; }

protected:
    Component() = default;

    // Engine bookkeeping.
    bool awoken_ = false;
    bool destroyMarked_ = false;

private:
    friend class GameObject;
    friend class Engine;
    virtual void InternalAwake() {}
    GameObject* gameObject_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // this component as a Behaviour, when it is one (set by AddComponent)
    bool isTransform_ = false;
};

class Behaviour;

// Whether a behaviour class keeps Behaviour's own (empty) entry point: then &T::Update still names
// Behaviour::Update. A class that declares its own, or one whose name cannot be taken from here (not
// public, ambiguous), counts as declaring it.
#define TARNWICK_KEEPS_ENTRY_POINT(Entry)                                                                \
    template <class T, class = void>                                                                     \
    struct Keeps##Entry : std::false_type {};                                                            \
    template <class T>                                                                                   \
    struct Keeps##Entry<T, std::enable_if_t<std::is_same_v<decltype(&T::Entry), void (Behaviour::*)()>>> \
        : std::true_type {};
namespace behaviour_entry {
TARNWICK_KEEPS_ENTRY_POINT(FixedUpdate)
TARNWICK_KEEPS_ENTRY_POINT(Update)
TARNWICK_KEEPS_ENTRY_POINT(LateUpdate)
}  // namespace behaviour_entry
#undef TARNWICK_KEEPS_ENTRY_POINT

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not marked for destruction.
    bool isActiveAndEnabled() const;

    // Resumable routines (see Routine.h). Starting runs the routine at once up to its first wait.
    // A routine started on an inactive object does not run and the returned handle is empty.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Delayed calls of a named operation of this behaviour, in game time.
    void Invoke(const std::string& operation, float seconds);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;

    bool HasOperation(const std::string& operation) const;
    // Runs a named operation now; throws std::invalid_argument naming it when it is not declared.
    void CallOperation(const std::string& operation);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    void Operation(std::string operation, std::function<void()> body);

private:
    friend class GameObject;
    friend class Engine;
    void InternalAwake() override;
    bool enabled_ = true;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    // The engine's per-phase lists: which of FixedUpdate, Update and LateUpdate this behaviour's class
    // declares (bits 1, 2, 4, set by AddComponent; all of them when unknown), and which lists it is in.
    uint8_t phases_ = 0xff;
    uint8_t listedIn_ = 0;
    uint64_t order_ = 0;  // registration order, the order of every walk over behaviours
    std::vector<std::pair<std::string, std::function<void()>>> operations_;
};
