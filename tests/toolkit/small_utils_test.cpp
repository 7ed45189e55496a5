/*
 * Pins down the small toolkit helpers: timer text, Unix time, vector conversion, thinning of point
 * lists, save file sizes, type names, component lookup and device detection by screen ratio. Many
 * of the tests are tables of inputs and expected results, with boundary values beside the ordinary
 * ones. Clock, log capture and screen size are reached through static calls, so the tests that use
 * them set or clear that state themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "support/temp_dir.h"
#include "toolkit/misc/get_component_required.h"
#include "toolkit/mobile_device_detector/device_detector.h"
#include "toolkit/utils/file_utils.h"
#include "toolkit/utils/time_utils.h"
#include "toolkit/utils/type_name.h"
#include "toolkit/utils/vector_utils.h"

using namespace VAdiva::Modules::Utils;
using brindle::Vec2;
using brindle::Vec3;
using brindle::Vec3Int;

namespace toolkit_utils_test {

TEST(TimeUtils, TimerStrings) {
    struct Case {
        int64_t seconds;
        bool hours;
        const char* text;
    };
    // Without hours the text holds what is left after whole hours are dropped: 3700 s is 3600 +
    // 100, shown as 01:40, and 3600 s shows 00:00. With hours there is no wrap at a day, so 360000
    // s gives 100:00:00. Negative input counts as zero.
    for (Case c :
         {Case{59, false, "00:59"}, Case{0, false, "00:00"}, Case{60, false, "01:00"},
          Case{3599, false, "59:59"}, Case{3600, false, "00:00"}, Case{3700, false, "01:40"},
          Case{3661, true, "01:01:01"}, Case{59, true, "00:00:59"}, Case{86399, true, "23:59:59"},
          Case{360000, true, "100:00:00"}, Case{-5, false, "00:00"}, Case{-3700, true, "00:00:00"}}) {
        EXPECT_EQ(TimeUtils::TransformSecondsToTimerString(c.seconds, c.hours), c.text)
            << c.seconds << " " << c.hours;
    }
}

class FixedUtcClock : public brindle::Clock {
public:
    explicit FixedUtcClock(brindle::DateTime utc) : utc_(utc) {}
    // Local time runs an hour ahead of UTC, so code that read Now() where it needs UtcNow() would
    // miss the expected seconds by 3600.
    brindle::DateTime Now() const override { return utc_.AddSeconds(3600); }
    brindle::DateTime UtcNow() const override { return utc_; }

private:
    brindle::DateTime utc_;
};

TEST(TimeUtils, NowSecondsIsUnixTimeOfTheCurrentClock) {
    struct Case {
        brindle::DateTime utc;
        int64_t seconds;
    };
    // Fractions round down, also before 1970: 5.75 s counts as 5, and one microsecond before the
    // epoch is -1, where cutting toward zero would give 0.
    for (Case c :
         {Case{brindle::DateTime::FromCivil(2026, 1, 2, 3, 4, 5.75), 1767323045},
          Case{brindle::DateTime::FromCivil(1970, 1, 1), 0}, Case{brindle::DateTime::FromMicros(-1), -1}}) {
        brindle::Clock::SetCurrent(std::make_shared<FixedUtcClock>(c.utc));
        EXPECT_EQ(TimeUtils::NowSeconds(), c.seconds);
    }
    // The current clock is static, so the fixed one would otherwise stay in place for whatever
    // runs next.
    brindle::Clock::SetCurrent(nullptr);
    int64_t now = TimeUtils::NowSeconds();
    EXPECT_GT(now, 1700000000);  // the system clock, after 2023
}

TEST(VectorUtils, Conversions) {
    EXPECT_EQ(VectorUtils::ToVector2(Vec3{1, 2, 3}), (Vec2{1, 2}));
    EXPECT_EQ(VectorUtils::ToVector3(Vec2{1, 2}, 5), (Vec3{1, 2, 5}));
    EXPECT_EQ(VectorUtils::ToVector3(Vec2{1, 2}), (Vec3{1, 2, 0}));
    // Components round up toward positive infinity, not to the nearest: 1.2 becomes 2, -1.8
    // becomes -1, and even 0.0001 becomes 1.
    EXPECT_EQ(VectorUtils::ToVector3Int(Vec3{1.2f, -1.8f, 3}), (Vec3Int{2, -1, 3}));
    EXPECT_EQ(VectorUtils::ToVector3Int(Vec3{-0.5f, 0, 0.0001f}), (Vec3Int{0, 0, 1}));
    EXPECT_EQ(VectorUtils::ToVector3(Vec3Int{-4, 0, 7}), (Vec3{-4, 0, 7}));
    const float inf = std::numeric_limits<float>::infinity();
    // Values an int cannot hold must be clamped to its limits and NaN turned into 0, because a
    // plain cast of them is undefined behaviour.
    EXPECT_EQ(VectorUtils::ToVector3Int(Vec3{inf, -inf, std::nanf("")}),
              (Vec3Int{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0}));
}

TEST(VectorUtils, RemoveSimilarPoints) {
    struct Case {
        const char* name;
        std::vector<Vec3> in;
        float eps;
        std::vector<Vec3> out;
    };
    // Order is kept and the earlier of two similar points survives. In the chain case the last
    // point is 0.16 from the first, more than 0.1, yet it goes because of the middle one at 0.08;
    // a pass that compared only with the points kept so far would leave it in. The 0.5 case is
    // exact in binary, so rounding cannot blur the boundary.
    const std::vector<Case> cases = {
        {"empty", {}, 0.1f, {}},
        {"one", {{1, 1, 1}}, 10, {{1, 1, 1}}},
        {"near duplicate after the first goes",
         {{0, 0, 0}, {0.05f, 0.05f, 0}, {1, 0, 0}},
         0.1f,
         {{0, 0, 0}, {1, 0, 0}}},
        {"close in x and y but not z stays",
         {{0, 0, 0}, {0.01f, 0.01f, 0.5f}},
         0.1f,
         {{0, 0, 0}, {0.01f, 0.01f, 0.5f}}},
        {"exactly epsilon apart is not similar", {{0, 0, 0}, {0.5f, 0, 0}}, 0.5f, {{0, 0, 0}, {0.5f, 0, 0}}},
        {"a cluster keeps its first",
         {{5, 5, 0}, {5.01f, 5, 0}, {4.99f, 5, 0}, {5, 5.02f, 0}},
         0.1f,
         {{5, 5, 0}}},
        // The last is near the middle one, which is still there when the last is checked.
        {"chain of near points collapses to its first",
         {{0, 0, 0}, {0.08f, 0, 0}, {0.16f, 0, 0}},
         0.1f,
         {{0, 0, 0}}},
        {"far points all stay", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.1f, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(VectorUtils::RemoveSimilarPoints(c.in, c.eps), c.out) << c.name;
}

TEST(FileUtils, SizesOfASaveFile) {
    brindle::testing::TempDir folder;
    std::string path = folder.file("save.bsv");
    // The file does not exist yet, and that must read as size 0, not as an error.
    EXPECT_EQ(FileUtils::GetSaveSizeInBytes(path), 0);
    EXPECT_EQ(FileUtils::GetSaveSizeInKiloBytes(path), 0);
    {
        // The inner scope closes the stream, so the whole 1536 bytes are on disk before the size
        // is asked for.
        std::ofstream out(path, std::ios::binary);
        out << std::string(1536, 'x');
    }
    EXPECT_EQ(FileUtils::GetSaveSizeInBytes(path), 1536);
    // The division keeps its fraction: 1536 / 1024 is 1.5, where whole-number division would give
    // 1.
    EXPECT_DOUBLE_EQ(FileUtils::GetSaveSizeInKiloBytes(path), 1.5);
    EXPECT_DOUBLE_EQ(FileUtils::GetSaveSizeInMegaBytes(path), 1536.0 / 1024 / 1024);
    EXPECT_EQ(FileUtils::GetSaveSizeInBytes(folder.file("")), 0) << "a folder is not a save";
    EXPECT_EQ(FileUtils::GetSaveSizeInBytes(""), 0);
}

TEST(TypeName, DottedFullAndShortNames) {
    EXPECT_EQ(TypeName<FileUtils>(), "VAdiva.Modules.Utils.FileUtils");
    // Compares just the beginning, since the rest of the name, such as a default allocator
    // argument, can be spelt differently by compilers.
    EXPECT_EQ(TypeName<std::vector<int>>().rfind("std.vector<int", 0), 0u);
    EXPECT_EQ(ShortTypeName("VAdiva.Modules.Utils.FileUtils"), "FileUtils");
    // The split belongs at the last dot before the angle bracket; the last dot of the whole string
    // would leave "C>".
    EXPECT_EQ(ShortTypeName("A.Box<B.C>"), "Box<B.C>");
    EXPECT_EQ(ShortTypeName("Plain"), "Plain");
}

class Engine2 : public brindle::Component {};
class Wheel : public brindle::Component {};

TEST(GetComponentRequired, FindsOrNamesTheMissingClass) {
    brindle::Engine engine;
    // Lines captured by earlier tests would upset the exact count of two below.
    brindle::Log::ClearCapture();
    brindle::Node* car = brindle::Node::Create("car");
    auto* body = car->AddComponent<Engine2>();
    auto* wheel = car->AddComponent<Wheel>();
    EXPECT_EQ(VAdiva::Modules::Misc::GetComponentRequired<Wheel>(body), wheel);
    EXPECT_TRUE(brindle::Log::Captured().empty());
    brindle::Node* bare = brindle::Node::Create("bare");
    auto* lone = bare->AddComponent<Engine2>();
    EXPECT_EQ(VAdiva::Modules::Misc::GetComponentRequired<Wheel>(lone), nullptr);
    // A null start is reported like a missing component, which makes the second of the two log
    // lines.
    EXPECT_EQ(VAdiva::Modules::Misc::GetComponentRequired<Wheel>(nullptr), nullptr);
    auto lines = brindle::Log::Captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, brindle::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "Couldn't find component of type: toolkit_utils_test.Wheel");
}

TEST(DeviceDetector, ScreenRatios) {
    brindle::Engine engine;  // the random generator and the screen belong to an engine
    using VAdiva::Modules::MobileDeviceDetector::DeviceDetector;
    using VAdiva::Modules::MobileDeviceDetector::MobileDevices;
    struct Case {
        int w, h;
        MobileDevices device;
    };
    // Turning the screen must not change the answer: 1080x1920 and 1920x1080 are both 0.5625 as
    // short side over long. The others sit near 0.462 (1125x2436, 828x1792) and 0.75 (1536x2048).
    // A ratio of 1 or 0.333 fits no device, and a zero side must give Unknown too.
    for (Case c : {Case{1080, 2160, MobileDevices::IPhone},  // 0.5 is near both phones: IPhone is tried first
                   Case{1080, 1920, MobileDevices::IPhone}, Case{1920, 1080, MobileDevices::IPhone},
                   Case{1125, 2436, MobileDevices::IPhoneX}, Case{828, 1792, MobileDevices::IPhoneX},
                   Case{1536, 2048, MobileDevices::IPad}, Case{2048, 1536, MobileDevices::IPad},
                   Case{1000, 1000, MobileDevices::Unknown}, Case{500, 1500, MobileDevices::Unknown},
                   Case{0, 1000, MobileDevices::Unknown}}) {
        EXPECT_EQ(DeviceDetector::Detect(c.w, c.h), c.device) << c.w << "x" << c.h;
    }
    // Without arguments the detector reads the current screen, so setting the size first has to
    // lead to the same answers as the table.
    brindle::Screen::SetSize(1536, 2048);
    EXPECT_EQ(DeviceDetector::Detect(), MobileDevices::IPad);
    brindle::Screen::SetSize(1125, 2436);
    EXPECT_EQ(DeviceDetector::Detect(), MobileDevices::IPhoneX);
}

}  // namespace toolkit_utils_test
