/*
 * Converts between calendar dates and a count of days from 1970-01-01, and builds local date-times
 * on top of it. A moment is kept as UTC ticks plus an offset in minutes: the offset is subtracted
 * when local fields come in and is part of the local ticks when fields go out. Divisions that may
 * meet negative values round down, so dates before 1970 work too.
 */
#include "platform/DateTime.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

// Howard Hinnant's days-from-civil: exact for every proleptic Gregorian date.
int64_t DaysFromCivil(int year, int month, int day) {
    // Years start in March here, so January and February belong to the year before and the leap
    // day falls at the end.
    int64_t y = int64_t(year) - (month <= 2);
    // Shifting negative years by 399 makes the division round down: year -1 lands in era -1, not
    // 0.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // March 1 gives 0 and January 1 gives 306. Month and day are not checked, so callers must pass
    // a real date.
    int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day closing year 3;
    // undivided corrections aside, 1460 / 365 would already say 4, while 1459 / 365 gives 3.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(y + (month <= 2));
}

namespace {
constexpr int64_t TicksPerDay = 86400 * LocalDateTime::TicksPerSecond;
// Plain division rounds toward zero, which would put the tick before 1970 into day 0; this gives
// day -1.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

LocalDateTime LocalDateTime::FromLocal(int year, int month, int day, int hour, int minute, int second,
                                       int64_t ticks, int offsetMinutes) {
    int64_t local = DaysFromCivil(year, month, day) * TicksPerDay +
                    (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * TicksPerSecond + ticks;
    // Local 02:00 at offset 120 becomes 00:00 UTC.
    return {local - int64_t(offsetMinutes) * 60 * TicksPerSecond, offsetMinutes};
}

LocalDateTime::Fields LocalDateTime::LocalFields() const {
    int64_t local = LocalTicks();
    int64_t days = floorDiv(local, TicksPerDay);
    // Never negative, because the day was rounded down; the time fields below rely on that.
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
    int64_t midnight = floorDiv(local, TicksPerDay) * TicksPerDay;
    // Local midnight goes back to UTC with the same offset, even if the zone's offset was
    // different at that hour.
    return {midnight - int64_t(offsetMinutes) * 60 * TicksPerSecond, offsetMinutes};
}

LocalDateTime LocalDateTime::AddSeconds(double seconds) const {
    return {utcTicks + int64_t(std::llround(seconds * double(TicksPerSecond))), offsetMinutes};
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
        // tm_gmtoff is in seconds east of UTC and belongs to this very moment, so daylight saving
        // time is included.
        return {ticks, int(local.tm_gmtoff / 60)};
    }
};

}  // namespace

std::unique_ptr<DeviceClock> CreateSystemClock() { return std::make_unique<SystemClock>(); }

}  // namespace platform
