#include "app/monkey.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_host.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_dump.h"

// Present only in sanitizer builds: lets the monkey say which action it was at when one aborts.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace brindle::app {

namespace {

// Keys a player may press. Escape is left out: it is the phone's back button and closes the
// app, which the restarts already cover.
const char* const kKeys[] = {"space", "return", "backspace", "tab", "left", "right",
                             "up",    "down",   "a",         "s",   "e",    "r"};

// What the monkey is doing, for a crash report printed as the process dies.
char g_doing[512] = "";

void SayWhatItWasDoing() {
    if (g_doing[0]) std::fprintf(stderr, "%s\n", g_doing);
}

void WatchForCrashes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SayWhatItWasDoing);
    static std::terminate_handler previous = std::set_terminate([] {
        SayWhatItWasDoing();
        if (previous) previous();
        std::abort();
    });
}

std::string Fixed(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

std::string Joined(const std::vector<std::string>& commands) {
    std::string out;
    for (auto& c : commands) out += (out.empty() ? "" : "; ") + c;
    return out;
}

// Whether a player could press the button: a tap at its centre lands on it, not on a popup,
// a fade or another button above it. (The driver's `press` reaches covered buttons too, which
// would let the monkey do what no player can.)
bool Reachable(const std::string& id) {
    Button* b = Button::FindById(id);
    RectTransform* rt = b ? b->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    auto corners = rt->GetScreenCorners();
    Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(Screen::width()) ||
        centre.y >= static_cast<float>(Screen::height()))
        return false;
    Graphic* hit = EventSystem::RaycastTop(centre);
    for (const Node* n = hit ? &hit->node() : nullptr; n; n = n->parent())
        for (Button* above : n->GetComponents<Button>())
            if (above->isActiveAndEnabled()) return above == b;
    return false;
}

nlohmann::json State(GameHost& host) {
    return host.running() && host.hooks().dumpState ? host.hooks().dumpState() : nlohmann::json::object();
}

}  // namespace

Monkey::Monkey(uint32_t seed) : seed_(seed), gen_(seed) {}

int Monkey::Pick(int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(gen_);
}

float Monkey::Uniform(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(gen_);
}

std::string Monkey::RandomPoint() {
    return std::to_string(Pick(Screen::width())) + " " + std::to_string(Pick(Screen::height()));
}

std::vector<std::string> Monkey::NextAction() {
    const int roll = Pick(1000);
    const int w = Screen::width(), h = Screen::height();
    if (roll < 250) return {"tap " + RandomPoint()};
    if (roll < 520) {
        std::vector<std::string> usable;
        for (auto& b : UiDump::Collect().buttons)
            if (b.usable && !b.id.empty() && Reachable(b.id)) usable.push_back(b.id);
        if (!usable.empty())
            return {"press " + usable[static_cast<size_t>(Pick(static_cast<int>(usable.size())))]};
        return {"tap " + RandomPoint()};
    }
    if (roll < 650) {
        // The objects of the world that take taps (plots, the lock, the bank...) are small
        // targets for random points, so they are aimed at too.
        std::vector<Vec2> targets;
        if (Camera* cam = Camera::main()) {
            for (Collider2D* c : FindObjectsOfType<Collider2D>()) {
                auto b = c->bounds();
                if (!b.valid) continue;
                Vec2 s = cam->WorldToScreenPoint({b.center().x, b.center().y, 0}).xy();
                if (s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(w) && s.y < static_cast<float>(h))
                    targets.push_back(s);
            }
        }
        if (targets.empty()) return {"tap " + RandomPoint()};
        Vec2 s = targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))];
        return {"tap " + std::to_string(static_cast<int>(s.x)) + " " +
                std::to_string(static_cast<int>(static_cast<float>(h) - s.y))};
    }
    if (roll < 720)
        return {"drag " + RandomPoint() + " " + RandomPoint() + " " + Fixed(Uniform(0.05f, 1.0f), 2)};
    if (roll < 740)
        return {"pointer-move " + RandomPoint(), "scroll 0 " + std::to_string(Pick(2) ? 3 : -3), "frames 1"};
    if (roll < 770) return {std::string("key ") + kKeys[Pick(static_cast<int>(std::size(kKeys)))]};
    if (roll < 930)
        return {"wait " + (Pick(5) ? Fixed(Uniform(0.05f, 2.0f), 2) : Fixed(Uniform(2.0f, 20.0f), 2))};
    if (roll < 965) {
        // Mostly the minutes a timer needs, sometimes hours or days away, now and then a clock
        // set back, as players do.
        const int kind = Pick(100);
        if (kind < 70) return {"clock +" + std::to_string(1 + Pick(120))};
        if (kind < 90) return {"clock +" + std::to_string(120 + Pick(3 * 3600))};
        if (kind < 97) return {"clock +" + std::to_string(86400 + Pick(2 * 86400))};
        return {"clock -" + std::to_string(60 + Pick(86400))};
    }
    if (roll < 985) {
        // The app goes to the background for a while, in the order a window reports it.
        return {"focus false", "pause true", "clock +" + std::to_string(5 + Pick(3600)), "pause false",
                "focus true"};
    }
    return {"restart"};
}

std::string Monkey::Fail(int64_t action, const std::string& what, std::ostream& trail) const {
    g_doing[0] = '\0';
    trail << "monkey: the actions before action " << action << ":\n";
    for (auto& r : recent_) trail << "  " << r << "\n";
    return "monkey (seed " + std::to_string(seed_) + ", clock from " + startClock_ + "): action " +
           std::to_string(action) + " " + what;
}

std::string Monkey::Run(int64_t actions, Driver& driver, GameHost& host, std::ostream& trail) {
    WatchForCrashes();
    invariantBroken_ = false;
    startClock_ = host.startClock().ToIso();
    const std::vector<std::string> extra = driver.ExtraCommands();
    nlohmann::json before = State(host);
    for (int64_t k = 0; k < actions; ++k) {
        const int64_t number = done_ + 1;
        std::vector<std::string> commands = NextAction();
        const std::string what = "(" + Joined(commands) + ")";
        std::snprintf(g_doing, sizeof g_doing,
                      "monkey (seed %u, clock from %s): the game died during action %lld %s", seed_,
                      startClock_.c_str(), static_cast<long long>(number), what.c_str());
        for (const std::string& command : commands) {
            ScriptParse p = ParseScript(command, extra);
            std::string error = p.error.empty() && p.lines.size() == 1 ? driver.Execute(p.lines[0]) : p.error;
            if (!error.empty()) return Fail(number, what + ": " + command + " failed: " + error, trail);
            if (driver.quit()) return Fail(number, what + ": the game quit by itself", trail);
        }
        ++done_;
        recent_.push_back(std::to_string(number) + " " + what);
        if (recent_.size() > 12) recent_.pop_front();
        if (!host.hooks().checkRecord) continue;
        // Before the town has started there is no record to check yet.
        nlohmann::json now = State(host);
        if (now.empty()) continue;
        if (before.empty()) before = now;
        if (std::string broken = host.hooks().checkRecord(before, now); !broken.empty()) {
            invariantBroken_ = true;
            return Fail(number, what + ": " + broken, trail);
        }
        before = std::move(now);
    }
    g_doing[0] = '\0';
    return "";
}

}  // namespace brindle::app
