#pragma once
// GeneralUtilities: small conversions for enumeration names, array extremes, strings, 3-vectors and time
// texts.
//
// Enumeration names come from EnumNames<T>, which each enumeration that is converted specialises with
// its values and names in declaration order:
//   template <> struct EnumNames<ProfileGroup> {
//       static constexpr std::array<std::pair<ProfileGroup, std::string_view>, 2> values{{...}};
//   };
// A text that names no value fails with std::invalid_argument ("Requested value 'sfx' was not found.").
// Number texts parse in the classic locale; StringToVector3 and TimeFormatStringToTimeSpan throw
// std::invalid_argument for a text with too few parts or a part that is not a number.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

template <class T>
struct EnumNames;

class GeneralUtilities {
public:
    template <class T>
    static T StringToEnum(const std::string& str) {
        for (const auto& [value, name] : EnumNames<T>::values)
            if (name == str) return value;
        throw std::invalid_argument("Requested value '" + str + "' was not found.");
    }
    template <class T>
    static std::string EnumToString(T value) {
        for (const auto& [v, name] : EnumNames<T>::values)
            if (v == value) return std::string(name);
        return std::to_string(static_cast<long long>(value));
    }

    static bool IsInteger(const std::string& str);

    template <class T>
    static T MaxValue(const std::vector<T>& array) {
        if (array.empty()) throw std::invalid_argument("MaxValue of an empty array");
        return *std::max_element(array.begin(), array.end());
    }
    template <class T>
    static T MinValue(const std::vector<T>& array) {
        if (array.empty()) throw std::invalid_argument("MinValue of an empty array");
        return *std::min_element(array.begin(), array.end());
    }

    // Reverses the characters (code points) of a UTF-8 text.
    static std::string ReverseString(const std::string& str);

    template <class T>
    static std::string ListToString(const std::vector<T>& list) {
        std::ostringstream out;
        for (size_t i = 0; i < list.size(); ++i) out << (i ? ", " : "") << list[i];
        return out.str();
    }

    static std::string Vector3ToString(const glm::vec3& vector3, char seperator);
    static glm::vec3 StringToVector3(const std::string& sVector, char seperator);

    // Hour, minute and second of a local date and time, "HH:MM:SS" with the separator.
    static std::string FormatTime(const std::tm& time, char seperator);
    // The hours component (0..23, not the total hours), minutes and seconds of a span.
    static std::string FormatTime(std::chrono::seconds timeSpan, char seperator);
    static std::chrono::seconds TimeFormatStringToTimeSpan(const std::string& timeFormatString, char seperator);
};
