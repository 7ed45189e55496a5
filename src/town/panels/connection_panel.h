// The notice shown when a rewarded advert is asked for without an internet connection.
#pragma once

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
}

class ConnectionPanel : public TownPanel {
public:
    brindle::Ref<brindle::Button> okBtn;

    static ConnectionPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "ConnectionPanel"; }

    void Setup();
    void Close();
    // However it was shown (the popup manager, or the adverts component opening it directly),
    // it holds the town and its button works.
    void OnEnable() override;

private:
    brindle::ScopedConnection okConnection_;
};
