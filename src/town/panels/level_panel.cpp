/*
 * Writes population, level and progress into the top bar, and remembers the last level to tell a
 * rise from a mere refresh.
 */
#include "town/panels/level_panel.h"
#include "town/panels/localized_text.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "town/dynamic_filled_image.h"
#include "town/panels/town_panel.h"

void LevelPanel::SetValues(int32_t population, int32_t lvl, float lvlProgress) {
    if (brindle::Text* p = populationText.get()) p->SetText(std::to_string(population));
    LocalizedText::Attach(lvlText.get(), "Lvl ", "", std::to_string(lvl));
    if (DynamicFilledImage* bar = lvlProgressImg.get()) bar->SetFill(lvlProgress);
    // A new level gets a little bounce of the level label; the first values are shown quietly.
    if (level_ >= 0 && lvl > level_) {
        if (brindle::Text* l = lvlText.get()) {
            lvlIncrementSq.Kill(true);
            lvlIncrementSq = brindle::Sequence::Create(this).Append(
                brindle::Tween::PunchScale(&l->node(), {0.35f, 0.35f, 0}, 0.6f, 6));
        }
    }
    // Stored on every call: starting from -1, level 5 shows quietly, 6 bounces, a second 6 does
    // not.
    level_ = lvl;
}
