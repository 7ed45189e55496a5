/*
 * Runs the album that records which houses and gardens the town has built, one row per kind with
 * three levels and a coin reward. The biome table fixes the row numbers, and these index the
 * widgets and the saved counts alike, so changing a base would attach stored counts to other
 * kinds. Create builds the pages from the table, SetupRows fills them from the record, AddHouse
 * passes a build to its row, and SaveCollection gathers the rows' counts again. ShowPanel and
 * HidePanel open and close the album, while OnDisable also tidies up when something else hides it.
 */
#include "town_features/vadezizuzu.h"

#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/carousel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "services/play_services.h"
#include "town/area_collection.h"
#include "town/biome_type.h"
#include "town/bottom_panel.h"
#include "town/game_controler.h"
#include "town/houses_collection.h"
#include "town/panels/panel_kit.h"
#include "town/top_panel.h"
#include "town_features/vadezizuzu_double_panel.h"
#include "town_features/vadezizuzu_row.h"

using namespace brindle;
using panel_kit::Colors;

namespace {

// Between the top bar and the bottom menu of a phone, the ribbon clear of the bar.
constexpr Vec2 kWindow{1000, 1480};
constexpr float kWindowY = -30;
// A step of 250 with rows 234 high leaves 16 between neighbours.
constexpr float kRowHeight = 234, kRowStep = 250, kTitleHeight = 100;
constexpr Color kDotOn = Color::Rgb(0xf29c38), kDotOff = Color::Rgb(0xd9c39b);

// The encyclopedia's biome codes with the row of their house style 0 (style k is k rows above).
struct BiomeRows {
    int32_t code;
    // With four styles each, the six biomes take rows 0 to 15 and 19 to 26 without overlapping.
    int32_t base;
    // Kept as a function and called only when Create needs the biome, so the table does not depend
    // on biome objects during static initialisation.
    const BiomeType& (*kind)();
    const char* title;
    int32_t reward;  // coins of the row of style 0
};
// In the order a town meets them: forest, winter and desert are its first three biomes.
const BiomeRows kBiomes[] = {
    {2, 11, &BiomeType::Forest, "FOREST", 100},     {1, 15, &BiomeType::Winter, "WINTER", 150},
    {3, 7, &BiomeType::Desert, "DESERT", 200},      {4, 3, &BiomeType::Boats, "HARBOUR", 250},
    {5, 22, &BiomeType::Barbie, "CANDY TOWN", 300}, {6, 26, &BiomeType::China, "LANTERN TOWN", 350},
};
// A dearer style pays more for its three levels.
constexpr int32_t kStyleBonus[] = {0, 25, 50, 100};
// Gardens pay by index alone: 50 for the first, 75 for the second, 100 for the third.
constexpr int32_t kGardenReward = 50, kGardenStep = 25;

// Code 0, which KindOf gives to gardens, is not in the table and returns null.
const BiomeRows* BiomeOf(int32_t code) {
    for (const BiomeRows& b : kBiomes)
        if (b.code == code) return &b;
    return nullptr;
}

}  // namespace

// The biome is ignored for gardens, as their rows are shared by all biomes. An unknown biome or an
// index out of range gives nothing.
std::optional<int32_t> Vadezizuzu::RowOf(int32_t biome, int32_t index, bool isHouse) {
    if (!isHouse) {
        if (index < 0 || index >= kGardenTypes) return std::nullopt;
        return kFirstGardenRow + index;
    }
    const BiomeRows* b = BiomeOf(biome);
    // Styles beyond the four would land in another biome's rows.
    if (!b || index < 0 || index >= kHouseTypes) return std::nullopt;
    // Forest has base 11, so its style 2 is row 9.
    return b->base - index;
}

// The inverse of RowOf: row 9 lies in forest's range 8 to 11 and gives code 2, style 11 - 9 = 2. A
// row that belongs to nothing gives a default Kind.
Vadezizuzu::Kind Vadezizuzu::KindOf(int32_t row) {
    if (row >= kFirstGardenRow && row < kFirstGardenRow + kGardenTypes)
        return {0, row - kFirstGardenRow, false};
    // The lower bound is exclusive. Desert, with base 7, takes rows 7 down to 4, and row 3 already
    // belongs to the harbour.
    for (const BiomeRows& b : kBiomes)
        if (row <= b.base && row > b.base - kHouseTypes) return {b.code, b.base - row, true};
    return {};
}

const std::vector<Vadezizuzu::Page>& Vadezizuzu::Pages() {
    // Built on the first call and shared afterwards. Both loops stay within the limits RowOf
    // checks, so its result can be dereferenced without a test.
    static const std::vector<Page> pages = [] {
        std::vector<Page> out;
        for (const BiomeRows& b : kBiomes) {
            Page p{b.title, {}};
            for (int32_t t = 0; t < kHouseTypes; ++t) p.rows.push_back(*RowOf(b.code, t, true));
            out.push_back(std::move(p));
            // The gardens, found in every biome, follow the first one.
            if (b.code == kBiomes[0].code) {
                Page g{"GARDENS", {}};
                for (int32_t t = 0; t < kGardenTypes; ++t) g.rows.push_back(*RowOf(0, t, false));
                out.push_back(std::move(g));
            }
        }
        return out;
    }();
    return pages;
}

int32_t Vadezizuzu::PageOfRow(int32_t row) {
    const auto& pages = Pages();
    for (size_t p = 0; p < pages.size(); ++p)
        for (int32_t r : pages[p].rows)
            if (r == row) return static_cast<int32_t>(p);
    return -1;
}

int32_t Vadezizuzu::RowReward(int32_t row) {
    const Kind k = KindOf(row);
    if (!k.isHouse) return kGardenReward + kGardenStep * k.index;
    const BiomeRows* b = BiomeOf(k.biome);
    // Row 4 is desert style 3, which pays 200 + 100 = 300 coins.
    return b ? b->reward + kStyleBonus[k.index] : 0;
}

Vadezizuzu* Vadezizuzu::Create(Node* parent, const HousesCollection& houses, const AreaCollection& areas) {
    Node* root = UiFactory::CreateNode("Vadezizuzu", parent, UiPlace::Fill());
    auto* album = root->AddComponent<Vadezizuzu>();
    panel_kit::Window w = panel_kit::CreateWindow("Window", root, kWindow, "COLLECTION", {0, kWindowY});
    album->window = w.node;
    album->closeBtn = panel_kit::CloseButton("album.close", w.node);
    album->houseCount = panel_kit::Chip("Count", w.node, UiPlace::At({0.5f, 1}, {0, -150}, {320, 86}),
                                        "icon/encyclopedia", "", 48);

    Node* view = UiFactory::CreateNode("Viewport", w.node, UiPlace::Fill(30, 180, 30, 200));
    Node* content = UiFactory::CreateNode("Content", view, UiPlace::Fill());
    auto* carousel = w.node->AddComponent<Carousel>();
    carousel->viewport = view->GetComponent<RectTransform>();
    carousel->content = content->GetComponent<RectTransform>();
    album->simpleScrollsnap = carousel;

    // Sized before the pages are built, because widgets are stored by row number while the pages
    // visit the rows in another order.
    album->rows.resize(kRows);
    const auto& pages = Pages();
    for (const Page& p : pages) {
        Node* page = UiFactory::CreateNode(p.title, content, UiPlace::Fill());
        Text* title = panel_kit::Label("Title", page, UiPlace::At({0.5f, 1}, {0, -48}, {800, 66}), p.title,
                                       48, Colors::Ink, TextAlign::Center, true);
        title->bold = true;
        title->bestFit = true;
        title->wrap = false;
        for (size_t j = 0; j < p.rows.size(); ++j) {
            const int32_t r = p.rows[j];
            const Kind k = KindOf(r);
            std::array<std::string, VadezizuzuRow::kLevels> pictures;
            const BiomeRows* b = BiomeOf(k.biome);
            // Levels count from 1 and the picture array from 0.
            for (int32_t level = 1; level <= 3; ++level)
                pictures[static_cast<size_t>(level - 1)] =
                    k.isHouse && b ? houses.GetSpriteName(b->kind(), k.index, level)
                                   : areas.GetSpriteName(k.index, level);
            // Centre of the row, measured down from the page's top: the first lies at -100 - 117 =
            // -217 and the second at -467.
            const float y = -kTitleHeight - kRowStep * static_cast<float>(j) - kRowHeight / 2;
            VadezizuzuRow* row = VadezizuzuRow::Create(
                page, UiPlace::At({0.5f, 1}, {0, y}, {920, kRowHeight}), r, pictures, RowReward(r));
            row->album = album;
            album->rows[static_cast<size_t>(r)] = row;
        }
    }

    // One upward arrow serves both sides, turned by 90 to point left and by -90 to point right.
    auto arrow = [&](const char* id, float anchorX, float turn) {
        Button* b = UiFactory::CreateButton(
            id, w.node, UiPlace::At({anchorX, 0}, {anchorX < 0.5f ? 100.0f : -100.0f, 92}, {104, 104}),
            ArtBook::Get("icon/arrow_up"));
        b->transform().SetLocalRotation(turn);
        return b;
    };
    album->previousBtn = arrow("album.previous", 0, 90);
    album->nextBtn = arrow("album.next", 1, -90);
    const float dots = static_cast<float>(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        // Centres the dots on the window. With seven pages they run from -3 * 48 = -144 to 144.
        const float x = (static_cast<float>(i) - (dots - 1) / 2) * 48;
        Image* dot =
            UiFactory::CreateImage(Format("Dot{0}", i), w.node, UiPlace::At({0.5f, 0}, {x, 92}, {30, 30}),
                                   ArtBook::Get("ui/badge_red"), kDotOff);
        dot->raycastTarget = false;
        album->pageDots.push_back(dot);
    }

    Image* dim =
        UiFactory::CreateImage("Dimmer", root, UiPlace::Fill(), ArtBook::Get("ui/white"), Colors::Backdrop);
    // Stays hidden until ShowDoubleRewardPanel needs it; ShowPanel and OnDisable put it away
    // again.
    dim->node().SetActive(false);
    album->blackPanel = &dim->node();
    VadezizuzuDoublePanel* reward = VadezizuzuDoublePanel::Create(root, &dim->node());
    reward->vadezizuzu = album;
    album->doubleRewardPanel = reward;
    album->coinParticles = reward->rewardTxt ? &reward->rewardTxt->node() : nullptr;
    root->SetActive(false);
    return album;
}

VadezizuzuRow* Vadezizuzu::RowAt(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(rows.size()) ? rows[static_cast<size_t>(row)].get()
                                                               : nullptr;
}

void Vadezizuzu::ShowCount() {
    if (Text* t = houseCount.get()) t->SetText(Format("{0}/{1}", numOfHouses, kEntries));
}

void Vadezizuzu::SetupRows(const std::vector<Row>& data, int32_t num) {
    houseData = data;
    // A shorter record is padded with empty rows and a longer one is cut, so the loop below can
    // index every row.
    houseData.resize(kRows);
    // The total is taken as stored and not added up from the rows, so both must be saved together,
    // as SaveCollection does.
    numOfHouses = num;
    ShowCount();
    for (int32_t i = 0; i < kRows; ++i)
        if (VadezizuzuRow* r = RowAt(i)) r->Setup(houseData[static_cast<size_t>(i)], i);
    // Comes last, since whether a reward waits is known only after the rows have their data.
    RefreshBadge();
}

void Vadezizuzu::AddHouse(int32_t biome, int32_t index, int32_t level, bool isHouse) {
    const std::optional<int32_t> row = RowOf(biome, index, isHouse);
    VadezizuzuRow* r = row ? RowAt(*row) : nullptr;
    // A kind without a row is left out of the album silently.
    if (!r) return;
    // Levels arrive counted from 1, while the row expects them from 0.
    r->AddHouse(level - 1);
    ShowCount();
}

void Vadezizuzu::AddHouseCount() {
    numOfHouses += 1;
    // Equality reports the achievement only on the step that reaches the full count, not on later
    // ones.
    if (numOfHouses == kEntries)
        if (GameControler* gc = Controller())
            if (PlayServices* p = gc->playServices.get()) p->AchievementVadezizuzuFilled();
}

void Vadezizuzu::SaveCollection() {
    houseData.resize(kRows);
    // A row whose widget is gone keeps the counts last held in houseData, so saving does not wipe
    // them.
    for (int32_t i = 0; i < kRows; ++i)
        if (VadezizuzuRow* r = RowAt(i)) houseData[static_cast<size_t>(i)] = r->housesCount;
    if (GameControler* gc = Controller()) gc->SaveVadezizuzu(houseData, numOfHouses);
}

void Vadezizuzu::RefreshBadge() {
    Node* badge = bottomPanelAlert.get();
    if (!badge) return;
    bool waiting = false;
    for (const auto& r : rows) waiting = waiting || (r && r->RewardWaiting());
    if (badge->activeSelf() != waiting) badge->SetActive(waiting);
}

void Vadezizuzu::ShowDoubleRewardPanel(int32_t reward, Action callback) {
    VadezizuzuDoublePanel* panel = doubleRewardPanel.get();
    if (!panel) return;
    if (Node* d = blackPanel.get()) d->SetActive(true);
    // The panel gets its amount and callback before it is shown.
    panel->Setup(reward, std::move(callback));
    panel->Show();
}

void Vadezizuzu::GoToCompletedRow() {
    Carousel* c = simpleScrollsnap.get();
    if (!c) return;
    const auto& pages = Pages();
    // Searches in page order and not by row number, so a waiting forest row, 8 to 11, is found
    // before a harbour row, 0 to 3. The carousel stays where it is when nothing waits.
    for (size_t p = 0; p < pages.size(); ++p)
        for (int32_t row : pages[p].rows)
            if (VadezizuzuRow* r = RowAt(row); r && r->RewardWaiting()) {
                c->GoToPage(static_cast<int>(p));
                return;
            }
}

void Vadezizuzu::ShowPage(int page) {
    for (size_t i = 0; i < pageDots.size(); ++i)
        if (Image* dot = pageDots[i].get()) dot->color = static_cast<int>(i) == page ? kDotOn : kDotOff;
    if (Button* b = previousBtn.get()) b->interactable = page > 0;
    // There is one dot per page, so their number serves as the page count: with seven, the next
    // button goes dead on page 6.
    if (Button* b = nextBtn.get()) b->interactable = page + 1 < static_cast<int>(pageDots.size());
}

void Vadezizuzu::ShowPanel() {
    if (isOpen()) return;
    GameControler* gc = Controller();
    // A reward window the album was hidden under went away unpaid: its row offers it again.
    for (const auto& r : rows)
        if (r) r->CancelPending();
    if (gc && !gc->isBlackPanelActive) gc->ShowBlackPanel();
    if (Node* d = blackPanel.get()) d->SetActive(false);
    Grow(kPopupTime);
    MarkOpen();
    if (gc)
        if (TopPanel* top = gc->topPanel.get()) {
            top->HideForMinigame();
            // Remembers that the album itself hid the top bar, so that closing brings back only
            // what it took away.
            hidTopPanel_ = true;
        }
    ShowCount();
    // Ends a jump left from an earlier opening before a new one is timed.
    jump_.Kill();
    jump_ = Tween::Delay(*this, 0.5f, [this] { GoToCompletedRow(); });
}

void Vadezizuzu::HidePanel() {
    // A row's reward window closes first, by its claim.
    if (VadezizuzuDoublePanel* d = doubleRewardPanel.get(); d && d->isOpen()) return;
    // Everything below runs once per closing; a call that BeginClose turns down changes nothing.
    if (!BeginClose()) return;
    // Closing within the half second would otherwise leave the page jump to run on a closing
    // album.
    jump_.Kill();
    ReleaseTown(Input::Restore);
    GameControler* gc = Controller();
    if (gc && hidTopPanel_)
        if (TopPanel* top = gc->topPanel.get()) top->ShowAfterMinigame();
    // Cleared here so that OnDisable, once the album is hidden, does not bring the bar back a
    // second time.
    hidTopPanel_ = false;
    if (gc)
        if (BottomPanel* b = gc->bottomPanel.get()) b->CloseTab(BottomPanel::Tab::Encyclopedia);
    PlayClick();
    Shrink({}, 0.1f);
}

void Vadezizuzu::OnEnable() {
    // While shown the town stands still.
    if (GameControler* gc = Controller()) {
        gc->panelIsActive = true;
        gc->processInput = false;
    }
    // All four connections are made on each showing and dropped in OnDisable, so one tap never
    // turns two pages.
    if (Button* b = closeBtn.get()) closeConnection_ = b->onClick.Connect(*this, [this] { HidePanel(); });
    if (Button* b = previousBtn.get())
        previousConnection_ = b->onClick.Connect(*this, [this] {
            if (Carousel* c = simpleScrollsnap.get()) c->PreviousPage();
        });
    if (Button* b = nextBtn.get())
        nextConnection_ = b->onClick.Connect(*this, [this] {
            if (Carousel* c = simpleScrollsnap.get()) c->NextPage();
        });
    if (Carousel* c = simpleScrollsnap.get()) {
        pageConnection_ = c->onPageChanged.Connect(*this, [this](int page) { ShowPage(page); });
        // The signal tells only of later changes, so the dots and arrows are set for the current
        // page by hand.
        ShowPage(c->currentPage());
    }
}

void Vadezizuzu::OnDisable() {
    // Read before the base class runs, since its OnDisable may clear the open state that decides
    // about the tab below.
    const bool wasOpen = isOpen();
    TownPanel::OnDisable();
    jump_.Kill();
    closeConnection_.Disconnect();
    previousConnection_.Disconnect();
    nextConnection_.Disconnect();
    pageConnection_.Disconnect();
    if (Node* d = blackPanel.get()) d->SetActive(false);
    // Put away by something else (every popup hidden for another tab): the top bar comes back
    // and the tab goes down.
    GameControler* gc = Controller();
    // What belongs to the album itself is already undone by now; only the top bar and the tab need
    // the controller.
    if (!gc) return;
    if (hidTopPanel_)
        if (TopPanel* top = gc->topPanel.get()) top->ShowAfterMinigame();
    hidTopPanel_ = false;
    if (wasOpen)
        if (BottomPanel* b = gc->bottomPanel.get()) b->CloseTab(BottomPanel::Tab::Encyclopedia);
}
