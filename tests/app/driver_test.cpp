/*
 * Drives a small in-memory game scene with text scripts and checks what the driver did to it, what
 * it printed and which exit it returned. The fixture boots a headless GameHost whose registrar
 * builds the scene, with boxes placed by hand and counters fed by button handlers, so a result can
 * be read from a counter, a component, a dump file or the error text. Scripts go through Run,
 * which parses the text and plays it on the same host, so scene, clock and input state carry over
 * from one Run to the next. Interactive tests feed commands through a stream instead and read back
 * one JSON answer per line. Plain tests at the side check argument and script parsing without a
 * host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_host.h"
#include "app/json_path.h"
#include "app/monkey.h"
#include "app/script_args.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art_book.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_factory.h"

using namespace brindle;
using namespace brindle::app;
namespace fs = std::filesystem;

namespace {

// Counts world taps on its collider.
struct TapTarget : public Component {
    // Counts presses, not releases, so a drag that begins on the collider adds one as well. It
    // lives on the component and starts again at 0 when the scene is rebuilt.
    int taps = 0;
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        Camera* cam = Camera::main();
        // The pointer is in screen pixels and the collider in world units, so the point has to go
        // through the camera before the overlap test.
        Vec3 w = cam->ScreenToWorldPoint(Vec3(Input::mousePosition(), 0));
        if (auto* c = GetComponent<Collider2D>(); c && c->OverlapPoint(w.xy())) ++taps;
    }
};

// Follows a drag that starts on its collider: where it was let go, and how many frames it moved.
struct DragTarget : public Component {
    bool held = false, released = false;
    int moves = 0;
    Vec2 releasedAt{};
    void Update() override {
        Camera* cam = Camera::main();
        const Vec2 w = cam->ScreenToWorldPoint(Vec3(Input::mousePosition(), 0)).xy();
        // The frame of the press only decides whether the drag is held. Moves count from later
        // frames with the button still down, and a press outside the collider leaves held false,
        // so such a drag is never recorded.
        if (Input::GetMouseButtonDown(0))
            held = GetComponent<Collider2D>()->OverlapPoint(w);
        else if (held && Input::GetMouseButton(0))
            ++moves;
        // Stands apart from the chain above, so a press and a release seen in the same Update
        // still end as a release. held is cleared here so the next drag has to begin on the
        // collider again.
        if (held && Input::GetMouseButtonUp(0)) {
            held = false;
            released = true;
            releasedAt = w;
        }
    }
};

// Written by the button handlers and kept in the fixture, not in the scene, so the totals survive
// a restart. The monkey tests need this, because their play restarts the game along the way.
struct Counters {
    int presses = 0;
    int hidden = 0;
};

// Gives each test a freshly booted host and its own output folder. The scene handlers and hooks
// capture this fixture, so the fixture's members are what they read and write for as long as the
// host lives.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders. The id also parts a death test's child process from its parent.
        dir = fs::temp_directory_path() / ("brindle_driver_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, so a file found later
        // was written by this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppOptions o;
        o.headless = true;
        o.outDir = dir.string();
        // A fixed start date makes clock results repeatable. The monkey tests match this very date
        // in the printed message.
        o.clock = "2026-12-23T10:00:00";
        host = std::make_unique<GameHost>(o);
        // At 960 pixels tall and an orthographic size of 5, which is 10 world units from bottom to
        // top, one unit is 96 pixels. The pixel positions the tests expect follow from this size.
        host->SetScreenSize(540, 960);
        host->SetRegistrar([this](GameHost& h) {
            // This builder runs at boot and again on each restart, so anything it reads from the
            // fixture, such as covered, takes effect at the next build.
            h.engine().scenes().Register(0, "Test", [this](Scene&) {
                Node* cam = Node::Create("Main Camera");
                cam->SetTag("MainCamera");
                cam->AddComponent<Camera>()->orthographicSize = 5;
                Node* box = Node::Create("Box");
                box->transform().SetLocalPosition({2, 1, 0});
                box->AddComponent<SpriteRenderer>()->sprite = ArtBook::Get("ui/white");
                box->AddComponent<BoxCollider2D>()->size = {1, 1};
                box->AddComponent<TapTarget>();
                box->AddComponent<DragTarget>();
                Node* spot = Node::Create("Spot");
                spot->transform().SetLocalPosition({-1, -2, 0});
                spot->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
                // Off the screen's right edge: not listed, not draggable.
                Node* far = Node::Create("FarAway");
                // Half the screen is 270 / 96, about 2.8 units wide, so x = 40 lies far outside
                // the view.
                far->transform().SetLocalPosition({40, 0, 0});
                far->AddComponent<BoxCollider2D>();
                Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
                Button* ok = UiFactory::CreateButton("test.ok", &canvas->node(),
                                                     UiPlace::At({0.5f, 0}, {0, 200}, {300, 120}),
                                                     ArtBook::Get("ui/button"), "OK");
                ok->onClick.Connect([this] { ++counters.presses; });
                Button* off = UiFactory::CreateButton("test.hidden", &canvas->node(),
                                                      UiPlace::At({0.5f, 1}, {0, -200}, {300, 120}),
                                                      ArtBook::Get("ui/button"), "Hidden");
                off->onClick.Connect([this] { ++counters.hidden; });
                // Inactive but still connected: if a script or the monkey managed to press it,
                // counters.hidden would show it.
                off->node().SetActive(false);
                InputField* field = InputField::Create("test.field", &canvas->node(),
                                                       UiPlace::At({0.5f, 0.5f}, {0, 0}, {600, 120}),
                                                       ArtBook::Get("ui/panel"), 48, Color::Black());
                // Eight characters, not bytes. The typing test fills the field exactly to this
                // limit.
                field->characterLimit = 8;
                if (covered) {
                    // The sort order of 50 puts this canvas above the one at 0, so the
                    // half-transparent image lies between a tap and the OK button.
                    Canvas* cover = UiFactory::CreateCanvas("Cover", 50);
                    UiFactory::CreateImage("Backdrop", &cover->node(), UiPlace::Fill(),
                                           ArtBook::Get("ui/white"), Color(0, 0, 0, 0.5f));
                }
            });
            h.hooks().dumpState = [this] { return state; };
            // The path is used as a plain top-level key, so set works here for names like
            // cityname. A path such as houseLevels[0] would add a new key of that name and leave
            // the list alone. It reports success whatever it is given.
            h.hooks().setState = [this](const std::string& path, const nlohmann::json& v, std::string&) {
                state[path] = v;
                return true;
            };
        });
        // The registrar, the hooks and the screen size are all given before this call, since
        // booting builds the scene from them.
        host->Boot();
        ASSERT_TRUE(host->running());
    }
    void TearDown() override {
        // The host goes first, while the folder and the members its lambdas point to still exist.
        // Only then is the folder removed.
        host.reset();
        fs::remove_all(dir);
    }
    // Plays a script with a new Driver on the shared host. Clearing err first means the text found
    // afterwards belongs to this script alone, while the scene, the clock and the pointer stay as
    // the last script left them.
    DriverExit Run(const std::string& script) {
        err.str("");
        Driver d(*host, err);
        return d.RunText(script);
    }
    // Searches again on each call. A restart builds new components, so a pointer kept from before
    // it must not be used.
    TapTarget* Target() { return FindObjectOfType<TapTarget>(); }
    InputField* Field() { return FindObjectOfType<InputField>(); }

    fs::path dir;
    std::unique_ptr<GameHost> host;
    std::ostringstream err;
    Counters counters;
    bool covered = false;  // the scene has a backdrop over everything
    // The record that expect and dump-state read. The scripts rely on these values, for example
    // houseLevels[1] being 2 and houseLevels[5] being absent.
    nlohmann::json state = {{"gold", 150}, {"houseLevels", {1, 2}}, {"cityname", "Elm"}};
};

TEST_F(DriverTest, PressesByIdTapsByNameDumpsAndScreenshots) {
    EXPECT_EQ(Run("frames 2\n"
                  "press test.ok\n"
                  "tap-node Box\n"
                  "dump-ui ui.json\n"
                  "screenshot shot.png\n"),
              DriverExit::Ok)
        << err.str();
    EXPECT_EQ(counters.presses, 1);
    EXPECT_EQ(Target()->taps, 1);
    // The script names a bare file, which lands in the outDir given at SetUp.
    std::ifstream in(dir / "ui.json");
    auto ui = nlohmann::json::parse(in);
    // The input field counts as a button here, so the two entries are test.ok and test.field, in
    // that order. test.hidden is inactive and left out.
    ASSERT_EQ(ui["buttons"].size(), 2u) << "the hidden button is not listed";
    EXPECT_EQ(ui["buttons"][0]["id"], "test.ok");
    EXPECT_EQ(ui["buttons"][1]["id"], "test.field");
    EXPECT_EQ(ui["buttons"][0]["enabled"], true);
    EXPECT_EQ(ui["buttons"][0]["text"], "OK");
    // Checks only that an image of some size was written, not its pixels.
    EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
}

TEST_F(DriverTest, DumpsAndLogsMakeTheFolderTheyGoTo) {
    EXPECT_EQ(Run("dump-ui a/ui.json\ndump-state b/c/state.json\nlog d/log.txt\n"), DriverExit::Ok)
        << err.str();
    for (const char* f : {"a/ui.json", "b/c/state.json", "d/log.txt"}) EXPECT_TRUE(fs::exists(dir / f)) << f;
}

TEST_F(DriverTest, DragNodeMovesAFingerFromOneNodeToAnotherAndDumpUiListsTheNodesOnScreen) {
    EXPECT_EQ(Run("drag-node Box Spot 0.5\ndump-ui ui.json\n"), DriverExit::Ok) << err.str();
    auto* drag = FindObjectOfType<DragTarget>();
    ASSERT_TRUE(drag->released) << "the press began on the box";
    EXPECT_GE(drag->moves, 30) << "half a second of moving at 60 frames a second";
    // The tolerance of 0.02 units is about 2 pixels at 96 pixels a unit, room for rounding between
    // world and screen positions.
    EXPECT_NEAR(drag->releasedAt.x, -1, 0.02f);
    EXPECT_NEAR(drag->releasedAt.y, -2, 0.02f);

    std::ifstream in(dir / "ui.json");
    // The box is centred at x = 270 + 2 * 96 = 462 and y = 480 - 96 = 384 from the top. Taking off
    // half its 96 pixels gives 414 and 336. The whole list is compared, so an extra entry such as
    // FarAway, or another order, fails the test.
    auto nodes = nlohmann::json::parse(in)["nodes"];
    // 96 pixels a unit on a 540 x 960 screen; rectangles from the top-left, as taps count them.
    EXPECT_EQ(nodes, nlohmann::json::parse(R"([{"name": "Box", "x": 414, "y": 336, "w": 96, "h": 96},
                                               {"name": "Spot", "x": 150, "y": 648, "w": 48, "h": 48}])"));
}

TEST_F(DriverTest, TapAtScreenPointUsesTopLeftOrigin) {
    // The OK button sits 200 canvas units (100 px at half the reference size) above the bottom
    // edge of a 960 px tall screen.
    EXPECT_EQ(Run("tap 270 860\n"), DriverExit::Ok) << err.str();
    // 860 from the top is 100 from the bottom, the middle of the button. The second tap, at 200,
    // misses the hidden button too, whose area spans 70 to 130 from the top.
    EXPECT_EQ(counters.presses, 1);
    EXPECT_EQ(Run("tap 270 200\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(counters.presses, 1) << "a tap elsewhere presses nothing";
}

TEST_F(DriverTest, FailuresNameTheLine) {
    struct Case {
        const char* script;
        DriverExit exit;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nfly away\n", DriverExit::ScriptError, "line 2: unknown command 'fly'"},
        {"# comment\n\ntap 10\n", DriverExit::ScriptError, "line 3: 'tap' takes 2 argument(s), got 1"},
        {"press test.hidden\n", DriverExit::ScriptError,
         "line 1: press: no active button with id 'test.hidden'"},
        {"frames 1\ntap-node Nowhere\n", DriverExit::ScriptError,
         "line 2: tap-node: no active node named 'Nowhere'"},
        {"wait soon\n", DriverExit::ScriptError, "line 1: wait: seconds must be a number"},
        // Dates the civil-date conversion cannot hold are refused, never reached.
        {"frames 1\nclock 292278-01-01T00:00:00\n", DriverExit::ScriptError,
         "line 2: clock: clock needs +SECONDS, -SECONDS or an ISO date-time of the years 1 to 9999"},
        {"clock +1e16\n", DriverExit::ScriptError,
         "line 1: clock: clock +1e16 would move the date outside the years 1 to 9999"},
        {"clock -7e10\n", DriverExit::ScriptError, "line 1: clock: clock -7e10 would move the date outside"},
        // An index too large for any list is a bad path, not an uncaught exception.
        {"frames 1\nexpect houseLevels[111111111111111111111111111176] == 1\n", DriverExit::ScriptError,
         "line 2: expect: bad index in path"},

        {"expect gold >= 200\n", DriverExit::ExpectFailed, "expect failed: gold >= 200, actual 150"},
        {"expect houseLevels[5] == 1\n", DriverExit::ExpectFailed, "houseLevels[5] == 1: the path is absent"},
        {"frames 1\ntype\n", DriverExit::ScriptError, "line 2: 'type' takes at least 1 argument(s), got 0"},
        {"drag-node Box Nowhere 0.5\n", DriverExit::ScriptError,
         "line 1: drag-node: no active node named 'Nowhere'"},
        {"drag-node FarAway Box 0.5\n", DriverExit::ScriptError,
         "line 1: drag-node: node 'FarAway' is off-screen"},
        {"drag-node Box Spot soon\n", DriverExit::ScriptError, "line 1: drag-node: seconds must be a number"},
        {"drag-node Box Spot\n", DriverExit::ScriptError, "line 1: 'drag-node' takes 3 argument(s), got 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.script), c.exit) << c.script;
        // Looks for a part of the output, so a case may give just the start of a long message.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << " printed: " << err.str();
    }
    // The case that named test.hidden was refused before its handler could run.
    EXPECT_EQ(counters.hidden, 0);
}

TEST_F(DriverTest, ParseErrorsStopBeforeAnythingRuns) {
    // The first line is valid on its own. It must not run, because the whole text is parsed before
    // the first command is played.
    EXPECT_EQ(Run("press test.ok\nbogus\n"), DriverExit::ScriptError);
    EXPECT_EQ(counters.presses, 0);
}

TEST_F(DriverTest, ExpectSetAndClock) {
    // Indexes start at 0, so houseLevels[1] is the 2 in {1, 2}. A bare word such as Elm is
    // compared as a string, while a value with a space is written as a JSON string.
    EXPECT_EQ(Run("expect gold == 150\n"
                  "expect houseLevels[1] > 1\n"
                  "expect cityname == Elm\n"
                  "expect houseLevels contains 2\n"
                  "set cityname \"Oak Hill\"\n"
                  "expect cityname == \"Oak Hill\"\n"),
              DriverExit::Ok)
        << err.str();
    auto before = DateTime::Now();
    EXPECT_EQ(Run("clock +3600\n"), DriverExit::Ok);
    // The tolerance is far below the 0.0167 seconds of one frame, so the command may move the
    // clock by 3600 seconds but not let a frame's time pass as well.
    EXPECT_NEAR(DateTime::Now().SecondsSince(before), 3600, 1e-3);
    EXPECT_EQ(Run("clock 2027-01-01T08:00:00\n"), DriverExit::Ok);
    EXPECT_EQ(DateTime::Now().ToIso(), "2027-01-01T08:00:00");
}

TEST_F(DriverTest, RestartRebuildsTheSceneAndKeepsTheClock) {
    EXPECT_EQ(Run("clock +100\ntap-node Box\n"), DriverExit::Ok) << err.str();
    auto t = DateTime::Now();
    EXPECT_EQ(Target()->taps, 1);
    EXPECT_EQ(Run("restart\n"), DriverExit::Ok);
    // The count is back at 0 because Target() finds the component of the rebuilt scene.
    EXPECT_EQ(Target()->taps, 0) << "a new run";
    EXPECT_EQ(host->restarts(), 1);
    // The same tight tolerance as for clock: the restart keeps the moved date and does not go back
    // to the start date given at boot.
    EXPECT_NEAR(DateTime::Now().SecondsSince(t), 0, 1e-3);
}

TEST(ScriptArgsTest, CountsThatCannotBeHeldAreRefusedNotCutDown) {
    // Starts at a value no valid argument gives, so the checks below show that the parser wrote
    // it. These parsers return an empty string on success and a reason otherwise.
    int64_t n = -1;
    EXPECT_EQ(FrameCountArg("120", n), "");
    EXPECT_EQ(n, 120);
    // The first value has 20 digits and is above the 64-bit maximum of about 9.2e18. The last one
    // has to be refused for its trailing letter and not read as 12.
    for (const char* bad : {"99999999999999999999", "-1", "1.5", "", "12x"})
        EXPECT_NE(FrameCountArg(bad, n), "") << bad;
    EXPECT_EQ(WaitFramesArg("0.5", n), "");
    // Half a second at 60 frames a second.
    EXPECT_EQ(n, 30);
    // 1e30 seconds would be 6e31 frames, more than 64 bits hold. nan and inf can be read as
    // floating-point numbers, so they need a refusal of their own.
    for (const char* bad : {"1e30", "-0.1", "nan", "inf", "soon"})
        EXPECT_NE(WaitFramesArg(bad, n), "") << bad;

    // A relative move is checked against the current date, which is why the parser takes it.
    const DateTime now = DateTime::FromCivil(2027, 3, 1, 10, 0, 0);
    ClockMove move;
    EXPECT_EQ(ClockArg("-3600", now, move), "");
    EXPECT_TRUE(move.relative);
    EXPECT_EQ(move.seconds, -3600);
    EXPECT_EQ(ClockArg("2027-03-02T08:00:00", now, move), "");
    EXPECT_FALSE(move.relative);
    EXPECT_EQ(move.at.ToIso(), "2027-03-02T08:00:00");
    // From 2027, +3e11 seconds is about 9,500 years ahead and passes the year 9999. -7e10 seconds
    // is about 2,200 years back and falls before the year 1.
    for (const char* bad : {"+3e11", "-7e10", "+x", "10000-01-01T00:00:00", "tomorrow"})
        EXPECT_NE(ClockArg(bad, now, move), "") << bad;

    // A list entry named by a number too large for any list is simply not there.
    std::string error;
    // The dotted form parses because the part may also be an object's key. In brackets a number
    // this large is an error at parse time, as the expect case in FailuresNameTheLine shows.
    auto steps = ParseJsonPath("houseLevels.99999999999999999999999", error);
    ASSERT_TRUE(steps) << error;
    nlohmann::json doc = {{"houseLevels", {1, 2}}};
    EXPECT_EQ(FindJsonPath(doc, *steps), nullptr);
    EXPECT_FALSE(AssignJsonPath(doc, *steps, 3, error));
    // A refused assignment leaves the document as it was.
    EXPECT_EQ(doc["houseLevels"], nlohmann::json({1, 2}));
}

TEST_F(DriverTest, TypeFillsTheFocusedFieldAndBackspaceDeletes) {
    // Nothing has focus yet: the typing goes nowhere.
    EXPECT_EQ(Run("type lost\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(Field()->text(), "");
    // The rest of the line is the text, spaces and all, in any script; the limit counts
    // characters, so the ninth is refused whatever its bytes.
    EXPECT_EQ(Run("press test.field\n"
                  "type Ёлки  \n"
                  "type 森 🐟x\n"
                  "type Z\n"),
              DriverExit::Ok)
        << err.str();
    // Ё, л, к, и, 森, the space, 🐟 and x make 8 characters in 17 bytes, so the limit is reached and
    // Z is refused. The spaces after Ёлки were dropped as the end of the line.
    EXPECT_EQ(Field()->text(), "Ёлки森 🐟x");
    EXPECT_EQ(Run("key backspace\nkey backspace\n"), DriverExit::Ok) << err.str();
    // The two steps take x and then the four bytes of 🐟, leaving the space that came before it.
    EXPECT_EQ(Field()->text(), "Ёлки森 ") << "each backspace takes one whole character";
    EXPECT_EQ(Run("type a\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(Field()->text(), "Ёлки森 a");
}

// Feeds an interactive session one line at a time and notes, as each line is taken, how many
// answers had been written: a session that read everything first would have written none.
class LineByLine : public std::streambuf {
public:
    // The answers stream is held by reference and has to outlive this buffer.
    LineByLine(std::vector<std::string> lines, const std::ostringstream& answers)
        : lines_(std::move(lines)), answers_(answers) {}
    std::vector<int> answersBeforeLine;

protected:
    // The stream calls this when it has used up the current line, so the call marks the moment the
    // reader asks for more. Handing over one line at a time keeps that moment visible.
    int_type underflow() override {
        if (next_ >= lines_.size()) return traits_type::eof();
        const std::string written = answers_.str();
        // Each answer ends in a newline, so counting newlines counts answers.
        answersBeforeLine.push_back(static_cast<int>(std::count(written.begin(), written.end(), '\n')));
        // setg points into current_, so the line is kept in a member and replaced only when the
        // reader has finished it. The added newline also means a blank line still has a first
        // character to return.
        current_ = lines_[next_++] + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::vector<std::string> lines_;
    const std::ostringstream& answers_;
    size_t next_ = 0;
    std::string current_;
};

// Reads one JSON document per line and throws if a line is not valid JSON. Empty text gives an
// empty list.
std::vector<nlohmann::json> Answers(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(DriverTest, InteractiveSessionAnswersEachLineAsItArrivesAndReadsOnAfterAFailure) {
    std::ostringstream out;
    LineByLine feed({"frames 2", "# a comment", "", "press test.ok", "fly away", "press test.hidden",
                     "expect gold >= 200", "dump-state -", "press test.ok"},
                    out);
    std::istream in(&feed);
    Driver d(*host, err);
    // An unknown command fails first, so the exit stays ScriptError although an expect fails
    // later.
    EXPECT_EQ(d.RunInteractive(in, out), DriverExit::ScriptError) << "the first failure gives the exit";
    EXPECT_EQ(counters.presses, 2) << "the lines after the failures ran";
    // An entry counts the answers written before its line was read. The comment and the blank line
    // add none, which is why the count stays at 1 for three lines in a row and 9 lines end with 7
    // answers.
    EXPECT_EQ(feed.answersBeforeLine, (std::vector<int>{0, 1, 1, 1, 2, 3, 4, 5, 6}))
        << "each command was answered before the next line was read; comments and blank lines get no answer";

    auto answers = Answers(out.str());
    ASSERT_EQ(answers.size(), 7u) << out.str();
    // Compared as raw text, which also fixes the order of the fields and the spacing. The others
    // are compared after parsing.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), R"({"line": 1, "ok": true})");
    EXPECT_EQ(answers[1], nlohmann::json::parse(R"({"line": 4, "ok": true})"));
    EXPECT_EQ(answers[2],
              nlohmann::json::parse(R"({"line": 5, "ok": false, "error": "unknown command 'fly'"})"));
    EXPECT_EQ(answers[3]["error"], "press: no active button with id 'test.hidden'");
    EXPECT_EQ(answers[4]["line"], 7);
    EXPECT_EQ(answers[4]["error"], "expect failed: gold >= 200, actual 150");
    EXPECT_EQ(answers[5]["line"], 8);
    EXPECT_EQ(answers[5]["ok"], true);
    EXPECT_EQ(answers[5]["result"], state) << "dump-state - answers with the record";
    EXPECT_EQ(answers[6], nlohmann::json::parse(R"({"line": 9, "ok": true})"));
}

TEST_F(DriverTest, InteractiveSessionEndsAtQuitWithTheExitOfItsFirstFailure) {
    struct Case {
        std::string input;
        DriverExit exit;
        size_t answers;
    };
    // quit gets an answer of its own: 'frames 1' and quit make 2, and the press after quit makes
    // none. A session that ends without quit returns the first failure in the same way, and an
    // empty one is Ok with no answers.
    const Case cases[] = {
        {"frames 1\nquit\npress test.ok\n", DriverExit::Ok, 2},
        {"expect gold == 1\ntap 10\nquit\n", DriverExit::ExpectFailed, 3},
        {"tap 10\nexpect gold == 1\n", DriverExit::ScriptError, 2},
        {"", DriverExit::Ok, 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        Driver d(*host, err);
        EXPECT_EQ(d.RunInteractive(in, out), c.exit) << c.input;
        EXPECT_EQ(Answers(out.str()).size(), c.answers) << c.input;
    }
    EXPECT_EQ(counters.presses, 0) << "nothing runs after quit";
}

TEST_F(DriverTest, DumpsToADashAnswerWithTheirJson) {
    // \xff is not valid UTF-8, and the JSON library by default throws when asked to write such a
    // string. The answer still has to be a line that parses.
    std::istringstream in("dump-ui -\nlog -\nfly \xff\n");
    std::ostringstream out;
    // Written before the session, so that it is the newest entry, which stands last in the list,
    // when 'log -' is answered.
    brindle::Log::Info("a line for the log");
    Driver d(*host, err);
    d.RunInteractive(in, out);
    auto answers = Answers(out.str());
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["result"]["buttons"][0]["id"], "test.ok");
    ASSERT_TRUE(answers[1]["result"].is_array());
    EXPECT_EQ(answers[1]["result"].back(),
              nlohmann::json::parse(R"({"level": "info", "text": "a line for the log"})"));
    // The search stops before the bad byte, so the test does not depend on how that byte is shown.
    EXPECT_NE(answers[2]["error"].get<std::string>().find("unknown command 'fly"), std::string::npos)
        << "bytes that are not text are answered, not thrown";

    // A script file writes the JSON of '-' on its own line of the output it was given, and
    // fails without one.
    std::ostringstream results;
    Driver file(*host, err);
    // This gives '-' somewhere to write. Run never sets it, which is why the same command fails
    // below.
    file.SetResultOutput(&results);
    EXPECT_EQ(file.RunText("dump-state -\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(nlohmann::json::parse(results.str()), state);
    EXPECT_EQ(Run("dump-state -\n"), DriverExit::ScriptError);
    EXPECT_NE(err.str().find("standard output"), std::string::npos) << err.str();
}

// Queued input goes in with the next frame, at exactly the point given (top-left origin).
TEST_F(DriverTest, QueuedInputArrivesWithTheNextFrame) {
    InputSystem* in = Input::system();
    EXPECT_EQ(Run("pointer-down 100.25 900.5\n"), DriverExit::Ok) << err.str();
    EXPECT_FALSE(in->pointerHeld) << "nothing before a frame runs";
    EXPECT_EQ(Run("frames 1\n"), DriverExit::Ok);
    EXPECT_TRUE(in->pointerDown);
    // Scripts count y from the top and the input layer from the bottom, so 900.5 becomes 59.5.
    // Quarter and half pixels must come through unrounded.
    EXPECT_EQ(in->pointerPosition, (Vec2{100.25f, 960.0f - 900.5f}));
    EXPECT_EQ(Run("pointer-move 120 880\npointer-move 130 870\nkey-down space\nscroll 0 -2\nframes 1\n"),
              DriverExit::Ok);
    EXPECT_TRUE(in->pointerHeld);
    // Both moves land in one frame and the delta covers them together: from (100.25, 59.5) to
    // (130, 90) is (29.75, 30.5).
    EXPECT_EQ(in->pointerDelta, (Vec2{29.75f, 30.5f}));
    EXPECT_EQ(in->scrollDelta, (Vec2{0, -2}));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_EQ(Run("pointer-up 130 870\nkey-up space\nframes 1\n"), DriverExit::Ok);
    EXPECT_TRUE(in->pointerUp);
    EXPECT_TRUE(Input::GetKeyUp("space"));
    // No field has focus in this test, so text input is switched on by hand.
    Input::SetTextInput(true);  // typed text goes to the field that has focus
    EXPECT_EQ(Run("type Oak Hill\n"), DriverExit::Ok);
    EXPECT_EQ(Input::inputString(), "Oak Hill") << "type advances the frame it goes in with";
    EXPECT_EQ(Run("type \"  #1 \\u0022x\\u0022\"\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(Input::inputString(), "  #1 \"x\"") << "a JSON string keeps spaces, hashes and quotes";

    struct Case {
        const char* script;
        const char* message;
    };
    // A lone opening quote is an error and is not typed as plain text. An empty JSON string is
    // refused too, as there is nothing to type.
    const Case bad[] = {
        {"pointer-down 1 north\n", "y must be a number, got 'north'"},
        {"pointer-move nan 1\n", "x must be a number"},
        {"scroll 1\n", "'scroll' takes 2 argument(s), got 1"},
        {"type \"unclosed\n", "type needs plain text or one JSON string"},
        {"type \"\"\n", "type needs some text"},
    };
    for (const Case& c : bad) {
        EXPECT_EQ(Run(c.script), DriverExit::ScriptError) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << " printed: " << err.str();
    }
}

TEST_F(DriverTest, WindowCommandsResizeAndSendTheAppToTheBackground) {
    EXPECT_EQ(Run("size 720x1280\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(Run("pause true\nfocus false\n"), DriverExit::Ok) << err.str();
    EXPECT_TRUE(host->engine().paused());
    EXPECT_FALSE(host->engine().focused());
    EXPECT_EQ(Run("focus true\npause false\n"), DriverExit::Ok);
    EXPECT_FALSE(host->engine().paused());
    EXPECT_TRUE(host->engine().focused());
    // 10x10 is well formed and still refused. It is also the one script here that names another
    // width, so the width check after the loop rests on it.
    for (const char* script : {"size 720\n", "size 10x10\n", "size 720x1280x2\n", "pause yes\n"}) {
        EXPECT_EQ(Run(script), DriverExit::ScriptError) << script;
    }
    EXPECT_EQ(Screen::width(), 720) << "a bad size changes nothing";
}

TEST_F(DriverTest, MonkeyPlaysWhatTheScreenOffersWithRestartsAndClockMoves) {
    // The monkey draws its choices from this seed, so the play is the same on each run.
    Random::Seed(77);
    auto start = DateTime::Now();
    EXPECT_EQ(Run("monkey 400\n"), DriverExit::Ok) << err.str();
    EXPECT_GT(counters.presses, 0) << "the button on screen was pressed";
    EXPECT_EQ(counters.hidden, 0) << "the hidden one never";
    EXPECT_GT(host->restarts(), 0);
    // The move may go either way, hence the absolute value. 600 seconds would take 36,000 frames,
    // or 90 for each of the 400 actions, so the bound points to clock commands.
    EXPECT_GT(std::abs(DateTime::Now().SecondsSince(start)), 600)
        << "the clock was moved, not only the frames";
}

TEST_F(DriverTest, MonkeyPressesOnlyButtonsAPlayerCouldTap) {
    // A popup's dimmed backdrop over the whole screen: the button below is listed but out of reach.
    covered = true;
    // SetUp has already built the scene without the cover, so it has to be built again for covered
    // to count.
    host->Restart();
    Random::Seed(77);
    EXPECT_EQ(Run("monkey 300\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(counters.presses, 0);
}

TEST_F(DriverTest, MonkeyStopsAtTheActionThatBreaksTheRecordNamingSeedAndAction) {
    Random::Seed(9);
    // An empty string means the record is in order, and any other text stops the monkey and is
    // printed as the reason. It looks at the press counter, so the exact count of 3 below holds
    // only if the check runs before a further press can happen.
    host->hooks().checkRecord = [this](const nlohmann::json&, const nlohmann::json&) {
        return counters.presses >= 3 ? std::string("pressed three times") : std::string();
    };
    EXPECT_EQ(Run("frames 1\nmonkey 5000\n"), DriverExit::ExpectFailed)
        << "a broken invariant is a failed check";
    EXPECT_EQ(counters.presses, 3) << "nothing ran after the action that broke it";
    std::smatch m;
    const std::string printed = err.str();
    ASSERT_TRUE(
        std::regex_search(printed, m,
                          std::regex(R"(line 2: monkey \(seed 9, clock from 2026-12-23T10:00:00\): action )"
                                     R"((\d+) \(press test\.ok\): pressed three times)")))
        << printed;
    // m[1] is the number of the action that failed. The message must name the same number when it
    // speaks of the actions before it.
    EXPECT_NE(printed.find("the actions before action " + m[1].str()), std::string::npos) << printed;

    // The same seed on the same screen chooses the same actions; another seed others.
    Monkey a(21), b(21), c(22);
    std::vector<std::string> fromA, fromB, fromC;
    // The chosen commands are only collected, not run, so the screen stays the same for all three
    // monkeys and only the seed can make them differ.
    for (int i = 0; i < 40; ++i) {
        for (auto& s : a.NextAction()) fromA.push_back(s);
        for (auto& s : b.NextAction()) fromB.push_back(s);
        for (auto& s : c.NextAction()) fromC.push_back(s);
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

// A crash in the middle of the monkey's play says which action it happened in, so that the run
// can be replayed up to it.
TEST_F(DriverTest, MonkeySaysWhichActionTheGameDiedIn) {
    // In this style the child process starts the test program afresh and runs this test, with its
    // SetUp, up to the death statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Random::Seed(9);
    Connection boom = Button::FindById("test.ok")->onClick.Connect([] { throw std::runtime_error("boom"); });
    // noexcept turns an escaping exception into std::terminate, so the process really dies.
    // Without it the exception could leave the statement and count as a throw, not a death.
    EXPECT_DEATH([this]() noexcept { Run("monkey 100\n"); }(),
                 R"(monkey \(seed 9, clock from 2026-12-23T10:00:00\): the game died during action [0-9]+ )"
                 R"(\(press test\.ok\))");
    // The death statement ran only in the child, so here the handler is still connected and is
    // taken off before TearDown.
    boom.Disconnect();
}

TEST(ScriptParseTest, ValuesMayHoldSpacesAndHashes) {
    auto p = ParseScript("set cityname \"Town #1\"  # named\nexpect gold >= 10\n");
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.lines.size(), 2u);
    // The quotes stay in the argument, because the value is decoded later. The hash inside them is
    // text, and the one outside starts a comment.
    EXPECT_EQ(p.lines[0].args, (std::vector<std::string>{"cityname", "\"Town #1\""}));
    EXPECT_EQ(p.lines[1].args, (std::vector<std::string>{"gold", ">=", "10"}));
    EXPECT_EQ(p.lines[1].number, 2);
    auto typed = ParseScript("type  Rose Haven  \n");
    ASSERT_TRUE(typed.error.empty()) << typed.error;
    // type takes the rest of the line as one argument, with the spaces at both ends cut and those
    // inside kept.
    EXPECT_EQ(typed.lines[0].args, (std::vector<std::string>{"Rose Haven"}));
}

}  // namespace
