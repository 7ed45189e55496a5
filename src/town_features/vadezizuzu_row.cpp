/*
 * Keeps one row's counts, draws them and carries its reward from offer to payment. Setup loads
 * stored counts and AddHouse raises one; both end in Check, which sets the button, the check mark
 * and the album's badge from the counts and two flags. A press runs CollectReward, which sets
 * pending_ and hands the album a callback; that callback reaches RewardPaid, which marks the row
 * paid and saves. CancelPending restores the offer if no payment came. Create leaves the album
 * reference empty, so it must be set from outside.
 */
#include "town_features/vadezizuzu_row.h"

#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/sdk/device_feedback.h"
#include "platform/sdk/sdk_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/game_controler.h"
#include "town/panels/button_grayer.h"
#include "town/panels/panel_kit.h"
#include "town_features/vadezizuzu.h"

using namespace brindle;
using panel_kit::Colors;

VadezizuzuRow* VadezizuzuRow::Create(Node* parent, const UiPlace& place, int32_t row,
                                     const std::array<std::string, kLevels>& pictures, int32_t reward) {
    // The card takes the pointer, so a drag over it turns the album's pages.
    Image* card = UiFactory::CreateImage(Format("Row{0}", row), parent, place, ArtBook::Get("ui/card"));
    Node* root = &card->node();
    auto* r = root->AddComponent<VadezizuzuRow>();
    r->rowNum = row;
    r->reward = reward;
    const float h = place.size.y;
    const float art = h - 86;
    for (size_t i = 0; i < kLevels; ++i) {
        // The centre of picture i: on a card 300 high, art is 214 and the centres stand at 147,
        // 387 and 627, which leaves 26 between pictures.
        const float x = 40 + art / 2 + static_cast<float>(i) * (art + 26);
        Image* pic =
            panel_kit::Picture(Format("Level{0}", i + 1), root, UiPlace::At({0, 0.5f}, {x, 16}, {art, art}));
        pic->sprite = ArtBook::Get(pictures[i]);
        r->houses[i] = pic;
        r->housesCounterIcons[i] =
            &panel_kit::Icon("Lock", &pic->node(), UiPlace::At({0.5f, 0.5f}, {0, 0}, {64, 64}), "icon/lock")
                 ->node();
        // The level under its picture, in stars.
        for (size_t s = 0; s <= i; ++s) {
            // Centres the stars under their picture: offsets of -17 and 17 for level 2, and -34, 0
            // and 34 for level 3.
            const float sx = (static_cast<float>(s) - static_cast<float>(i) / 2) * 34;
            panel_kit::Icon("Star", root, UiPlace::At({0, 0}, {x + sx, 30}, {34, 34}), "icon/level_star");
        }
    }
    const float right = place.size.x - 150;
    Text* counter = panel_kit::Label("Counter", root, UiPlace::At({0, 0.5f}, {right, 62}, {220, 64}), "0/3",
                                     46, Colors::Ink);
    counter->bold = true;
    r->housesCounter = counter;
    Button* collect = panel_kit::ActionButton(
        Format("album.row.{0}.collect", row), root, UiPlace::At({0, 0.5f}, {right, -40}, {240, 108}),
        panel_kit::kGreen, std::to_string(reward), "icon/coin", 44, true);
    collect->node().AddComponent<ButtonGrayer>();
    r->collectButton = collect;
    Image* plus =
        panel_kit::Icon("Plus", root, UiPlace::At({0, 0.5f}, {right + 108, 8}, {62, 62}), "icon/coin_bonus");
    r->plus = &plus->node();
    Image* check =
        panel_kit::Icon("Check", root, UiPlace::At({0, 0.5f}, {right, -20}, {120, 120}), "icon/check");
    check->node().SetActive(false);
    r->collectCheckIcon = &check->node();
    return r;
}

void VadezizuzuRow::Setup(const std::optional<std::vector<int32_t>>& data, int32_t id) {
    // A stored row of another length (an old or damaged save) reads as far as it goes.
    housesCount.assign(kLevels + 1, 0);
    if (data)
        for (size_t i = 0; i < housesCount.size() && i < data->size(); ++i) housesCount[i] = (*data)[i];
    rowNum = id;
    pending_ = false;
    collectConnection_.Disconnect();
    for (size_t i = 0; i < kLevels; ++i) ShowLevel(i);
    // Only a stored 1 counts as paid. Read before Check, which decides from it whether the button
    // shows.
    rewardCollected = housesCount[kRewardFlag] == 1;
    if (Button* b = collectButton.get())
        if (Text* t = panel_kit::LabelOf(b)) t->SetText(std::to_string(reward));
    Check();
}

void VadezizuzuRow::ShowLevel(size_t level) {
    const bool got = housesCount[level] != 0;
    if (Image* img = houses[level].get()) img->color = got ? collected : notCollected;
    if (Node* lock = housesCounterIcons[level].get()) lock->SetActive(!got);
    int32_t n = 0;
    // Counts levels, not buildings: stored counts of 5, 0 and 1 read "2/3".
    for (size_t i = 0; i < kLevels; ++i) n += housesCount[i] != 0 ? 1 : 0;
    if (Text* t = housesCounter.get()) t->SetText(Format("{0}/{1}", n, kLevels));
}

void VadezizuzuRow::AddHouse(int32_t house) {
    if (house < 0 || house >= static_cast<int32_t>(kLevels)) return;
    const auto level = static_cast<size_t>(house);
    Vadezizuzu* a = album.get();
    // Tested before the increment below, so the album counts a level only on its first building.
    if (housesCount[level] == 0 && a) a->AddHouseCount();
    housesCount[level] += 1;
    ShowLevel(level);
    if (a) a->SaveCollection();
    Check();
}

void VadezizuzuRow::Check() {
    allCollected = true;
    for (size_t i = 0; i < kLevels; ++i) allCollected = allCollected && housesCount[i] != 0;
    Button* b = collectButton.get();
    // Check runs again and again, so the old handler goes first; a new one is connected only while
    // the button can be pressed.
    collectConnection_.Disconnect();
    if (b) {
        // Hidden once taken, and while its doubling window is open.
        b->node().SetActive(!rewardCollected && !pending_);
        b->interactable = RewardWaiting() && !pending_;
        if (b->interactable) collectConnection_ = b->onClick.Connect(*this, [this] { CollectReward(); });
    }
    if (Node* p = plus.get()) p->SetActive(!rewardCollected);
    if (Node* c = collectCheckIcon.get()) c->SetActive(rewardCollected);
    if (Vadezizuzu* a = album.get()) a->RefreshBadge();
}

void VadezizuzuRow::CancelPending() {
    // After a payment pending_ is already clear, so a late call changes nothing.
    if (!pending_) return;
    pending_ = false;
    Check();
}

void VadezizuzuRow::CollectReward() {
    Vadezizuzu* a = album.get();
    if (!RewardWaiting() || pending_ || !a) return;
    pending_ = true;
    Check();
    // The callback may run after this row is gone, so it holds a Ref and looks the row up again.
    Ref<VadezizuzuRow> self(this);
    a->ShowDoubleRewardPanel(reward, [self] {
        if (VadezizuzuRow* r = self.get()) r->RewardPaid();
    });
}

void VadezizuzuRow::RewardPaid() {
    // Stored together with the payment: a row marked rewarded whose coins never came (the app
    // closed with the doubling window open) would have lost its reward for good.
    pending_ = false;
    rewardCollected = true;
    // Setup reads this slot back as rewardCollected, so it must be set before SaveCollection
    // below.
    housesCount[kRewardFlag] = 1;
    Check();
    Vadezizuzu* a = album.get();
    if (a) a->SaveCollection();
    if (GameControler* gc = GameControler::Find()) gc->CollectVadezizuzuRows();
    SdkSystem::Current().ratingPrompt().RequestReview();
}
