// One row of the tasks popup: the task's text in the current language, its progress toward
// the goal, the diamonds it is worth, and its look once completed and once collected.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/signal.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"
#include "town_features/task_type.h"

namespace brindle {
class Image;
class Node;
class Text;
struct UiPlace;
}  // namespace brindle
class DynamicFilledImage;
class TaskPanel;

class SingleTaskPanel : public brindle::Component {
public:
    static constexpr int32_t kPrize = 2;  // diamonds a task is worth
    static constexpr float kRestScale = 1.1f, kPulseScale = 1.2f, kPulseTime = 0.5f;

    brindle::Ref<brindle::Image> bG, check, taskImg, extraTaskImg, rewardIcon;
    brindle::Ref<brindle::Text> taskTxt, rewardTxt, progressNum, progressGoal;
    std::array<brindle::SpriteRef, 2> bGSprites;  // [0] open, [1] collected
    std::array<brindle::Color, 2> bGColors{brindle::Color::White(), brindle::Color::White()};
    brindle::Ref<DynamicFilledImage> progressBar;
    brindle::Ref<brindle::Node> progressCount;  // the progress bar with its numbers
    bool completed = false, collected = false;
    TaskType taskType = TaskType::buildHouse;
    int32_t goal = 0, progress = 0, progressTemp = 0;
    float progressFiller = 0;
    int32_t taskIndex = 0, prize = kPrize, populationNum = 0;
    std::string translatedText, description;
    brindle::Ref<TaskPanel> panel;

    // A row under `parent` at `place` (its size before the row's resting scale).
    static SingleTaskPanel* Create(brindle::Node* parent, int32_t index, const brindle::UiPlace& place);

    void Setup(const std::string& desc, int32_t num, TaskType type, int32_t prog, bool coll, int32_t index);
    // One more of what the row counts.
    void UpdateTask();
    // The town's population, for a population row.
    void UpdateTask(int32_t pop);
    // Shows the counted progress; completes the row when it reaches the goal; stores the row.
    void DisplayProgress();
    // The row's text in the current language.
    void TranslateTasks(TaskType type);
    // Takes the reward: the row is collected and stored so.
    void Collect();

    // `description` with the words its type replaces in the current language.
    static std::string Translate(const std::string& description, TaskType type);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCount();
    void ShowBackground();
    // Completed and not collected: pulses; otherwise rests at its scale.
    void RefreshLook();
    brindle::Tween pulse_;
    brindle::ScopedConnection languageConnection_;
};
