#pragma once
// IPoolable: what an object pool's objects offer. The pool sets ReturnToPool when it creates the object;
// the object calls it when it is done, to hand itself back.

#include <functional>

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual std::function<void()>& ReturnToPool() = 0;
};
