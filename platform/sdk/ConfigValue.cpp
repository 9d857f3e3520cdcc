/*
 * Parses the stored text afresh on each call; text that does not qualify reads as false or 0
 * instead of raising an error.
 */
#include "platform/sdk/ConfigValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <strings.h>

bool ConfigValue::BooleanValue() const {
    for (const char* truth : {"1", "true", "t", "yes", "y", "on"})
        if (strcasecmp(data_.c_str(), truth) == 0) return true;
    return false;
}

double ConfigValue::DoubleValue() const {
    if (data_.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(data_.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12px" must be caught here: it gives
    // 0, not 12.
    if (end != data_.c_str() + data_.size() || errno == ERANGE || !std::isfinite(d)) return 0;
    return d;
}

int64_t ConfigValue::LongValue() const {
    if (data_.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(data_.c_str(), &end, 10);
    if (end != data_.c_str() + data_.size() || errno == ERANGE) return 0;
    return static_cast<int64_t>(v);
}
