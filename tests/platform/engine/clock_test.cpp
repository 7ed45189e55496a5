/*
 * Pins down DateTime and the clocks behind it. Text or civil fields become a count of microseconds
 * from 1970, and that count is turned back into fields or ISO text to compare. The clock tests
 * then install an AdjustableClock with Clock::SetCurrent and read it through DateTime::Now and
 * UtcNow. The current clock is shared by the whole process, so the fixture puts null back after
 * each of those tests.
 */
#include "platform/engine/clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace brindle {
namespace {

// Each text is parsed and written back in one canonical form: a T between date and time, two-digit
// fields, and a fraction only when there is one, on six digits. A zone suffix is accepted but not
// applied, so 10:15:00+01:00 reads back as 10:15:00.
TEST(DateTimeParseIso, AcceptsTheFormsScriptsAndFilesUse) {
    struct Case {
        const char* text;
        const char* iso;  // as written back
    };
    const Case cases[] = {
        {"2026-12-23T10:15:00", "2026-12-23T10:15:00"},
        {"2026-12-23 10:15:00", "2026-12-23T10:15:00"},
        {"2026-12-23T10:15", "2026-12-23T10:15:00"},
        {"2026-12-23", "2026-12-23T00:00:00"},
        {"2026-1-2T3:04:05", "2026-01-02T03:04:05"},
        {"2026-12-23T10:15:00.25", "2026-12-23T10:15:00.250000"},
        {"2026-12-23T10:15:00Z", "2026-12-23T10:15:00"},
        {"2026-12-23T10:15:00+01:00", "2026-12-23T10:15:00"},
        {"2024-02-29T00:00:00", "2024-02-29T00:00:00"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"9999-12-31T23:59:59", "9999-12-31T23:59:59"},
    };
    for (const Case& c : cases) {
        auto t = DateTime::ParseIso(c.text);
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->ToIso(), c.iso) << c.text;
    }
}

// Fields are checked against the real calendar, so 2025-02-29 is refused while 2024-02-29 passes
// above. Trailing text, a lone hour and an impossible offset such as +25:00 refuse the whole
// string instead of giving a partial result.
TEST(DateTimeParseIso, RefusesYearsTheConversionCannotHoldAndOtherBadText) {
    for (const char* text : {
             "292278-01-01T00:00:00",       // past the 64-bit microsecond range
             "10000-01-01T00:00:00",        // past year 9999
             "99999999999999999999-01-01",  // would overflow an int while read
             "0000-01-01T00:00:00",         // before year 1
             "-0001-01-01T00:00:00",
             "2026-13-01",
             "2026-00-10",
             "2026-02-30",
             "2025-02-29",
             "2026-04-31",
             "2026-12-23T24:00:00",
             "2026-12-23T10:60",
             "2026-12-23T10",
             "2026-12-23T10:15:00.",
             "2026-12-23T10:15:00 junk",
             "2026-12-23T10:15:00+25:00",
             "yesterday",
             "",
             "2026",
         })
        EXPECT_FALSE(DateTime::ParseIso(text)) << text;
}

TEST(DateTimeRange, CoversExactlyTheYearsTheParsersAccept) {
    const auto first = DateTime::FromCivil(DateTime::kMinYear, 1, 1);
    const auto last = DateTime::FromCivil(DateTime::kMaxYear, 12, 31, 23, 59, 59);
    EXPECT_TRUE(DateTime::InRange(static_cast<double>(first.micros())));
    EXPECT_TRUE(DateTime::InRange(static_cast<double>(last.micros())));
    EXPECT_FALSE(DateTime::InRange(static_cast<double>(first.micros()) - 1e6));
    // The last moment is 23:59:59, and one second more is exactly the start of year 10000. Two
    // seconds lands clearly beyond it, even though doubles near 2.5e17 microseconds are 32 apart.
    EXPECT_FALSE(DateTime::InRange(static_cast<double>(last.micros()) + 2e6));
    // InRange takes a double so that a value no 64-bit integer can hold is still answerable;
    // converting 1e300 first would be undefined.
    EXPECT_FALSE(DateTime::InRange(1e300));
    EXPECT_EQ(last.year(), 9999);
    EXPECT_EQ(first.year(), 1);
}

// Six fields go in and the same six must come out. Times before 1970 have negative counts, where
// division that truncates toward zero would pick the wrong day: one second before the epoch has to
// read as 31 December 1969, not 1 January 1970.
TEST(DateTimeFields, ReadBackTheCivilTimeEitherSideOf1970) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    for (Case c : {Case{2026, 12, 23, 10, 15, 0}, Case{1969, 12, 31, 23, 59, 59}, Case{1970, 1, 1, 0, 0, 0},
                   Case{1, 1, 1, 0, 0, 0}, Case{2024, 2, 29, 12, 0, 1}, Case{9999, 12, 31, 23, 59, 59}}) {
        const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ((std::array<int, 6>{t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second()}),
                  (std::array<int, 6>{c.y, c.mo, c.d, c.h, c.mi, c.s}))
            << t.ToIso();
    }
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).micros(), 0);
    EXPECT_EQ(DateTime::FromCivil(1969, 12, 31, 23, 59, 59).micros(), -1000000);
}

TEST(DateTimeArithmetic, DaysAndSecondsCrossMonthsYearsAndLeapDays) {
    const DateTime t = DateTime::FromCivil(2024, 2, 28, 23, 30, 0);
    EXPECT_EQ(t.AddDays(1).ToIso(), "2024-02-29T23:30:00");
    EXPECT_EQ(t.AddDays(2).ToIso(), "2024-03-01T23:30:00");
    // Going back 59 days from 28 February takes 28 days to reach 31 January and 31 more to reach
    // 31 December.
    EXPECT_EQ(t.AddSeconds(-86400.0 * 59).ToIso(), "2023-12-31T23:30:00");
    EXPECT_EQ(t.AddSeconds(0.5).ToIso(), "2024-02-28T23:30:00.500000");
    EXPECT_DOUBLE_EQ(t.AddDays(1).SecondsSince(t), 86400.0);
    // The result is this time minus the argument, so it is negative when the argument is later.
    EXPECT_DOUBLE_EQ(t.SecondsSince(t.AddSeconds(90)), -90.0);
    // One microsecond is the unit of micros(), and it must still be enough to order two times.
    EXPECT_LT(t, t.AddSeconds(1e-6));
}

class ClockTest : public ::testing::Test {
protected:
    // A frozen clock left current would go on answering DateTime::Now in whichever test runs next.
    void TearDown() override { Clock::SetCurrent(nullptr); }
    const DateTime start = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
};

TEST_F(ClockTest, AFrozenClockMovesOnlyWhenTold) {
    // Frozen first, then set: the other order freezes the moment set plus the real time between.
    auto clock = std::make_shared<AdjustableClock>();
    clock->Freeze(true);
    clock->Set(start);
    Clock::SetCurrent(clock);
    EXPECT_EQ(DateTime::Now(), start) << "frozen where it was set, whatever the real time";
    clock->Advance(90);
    clock->Advance(0.25);
    EXPECT_EQ(DateTime::Now(), start.AddSeconds(90.25));
    clock->Set(DateTime::FromCivil(2027, 1, 1));
    EXPECT_EQ(DateTime::Now().ToIso(), "2027-01-01T00:00:00");
    // Set starts the offset afresh: the 90.25 seconds advanced before it are not carried over.
    EXPECT_DOUBLE_EQ(clock->offsetSeconds(), 0.0);
    clock->Advance(-3600);
    EXPECT_EQ(DateTime::Now().ToIso(), "2026-12-31T23:00:00");
}

TEST_F(ClockTest, ThawingAndFreezingAgainKeepsTheReading) {
    auto clock = std::make_shared<AdjustableClock>();
    clock->Freeze(true);
    clock->Set(start);
    clock->Freeze(false);
    // Running again from where it stood: within a few real seconds of it, never back at today.
    EXPECT_NEAR(clock->Now().SecondsSince(start), 0.0, 5.0);
    // Advance also works while the clock runs, adding to the real time that passes by itself.
    clock->Advance(600);
    clock->Freeze(true);
    // The reading is 600 seconds plus whatever real time passed between thawing and freezing,
    // hence the wide tolerance.
    EXPECT_NEAR(clock->Now().SecondsSince(start), 600.0, 5.0);
    const DateTime frozen = clock->Now();
    EXPECT_EQ(clock->Now(), frozen);
}

TEST_F(ClockTest, UtcDiffersFromLocalByTheSystemZone) {
    // Five and a half hours east of Greenwich, written as POSIX wants it (no zone files needed).
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the string that getenv returned.
    const std::string saved = old ? old : "";
    // POSIX counts offsets as positive to the west, so -5:30 lies east: 5 * 3600 + 30 * 60 = 19800
    // seconds ahead of UTC.
    setenv("TZ", "XST-5:30", 1);
    // Makes the C library read TZ again; it is repeated below once the old value is back.
    tzset();
    SystemClock system;
    // The two readings are taken one after the other, so they may differ by a little more or less
    // than the zone offset.
    EXPECT_NEAR(system.Now().SecondsSince(system.UtcNow()), 19800.0, 1e-3);
    auto clock = std::make_shared<AdjustableClock>();
    clock->Freeze(true);
    clock->Set(start);
    Clock::SetCurrent(clock);
    EXPECT_EQ(DateTime::Now(), start);
    // An adjustable clock is set in local time, and its UTC reading is worked out from that with
    // the system zone.
    EXPECT_EQ(DateTime::UtcNow(), start.AddSeconds(-19800));
    // An unset TZ and an empty one are different settings, so a variable that was absent is
    // removed again rather than set to the empty saved string.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(ClockTest, NoClockSetMeansTheSystemClock) {
    auto clock = std::make_shared<AdjustableClock>(start);
    clock->Freeze(true);
    Clock::SetCurrent(clock);
    // Null takes the frozen clock out again, so both readings below must follow the system clock
    // and not the start time.
    Clock::SetCurrent(nullptr);
    EXPECT_NEAR(DateTime::Now().SecondsSince(SystemClock().Now()), 0.0, 5.0);
    EXPECT_NEAR(DateTime::UtcNow().SecondsSince(SystemClock().UtcNow()), 0.0, 5.0);
}

}  // namespace
}  // namespace brindle
