// The rigs the game ships: every file loads, has the animations and skins the game asks for,
// and plays each animation in each skin to its end with its pictures on screen; each rig is
// also rendered in two poses of every animation, to a PNG a person can look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/animation_state.h"
#include "platform/anim/rig_library.h"
#include "platform/anim/skeleton.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/art_book.h"
#include "platform/render/rig_art.h"
#include "platform/render/sdl_renderer.h"

using namespace brindle;
namespace fs = std::filesystem;

namespace {

// Finds the shipped rigs by listing the library's default folder, so a new file is tested without
// being named here; the names are sorted because a directory is listed in no fixed order. One test
// plays each animation in each skin frame by frame and fails on bad bounds, placeholder pictures
// or any log message. Another checks a table of required animations and skin counts. The last
// draws two poses per animation off screen, counts pixels to see that they show and differ, and
// saves the sheet.
std::vector<std::string> ShippedRigNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(RigLibrary::DefaultFolder()))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The skins a skeleton can wear: the named ones, or "default" in a rig without any.
std::vector<std::string> Skins(const RigData& rig) {
    std::vector<std::string> out;
    // Index 0 is the default skin. With three skins the list starts at 1 and gives the two named
    // ones; with a single skin it starts at 0 and gives "default".
    for (size_t i = rig.skins.size() > 1 ? 1 : 0; i < rig.skins.size(); ++i) out.push_back(rig.skins[i].name);
    return out;
}

class ShippedRigs : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    // A failed load is recorded with the library's reason but does not stop the test, so callers
    // must check for null. The loops below skip such a rig and go on to the next.
    std::shared_ptr<const RigData> Load(const std::string& name) {
        auto rig = RigLibrary::Get()->Find(name);
        EXPECT_TRUE(rig) << RigLibrary::Get()->ErrorOf(name);
        return rig;
    }
    Engine engine;
};

TEST_F(ShippedRigs, EveryRigPlaysEachAnimationInEachSkin) {
    const std::vector<std::string> rigs = ShippedRigNames();
    // Without this, an empty folder would let the loops below pass with nothing checked.
    ASSERT_GE(rigs.size(), 5u);
    for (const std::string& name : rigs) {
        auto rig = Load(name);
        if (!rig) continue;
        ASSERT_FALSE(rig->animations.empty()) << name;
        for (const std::string& skin : Skins(*rig))
            for (const AnimationData& anim : rig->animations) {
                SCOPED_TRACE(name + " / " + skin + " / " + anim.name);
                // Declared before the state that writes to it, so it is destroyed after it.
                Skeleton skeleton;
                skeleton.Reset(rig, skin);
                AnimationState state(skeleton);
                int completes = 0;
                state.SetAnimation(anim.name, false).OnComplete([&] { ++completes; });
                EXPECT_GT(anim.duration, 0);
                // Running 0.05 s past the end, three frames at 1/60, keeps rounding in t from
                // stopping just short of the completion counted below.
                for (float t = 0; t <= anim.duration + 0.05f; t += 1.0f / 60) {
                    state.Update(1.0f / 60);
                    state.Apply();
                    skeleton.UpdateWorldTransform();
                    const Bounds b = skeleton.LocalBounds();
                    ASSERT_TRUE(b.valid);
                    ASSERT_TRUE(std::isfinite(b.min.x) && std::isfinite(b.max.y));
                    // An empty slot is fine, since attachment keys may hide a picture; a
                    // placeholder sprite is not.
                    for (const Skeleton::Slot& slot : skeleton.slots())
                        ASSERT_TRUE(!slot.sprite || !ArtBook::IsPlaceholder(slot.sprite))
                            << slot.sprite->name;
                }
                EXPECT_EQ(completes, 1);
            }
    }
    // SetUp cleared the log, so whatever was captured came from loading and playing these rigs,
    // and each entry counts as a failure.
    for (const LogEntry& e : Log::Captured()) ADD_FAILURE() << e.text;
}

// skins is the number of wearable skins as Skins() counts them, so a rig with only the default
// skin has 1.
struct Wanted {
    const char* rig;
    std::vector<std::string> animations;
    size_t skins;
};

TEST_F(ShippedRigs, HaveTheAnimationsAndSkinsTheGameNames) {
    const std::vector<Wanted> wanted = {
        {"logo", {"animation logo3", "idle"}, 1},
        {"menu_art", {"Animacja 1/Entry", "Animacja 1/Idle"}, 1},
        {"happy_face", {"start", "loop"}, 1},
        {"citizen", {"idle", "jump", "walk"}, RigArt::CitizenOutfits().size()},
        {"truck", {"drive", "idle"}, 1},
    };
    for (const Wanted& w : wanted) {
        auto rig = Load(w.rig);
        if (!rig) continue;
        for (const std::string& a : w.animations) EXPECT_TRUE(rig->FindAnimation(a)) << w.rig << ": " << a;
        EXPECT_EQ(Skins(*rig).size(), w.skins) << w.rig;
    }
    auto citizen = Load("citizen");
    ASSERT_TRUE(citizen);
    EXPECT_GE(citizen->skins.size() - 1, 3u);
    // The table above compares only the number of skins; this makes sure that each outfit is there
    // by name.
    for (const std::string& outfit : RigArt::CitizenOutfits())
        EXPECT_TRUE(citizen->FindSkin(outfit)) << outfit;
    // The benchmark's figure is a citizen: twelve bones.
    EXPECT_EQ(citizen->bones.size(), 12u);
}

// Draws the pose into a cell of the sheet, the rig's setup box fitted with a margin.
void DrawPose(SdlRenderer& r, const Skeleton& skeleton, const Bounds& frame, Rect cell) {
    const Vec2 size = frame.size();
    // The smaller ratio makes both sides fit, and 0.8 leaves a tenth of the cell free at each end
    // of the tighter side. A box of 2 by 4 units in a 360-pixel cell gives min(180, 90) · 0.8 = 72
    // pixels a unit.
    const float k = std::min(cell.w / size.x, cell.h / size.y) * 0.8f;
    const Vec2 c = frame.center();
    // Rig units to window pixels, y down.
    const Mat3 m{k, 0, 0, -k, cell.x + cell.w / 2 - c.x * k, cell.y + cell.h / 2 + c.y * k};
    skeleton.Draw(r, m, Color::White());
}

int DrawnPixels(const std::vector<uint8_t>& px, int width, Rect cell, Color background) {
    int n = 0;
    for (int y = static_cast<int>(cell.y); y < static_cast<int>(cell.yMax()); ++y)
        for (int x = static_cast<int>(cell.x); x < static_cast<int>(cell.xMax()); ++x) {
            // Four bytes a pixel, rows packed without gaps. The index is widened to size_t before
            // multiplying, so a large sheet does not overflow an int.
            const uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            const int d = std::abs(p[0] - static_cast<int>(background.r * 255)) +
                          std::abs(p[1] - static_cast<int>(background.g * 255)) +
                          std::abs(p[2] - static_cast<int>(background.b * 255));
            // The threshold on the summed difference of the three channels lets small rounding of
            // the background colour pass as background. The comparison adds 1 or 0.
            n += d > 24;
        }
    return n;
}

// Compares pixels at the same offset in both cells. The size of a is used for both, so b must be
// at least as large.
int DifferentPixels(const std::vector<uint8_t>& px, int width, Rect a, Rect b) {
    int n = 0;
    for (int y = 0; y < static_cast<int>(a.h); ++y)
        for (int x = 0; x < static_cast<int>(a.w); ++x) {
            const uint8_t* p =
                &px[((static_cast<size_t>(a.y) + y) * width + static_cast<size_t>(a.x) + x) * 4];
            const uint8_t* q =
                &px[((static_cast<size_t>(b.y) + y) * width + static_cast<size_t>(b.x) + x) * 4];
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
        }
    return n;
}

TEST_F(ShippedRigs, EachAnimationShowsTwoDifferentPoses) {
    const fs::path out = fs::path(BRINDLE_TEST_BINARY_DIR) / "rig_sheets";
    fs::create_directories(out);
    const Color background = Color::Rgb(0x8fd3f4);
    constexpr float kCell = 360;
    for (const std::string& name : ShippedRigNames()) {
        auto rig = Load(name);
        if (!rig) continue;
        const std::vector<std::string> skins = Skins(*rig);
        // The first row needs two cells per animation and the second one per skin, so the wider
        // wins: three animations and eight skins would take max(6, 8) = 8 columns.
        const int columns = static_cast<int>(std::max(rig->animations.size() * 2, skins.size()));
        const int rows = skins.size() > 1 ? 2 : 1;
        auto r = SdlRenderer::Offscreen(static_cast<int>(kCell) * columns, static_cast<int>(kCell) * rows);
        ASSERT_TRUE(r);
        r->Begin(r->width(), r->height(), background);
        Skeleton skeleton;
        skeleton.Reset(rig, skins.front());
        // Measured once in the setup pose and used for every cell. Fitting each pose to its own
        // box would change the scale between poses and make even a still figure seem to differ.
        const Bounds frame = skeleton.LocalBounds();
        std::vector<Rect> cells;
        for (size_t a = 0; a < rig->animations.size(); ++a)
            for (int pose = 0; pose < 2; ++pose) {
                const AnimationData& anim = rig->animations[a];
                // A new state for each cell has played nothing before, so no cross-fade can mix in
                // the pose of the cell drawn last.
                AnimationState state(skeleton);
                state.SetAnimation(anim.name, true);
                // Both times lie inside the first pass: a 2 s animation is shown at 0.6 and 1.3 s.
                state.Update(anim.duration * (pose == 0 ? 0.3f : 0.65f));
                state.Apply();
                skeleton.UpdateWorldTransform();
                // Animation a takes columns 2a and 2a + 1, and cells is filled in the same order;
                // the checks below find the pairs by that index.
                const Rect cell{kCell * (a * 2 + pose), 0, kCell, kCell};
                DrawPose(*r, skeleton, frame, cell);
                cells.push_back(cell);
            }
        if (skins.size() > 1)  // every skin in the setup pose on the second row
            for (size_t s = 0; s < skins.size(); ++s) {
                skeleton.Reset(rig, skins[s]);
                DrawPose(*r, skeleton, frame, {kCell * s, kCell, kCell, kCell});
            }
        r->End();
        const std::vector<uint8_t> px = r->ReadPixels();
        ASSERT_FALSE(px.empty());
        for (size_t a = 0; a < rig->animations.size(); ++a) {
            SCOPED_TRACE(name + " / " + rig->animations[a].name);
            const Rect first = cells[a * 2], second = cells[a * 2 + 1];
            // 2000 pixels are about 1.5% of the 129,600 in a cell, enough to tell a figure from a
            // few stray dots.
            EXPECT_GT(DrawnPixels(px, r->width(), first, background), 2000);
            EXPECT_GT(DrawnPixels(px, r->width(), second, background), 2000);
            EXPECT_GT(DifferentPixels(px, r->width(), first, second), 50);
        }
        // The pixel checks above do not stop the test, so the sheet is saved for a look even when
        // a pose fails them.
        EXPECT_TRUE(r->SavePng((out / (name + ".png")).string()));
    }
}

}  // namespace
