// A fresh engine per test and frame helpers on exact binary fractions of a second, so that
// tween times add up without rounding and values can be compared exactly where that matters.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace brindle::testing {

constexpr float kDt = 1.0f / 64.0f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    Engine engine;

    void Frame(float dt = kDt) { engine.Step(dt); }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // Frames of kDt covering `secs` seconds of real time.
    void Run(float secs) { Frames(static_cast<int>(secs / kDt + 0.5f)); }
    static float X(Node* n) { return n->transform().localPosition().x; }
};

// Records what happened, in order, with the game time at which it happened.
struct EventLog {
    std::vector<std::string> names;
    std::vector<float> times;
    TweenCallback Add(std::string name) {
        return [this, name] {
            names.push_back(name);
            times.push_back(Time::time());
        };
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& s : names) n += s == name ? 1 : 0;
        return n;
    }
};

}  // namespace brindle::testing
