#pragma once
// LayoutValue: a setting the UI's layout is worked out from (a RectTransform's anchors, pivot and size, a
// Canvas's reference resolution and safe-area choice). It reads as the value it holds (value() where a
// template wants the value itself) and is set by assigning. Setting a value that differs, bit for bit,
// from the one held counts as a layout edit (LayoutEdits); the window's size and safe area count too. The
// layout keeps what it worked out until there has been an edit or the hierarchy has changed
// (Engine::hierarchyVersion).

#include <cstdint>
#include <cstring>

class LayoutEdits {
public:
    // How many edits there have been so far, in any layout.
    static uint64_t count() { return count_; }
    static void Count() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

template <class T>
class LayoutValue {
public:
    LayoutValue(const T& v) : value_(v) {}  // NOLINT(google-explicit-constructor): set and read like a T
    LayoutValue(const LayoutValue&) = default;
    LayoutValue& operator=(const T& v) {
        if (std::memcmp(&v, &value_, sizeof(T)) != 0) LayoutEdits::Count();
        value_ = v;
        return *this;
    }
    LayoutValue& operator=(const LayoutValue& other) { return *this = other.value_; }
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
    const T& value() const { return value_; }
    friend bool operator==(const LayoutValue& a, const T& b) { return a.value_ == b; }

private:
    T value_;
};
