#pragma once
// Object and Ref: the base of everything that lives in a scene, and the weak handle used for every
// reference across objects.
//
// An Object owns a life token. A Ref<T> holds the object's address and a weak view of that token, so
// once the engine really destroys the object (at the end of the frame in which Destroy was asked for)
// every Ref to it reads as empty: `if (ref)` is the one test for "never set or destroyed since".
// Dereferencing an empty Ref throws MissingReferenceError instead of touching freed memory.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // A weak view of this object's life; expires when the engine destroys the object. The token is made
    // when it is first asked for: most objects and components of a scene are never referred to.
    std::weak_ptr<char> LifeToken() const {
        if (!life_ && !ended_) life_ = std::make_shared<char>(0);
        return life_;
    }

protected:
    friend class Engine;
    // Called by the engine when the object is really destroyed; every Ref to it reads empty from now on.
    void EndLife() {
        life_.reset();
        ended_ = true;
    }

private:
    mutable std::shared_ptr<char> life_;
    bool ended_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = static_cast<const Object*>(object)->LifeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The object, or nullptr when the handle was never set or its object has been destroyed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    // Downcast; empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    T& Checked() const {
        T* p = get();
        if (!p)
            throw MissingReferenceError(std::string("access through an empty or destroyed reference to ") +
                                        typeid(T).name());
        return *p;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};
