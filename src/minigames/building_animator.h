// The animation controller of the build puzzle's finished building, driven by named triggers.
// "Completed": the whole picture settles over the placed pieces, hiding their seams, the
// building bounces up from its ground, rays of light glow behind it and the empty tray fades.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/tween/sequence.h"

namespace brindle {
class SpriteRenderer;
}

class BuildingAnimator : public brindle::Component {
public:
    static constexpr const char* kCompleted = "Completed";

    brindle::Ref<brindle::SpriteRenderer> building;             // the whole picture, clear until completed
    // The placed pieces and their slots, hidden once it shows, and the emptied tray, faded out.
    std::vector<brindle::Ref<brindle::SpriteRenderer>> covered;
    brindle::Ref<brindle::SpriteRenderer> tray;
    brindle::Ref<brindle::SpriteRenderer> rays;

    // Unknown triggers are logged and change nothing.
    void SetTrigger(std::string_view trigger);
    bool completed() const { return completed_; }

private:
    brindle::Sequence sq_;
    brindle::Tween glow_;
    bool completed_ = false;
};
