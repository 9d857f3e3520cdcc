#pragma once
// The store kept in memory only: what tests use, and the read mirror of the store on disk.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/store/PreferenceStore.h"

class MemoryPreferenceStore final : public PreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

private:
    // A key holds exactly one typed value; a read of another type sees the default.
    using Value = std::variant<int32_t, float, std::string>;
    template <typename T>
    const T* Find(const std::string& key) const;

    std::unordered_map<std::string, Value> values_;
};
