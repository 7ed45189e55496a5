// A small rig for the player's tests, drawn with the engine's own pictures: a root with an arm
// one unit to its right and a hand two units along the arm. Times and values are exact binary
// fractions, so poses can be compared closely.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/animation_state.h"
#include "platform/anim/rig_data.h"
#include "platform/anim/skeleton.h"
#include "platform/engine/log.h"

namespace brindle::testing {

// "swing" (1 s): the arm turns 0 → 90° linearly while the hand slides 0 → 1 along it on InQuad,
// with an event "half" at 0.5 s. "once" (0.5 s): the arm turns to 30°, event "end" at its end.
// "hold" (1 s): the arm held at 45°, events "start" at 0 and "tick" at 0.25 s. "blink": the hand
// shows nothing from 0.5 s. Skins "small" and "big" give the hand different pictures.
inline const char* kTestRig = R"({
  "defaultMix": 0,
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1},
    {"name": "hand", "parent": "arm", "x": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "box"},
    {"name": "armSlot", "bone": "arm", "attachment": "box"},
    {"name": "handSlot", "bone": "hand", "attachment": "dot"}
  ],
  "skins": {
    "default": {
      "body": {"box": {"picture": "ui/white"}},
      "armSlot": {"box": {"picture": "ui/white", "x": 0.5, "scaleX": 1, "scaleY": 0.25}}
    },
    "small": {"handSlot": {"dot": {"picture": "ui/circle"}}},
    "big": {"handSlot": {"dot": {"picture": "ui/panel"}}}
  },
  "animations": {
    "swing": {
      "bones": {
        "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
        "hand": {"translate": [{"time": 0, "x": 0, "curve": "InQuad"}, {"time": 1, "x": 1}]}
      },
      "events": [{"time": 0.5, "name": "half", "int": 7}]
    },
    "once": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}},
      "events": [{"time": 0.5, "name": "end"}]
    },
    "hold": {
      "duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 45}]}},
      "events": [{"time": 0, "name": "start"}, {"time": 0.25, "name": "tick"}]
    },
    "blink": {
      "duration": 1,
      "slots": {"handSlot": {"attachment": [{"time": 0, "name": "dot"}, {"time": 0.5, "name": null}]}}
    }
  }
})";

inline std::shared_ptr<const RigData> TestRig(const std::string& text = kTestRig) {
    std::string error;
    auto rig = RigData::Parse(text, "rigs/test.json", error);
    EXPECT_TRUE(rig) << error;
    return rig;
}

// A skeleton wearing the test rig with the state that poses it; Step advances and poses.
struct Posed {
    Skeleton skeleton;
    AnimationState state{skeleton};
    explicit Posed(std::string_view skin = "small") {
        skeleton.Reset(TestRig(), skin);
        state.Reset();
    }
    void Step(float secs) {
        state.Update(secs);
        state.Apply();
        skeleton.UpdateWorldTransform();
    }
    Vec2 BoneAt(std::string_view bone) const {
        const Mat3& m = skeleton.BoneWorld(skeleton.FindBone(bone));
        return {m.tx, m.ty};
    }
    float ArmAngle() const { return skeleton.pose()[1].rotation; }
};

inline Vec2 Rotated(Vec2 v, float degrees) {
    const float r = degrees * kDeg2Rad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace brindle::testing
