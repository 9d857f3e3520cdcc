#pragma once
// Registration: the handle a registry gives back for what was added to it (a system of the engine, a
// listener of the input or of the memory monitor, a body or collider of the physics world). The handle
// owns the entry: when it goes, or at Reset(), the entry is removed, so no destructor undoes a
// registration by hand. It moves (the entry goes with it) and does not copy. A handle that outlives its
// registry does nothing when it goes.
//
//   class Probe {
//   public:
//       explicit Probe(Engine& engine)
//           : system_(engine.AddSystem(SystemPhase::LateUpdate, [this] { Tick(); })) {}
//   private:
//       void Tick();
//       Registration system_;  // Tick stops running when the probe goes
//   };
//
// A registry keeps a Registration::Lifetime for as long as it lives and hands out
// Registration(lifetime_, [this, id] { Remove(id); }).

#include <functional>
#include <memory>
#include <utility>

class [[nodiscard]] Registration {
public:
    using Lifetime = std::shared_ptr<char>;
    static Lifetime NewLifetime() { return std::make_shared<char>(); }

    Registration() = default;
    Registration(const Lifetime& registry, std::function<void()> remove)
        : registry_(registry), remove_(std::move(remove)) {}
    Registration(Registration&& other) noexcept
        : registry_(std::move(other.registry_)), remove_(std::exchange(other.remove_, nullptr)) {}
    Registration& operator=(Registration&& other) noexcept {
        if (this != &other) {
            Reset();
            registry_ = std::move(other.registry_);
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { Reset(); }

    // Removes the entry now; nothing when it is gone already.
    void Reset() {
        auto remove = std::exchange(remove_, nullptr);
        if (remove && !registry_.expired()) remove();
        registry_.reset();
    }
    // Whether the entry is still registered.
    explicit operator bool() const { return remove_ && !registry_.expired(); }

private:
    std::weak_ptr<char> registry_;
    std::function<void()> remove_;
};
