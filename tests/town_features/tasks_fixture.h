// A running town for the task tests: a finished tutorial, a chosen set of stored tasks, and
// shortcuts to the task list, its rows and its buttons.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "town/build_cycle_fixture.h"
#include "town/lock.h"
#include "town/panels/town_panel.h"
#include "town_features/single_task_panel.h"
#include "town_features/task_manager.h"
#include "town_features/task_panel.h"

namespace tasks_test {

using T = TaskType;
using State = Tutorial::TutorialState;

struct StoredTask {
    T type;
    int32_t goal, progress, collected;
};

class TasksTest : public town_test::BuildCycleTest {
protected:
    // A finished player's record holding these three tasks.
    GameData WithTasks(const std::array<StoredTask, 3>& t) const {
        GameData d = Finished(brindle::DateTime::Now());
        d.task1Type = static_cast<int32_t>(t[0].type);
        d.task2Type = static_cast<int32_t>(t[1].type);
        d.task3Type = static_cast<int32_t>(t[2].type);
        d.task1Data = {t[0].goal, t[0].progress, t[0].collected};
        d.task2Data = {t[1].goal, t[1].progress, t[1].collected};
        d.task3Data = {t[2].goal, t[2].progress, t[2].collected};
        return d;
    }
    // The town after its start-up checks (the rank check runs half a second in).
    void StartWith(const GameData& d) {
        StartTown(d);
        Wait(0.6f);
    }

    TaskPanel* panel() { return tasks()->ThePanel(); }
    SingleTaskPanel* Row(size_t i) { return panel()->taskPanels[i].get(); }
    Lock* lock() { return gc->lockPanel.get(); }
    std::array<int32_t, 3> Stored(size_t i) { return gc->taskData()[i]; }

    std::string CollectText() { return panel()->collectNumText->text; }
    // A house on plot `g` reaches its next level the way a finished timer brings it.
    void RaisePlot(int g) {
        HouseSlot* h = Plot(g);
        gc->CompleteHouseBuild(*h, 0);
        h->Ad();
    }
};

}  // namespace tasks_test
