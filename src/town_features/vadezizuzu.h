// The house encyclopedia: an album of every building kind the town can have, 27 rows of three
// levels in pages that snap from side to side. A building reaching a level marks its entry;
// a row complete at all three levels pays its coins once (doubled by a rewarded advert).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/signal.h"
#include "platform/tween/tween.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Carousel;
class Image;
class Node;
class Text;
}  // namespace brindle
class AreaCollection;
class HousesCollection;
class VadezizuzuDoublePanel;
class VadezizuzuRow;

class Vadezizuzu : public TownPanel {
public:
    using Row = std::optional<std::vector<int32_t>>;
    using Action = std::function<void()>;
    static constexpr int32_t kRows = 27;
    static constexpr int32_t kEntries = kRows * 3;
    static constexpr int32_t kHouseTypes = 4, kGardenTypes = 3;
    static constexpr int32_t kFirstGardenRow = 16;

    // What a row shows: a house style of one biome, or a garden (biome 0). Biome codes are the
    // encyclopedia's: winter 1, forest 2, desert 3, boats 4, barbie 5, china 6.
    struct Kind {
        int32_t biome = 0;
        int32_t index = 0;  // house style or garden type
        bool isHouse = false;
    };
    // A page: its title (a localisation key) and its rows, top to bottom.
    struct Page {
        const char* title;
        std::vector<int32_t> rows;
    };

    std::vector<brindle::Ref<VadezizuzuRow>> rows;
    brindle::Ref<brindle::Button> closeBtn;
    brindle::Ref<brindle::Text> houseCount;
    int32_t numOfHouses = 0;  // distinct entries collected
    brindle::Ref<brindle::Carousel> simpleScrollsnap;
    brindle::Ref<VadezizuzuDoublePanel> doubleRewardPanel;
    brindle::Ref<brindle::Node> blackPanel;  // the album's own dimmer, behind the reward window
    brindle::Ref<brindle::Node> coinParticles;
    // The badge on the bottom menu's encyclopedia tab while a row's reward waits.
    brindle::Ref<brindle::Node> bottomPanelAlert;
    std::vector<Row> houseData;
    brindle::Ref<brindle::Button> previousBtn, nextBtn;
    std::vector<brindle::Ref<brindle::Image>> pageDots;

    // The album under `parent` (the popups' canvas), hidden, its pictures from the town's tables.
    static Vadezizuzu* Create(brindle::Node* parent, const HousesCollection& houses,
                              const AreaCollection& areas);
    const char* panelName() const override { return "Vadezizuzu"; }

    // The row of a building: a garden of type `index`, or house style `index` of the biome with
    // that code; none for a biome or type the album does not list.
    static std::optional<int32_t> RowOf(int32_t biome, int32_t index, bool isHouse);
    static Kind KindOf(int32_t row);
    // The pages in the order they are turned: the biomes in the order a town meets them.
    static const std::vector<Page>& Pages();
    static int32_t PageOfRow(int32_t row);
    // Coins a complete row pays.
    static int32_t RowReward(int32_t row);

    void SetupRows(const std::vector<Row>& data, int32_t num);
    // A building reached `level`; an unlisted biome or type adds nothing.
    void AddHouse(int32_t biome, int32_t index, int32_t level, bool isHouse);
    void ShowPanel();
    void HidePanel();
    // A new distinct entry; the 81st fills the album.
    void AddHouseCount();
    void SaveCollection();
    void ShowDoubleRewardPanel(int32_t reward, Action callback);
    // Turns to the page of the first row, in page order, whose reward waits.
    void GoToCompletedRow();
    // The tab's badge shows while any row's reward waits.
    void RefreshBadge();
    VadezizuzuRow* RowAt(int32_t row) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCount();
    void ShowPage(int page);
    bool hidTopPanel_ = false;
    brindle::Tween jump_;
    brindle::ScopedConnection closeConnection_, previousConnection_, nextConnection_, pageConnection_;
};
