#pragma once
// SdkEvent: an outside SDK's event as a list of handlers. `+=` subscribes; Raise calls every handler
// subscribed at that moment, in subscription order (handlers may subscribe more while it runs).

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent& operator+=(Handler handler) {
        handlers_.push_back(std::move(handler));
        return *this;
    }
    void Raise(Args... args) const {
        const auto copy = handlers_;
        for (const auto& handler : copy) handler(args...);
    }
    void Clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<Handler> handlers_;
};
