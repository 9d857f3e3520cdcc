#pragma once
// RemoteConfigCondition: one condition of a Remote Config template, as the server evaluates it for a
// device. The expression is the console's text; the forms understood, joined by `&&`:
//
//   true, false
//   device.os == 'android'                       (also !=; any case)
//   app.version >= '1.2.0'                       ==, !=, <, <=, >, >=; versions compare part by part as
//   app.version.>=(['1.2.0'])                    numbers (1.10 > 1.9; missing parts are 0)
//   device.country in ['us', 'de']               ISO 3166 codes, any case
//   device.language in ['en', 'pt-BR']           any case, '_' and '-' alike
//   percent <= 25          percent between 10 and 20          percent('seed') <= 25
//
// A user's percentile is the server's: SHA-256 of "seed.id" (of the id alone without a seed), read as
// one big-endian number, modulo 100 000 000, in millionths of a percent; `percent <= N` holds at or
// below N·10⁶ and `between A and B` holds above A·10⁶ and at or below B·10⁶. The id is the install's
// own (Firebase's installation id on a phone).
//
// Anything else is refused when the condition is read: RemoteConfigConditionError says what.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class RemoteConfigConditionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The device a template is evaluated for.
struct RemoteConfigDevice {
    std::string os = "android";
    std::string appVersion;
    std::string country = "US";
    std::string language = "en";
    std::string installationId;
};

class RemoteConfigCondition {
public:
    // Throws RemoteConfigConditionError when the expression is not one of the forms above.
    explicit RemoteConfigCondition(const std::string& expression);

    bool Holds(const RemoteConfigDevice& device) const;
    // Whether any part asks for the user's percentile (the install's id is only needed then).
    bool UsesPercent() const;

    // The user's percentile for `seed`, in millionths of a percent (0 to 99 999 999).
    static uint32_t MicroPercentile(const std::string& seed, const std::string& installationId);
    // "1.2.3": numbers joined by dots.
    static bool IsVersion(const std::string& text);

private:
    enum class Kind { Constant, Os, Version, Country, Language, Percent };
    struct Part {
        Kind kind;
        std::string op;                 // ==, !=, <, <=, >, >=, in, <= or between (percent)
        std::string text;               // os name, version, percent seed
        std::vector<std::string> list;  // countries or languages, normalised
        bool constant = false;
        int64_t low = 0, high = 0;  // percent bounds in millionths
    };
    std::vector<Part> parts_;
};
