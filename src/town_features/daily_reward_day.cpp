/*
 * Draws one day's reward tile and switches it between three looks. Create builds the parts once
 * and leaves the tile as not yet collected; Setup then numbers it, and Active, NotYetCollected or
 * Collected recolours the parts and shows or hides them. `look_` remembers the last choice across
 * disabling, so a tile that was today's takes up its turning rosette again when enabled.
 */
#include "town_features/daily_reward_day.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/panels/localized_text.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

DailyRewardDay* DailyRewardDay::Create(Node* parent, const UiPlace& place, int32_t reward, bool diamonds) {
    Image* bg = UiFactory::CreateImage("Day", parent, place, ArtBook::Get("ui/card"));
    bg->raycastTarget = false;
    Node* root = &bg->node();
    auto* day = root->AddComponent<DailyRewardDay>();
    day->BG = bg;
    day->reward = reward;
    day->diamonds = diamonds;
    const float w = place.size.x, h = place.size.y;
    // The picture takes the tighter of the two limits. A 400 by 200 tile gives min(320, 112) =
    // 112, while a 200 by 300 tile gives min(160, 168) = 160.
    const float art = std::min(w * 0.8f, h * 0.56f);
    day->dayTxt = panel_kit::Label("DayText", root, UiPlace::At({0.5f, 1}, {0, -34}, {w - 24, 50}), "", 36,
                                   Colors::Ink);
    day->dayTxt->bold = true;
    day->dayTxt->bestFit = true;
    day->dayTxt->minFontSize = 20;
    day->dayTxt->wrap = false;
    Image* rosette = panel_kit::Icon(
        "Rosette", root, UiPlace::At({0.5f, 0.5f}, {0, -4}, {art * 1.2f, art * 1.2f}), "icon/rosette");
    day->rosette = &rosette->node();
    // The 400 by 200 tile counts as wide, since 400 > 300, and gets two extra pieces 89.6 units
    // across, centred about 69 units left and right of the middle.
    const char* picture = diamonds ? "icon/diamond" : "icon/coin";
    // A wide tile holds the big reward: a small pile rather than one piece.
    if (w > 1.5f * h)
        for (float side : {-1.0f, 1.0f})
            day->pile_.push_back(panel_kit::Icon(
                "Pile", root, UiPlace::At({0.5f, 0.5f}, {side * art * 0.62f, -14}, {art * 0.8f, art * 0.8f}),
                picture));
    day->rewardImg = panel_kit::Icon("Reward", root, UiPlace::At({0.5f, 0.5f}, {0, -4}, {art, art}), picture);
    Node* group = UiFactory::CreateNode("Amount", root, UiPlace::At({0.5f, 0}, {0, 34}, {w - 20, 52}));
    day->rewardPanel = group;
    day->rewardTxt = panel_kit::Label("AmountText", group, UiPlace::Fill(), std::to_string(reward), 40,
                                      diamonds ? Color::Rgb(0x2f6fa8) : Colors::Ink);
    day->rewardTxt->bold = true;
    day->rewardTxt->bestFit = true;
    day->rewardTxt->wrap = false;
    Image* tick = panel_kit::Icon("Check", root, UiPlace::At({1, 0}, {-34, 34}, {78, 78}), "icon/check");
    day->check = &tick->node();
    // This comes last because it works through the references stored above. Until it runs, the
    // rosette and the tick are both in place.
    day->NotYetCollected();
    return day;
}

// Only the number, amount and opacity change here; tint, tick and rosette stay as the last look
// left them. Choose the look afterwards, because the opacity reset would undo the fade of a
// collected tile.
void DailyRewardDay::Setup(int32_t num) {
    myDay = num;
    LocalizedText::Compose(dayTxt.get(),
                           {LocalizedText::Key("DAY"), LocalizedText::Plain(" " + std::to_string(num))});
    if (Text* t = rewardTxt.get()) t->SetText(std::to_string(reward));
    SetOpacity(1);
}

void DailyRewardDay::SetOpacity(float alpha) {
    if (Image* bg = BG.get()) bg->color.a = alpha;
    for (Image* img : RewardImages()) img->color.a = alpha;
}

void DailyRewardDay::SetRewardColor(Color color) {
    for (Image* img : RewardImages()) img->color = color;
}

// Gathers the main picture and the side pieces so that tint and fade reach them alike. References
// that no longer resolve are left out, so callers need no null check.
std::vector<Image*> DailyRewardDay::RewardImages() const {
    std::vector<Image*> out;
    if (Image* img = rewardImg.get()) out.push_back(img);
    for (const auto& p : pile_)
        if (Image* img = p.get()) out.push_back(img);
    return out;
}

void DailyRewardDay::Active() {
    look_ = Look::Active;
    if (Image* bg = BG.get()) bg->color = greenBG;
    SetRewardColor(rewardNormal);
    if (Node* c = check.get()) c->SetActive(false);
    if (Node* g = rewardPanel.get()) g->SetActive(true);
    if (Node* r = rosette.get()) {
        r->SetActive(true);
        // The old turn is stopped and the angle reset first, so calling Active twice leaves one
        // tween that starts upright.
        spin_.Kill();
        r->transform().SetLocalRotation(0);
        // One full turn takes three seconds. Linear easing keeps the speed even where one loop
        // meets the next.
        spin_ = Tween::Rotate(r, 360, 3.0f).SetEase(Ease::Linear).SetLoops(-1).SetOwner(*this);
    }
}

void DailyRewardDay::NotYetCollected() {
    look_ = Look::NotYetCollected;
    spin_.Kill();
    if (Image* bg = BG.get()) bg->color = blueBG;
    // Assigning a whole colour replaces its alpha too, so the half fade of Collected does not
    // carry over into this look.
    SetRewardColor(rewardNormal);
    if (Node* r = rosette.get()) r->SetActive(false);
    if (Node* c = check.get()) c->SetActive(false);
    if (Node* g = rewardPanel.get()) g->SetActive(true);
}

void DailyRewardDay::Collected() {
    look_ = Look::Collected;
    spin_.Kill();
    if (Image* bg = BG.get()) bg->color = grayBG;
    SetRewardColor(rewardGrey);
    // The fade has to follow both colour assignments, which would otherwise overwrite the 0.5
    // alpha.
    SetOpacity(0.5f);
    if (Node* r = rosette.get()) r->SetActive(false);
    if (Node* c = check.get()) c->SetActive(true);
    if (Node* g = rewardPanel.get()) g->SetActive(false);
}

void DailyRewardDay::OnEnable() {
    // OnDisable stops the tween but keeps `look_`, so today's tile needs the full Active call to
    // turn again.
    if (look_ == Look::Active) Active();
}

void DailyRewardDay::OnDisable() {
    // The rosette starts turning again when the tile is next made today's.
    spin_.Kill();
}
