/*
 * Converts between microseconds since 1970 and calendar fields or text, and decides where "now"
 * comes from. ParseIso checks its text and hands the fields to FromCivil, which builds on a day
 * count; ToIso and the field getters go the opposite way through FloorDiv and CivilFromDays.
 * DateTime::Now and UtcNow ask the one process-wide clock held in CurrentClock, which SetCurrent
 * replaces. AdjustableClock adds an offset either to the system time or to a frozen moment.
 */
#include "platform/engine/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace brindle {

namespace {

// Days since 1970-01-01 from a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day comes last in its year and needs no special
    // case; January and February belong to the year before. For 2024-03-01 yoe is 24, doy 0 and
    // doe 8766, giving 5 * 146097 + 8766 - 719468 = 19783.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Rounds down for negative days too, which keeps doe within 0..146096 so that it fits an
    // unsigned.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March (0) to February (11), so 10 and 11 belong to the next calendar
    // year; the last line adds that year back.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr int64_t kUsPerDay = 86400LL * 1000000LL;

// Rounds toward minus infinity where plain division rounds toward zero. One microsecond before
// 1970 is thus day -1, not day 0, and what remains of the day is never negative.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Built on first use, so it is ready even for code that runs during static initialization.
// Returned by reference so that SetCurrent can replace the pointer itself.
std::shared_ptr<Clock>& CurrentClock() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, double second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Time fields are summed without a range check, so an excess carries over: second 60 becomes
    // the next minute. Rounding the seconds keeps a fraction such as 0.29 from losing a
    // microsecond to its binary form.
    int64_t us = days * kUsPerDay + (static_cast<int64_t>(hour) * 3600 + minute * 60) * 1000000LL +
                 static_cast<int64_t>(std::llround(second * 1e6));
    return FromMicros(us);
}

namespace {

// 1 to `maxDigits` decimal digits at `pos`; never more, so the value cannot overflow.
bool ReadNumber(std::string_view s, size_t& pos, size_t maxDigits, int& value) {
    size_t n = 0;
    value = 0;
    while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos++] - '0');
        ++n;
    }
    // A further digit after the limit is a failure, not the start of the next field: "20261" read
    // as a four-digit year is refused. On failure `pos` may already have moved.
    return n > 0 && (pos >= s.size() || s[pos] < '0' || s[pos] > '9');
}

bool Take(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

bool IsZone(std::string_view z) {
    if (z == "Z") return true;
    if (z.size() < 3 || (z[0] != '+' && z[0] != '-')) return false;
    size_t pos = 1;
    int hh = 0, mm = 0;
    // ReadNumber also accepts a single digit; the check on `pos` insists on two, so "+1:00" is
    // refused.
    if (!ReadNumber(z, pos, 2, hh) || pos != 3 || hh > 23) return false;
    if (pos == z.size()) return true;
    Take(z, pos, ':');
    return ReadNumber(z, pos, 2, mm) && pos == z.size() && mm < 60;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // `m` must already be within 1..12, since it indexes the table.
    return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!ReadNumber(text, pos, 4, y) || !Take(text, pos, '-') || !ReadNumber(text, pos, 2, mo) ||
        !Take(text, pos, '-') || !ReadNumber(text, pos, 2, d))
        return std::nullopt;
    double fraction = 0;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!ReadNumber(text, pos, 2, h) || !Take(text, pos, ':') || !ReadNumber(text, pos, 2, mi))
            return std::nullopt;
        if (Take(text, pos, ':')) {
            if (!ReadNumber(text, pos, 2, sec)) return std::nullopt;
            if (Take(text, pos, '.')) {
                double scale = 0.1;
                size_t digits = 0;
                for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
                     ++pos, ++digits, scale /= 10)
                    if (digits < 6) fraction += (text[pos] - '0') * scale;
                if (digits == 0) return std::nullopt;
            }
        }
    }
    // The zone is checked for form and then dropped without shifting the time: "10:15:00+01:00"
    // stays 10:15.
    if (pos != text.size() && !IsZone(text.substr(pos))) return std::nullopt;
    // The month is tested before DaysInMonth uses it as an index. Second 60 is let through for
    // leap seconds, and FromCivil turns 23:59:60 into midnight of the next day.
    if (y < kMinYear || y > kMaxYear || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 ||
        mi > 59 || sec > 60)
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, sec + fraction);
}

// Takes a double so that a value too large for 64 bits can be tested before it is converted. NaN
// fails both comparisons and is out of range.
bool DateTime::InRange(double us) {
    static const double lo = static_cast<double>(FromCivil(kMinYear, 1, 1).micros());
    static const double hi = static_cast<double>(FromCivil(kMaxYear, 12, 31, 23, 59, 59).micros());
    return us >= lo && us <= hi;
}

std::string DateTime::ToIso() const {
    // The floor matters before 1970: -1 microsecond gives day -1 and a remainder of 86399999999,
    // printed as 1969-12-31T23:59:59.999999.
    int64_t days = FloorDiv(us_, kUsPerDay);
    int64_t rem = us_ - days * kUsPerDay;
    int y, m, d;
    CivilFromDays(days, y, m, d);
    int64_t secs = rem / 1000000, frac = rem % 1000000;
    char buf[64];
    if (frac == 0) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, static_cast<int>(secs / 3600),
                      static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    } else {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", y, m, d,
                      static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                      static_cast<int>(secs % 60), static_cast<int>(frac));
    }
    return buf;
}

int DateTime::year() const { int y, m, d; CivilFromDays(FloorDiv(us_, kUsPerDay), y, m, d); return y; }
int DateTime::month() const { int y, m, d; CivilFromDays(FloorDiv(us_, kUsPerDay), y, m, d); return m; }
int DateTime::day() const { int y, m, d; CivilFromDays(FloorDiv(us_, kUsPerDay), y, m, d); return d; }
int DateTime::hour() const { return static_cast<int>((us_ - FloorDiv(us_, kUsPerDay) * kUsPerDay) / 3600000000LL); }
int DateTime::minute() const {
    return static_cast<int>((us_ - FloorDiv(us_, kUsPerDay) * kUsPerDay) / 60000000LL % 60);
}
int DateTime::second() const {
    return static_cast<int>((us_ - FloorDiv(us_, kUsPerDay) * kUsPerDay) / 1000000LL % 60);
}

DateTime DateTime::Now() { return Clock::Current().Now(); }
DateTime DateTime::UtcNow() { return Clock::Current().UtcNow(); }

const Clock& Clock::Current() { return *CurrentClock(); }
// A null argument installs a fresh SystemClock, so Current can dereference without a check. The
// previous clock loses this owner, so a reference kept from Current may dangle afterwards.
void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

DateTime SystemClock::UtcNow() const {
    auto now = std::chrono::system_clock::now();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    return DateTime::FromMicros(us);
}

DateTime SystemClock::Now() const {
    DateTime utc = UtcNow();
    std::time_t t = static_cast<std::time_t>(FloorDiv(utc.micros(), 1000000));
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the number of seconds east of UTC, daylight saving included. The result holds
    // local wall time as if it were UTC, which is how the calendar getters can read it directly.
    return utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

DateTime AdjustableClock::Now() const {
    // The offset applies here too, so Advance moves a frozen clock as well.
    if (frozenAt_) return frozenAt_->AddSeconds(offsetSeconds_);
    return system_.Now().AddSeconds(offsetSeconds_);
}

DateTime AdjustableClock::UtcNow() const {
    // The two readings are taken moments apart, so their difference can miss the true zone offset
    // by microseconds; rounding to whole seconds removes that. The zone is the one in force at the
    // real time, not at the simulated date.
    double zone = system_.Now().SecondsSince(system_.UtcNow());
    return Now().AddSeconds(-std::round(zone));
}

void AdjustableClock::Set(DateTime local) {
    if (frozenAt_) {
        frozenAt_ = local;
        offsetSeconds_ = 0;
    } else {
        offsetSeconds_ = local.SecondsSince(system_.Now());
    }
}

void AdjustableClock::Freeze(bool frozen) {
    if (frozen && !frozenAt_) {
        // Now() has to be read before the offset is cleared, because the frozen moment must
        // include it. Freezing a frozen clock changes nothing.
        frozenAt_ = Now();
        offsetSeconds_ = 0;
    } else if (!frozen && frozenAt_) {
        // Picks the offset that lets time run on from the frozen reading. Frozen at 12:00:00,
        // advanced by 30 and released at 12:05:00 system time, it becomes -300 + 30 = -270, so
        // Now() reads 12:00:30.
        offsetSeconds_ = frozenAt_->SecondsSince(system_.Now()) + offsetSeconds_;
        frozenAt_.reset();
    }
}

}  // namespace brindle
