/*
 * Stores listeners under ids that are not reused after a removal, and calls them from a copy of
 * the list.
 */
#include "platform/ui/UiEvent.h"

#include <algorithm>

int UiEvent::AddListener(std::function<void()> listener) {
    if (!listener) return 0;
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void UiEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UiEvent::RemoveAllListeners() { listeners_.clear(); }

void UiEvent::Invoke() const {
    // A listener that adds or removes entries would otherwise invalidate this loop's iterators.
    auto calls = listeners_;
    for (auto& l : calls) l.call();
}
