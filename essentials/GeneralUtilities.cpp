/*
 * Converts between texts and numbers, vectors and times. The public functions rest on file-local
 * helpers: Split cuts a text into parts, the two parsers turn parts into numbers or throw
 * std::invalid_argument, and Hms and Number do the formatting. Floats are read and written in the
 * classic locale, so the decimal point does not change with the global locale.
 */
#include "essentials/GeneralUtilities.h"

#include <charconv>
#include <cstdio>
#include <locale>

namespace {

// An empty part in the middle is kept, but none follows a trailing separator: "1,2," gives two
// parts and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char seperator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, seperator)) parts.push_back(part);
    return parts;
}

// Leading blanks are skipped and text after the number is ignored, so " 1.5 m" gives 1.5.
float ParseFloat(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float v = 0;
    if (!(in >> v)) throw std::invalid_argument("'" + text + "' is not a number");
    return v;
}

int ParseInt(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    // from_chars does not accept a leading plus, so one is stepped over and "+7" gives 7. It must
    // also consume the whole text, so "12a" is refused, as is a number too large for int.
    auto [p, ec] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, v);
    if (ec != std::errc() || p != end) throw std::invalid_argument("'" + text + "' is not a whole number");
    return v;
}

std::string Hms(long long hours, long long minutes, long long seconds, char seperator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld%c%02lld%c%02lld", hours, seperator, minutes, seperator, seconds);
    return buffer;
}

std::string Number(float v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

}  // namespace

bool GeneralUtilities::IsInteger(const std::string& str) {
    try {
        ParseInt(str);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

std::string GeneralUtilities::ReverseString(const std::string& str) {
    std::vector<std::string> codePoints;
    for (size_t i = 0; i < str.size();) {
        // UTF-8 continuation bytes have the top bits 10, so n grows until the next byte that
        // starts a character; a two-byte letter moves as one piece.
        size_t n = 1;
        while (i + n < str.size() && (static_cast<unsigned char>(str[i + n]) & 0xC0) == 0x80) ++n;
        codePoints.push_back(str.substr(i, n));
        i += n;
    }
    std::string out;
    for (auto it = codePoints.rbegin(); it != codePoints.rend(); ++it) out += *it;
    return out;
}

std::string GeneralUtilities::Vector3ToString(const glm::vec3& vector3, char seperator) {
    return Number(vector3.x) + seperator + Number(vector3.y) + seperator + Number(vector3.z);
}

glm::vec3 GeneralUtilities::StringToVector3(const std::string& sVector, char seperator) {
    const auto parts = Split(sVector, seperator);
    if (parts.size() < 3) throw std::invalid_argument("'" + sVector + "' does not hold three numbers");
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

std::string GeneralUtilities::FormatTime(const std::tm& time, char seperator) {
    return Hms(time.tm_hour, time.tm_min, time.tm_sec, seperator);
}

std::string GeneralUtilities::FormatTime(std::chrono::seconds timeSpan, char seperator) {
    const long long total = timeSpan.count();
    // Whole days drop out: 90061 seconds is 25 hours, 1 minute and 1 second, and gives 01, 01, 01.
    return Hms((total / 3600) % 24, (total / 60) % 60, total % 60, seperator);
}

std::chrono::seconds GeneralUtilities::TimeFormatStringToTimeSpan(const std::string& timeFormatString, char seperator) {
    const auto parts = Split(timeFormatString, seperator);
    if (parts.size() < 3) throw std::invalid_argument("'" + timeFormatString + "' is not hours, minutes and seconds");
    // Parts are not limited to clock ranges: 1, 90 and 0 add up to 9000 seconds. Parts after the
    // third are ignored.
    return std::chrono::hours(ParseInt(parts[0])) + std::chrono::minutes(ParseInt(parts[1])) +
           std::chrono::seconds(ParseInt(parts[2]));
}
