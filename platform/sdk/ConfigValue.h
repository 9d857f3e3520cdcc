#pragma once
// ConfigValue: one remote-configuration value, read the way Firebase Remote Config reads it. The value
// is text; BooleanValue is true for "1", "true", "t", "yes", "y" and "on" (any case), DoubleValue and
// LongValue parse the whole text as a number and give 0 when it is not one. A key without a value reads
// as the static value: "", false, 0.

#include <cstdint>
#include <string>

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string data, ValueSource source) : data_(std::move(data)), source_(source) {}

    bool BooleanValue() const;
    double DoubleValue() const;
    int64_t LongValue() const;
    const std::string& StringValue() const { return data_; }
    ValueSource Source() const { return source_; }

private:
    std::string data_;
    ValueSource source_ = ValueSource::StaticValue;
};
