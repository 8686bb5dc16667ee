/*
 * Turns calendar dates and clock times into signed counts of 100-ns ticks and back, and writes and
 * reads them as ISO 8601 text. Date work runs through a day number counted from 1970-01-01:
 * building a moment adds the time of day to it and takes the offset off, and reading fields back
 * adds the offset first. FromLocal checks none of its arguments, so ParseIsoDateTime tests every
 * field before calling it. The system clock yields the same pair of UTC ticks and offset.
 */
#include "platform/facilities/DateTime.hpp"

#include <chrono>
#include <cstdio>
#include <cmath>
#include <ctime>

namespace platform {

// Howard Hinnant's days-from-civil: exact for every proleptic Gregorian date.
int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 gives 0.
    int64_t y = int64_t(year) - (month <= 2);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down. That keeps
    // doe within 0 to 146096: z = -1 gives era -1 and doe 146096.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // The corrections take the leap days out before dividing by 365. The last one matters on the
    // final day of an era: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give
    // year 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March as 0, so 10 and 11 are January and February, which the last
    // lines move into the next year.
    int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(y + (month <= 2));
}

namespace {
constexpr int64_t TicksPerDay = 86400 * LocalDateTime::TicksPerSecond;
// Rounds down where plain division rounds toward zero: one tick before 1970 is day -1, not day 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

LocalDateTime LocalDateTime::FromLocal(int year, int month, int day, int hour, int minute, int second,
                                       int64_t ticks, int offsetMinutes) {
    int64_t local = DaysFromCivil(year, month, day) * TicksPerDay +
                    (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * TicksPerSecond + ticks;
    // The fields are local, so the offset comes off: 09:00 at +60 minutes is stored as 08:00 UTC.
    return {local - int64_t(offsetMinutes) * 60 * TicksPerSecond, offsetMinutes};
}

LocalDateTime::Fields LocalDateTime::LocalFields() const {
    int64_t local = LocalTicks();
    int64_t days = floorDiv(local, TicksPerDay);
    // Because days was rounded down, inDay is never negative, so the divisions and remainders
    // below stay in range before 1970 too.
    int64_t inDay = local - days * TicksPerDay;
    Fields f{};
    CivilFromDays(days, f.year, f.month, f.day);
    int64_t seconds = inDay / TicksPerSecond;
    f.hour = int(seconds / 3600);
    f.minute = int(seconds / 60 % 60);
    f.second = int(seconds % 60);
    f.ticks = inDay % TicksPerSecond;
    return f;
}

LocalDateTime LocalDateTime::LocalDate() const {
    int64_t local = LocalTicks();
    // The day is cut in local ticks and only then moved back to UTC. At +60 minutes, 23:30 UTC is
    // 00:30 local, so the result is 23:00 UTC, the start of that local day.
    int64_t midnight = floorDiv(local, TicksPerDay) * TicksPerDay;
    return {midnight - int64_t(offsetMinutes) * 60 * TicksPerSecond, offsetMinutes};
}

LocalDateTime LocalDateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick, so 0.00000004 s (0.4 tick) adds nothing. The offset is carried
    // over as it is, even if the time zone's own offset would differ by then.
    return {utcTicks + int64_t(std::llround(seconds * double(TicksPerSecond))), offsetMinutes};
}

namespace {

// Reads `count` digits at `pos` into `value`, moving `pos` past them.
bool readDigits(const std::string& text, size_t& pos, int count, int& value) {
    // On failure pos stays where it was, but value may be untouched or hold only part of the
    // number, so callers use it only after true.
    if (pos + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, as it indexes the table directly.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::string FormatIsoDateTime(const LocalDateTime& time) {
    LocalDateTime::Fields f = time.LocalFields();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    std::string text = buffer;
    if (f.ticks != 0) {
        // Padding to seven digits keeps the leading zeros that give the fraction its size: 50
        // ticks become ".0000050" and then ".000005". Trimming stops before the point because
        // ticks is not zero here.
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(f.ticks));
        std::string fraction = buffer;
        while (fraction.back() == '0') fraction.pop_back();
        text += fraction;
    }
    int offset = time.offsetMinutes;
    // The sign is taken before dividing, since -30 / 60 is 0 and would lose it; -30 is written
    // "-00:30".
    char sign = offset < 0 ? '-' : '+';
    if (offset < 0) offset = -offset;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", sign, offset / 60, offset % 60);
    return text + buffer;
}

LocalDateTime EarliestIsoDateTime(int offsetMinutes) {
    return LocalDateTime::FromLocal(0, 1, 1, 0, 0, 0, 0, offsetMinutes);
}

LocalDateTime LatestIsoDateTime(int offsetMinutes) {
    return LocalDateTime::FromLocal(9999, 12, 31, 23, 59, 59, LocalDateTime::TicksPerSecond - 1, offsetMinutes);
}

bool FitsIsoForm(const LocalDateTime& time) {
    // Both limits are built at the moment's own offset, so comparing UTC ticks amounts to
    // comparing local wall clocks.
    return time.utcTicks >= EarliestIsoDateTime(time.offsetMinutes).utcTicks &&
           time.utcTicks <= LatestIsoDateTime(time.offsetMinutes).utcTicks;
}

std::optional<LocalDateTime> ParseIsoDateTime(const std::string& text) {
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!readDigits(text, pos, 4, year) || !expect(text, pos, '-') || !readDigits(text, pos, 2, month) ||
        !expect(text, pos, '-') || !readDigits(text, pos, 2, day) || !expect(text, pos, 'T') ||
        !readDigits(text, pos, 2, hour) || !expect(text, pos, ':') || !readDigits(text, pos, 2, minute) ||
        !expect(text, pos, ':') || !readDigits(text, pos, 2, second))
        return std::nullopt;
    // The month test must come before daysInMonth, and short-circuiting keeps a bad month from
    // reaching its table.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;

    int64_t ticks = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is finer than a tick, so the text is refused rather than rounded.
            if (++digits > 7) return std::nullopt;
            ticks = ticks * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" reads as 5 and is multiplied by ten six times,
        // giving 5000000.
        for (int i = digits; i < 7; ++i) ticks *= 10;
    }

    int offsetMinutes = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else {
        if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return std::nullopt;
        // The sign is kept apart so that it covers hours and minutes alike: "-03:30" becomes -210.
        int sign = text[pos++] == '-' ? -1 : 1;
        int offsetHours, offsetMins;
        if (!readDigits(text, pos, 2, offsetHours) || !expect(text, pos, ':') || !readDigits(text, pos, 2, offsetMins))
            return std::nullopt;
        // Real offsets run from -12:00 to +14:00.
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
        // The minutes need their own test, as "+00:75" would pass the total range with 75.
        if (offsetMins > 59 || offsetMinutes > 14 * 60 || offsetMinutes < -12 * 60) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    return LocalDateTime::FromLocal(year, month, day, hour, minute, second, ticks, offsetMinutes);
}

namespace {

class SystemClock : public DeviceClock {
public:
    LocalDateTime Now() const override {
        using namespace std::chrono;
        auto since = system_clock::now().time_since_epoch();
        int64_t ticks = duration_cast<nanoseconds>(since).count() / 100;
        std::time_t secs = std::time_t(ticks / LocalDateTime::TicksPerSecond);
        std::tm local{};
        localtime_r(&secs, &local);
        // tm_gmtoff is in seconds east of UTC and includes daylight saving in force at that
        // moment, so the offset is looked up afresh on each call.
        return {ticks, int(local.tm_gmtoff / 60)};
    }
};

}  // namespace

std::unique_ptr<DeviceClock> CreateSystemClock() { return std::make_unique<SystemClock>(); }

}  // namespace platform
