// The city's population, level and progress towards the next level, in the top bar.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/tween/sequence.h"

namespace brindle {
class Text;
}
class DynamicFilledImage;

class LevelPanel : public brindle::Component {
public:
    brindle::Ref<brindle::Text> populationText, lvlText;
    brindle::Ref<DynamicFilledImage> lvlProgressImg;
    brindle::Sequence lvlIncrementSq;

    // Population as a number, "Lvl " and the level, the bar gliding to the progress.
    void SetValues(int32_t population, int32_t lvl, float lvlProgress);
    int32_t shownLevel() const { return level_; }

private:
    int32_t level_ = -1;
};
