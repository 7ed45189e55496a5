// What the tutorial's files share: the engine, town and service headers its steps use, the
// directions its hands point in and a few small helpers. Only the tutorial's own .cpp files
// include it.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/sdk/consent_dialog.h"
#include "platform/sdk/sdk_system.h"
#include "platform/text/localization.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"
#include "services/analytics.h"
#include "services/analytics_events.h"
#include "services/audio_manager.h"
#include "services/play_services.h"
#include "town/biome.h"
#include "town/bottom_panel.h"
#include "town/game_controler.h"
#include "town/house_slot.h"
#include "town/localize_city_name.h"
#include "town/rank_panel.h"
#include "town_features/task_manager.h"
#include "town_features/task_panel.h"
#include "tutorials/dynamic_tutorial_text.h"

using brindle::Node;
using brindle::Tween;
using brindle::Vec2;
using State = Tutorial::TutorialState;

namespace tutorial_detail {

// Directions the hands point in, degrees counter-clockwise from straight up.
constexpr float kUpLeft = 60;            // at a plot, from below on its right
constexpr float kUpRight = -55;          // at a popup's button, from below on its left
constexpr float kLeft = 77.42f;          // at the task list's collect button, from its right
constexpr float kAfterTask = -57;        // back at the first plot after the task
constexpr float kGardenPlot = -18.754f;  // at the second plot and the garden offer
constexpr float kDown = 180;             // at a tab of the bottom bar, from above
constexpr float kAfterGame = -45;        // the hint on a house once the tutorial is over
constexpr float kAtTopBar = 30;          // at a button of the top bar, from below on its right

inline void PlayClick() {
    if (AudioManager* a = AudioManager::Find()) a->PlayClick();
}

// Without the blanks at either end (the ideographic space of Chinese and Japanese too).
inline std::string Trimmed(const std::string& s) {
    size_t begin = s.size(), end = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        if (!brindle::utf8::IsSpace(brindle::utf8::Next(s, i))) {
            begin = std::min(begin, at);
            end = i;
        }
    }
    return begin < end ? s.substr(begin, end - begin) : std::string();
}

inline bool SdkDialogShowing() {
    brindle::SdkSystem* sdk = brindle::SdkSystem::Find();
    return sdk && sdk->consentDialog().IsShowing();
}

inline brindle::Button* VisibleButton(const std::string& id) {
    brindle::Button* found = nullptr;
    // The one enabled last wins, as the driver finds buttons.
    for (brindle::Button* b : brindle::Button::ActiveButtons())
        if (b->id == id && b->IsVisible()) found = b;
    return found;
}

}  // namespace tutorial_detail

using namespace tutorial_detail;
