/*
 * Supplies the device's local wall-clock time and converts it to and from text. A clock built on
 * the C library stands in whenever none has been installed, and current() picks between the two at
 * each call, so installing a clock takes effect at the next read. Format and Parse share one fixed
 * layout and touch no state. The installed pointer is a plain global without a lock, and whoever
 * installs a clock must uninstall it before destroying it.
 */
#include "platform/device/DeviceClock.h"

#include <cstdio>
#include <ctime>

namespace {

class SystemDeviceClock final : public DeviceClock {
public:
    LocalTime Now() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        using namespace std::chrono;
        // The C fields count years from 1900 and months from 0, so December 2026 arrives as 126
        // and 11.
        const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                                  day{static_cast<unsigned>(local.tm_mday)}};
        return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
    }
};

DeviceClock* installed = nullptr;

// Reads two digits as a number, "07" giving 7. The caller must make sure that at + 1 lies inside
// the text; Parse does so by checking the length first. On failure value is left untouched.
bool TwoDigits(const std::string& text, size_t at, int& value) {
    if (text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9') return false;
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

}  // namespace

DeviceClock& DeviceClock::current() {
    static SystemDeviceClock system;
    return installed ? *installed : system;
}

void DeviceClock::SetCurrent(DeviceClock* clock) { installed = clock; }

std::string DeviceClock::Format(LocalTime time) {
    using namespace std::chrono;
    // Rounding down instead of towards zero keeps the time of day non-negative before 1970: one
    // second before the epoch becomes 1969-12-31 23:59:59.
    const local_days date = floor<days>(time);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> clock{time - date};
    char text[64];  // room for any value of the fields' types, so that nothing can be cut off
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

std::optional<DeviceClock::LocalTime> DeviceClock::Parse(const std::string& text) {
    // yyyy-MM-dd HH:mm:ss, 19 characters.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int century, yy, mo, d, h, mi, s;
    if (!TwoDigits(text, 0, century) || !TwoDigits(text, 2, yy) || !TwoDigits(text, 5, mo) || !TwoDigits(text, 8, d) ||
        !TwoDigits(text, 11, h) || !TwoDigits(text, 14, mi) || !TwoDigits(text, 17, s))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{century * 100 + yy}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    // The digits alone would let 2026-02-30 or 24:00:00 through; ok() refuses the first and the
    // hour limit the second. Negative values cannot occur here.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return local_days{date} + hours{h} + minutes{mi} + seconds{s};
}
