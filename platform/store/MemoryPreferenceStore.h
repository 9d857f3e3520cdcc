#pragma once
// The store kept in memory only: what tests use, and the read mirror of the store on disk.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/store/PreferenceStore.h"

class MemoryPreferenceStore final : public PreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    // A key holds exactly one typed value; a read of another type sees the default.
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::unordered_map<std::string, Value>;
    const Value* Find(const std::string& key) const;
    const Values& values() const { return values_; }
    void Restore(Values values) { values_ = std::move(values); }

protected:
    void BeginBatch() override;
    void EndBatch(bool commit) override;

private:
    template <typename T>
    const T* Find(const std::string& key) const;

    Values values_;
    std::vector<Values> batches_;  // the values as they were when each open batch began
};
