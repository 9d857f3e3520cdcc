#pragma once
// UiEvent: a list of listeners that a widget calls, such as Button::onClick.
//
// Invoke calls the listeners in the order they were added. The list is read once at the start of the
// call, so listeners added or removed by a listener take effect from the next call on.

#include <functional>
#include <vector>

class UiEvent {
public:
    // Returns an id for RemoveListener (0 for an empty function, which is not added).
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke() const;

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};
