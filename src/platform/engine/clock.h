// Wall-clock time. Every "now" the game reads comes from the current Clock, so tests and
// the driver can move it freely; stored moments are local date-times.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

// A local (zone-less) date-time with microsecond resolution.
class DateTime {
public:
    constexpr DateTime() = default;
    static constexpr DateTime FromMicros(int64_t us) { DateTime d; d.us_ = us; return d; }
    // The years every date parser accepts. Far beyond them (from year 292,278 on) the microseconds
    // no longer fit in 64 bits, so a date read from outside must be checked against these first.
    static constexpr int kMinYear = 1;
    static constexpr int kMaxYear = 9999;

    // `year` must be within kMinYear..kMaxYear (callers with outside data check it first).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
    // "2026-12-23T10:15:00" (or with a space for the T), seconds and a fraction optional, a
    // trailing zone designator ("Z", "+01:00") ignored. Nothing for any other text, a year outside
    // kMinYear..kMaxYear or a day the month does not have.
    static std::optional<DateTime> ParseIso(std::string_view text);
    // Whether `us` microseconds since 1970 fall within kMinYear..kMaxYear.
    static bool InRange(double us);
    static DateTime Now();     // local, from the current Clock
    static DateTime UtcNow();  // UTC, from the current Clock

    constexpr int64_t micros() const { return us_; }
    constexpr bool isUnset() const { return us_ == 0; }
    std::string ToIso() const;  // "YYYY-MM-DDTHH:MM:SS" (fraction when not whole)
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    DateTime AddSeconds(double s) const { return FromMicros(us_ + static_cast<int64_t>(s * 1e6)); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Seconds from `other` to this.
    double SecondsSince(DateTime other) const { return static_cast<double>(us_ - other.us_) / 1e6; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    int64_t us_ = 0;  // microseconds since 1970-01-01T00:00:00 of the same (local) calendar
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    virtual DateTime UtcNow() const = 0;

    static const Clock& Current();
    // Installs a clock; null goes back to the system clock.
    static void SetCurrent(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

// A clock the driver and tests move: the system clock (or a fixed moment) plus an offset.
class AdjustableClock : public Clock {
public:
    AdjustableClock() = default;
    explicit AdjustableClock(DateTime fixedLocal) { Set(fixedLocal); }
    DateTime Now() const override;
    DateTime UtcNow() const override;
    void Advance(double seconds) { offsetSeconds_ += seconds; }
    // From now on Now() reads `local`, advancing with real time unless the clock is frozen.
    void Set(DateTime local);
    void Freeze(bool frozen);
    double offsetSeconds() const { return offsetSeconds_; }

private:
    SystemClock system_;
    double offsetSeconds_ = 0;
    std::optional<DateTime> frozenAt_;
};

}  // namespace brindle
