// A running town for the panel tests: the recording SDKs (adverts can be watched or skipped),
// English at the start of every test, and shortcuts to press buttons, open offers and read
// which panels are on screen.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/net/connectivity.h"
#include "platform/sdk/recording_sdks.h"
#include "platform/sdk/sdk_system.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "town/biome.h"
#include "town/biome_type.h"
#include "town/bottom_panel.h"
#include "town/game_data_codec.h"
#include "town/house_slot.h"
#include "town/panels/town_panel.h"
#include "town/popup_manager.h"
#include "town/save_system.h"
#include "town/top_panel.h"
#include "town/town_scene_fixture.h"
#include "tutorials/tutorial.h"

namespace panels_test {

using State = Tutorial::TutorialState;

class PanelsTest : public town_test::TownSceneTest {
protected:
    void SetUp() override {
        TownSceneTest::SetUp();
        RecordSdks();
        brindle::Log::ClearCapture();
    }

    // A town whose tutorial is over, with `gold` coins and `diamonds` diamonds; `change` edits
    // the record before the town starts.
    void StartFreePlay(float gold = 150, int32_t diamonds = 10,
                       const std::function<void(GameData&)>& change = {}) {
        GameData d = Finished(brindle::DateTime::Now());
        d.gold = gold;
        d.diamonds = diamonds;
        if (change) change(d);
        WriteSave(d);
        LoadTown();
        // An advert is loaded for the video buttons.
        Wait(sdk->adSimulation().loadSeconds + 0.1f);
        brindle::Log::ClearCapture();
    }
    void SetTutorial(State s) { gc->tutorial->tutorialState = s; }

    PopupManager* popups() { return gc->popupManager.get(); }

    static std::string Panels() {
        std::string out;
        for (auto& p : TownPanel::VisiblePanels()) out += p + " ";
        return out;
    }
    brindle::Button* ButtonOf(const std::string& id) { return brindle::Button::FindById(id); }
    // The plain text of the first label on or below the node of button `id`.
    std::string LabelOf(const std::string& id) {
        brindle::Button* b = ButtonOf(id);
        if (!b) return "";
        auto* t = b->node().GetComponentInChildren<brindle::Text>();
        return t ? t->plainText() : "";
    }

    // The build offer of plot `g`, opened as the controller opens it, with the callbacks noted.
    struct OfferLog {
        std::vector<int32_t> houses, gardens;
        int closedHouse = 0, closedArea = 0;
    };
    void OpenBuildOffer(OfferLog& log, int32_t bonus = 3, bool settle = true) {
        gc->processInput = false;
        popups()->ShowHouseBuildPanel(
            true, 0, bonus, &BiomeType::Forest(), [&log](int32_t i) { log.houses.push_back(i); },
            [&log](int32_t i) { log.gardens.push_back(i); },
            [this, &log] {
                ++log.closedHouse;
                gc->processInput = false;
                gc->panelIsActive = true;
            },
            [this, &log] {
                ++log.closedArea;
                gc->processInput = true;
            });
        if (settle) Wait(0.4f);
    }
};

}  // namespace panels_test
