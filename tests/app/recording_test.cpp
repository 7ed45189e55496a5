#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_host.h"
#include "app/play_recorder.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/storage/persistent_data.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_dir.h"

using namespace brindle;
using namespace brindle::app;
namespace fs = std::filesystem;

namespace {

constexpr const char* kStart = "2027-03-01T10:00:00";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A person at the window, as the recorded window loop sees them: events pushed into the input
// layer between frames of a fixed step, held for uneven numbers of frames, with the odd jitter.
class Person {
public:
    explicit Person(GameHost& host) : host_(host) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) host_.StepFrame(1.0f / 60.0f);
    }
    void Push(InputEvent::Type type, Vec2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        host_.input().Push(e);
    }
    void Key(InputEvent::Type type, const std::string& name) {
        InputEvent e;
        e.type = type;
        e.key = name;
        host_.input().Push(e);
    }
    void Type(const std::string& text) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        e.text = text;
        host_.input().Push(e);
    }
    // Down, a wobble of a fraction of a pixel, up `hold` frames later.
    void Tap(Vec2 at, int hold) {
        Push(InputEvent::Type::PointerDown, at);
        Frames(1);
        Push(InputEvent::Type::PointerMove, at + Vec2{0.375f, -0.5f});
        Frames(hold - 1);
        Push(InputEvent::Type::PointerUp, at + Vec2{0.375f, -0.5f});
        Frames(1);
    }
    Vec2 Button(const std::string& id) {
        brindle::Button* b = brindle::Button::FindById(id);
        EXPECT_NE(b, nullptr) << id;
        if (!b) return {};
        auto c = b->GetComponent<RectTransform>()->GetScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    Vec2 Node(const std::string& name) {
        for (Scene* s : host_.engine().scenes().loadedScenes())
            for (brindle::Node* root : s->GetRootNodes())
                if (brindle::Node* n = root->FindDescendant(name); n && n->activeInHierarchy()) {
                    Vec2 world = n->GetComponent<Collider2D>()->bounds().center();
                    return Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
                }
        ADD_FAILURE() << "no node " << name;
        return {};
    }

private:
    GameHost& host_;
};

class RecordingTest : public ::testing::Test {
protected:
    void TearDown() override { PersistentData::ResetForTesting(); }

    std::unique_ptr<GameHost> Boot(const std::string& folder, PlayRecorder* recorder = nullptr) {
        fs::create_directories(folder);
        PersistentData::SetPath(folder);
        AppOptions o;
        o.width = 540;
        o.height = 960;
        o.headless = true;
        o.seed = 31;
        o.clock = kStart;
        o.outDir = tmp.path();
        auto host = std::make_unique<GameHost>(o);
        if (recorder)
            host->SetInputObserver(
                [recorder](const std::vector<InputEvent>& events) { recorder->OnFrame(events); });
        host->Boot();
        EXPECT_TRUE(host->running());
        return host;
    }

    brindle::testing::TempDir tmp;
    std::ostringstream err;
};

// A player's play recorded at the input layer replays headless, from a copy of the data folder
// it started on, to the very same record.
TEST_F(RecordingTest, ReplayingARecordedPlayGivesTheSameRecord) {
    const std::string played = tmp.file("played"), replayed = tmp.file("replayed"),
                      script = tmp.file("play.txt");
    {
        // A player past the tutorial, with coins for a garden and its upgrade.
        auto host = Boot(played);
        Driver setup(*host, err);
        ASSERT_EQ(
            setup.RunText("frames 30\npress consent.ok\nset tutorialFinished true\nset tutorialStage 9\n"
                          "set vadezizuzuTutorialOpened true\nset lastDailyReward \"2027-03-01T09:00:00\"\n"
                          "set gold 400\n"),
            DriverExit::Ok)
            << err.str();
    }
    fs::copy(played, replayed, fs::copy_options::recursive);

    nlohmann::json recorded;
    int64_t recordedFrames = 0;
    {
        PlayRecorder recorder;
        std::string error;
        PlayRecorder::Header header;
        header.seed = 31;
        header.startClock = kStart;
        header.width = 540;
        header.height = 960;
        header.dataFolder = played;
        header.freshData = false;
        ASSERT_TRUE(recorder.Open(script, header, error)) << error;
        auto host = Boot(played, &recorder);
        Person p(*host);
        p.Frames(47);
        // A garden on the second plot: its offer, the garden page, the first garden.
        p.Tap(p.Node("HouseSlot/1"), 4);
        p.Frames(23);
        p.Tap(p.Button("build.gardens"), 6);
        p.Frames(19);
        p.Tap(p.Button("build.area.0"), 3);
        p.Frames(91);
        // The camera dragged with moves of uneven length, two of them in one frame.
        p.Push(InputEvent::Type::PointerDown, {270, 500});
        for (int i = 1; i <= 12; ++i) {
            p.Push(InputEvent::Type::PointerMove, {270.5f, 500.0f - 17.25f * static_cast<float>(i)});
            if (i % 4) p.Frames(1);
        }
        p.Push(InputEvent::Type::PointerUp, {270.5f, 293});
        p.Frames(13);
        // Keys (one pressed and released within a frame), typed text and a wheel turn.
        p.Key(InputEvent::Type::KeyDown, "space");
        p.Key(InputEvent::Type::KeyUp, "space");
        p.Frames(5);
        p.Key(InputEvent::Type::KeyDown, "a");
        p.Type("Oak #1 \"x\" \\");
        p.Frames(3);
        p.Key(InputEvent::Type::KeyUp, "a");
        p.Frames(2);
        InputEvent wheel;
        wheel.type = InputEvent::Type::Scroll;
        wheel.scroll = {0, -1.5f};
        host->input().Push(wheel);
        p.Frames(2);
        // The app goes to the background and comes back, as the window reports it.
        for (auto [note, on] :
             {std::pair{"focus", false}, {"pause", true}, {"pause", false}, {"focus", true}}) {
            recorder.Note(std::string(note) + (on ? " true" : " false"));
            if (std::string(note) == "pause")
                host->engine().SendPause(on);
            else
                host->engine().SendFocus(on);
        }
        // The garden's timer runs out; then its upgrade is bought, and the window is resized.
        p.Frames(1400);
        p.Tap(p.Node("HouseSlot/1"), 5);
        p.Frames(31);
        p.Tap(p.Button("upgrade.buy"), 7);
        p.Frames(60);
        recorder.Note("size 600x1000");
        host->SetScreenSize(600, 1000);
        p.Frames(29);
        p.Tap(p.Node("HouseSlot/0"), 2);
        p.Frames(37);
        recorder.Finish();
        recorded = host->hooks().dumpState();
        recordedFrames = host->engine().framesRun();
    }
    // The play did what it set out to: a garden raised and its upgrade under way.
    EXPECT_EQ(recorded["areasGeneralIndexes"], nlohmann::json::array({1}));
    EXPECT_EQ(recorded["houseLevels"][1], 1);
    EXPECT_EQ(recorded["wasBuildingDuringBreak"]["1"], true) << "the upgrade runs";

    const std::string text = ReadFile(script);
    EXPECT_NE(text.find("# seed 31, start clock 2027-03-01T10:00:00, window 540x960"), std::string::npos)
        << text;
    EXPECT_NE(text.find("replay it on a copy of that folder"), std::string::npos);
    for (const char* line :
         {"\npointer-down ", "\npointer-move ", "\npointer-up ", "\nkey-down space\nkey-up space\n",
          "\ntype \"Oak #1 \\u0022x\\u0022 \\\\\"\n", "\nscroll 0 -1.5\n",
          "\nfocus false\npause true\npause false\nfocus true\n", "\nsize 600x1000\n"})
        EXPECT_NE(text.find(line), std::string::npos) << "no '" << line << "' in\n" << text;

    auto host = Boot(replayed);
    Driver replay(*host, err);
    ASSERT_EQ(replay.RunText(text), DriverExit::Ok) << err.str();
    EXPECT_EQ(host->engine().framesRun(), recordedFrames);
    EXPECT_EQ(host->hooks().dumpState(), recorded);
}

// Every float position comes back from its text exactly, through the driver's y flip (down to
// fractions of 1/65536 of a pixel, finer than any window or touch screen reports).
TEST(PlayRecorderTest, PositionsReadBackToTheSameFloat) {
    const float values[] = {0.0f,     1.0f,     959.0f, 0.1f,    959.9f,      3e-5f,
                            123.456f, 539.999f, -3.25f, 2047.5f, 1.0f / 3.0f, 8191.99f};
    for (int height : {960, 1000, 1920}) {
        for (float x : values) {
            for (float y : values) {
                InputEvent e;
                e.type = InputEvent::Type::PointerMove;
                e.position = {x, y};
                std::string c = PlayRecorder::CommandFor(e, height);
                std::istringstream in(c);
                std::string word, xs, ys;
                in >> word >> xs >> ys;
                EXPECT_EQ(static_cast<float>(std::strtod(xs.c_str(), nullptr)), x) << c;
                EXPECT_EQ(static_cast<float>(static_cast<double>(height) - std::strtod(ys.c_str(), nullptr)),
                          y)
                    << c;
            }
        }
    }
    EXPECT_EQ(PlayRecorder::Number(540), "540");
    EXPECT_EQ(PlayRecorder::Number(-2), "-2");
}

}  // namespace
