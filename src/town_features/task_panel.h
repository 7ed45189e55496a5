// The tasks popup: the three rows of the current stage, one button that collects the diamonds
// of every finished task at once, and the badge on the town's tasks tab while a reward waits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"
#include "town_features/task_type.h"

namespace brindle {
class Button;
class Node;
class Text;
}  // namespace brindle
class SingleTaskPanel;
class TaskManager;

class TaskPanel : public TownPanel {
public:
    static constexpr size_t kRows = 3;

    std::array<brindle::Ref<SingleTaskPanel>, kRows> taskPanels;
    brindle::Ref<brindle::Button> closeBtn, collectButton;
    // A full-screen button behind the window: a tap beside the popup closes it too.
    brindle::Ref<brindle::Button> closePanel;
    brindle::Ref<brindle::Text> collectNumText;
    // The badge on the bottom menu's tasks tab.
    brindle::Ref<brindle::Node> TasksButtonNotification;
    // Where the diamonds fly from, and what glows when the next biome opens.
    brindle::Ref<brindle::Node> diamondsParticles, nextBiomeParticles;
    std::array<std::string, kRows> descriptions;
    std::array<int32_t, kRows> values{};
    std::array<TaskType, kRows> types{};
    int32_t tasksCompleted = 0;
    int32_t reward = 0;  // diamonds waiting to be collected
    brindle::Ref<TaskManager> manager;

    // The popup under `parent` (the popups' canvas), hidden.
    static TaskPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "TaskPanel"; }

    void Setup(const std::array<std::string, kRows>& desc, const std::array<int32_t, kRows>& values,
               const std::array<TaskType, kRows>& types, const std::array<int32_t, kRows>& progress,
               const std::array<bool, kRows>& collected);
    // Opens the list, in free play and in the tutorial steps that use it.
    void ShowPanel();
    // Opens the list whatever the tutorial step (the tutorial's own openings).
    void Open();
    void UpdateTask(TaskType type);
    void UpdateTask(int32_t pop);
    void DisplayProgress();
    // A row reached its goal: its prize waits on the collect button.
    void CompleteTask(int32_t prize);
    // Pays every finished row's prize at once; the third collected task of a stage, with the
    // lock counting three, opens the next biome.
    void CollectTasks();
    void Close();
    // Whether the list's own close button would close it now (the guide's collecting and
    // biome steps keep it open).
    bool closable() const { return closeConnection_.connected(); }
    void HideButtonAfterTutorial();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ConnectClose();
    void SetCollectShown(bool shown);
    brindle::ScopedConnection collectConnection_, closeConnection_, backgroundConnection_;
};
