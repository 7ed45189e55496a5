/*
 * Carries out text commands against a running game, from a whole script or an interactive session.
 * Execute handles one parsed line and returns an error text, empty on success; a script stops at
 * the first error, while a session answers and reads on. Two members carry what that text cannot:
 * expectFailed_ marks the error as a failed check, and result_ holds JSON meant for the caller's
 * output. Commands that imitate a player push input events, and most of them then step frames so
 * the game reacts before the next line runs.
 */
#include "app/driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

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
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_dump.h"

namespace brindle::app {

using nlohmann::json;

namespace {

// The step is the same for each frame, so a script does not depend on real time. Drag turns
// seconds into frames with the same rate of 60, so the two must change together.
constexpr float kFrame = 1.0f / 60.0f;

// JSON text that never throws: bytes that are not UTF-8 (a damaged save's name) are replaced.
std::string Compact(const json& doc) {
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The answer of an interactive session to one line.
std::string Answer(int line, const std::string& error, const std::string& result) {
    // Built by hand on one line, for example {"line": 3, "ok": true}, so that a reader can take
    // one answer per line.
    std::string out =
        "{\"line\": " + std::to_string(line) + ", \"ok\": " + (error.empty() ? "true" : "false");
    // The error is plain text and may hold quotes or line breaks, so it goes through json to be
    // escaped. The result below is JSON text already and is inserted as it is.
    if (!error.empty()) out += ", \"error\": " + Compact(json(error));
    if (!result.empty()) out += ", \"result\": " + result;
    return out + "}";
}

// Writes a dump or a log, making its folder first as a screenshot does.
std::string WriteOut(const std::string& path, const std::string& text) {
    std::error_code ec;
    // The error code keeps a failure here from throwing. It is not reported by itself: if the
    // folder is really missing, the write below fails and gives the message.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    auto r = AtomicFile::Write(path, text);
    return r.ok ? "" : "could not write '" + path + "': " + r.error;
}

// The world nodes a finger can aim at (those with a collider: plots, the lock, the bank, the
// puzzle's pieces and slots...) that lie on screen, each with its name and its rectangle in
// screen pixels from the top-left, as `tap` and screenshots count them.
json WorldNodesOnScreen(SceneManager& scenes) {
    json out = json::array();
    Camera* cam = Camera::main();
    // Without a camera no world point can be placed on screen, so the list stays empty and the
    // rest of the dump still works.
    if (!cam) return out;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (Scene* s : scenes.loadedScenes())
        for (Node* root : s->GetRootNodes())
            for (Collider2D* col : root->GetComponentsInChildren<Collider2D>()) {
                // There is one entry for each collider, so a node that carries two is listed twice
                // under the same name.
                const Bounds b = col->bounds();
                if (!b.valid || !col->isActiveAndEnabled()) continue;
                const Vec2 lo = cam->WorldToScreenPoint({b.min.x, b.min.y, 0}).xy();
                const Vec2 hi = cam->WorldToScreenPoint({b.max.x, b.max.y, 0}).xy();
                // The projected corners are sorted again, because a turned or mirrored camera can
                // swap which one is lower or further left.
                const float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x);
                const float y0 = std::min(lo.y, hi.y), y1 = std::max(lo.y, hi.y);
                // Only rectangles wholly outside the screen are dropped. One that is partly
                // visible stays with its full size, so its x or y may be negative.
                if (x1 < 0 || y1 < 0 || x0 > w || y0 > h) continue;
                out.push_back({{"name", col->node().name()},
                               {"x", std::lround(x0)},
                               {"y", std::lround(h - y1)},
                               {"w", std::lround(x1 - x0)},
                               {"h", std::lround(y1 - y0)}});
            }
    return out;
}

}  // namespace

Driver::Driver(GameHost& host, std::ostream& err) : host_(host), err_(err) {}

// Defaulted here, where app/monkey.h is included, because destroying what monkey_ owns needs the
// complete Monkey type.
Driver::~Driver() = default;

// The parser is given these names so that it accepts the game's own commands; Execute looks them
// up again in the same hooks.
std::vector<std::string> Driver::ExtraCommands() const {
    std::vector<std::string> extra;
    for (auto& [name, fn] : host_.hooks().commands) extra.push_back(name);
    return extra;
}

DriverExit Driver::RunText(const std::string& text) {
    // The whole text is parsed before anything runs, so a mistake in the last line ends the run
    // with no command carried out.
    ScriptParse p = ParseScript(text, ExtraCommands());
    if (!p.error.empty()) {
        err_ << "script error: " << p.error << "\n";
        return DriverExit::ScriptError;
    }
    return Run(p.lines);
}

DriverExit Driver::Run(const std::vector<ScriptLine>& lines) {
    for (const auto& line : lines) {
        result_.clear();
        std::string error = Execute(line);
        // Tested before the plain error below, because a failed check also returns an error text
        // and would otherwise end as ScriptError.
        if (expectFailed_) {
            err_ << "line " << line.number << ": " << error << "\n";
            return DriverExit::ExpectFailed;
        }
        if (error.empty() && !result_.empty()) {
            if (resultOut_)
                *resultOut_ << result_ << "\n" << std::flush;
            else
                error = "'-' writes to standard output, which this run does not have";
        }
        if (!error.empty()) {
            err_ << "script error: line " << line.number << ": " << line.command << ": " << error << "\n";
            return DriverExit::ScriptError;
        }
        // A quit, by command or by the game itself, skips the remaining lines and still counts as
        // Ok.
        if (quit_) break;
    }
    return DriverExit::Ok;
}

DriverExit Driver::RunInteractive(std::istream& in, std::ostream& out) {
    const std::vector<std::string> extra = ExtraCommands();
    DriverExit exit = DriverExit::Ok;
    // Only the first failure decides the exit code. If an expect fails and a later line is
    // misspelt, the session still ends with ExpectFailed.
    auto fail = [&exit](DriverExit e) {
        if (exit == DriverExit::Ok) exit = e;
    };
    std::string raw;
    int number = 0;
    while (!quit_ && std::getline(in, raw)) {
        ++number;
        // One line at a time through the script parser: the same commands and checks as a file.
        ScriptParse p = ParseScript(raw, extra);
        std::string error, result;
        if (!p.error.empty()) {
            const std::string prefix = "line 1: ";
            error = p.error.rfind(prefix, 0) == 0 ? p.error.substr(prefix.size()) : p.error;
            fail(DriverExit::ScriptError);
        } else if (p.lines.empty()) {
            continue;  // a blank or comment line is no command
        } else {
            ScriptLine line = std::move(p.lines[0]);
            line.number = number;
            // Both members are cleared for each line because the session goes on after a failure;
            // a stale flag would turn a later plain error into a failed check.
            expectFailed_ = false;
            result_.clear();
            error = Execute(line);
            if (expectFailed_) {
                fail(DriverExit::ExpectFailed);
            } else if (!error.empty()) {
                error = line.command + ": " + error;
                fail(DriverExit::ScriptError);
            }
            result = std::move(result_);
        }
        // Flushed after each answer, since the other side may wait for it before sending its next
        // line.
        out << Answer(number, error, result) << "\n" << std::flush;
    }
    return exit;
}

void Driver::Frames(int64_t n) {
    // Fewer than n frames may run: the loop ends as soon as the game quits or the host stops
    // running. Callers get no error for that, and their later Frames calls then do nothing.
    for (int64_t i = 0; i < n && !quit_ && host_.running(); ++i) {
        host_.StepFrame(kFrame);
        if (host_.engine().quitRequested()) quit_ = true;
    }
}

std::string Driver::OutPath(const std::string& file) const {
    std::filesystem::path p(file);
    // A relative name lands under outDir when one is set, so "a.png" with outDir "out" becomes
    // "out/a.png". Absolute paths are left alone.
    if (p.is_relative() && !host_.options().outDir.empty()) p = std::filesystem::path(host_.options().outDir) / p;
    return p.string();
}

// Arguments are indexed without a check of their count, so each line must already hold as many as
// its branch reads. A branch that falls out of the chain reaches the final return and counts as
// success.
std::string Driver::Execute(const ScriptLine& line) {
    const auto& a = line.args;
    const std::string& c = line.command;
    float x = 0, y = 0;
    if (c == "frames" || c == "wait") {
        int64_t n = 0;
        if (auto e = c == "frames" ? FrameCountArg(a[0], n) : WaitFramesArg(a[0], n); !e.empty()) return e;
        Frames(n);
    } else if (c == "clock") {
        ClockMove move;
        if (auto e = ClockArg(a[0], host_.clock().Now(), move); !e.empty()) return e;
        if (move.relative)
            host_.clock().Advance(move.seconds);
        else
            host_.clock().Set(move.at);
    } else if (c == "tap") {
        if (auto e = NumberArg(a[0], "x", x); !e.empty()) return e;
        if (auto e = NumberArg(a[1], "y", y); !e.empty()) return e;
        // Scripts count y from the top and input events count it from the bottom. With a height of
        // 720, a script's y of 100 becomes 620.
        return Tap(x, static_cast<float>(Screen::height()) - y);
    } else if (c == "tap-world") {
        if (auto e = NumberArg(a[0], "x", x); !e.empty()) return e;
        if (auto e = NumberArg(a[1], "y", y); !e.empty()) return e;
        Camera* cam = Camera::main();
        if (!cam) return "there is no camera to convert a world point";
        // The camera's result already counts y from the bottom, so it must not be flipped as in
        // tap.
        Vec3 s = cam->WorldToScreenPoint({x, y, 0});
        return Tap(s.x, s.y);
    } else if (c == "press") {
        // The button is pressed directly, without a pointer event, so its place on screen plays no
        // part. The frame afterwards lets the game act on the press.
        Button* b = Button::FindById(a[0]);
        if (!b) return "no active button with id '" + a[0] + "'";
        if (!b->Press()) return "button '" + a[0] + "' is hidden or disabled";
        Frames(1);
    } else if (c == "tap-node") {
        return TapNode(a[0]);
    } else if (c == "drag-node") {
        return DragNode(a[0], a[1], a[2]);
    } else if (c == "drag") {
        float v[5];
        const char* names[] = {"x0", "y0", "x1", "y1", "seconds"};
        for (int i = 0; i < 5; ++i)
            if (auto e = NumberArg(a[static_cast<size_t>(i)], names[i], v[i]); !e.empty()) return e;
        float h = static_cast<float>(Screen::height());
        // Only the y values are flipped. Unlike a tap, the points are not held to the screen, so a
        // drag may start or end outside it.
        return Drag(v[0], h - v[1], v[2], h - v[3], v[4]);
    } else if (c == "swipe") {
        // A finger stroke from the middle of the screen, a quarter of its shorter side long:
        // far past any swipe threshold, short enough to stay on screen.
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // On a 1280x720 screen the reach is 180, so "up" goes from (640, 360) to (640, 540); y
        // grows upward here. At 0.1 seconds the stroke takes six moves.
        const float reach = std::min(w, h) / 4;
        Vec2 to{w / 2, h / 2};
        if (a[0] == "up")
            to.y += reach;
        else if (a[0] == "down")
            to.y -= reach;
        else if (a[0] == "left")
            to.x -= reach;
        else if (a[0] == "right")
            to.x += reach;
        else
            return "swipe needs up, down, left or right";
        return Drag(w / 2, h / 2, to.x, to.y, 0.1f);
    } else if (c == "key") {
        // Down and up are pushed in separate frames, so the game sees the key held for one frame
        // before it is released.
        host_.input().Push({InputEvent::Type::KeyDown, {}, {}, a[0]});
        Frames(1);
        host_.input().Push({InputEvent::Type::KeyUp, {}, {}, a[0]});
        Frames(1);
    } else if (c == "restart") {
        host_.Restart();
    } else if (c == "screenshot") {
        return Screenshot(a[0]);
    } else if (c == "dump-state") {
        return DumpState(a[0]);
    } else if (c == "dump-ui") {
        return DumpUi(a[0]);
    } else if (c == "log") {
        return WriteLog(a[0]);
    } else if (c == "expect") {
        return Expect(a);
    } else if (c == "set") {
        return Set(a);
    } else if (c == "quit") {
        quit_ = true;
    } else if (c == "data-dir") {
        // "data-dir readonly|writable": the folder's write permission, and the same refusal for
        // a user the system lets write anywhere (root in CI), so saves fail as on a locked folder.
        if (a[0] != "readonly" && a[0] != "writable") return "data-dir needs readonly or writable";
        const bool readOnly = a[0] == "readonly";
        std::error_code ec;
        // Only write bits are touched. Making the folder read-only removes them for owner, group
        // and others, while making it writable gives the bit back to the owner alone.
        std::filesystem::permissions(
            PersistentData::Path(),
            readOnly ? std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                           std::filesystem::perms::others_write
                     : std::filesystem::perms::owner_write,
            readOnly ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add, ec);
        if (ec) return "cannot change the data folder's permissions: " + ec.message();
        // Reached only when the permissions did change, so a failed command leaves the refusal as
        // it was.
        AtomicFile::SetRefusedFolderForTesting(readOnly ? PersistentData::Path() : "");
    } else if (c == "pointer-down" || c == "pointer-move" || c == "pointer-up" || c == "key-down" ||
               c == "key-up" || c == "scroll") {
        return Queue(line);
    } else if (c == "type") {
        // What a keyboard would type into the field that has focus. A JSON string may carry what the rest of the line cannot: spaces at its ends, quotes, '#'.
        std::string text = a[0];
        if (text.front() == '"') {
            // Parsing is told not to throw. Broken JSON gives a discarded value, which is not a
            // string either, so one test covers both cases.
            json v = json::parse(text, nullptr, false);
            if (!v.is_string()) return "type needs plain text or one JSON string, got " + text;
            text = v.get<std::string>();
        }
        if (text.empty()) return "type needs some text";
        host_.input().Push({InputEvent::Type::Text, {}, {}, {}, text});
        Frames(1);
    } else if (c == "size") {
        auto xPos = a[0].find('x');
        char* end = nullptr;
        long w = std::strtol(a[0].c_str(), &end, 10);
        // The first number must end exactly at the 'x' and the second at the end of the text.
        // "800x600" passes, while "800 x600" and "800x600px" are refused.
        bool ok = xPos != std::string::npos && end == a[0].c_str() + xPos;
        long h = ok ? std::strtol(a[0].c_str() + xPos + 1, &end, 10) : 0;
        if (!ok || *end != '\0' || w < 64 || h < 64 || w > 8192 || h > 8192)
            return "size needs WIDTHxHEIGHT between 64 and 8192, got '" + a[0] + "'";
        // Kept by the host, so a restart keeps the size too.
        host_.SetScreenSize(static_cast<int>(w), static_cast<int>(h));
    } else if (c == "pause" || c == "focus") {
        bool on = false;
        if (auto e = FlagArg(a[0], on); !e.empty()) return c + " " + e;
        // The engine is told at once and no frame is stepped, so a script that wants the game to
        // run on afterwards has to ask for frames itself.
        if (!host_.running()) return "the game is not running";
        if (c == "pause")
            host_.engine().SendPause(on);
        else
            host_.engine().SendFocus(on);
    } else if (c == "monkey") {
        return RunMonkey(a[0]);
    } else {
        // The game's own commands are looked up last, so a built-in command wins when both have
        // the same name. The text the hook returns is treated like any other error.
        auto it = host_.hooks().commands.find(c);
        if (it == host_.hooks().commands.end()) return "unknown command";
        return it->second(a);
    }
    return "";
}

// Pushes one event and steps no frame, so several lines can put their events into the same frame.
// They wait until a later command runs one.
std::string Driver::Queue(const ScriptLine& line) {
    const std::string& c = line.command;
    const auto& a = line.args;
    InputEvent e;
    if (c == "key-down" || c == "key-up") {
        e.type = c == "key-down" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.key = a[0];
    } else {
        // Read as double so that the flip below is computed before the value is narrowed to float.
        // Scroll amounts are distances, not positions, and are not flipped.
        double x = 0, y = 0;
        if (auto err = NumberArg(a[0], c == "scroll" ? "dx" : "x", x); !err.empty()) return err;
        if (auto err = NumberArg(a[1], c == "scroll" ? "dy" : "y", y); !err.empty()) return err;
        if (c == "scroll") {
            e.type = InputEvent::Type::Scroll;
            e.scroll = {static_cast<float>(x), static_cast<float>(y)};
        } else {
            e.type = c == "pointer-down" ? InputEvent::Type::PointerDown
                     : c == "pointer-up" ? InputEvent::Type::PointerUp
                                         : InputEvent::Type::PointerMove;
            // A pointer may leave the window while held, so any position is taken as it is.
            e.position = {static_cast<float>(x),
                          static_cast<float>(static_cast<double>(Screen::height()) - y)};
        }
    }
    host_.input().Push(std::move(e));
    return "";
}

std::string Driver::RunMonkey(const std::string& count) {
    char* end = nullptr;
    long long n = std::strtoll(count.c_str(), &end, 10);
    if (*end != '\0' || n < 0 || n > 100000000)
        return "monkey needs a whole number of actions, got '" + count + "'";
    // Made on first use and then kept, so a second monkey line in the same run goes on with the
    // same Monkey rather than starting again from the seed.
    if (!monkey_) monkey_ = std::make_unique<Monkey>(Random::seed());
    std::string error = monkey_->Run(n, *this, host_, err_);
    // A broken invariant is a failed check, like an expect; a command that could not run is an error.
    if (!error.empty() && monkey_->invariantBroken()) expectFailed_ = true;
    return error;
}

// Takes pixels with y counted from the bottom. The edges count as on screen, so x equal to the
// width is accepted. Down and up get a frame each, or the game would find both in the same frame.
std::string Driver::Tap(float x, float y) {
    if (x < 0 || y < 0 || x > static_cast<float>(Screen::width()) || y > static_cast<float>(Screen::height()))
        return "point (" + std::to_string(x) + ", " + std::to_string(y) + ") is off-screen";
    host_.input().Push({InputEvent::Type::PointerDown, {x, y}, {}, {}});
    Frames(1);
    host_.input().Push({InputEvent::Type::PointerUp, {x, y}, {}, {}});
    Frames(1);
    return "";
}

std::string Driver::Drag(float x0, float y0, float x1, float y1, float seconds) {
    // Half a second gives 30 moves. Zero or negative seconds still give one, which keeps the
    // division below valid and makes sure the finger reaches the end.
    int64_t steps = std::max<int64_t>(1, std::llround(seconds * 60.0));
    host_.input().Push({InputEvent::Type::PointerDown, {x0, y0}, {}, {}});
    Frames(1);
    for (int64_t i = 1; i <= steps; ++i) {
        // Starts at 1/steps because the press already covered the start point, and ends at 1, so
        // the last move is at the target before the finger lifts there.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        host_.input().Push({InputEvent::Type::PointerMove, {x0 + (x1 - x0) * t, y0 + (y1 - y0) * t}, {}, {}});
        Frames(1);
    }
    host_.input().Push({InputEvent::Type::PointerUp, {x1, y1}, {}, {}});
    Frames(1);
    return "";
}

// Finds the point a finger should aim at, with y counted from the bottom as Tap and Drag expect.
// Scenes and roots are searched in order and the first active match wins, so of two nodes with the
// same name only the earlier is reachable.
std::string Driver::NodeOnScreen(const std::string& name, Vec2& screen) {
    Node* found = nullptr;
    for (Scene* s : host_.engine().scenes().loadedScenes()) {
        for (Node* root : s->GetRootNodes()) {
            if (!root->activeInHierarchy()) continue;
            if (root->name() == name) found = root;
            else if (Node* d = root->FindDescendant(name); d && d->activeInHierarchy()) found = d;
            if (found) break;
        }
        if (found) break;
    }
    if (!found || !found->activeInHierarchy()) return "no active node named '" + name + "'";
    // An interface node gives its corners in screen pixels directly, so this branch works without
    // a camera. The midpoint of corners 0 and 2 serves as its centre.
    if (auto* rt = found->GetComponent<RectTransform>()) {
        auto c = rt->GetScreenCorners();
        screen = (c[0] + c[2]) * 0.5f;
    } else {
        Camera* cam = Camera::main();
        if (!cam) return "there is no camera to find node '" + name + "' on screen";
        // The node's own position is the last resort, since it may lie away from what is seen or
        // touched. The collider's centre comes first, then the sprite's.
        Vec2 world = found->transform().position().xy();
        if (auto* col = found->GetComponent<Collider2D>(); col && col->bounds().valid) world = col->bounds().center();
        else if (auto* sr = found->GetComponent<SpriteRenderer>(); sr && sr->bounds().valid) world = sr->bounds().center();
        screen = cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }
    if (screen.x < 0 || screen.y < 0 || screen.x > static_cast<float>(Screen::width()) ||
        screen.y > static_cast<float>(Screen::height()))
        return "node '" + name + "' is off-screen";
    return "";
}

std::string Driver::TapNode(const std::string& name) {
    Vec2 screen;
    if (auto e = NodeOnScreen(name, screen); !e.empty()) return e;
    return Tap(screen.x, screen.y);
}

// "drag-node FROM TO S": a finger from one named node's centre to another's, as a script or a
// bot solves the build puzzle without knowing its layout.
std::string Driver::DragNode(const std::string& from, const std::string& to, const std::string& seconds) {
    float secs = 0;
    if (auto e = NumberArg(seconds, "seconds", secs); !e.empty()) return e;
    Vec2 a, b;
    // Both ends are found before the finger goes down, so an unknown target sends no input at all.
    // The points are not updated if a node moves during the drag.
    if (auto e = NodeOnScreen(from, a); !e.empty()) return e;
    if (auto e = NodeOnScreen(to, b); !e.empty()) return e;
    return Drag(a.x, a.y, b.x, b.y, secs);
}

std::string Driver::Screenshot(const std::string& file) {
    auto* rs = host_.engine().GetSystem<RenderSystem>();
    if (!rs) return "there is no render system";
    if (!rs->SaveScreenshot(OutPath(file))) return "could not write screenshot '" + OutPath(file) + "'";
    return "";
}

std::string Driver::Emit(const std::string& file, const json& doc) {
    // For "-" the document is kept in result_ as a single line, which Run prints and
    // RunInteractive puts inside its answer. A file gets the indented form instead.
    if (file == "-") {
        result_ = Compact(doc);
        return "";
    }
    return WriteOut(OutPath(file), doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

std::string Driver::DumpState(const std::string& file) {
    // A game without the hook gives an empty object, so the command still succeeds.
    return Emit(file, host_.hooks().dumpState ? host_.hooks().dumpState() : json::object());
}

std::string Driver::DumpUi(const std::string& file) {
    json doc;
    doc["panels"] = host_.hooks().visiblePanels ? host_.hooks().visiblePanels() : std::vector<std::string>{};
    // "layers" appears only when the game has the hook, whereas "panels" is present in any case,
    // if need be as an empty list.
    if (host_.hooks().uiLayers) doc["layers"] = host_.hooks().uiLayers();
    UiDumpResult dump = UiDump::Collect();
    doc["buttons"] = json::array();
    for (auto& b : dump.buttons) doc["buttons"].push_back({{"id", b.id}, {"enabled", b.usable}, {"text", b.label}});
    doc["texts"] = json::array();
    for (auto& t : dump.texts) doc["texts"].push_back({{"path", t.path}, {"text", t.text}});
    // A section that returns null is left out. One named like an earlier key replaces it, but
    // "nodes" is written after the sections and so cannot be replaced.
    for (auto& [name, section] : host_.hooks().uiSections)
        if (json part = section(); !part.is_null()) doc[name] = std::move(part);
    doc["nodes"] = WorldNodesOnScreen(host_.engine().scenes());
    return Emit(file, doc);
}

std::string Driver::WriteLog(const std::string& file) {
    // The two forms differ: "-" gives a JSON array with level and text apart, while a file gets
    // plain lines of "level: text".
    if (file == "-") {
        json lines = json::array();
        for (auto& e : Log::Captured())
            lines.push_back({{"level", Log::LevelName(e.level)}, {"text", e.text}});
        return Emit(file, lines);
    }
    std::string out;
    for (auto& e : Log::Captured()) out += std::string(Log::LevelName(e.level)) + ": " + e.text + "\n";
    return WriteOut(OutPath(file), out);
}

// The arguments are a path, a comparison and a value. A path or comparison that cannot be used
// returns an error alone; a check that ran and did not hold also sets expectFailed_, which changes
// the exit code.
std::string Driver::Expect(const std::vector<std::string>& args) {
    std::string error;
    auto steps = ParseJsonPath(args[0], error);
    if (!steps) return error;
    // The state is dumped anew for each check, so it reflects what the lines before it did.
    json state = host_.hooks().dumpState ? host_.hooks().dumpState() : json::object();
    json expected = ParseScriptValue(args[2]);
    const json* actual = FindJsonPath(state, *steps);
    // A missing path fails the check whatever the comparison is, so no comparison can be used to
    // confirm that a value is absent.
    if (!actual) {
        expectFailed_ = true;
        return "expect failed: " + args[0] + " " + args[1] + " " + expected.dump() + ": the path is absent";
    }
    bool ok = CompareJson(*actual, args[1], expected, error);
    // Must come before the test of ok, because a comparison that could not be made is a script
    // error and not a failed check.
    if (!error.empty()) return error;
    if (!ok) {
        expectFailed_ = true;
        return "expect failed: " + args[0] + " " + args[1] + " " + expected.dump() + ", actual " + actual->dump();
    }
    return "";
}

std::string Driver::Set(const std::vector<std::string>& args) {
    if (!host_.hooks().setState) return "this game has no record to set";
    std::string error;
    // The parsed steps are thrown away. This only reports a malformed path before the hook is
    // called, and the hook gets the path as text.
    if (!ParseJsonPath(args[0], error)) return error;
    json value = json::parse(args[1], nullptr, false);
    // The value must be strict JSON, so a word needs its quotes: "gold" in quotes is accepted and
    // the bare word is refused.
    if (value.is_discarded()) return "set needs a JSON value, got '" + args[1] + "'";
    if (!host_.hooks().setState(args[0], value, error)) return error;
    return "";
}

}  // namespace brindle::app
