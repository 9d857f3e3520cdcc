#pragma once
// A preference store in memory, current for as long as the scope lives (declare it before the engine, so
// objects that touch the store while being destroyed still find it).

#include <memory>

#include "platform/store/PreferenceStore.h"

struct StoreScope {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    StoreScope() { PreferenceStore::SetCurrent(store.get()); }
    ~StoreScope() { PreferenceStore::SetCurrent(nullptr); }
};
