#pragma once
// ObjectPool<T>: reuses copies of a template whose root carries a T (a component that is IPoolable).
// Get hands out the oldest idle object unchanged (not re-activated, not reset), or a new copy of the
// template when none is idle; Return puts one at the back of the idle queue. The pool never destroys
// objects and has no size limit; hiding and showing them is the caller's business. An idle object that
// was destroyed meanwhile is skipped.

#include <deque>
#include <type_traits>

#include "essentials/IPoolable.h"
#include "platform/engine/Template.h"

template <class T>
class ObjectPool {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<IPoolable, T>);

public:
    explicit ObjectPool(Template prefab) : prefab(std::move(prefab)) {}

    T& Get() {
        while (!pool.empty()) {
            Ref<T> idle = pool.front();
            pool.pop_front();
            if (idle) return *idle;
        }
        T& copy = prefab.Instantiate<T>();
        copy.ReturnToPool() = [this, object = Ref<T>(copy)] {
            if (object) Return(*object);
        };
        return copy;
    }

    void Return(T& obj) { pool.push_back(Ref<T>(obj)); }

    Template prefab;
    std::deque<Ref<T>> pool;
};
