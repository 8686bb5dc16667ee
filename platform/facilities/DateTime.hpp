#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A moment on the device's clock together with the UTC offset in force there.
// Ticks are 100 ns, so a stored fraction of up to 7 digits round-trips exactly.
struct LocalDateTime {
    int64_t utcTicks = 0;       // 100-ns ticks since 1970-01-01 00:00:00 UTC
    int offsetMinutes = 0;      // local time = UTC + offset

    static constexpr int64_t TicksPerSecond = 10'000'000;
    // Ticks of the local wall clock since 1970-01-01 00:00:00 (UTC plus the offset).
    int64_t LocalTicks() const { return utcTicks + int64_t(offsetMinutes) * 60 * TicksPerSecond; }
    // The same moment seen at another offset.
    LocalDateTime WithOffset(int minutes) const { return {utcTicks, minutes}; }
    // Build from local wall-clock fields; `ticks` is the sub-second part in 100 ns.
    static LocalDateTime FromLocal(int year, int month, int day, int hour, int minute, int second,
                                   int64_t ticks, int offsetMinutes);
    // Local wall-clock fields.
    struct Fields { int year, month, day, hour, minute, second; int64_t ticks; };
    Fields LocalFields() const;
    // Local midnight of the same local day.
    LocalDateTime LocalDate() const;
    LocalDateTime AddSeconds(double seconds) const;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);

// ISO 8601 local date-time with offset: 2026-12-18T09:41:07.5242311+01:00. The fraction of a
// second appears only when it is not zero, trailing zeros dropped. Only a moment that
// FitsIsoForm is written in a form ParseIsoDateTime reads back.
std::string FormatIsoDateTime(const LocalDateTime& time);
// The first and last local wall-clock moments of the form's four-digit years, at
// `offsetMinutes`: 0000-01-01T00:00:00 and 9999-12-31T23:59:59.9999999.
LocalDateTime EarliestIsoDateTime(int offsetMinutes);
LocalDateTime LatestIsoDateTime(int offsetMinutes);
// Whether `time`, at its own offset, lies from EarliestIsoDateTime to LatestIsoDateTime.
bool FitsIsoForm(const LocalDateTime& time);
// Reads that form (fraction of 1 to 7 digits optional, "Z" for +00:00, offsets -12:00 to
// +14:00); nothing for any other text or a date that does not exist. The moment keeps the
// offset it was written in.
std::optional<LocalDateTime> ParseIsoDateTime(const std::string& text);

// The device clock: local date-time with UTC offset. Game code reads the date only here.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual LocalDateTime Now() const = 0;
};

// The operating system's clock and time zone.
std::unique_ptr<DeviceClock> CreateSystemClock();

// A clock that shows what it is set to; tests and the headless runner move it.
class ManualClock : public DeviceClock {
public:
    explicit ManualClock(LocalDateTime start) : now_(start) {}
    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime t) { now_ = capped(t); }
    void Advance(double seconds) { now_ = capped(now_.AddSeconds(seconds)); }
    // From now on the clock shows no moment after `latest`: Set and Advance stop there.
    void StopAt(LocalDateTime latest) {
        latest_ = latest;
        now_ = capped(now_);
    }
private:
    LocalDateTime capped(LocalDateTime t) const {
        return latest_ && t.utcTicks > latest_->utcTicks ? latest_->WithOffset(t.offsetMinutes) : t;
    }
    LocalDateTime now_;
    std::optional<LocalDateTime> latest_;
};

}  // namespace platform
