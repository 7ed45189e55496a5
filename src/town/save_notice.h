// The small notice that tells the player their progress is not being saved (a full device, a
// read-only folder, a save of a newer release): shown once per streak of failed saves, for a
// few seconds or until a save succeeds again or the player taps it away.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "town/save_system.h"

namespace brindle {
class Node;
}
class LocalizedText;

class SaveNotice : public brindle::Component {
public:
    static constexpr float kShowSeconds = 8;

    brindle::Ref<SaveSystem> saveSystem;
    brindle::Ref<LocalizedText> label;
    brindle::Node* banner = nullptr;  // shown while the notice is up

    // The notice on a canvas of its own above the town's panels, hidden until a streak begins.
    static SaveNotice* Create(SaveSystem* saveSystem);
    // The localisation key of what the player is told for `problem`.
    static std::string KeyFor(SaveSystem::SaveProblem problem);

    void Update() override;
    void Hide();
    bool showing() const;

private:
    int seenStreaks_ = 0;
    float left_ = 0;
};
