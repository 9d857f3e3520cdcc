/*
 * Keeps typed values in a hash map and undoes unwanted batches from whole-map snapshots. The
 * getters go through the typed Find, which yields null for an absent key and for a value of
 * another type alike.
 */
#include "platform/store/MemoryPreferenceStore.h"

#include <cmath>

static_assert(sizeof(int) == sizeof(int32_t), "stored integers are 32-bit");

const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

template <typename T>
const T* MemoryPreferenceStore::Find(const std::string& key) const {
    const Value* v = Find(key);
    return v ? std::get_if<T>(v) : nullptr;
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    // A stored infinity or NaN reads as the default.
    return v && std::isfinite(*v) ? *v : defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

// Assigning replaces the old type too: after SetFloat on the same key, GetInt returns its default.
void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_.insert_or_assign(key, Value(value)); }

void MemoryPreferenceStore::SetFloat(const std::string& key, float value) {
    values_.insert_or_assign(key, Value(value));
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_.insert_or_assign(key, Value(value));
}

// Batches nest. With a key at 1, begin, set 2, begin, set 3: ending the inner batch without commit
// restores 2, and ending the outer one likewise restores 1.
void MemoryPreferenceStore::BeginBatch() { batches_.push_back(values_); }

void MemoryPreferenceStore::EndBatch(bool commit) {
    // An end without an open batch changes nothing.
    if (batches_.empty()) return;
    if (!commit) values_ = std::move(batches_.back());
    batches_.pop_back();
}
