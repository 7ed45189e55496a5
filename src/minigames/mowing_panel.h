// The town's offer of the mowing game: five free games each time the app starts, then one more
// for each rewarded advert watched.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Node;
class Text;
}  // namespace brindle

class MowingPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    static constexpr int32_t kFreeGames = 5;

    brindle::Ref<brindle::Button> playBtn, adBtn, exitBtn;
    brindle::Ref<brindle::Text> counterTxt, adTxt;
    brindle::Ref<brindle::Node> freeGroup;  // the counter with its "FREE" label

    static MowingPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "MowingPanel"; }

    // `currMowing` is the number of the game on offer: 1 to 5 are free, later ones need an
    // advert. `gameCallback` starts the game.
    void Setup(Action gameCallback, int32_t currMowing);
    void Close();
    void OnDisable() override;

private:
    void Play();
    void WatchAdvert();
    void CloseKeepingInput(bool keepInput);
    Action gameCallback_;
};
