/*
 * Builds one ranking row and moves it between the ten heights listed in RankPanel::yPositions.
 * Create lays the row out once; Setup then fills it and can be called again to show another city.
 * The place number is worked out from the height, so MoveTo and PlaceAt both go through
 * UpdateAfterMove. Setup, PlaceAt and MoveTo first kill the glide held in move_, so two movements
 * never fight over one row.
 */
#include "town/rank_panel_row.h"

#include <algorithm>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/tween/sequence.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "services/audio_manager.h"
#include "town/panels/panel_kit.h"
#include "town/rank_avatars.h"
#include "town/rank_panel.h"

using namespace brindle;
using panel_kit::Colors;

RankPanelRow* RankPanelRow::Create(Node* parent, int32_t index) {
    Image* back = UiFactory::CreateImage("Row" + std::to_string(index + 1), parent,
                                         UiPlace::Centered({0, 0}, {880, 132}), ArtBook::Get("ui/card"));
    back->type = ImageType::Sliced;
    back->raycastTarget = false;
    Node* n = &back->node();
    auto* row = n->AddComponent<RankPanelRow>();
    row->myRow = back;
    // Both kinds of row share one card picture, so only the two colours below set the town's row
    // apart.
    row->normalSprite = row->playerSprite = ArtBook::Get("ui/card");
    row->normalColor = Color::Rgb(0xfff4dc);
    row->playerColor = Color::Rgb(0xffd86b);

    Image* badge = UiFactory::CreateImage("PlaceBadge", n, UiPlace::At({0, 0.5f}, {66, 0}, {92, 92}),
                                          ArtBook::Get("ui/circle"), Color::Rgb(0x8a6a4a));
    badge->raycastTarget = false;
    Text* place =
        panel_kit::Label("Place", &badge->node(), UiPlace::Fill(0, 4, 0, 0), "10", 44, Colors::Light);
    place->bold = true;
    place->bestFit = true;
    row->placeTxt = place;
    Image* face =
        panel_kit::Icon("Avatar", n, UiPlace::At({0, 0.5f}, {180, 0}, {112, 112}), RankAvatars::Name(0));
    row->avatar = face;
    // The insets keep the name clear of its neighbours: the avatar ends at 180 + 56 = 236 from the
    // left, the citizens icon starts 214 + 40 = 254 from the right. A long name shrinks, down to
    // size 24, instead of wrapping.
    Text* name = panel_kit::Label("Username", n, UiPlace::Fill(250, 10, 260, 10), "", 46, Colors::Ink,
                                  TextAlign::Left);
    name->bold = true;
    name->bestFit = true;
    name->minFontSize = 24;
    name->wrap = false;
    row->usernameTxt = name;
    panel_kit::Icon("Citizens", n, UiPlace::At({1, 0.5f}, {-214, 0}, {80, 80}), "icon/citizens");
    Text* people = panel_kit::Label("NumOfPeople", n, UiPlace::At({1, 0.5f}, {-96, 0}, {150, 80}), "0", 46,
                                    Colors::Ink, TextAlign::Left);
    people->bold = true;
    people->bestFit = true;
    people->wrap = false;
    row->numOfPeopleTxt = people;
    return row;
}

void RankPanelRow::Setup(const std::string& username, int32_t p, int32_t people, int32_t avatarIndex,
                         int32_t yPosition, bool player) {
    isPlayer = player;
    if (Image* bg = myRow.get()) {
        bg->sprite = player ? playerSprite : normalSprite;
        bg->color = player ? playerColor : normalColor;
    }
    if (Text* t = usernameTxt.get()) t->SetText(username);
    place = p;
    if (Text* t = placeTxt.get()) t->SetText(std::to_string(p));
    UpdateNumOfPeople(people);
    myAvatarIndex = avatarIndex;
    if (Image* a = avatar.get()) a->sprite = ArtBook::Get(RankAvatars::Name(avatarIndex));
    myPosition = yPosition;
    // A glide still running would overwrite the height set below, and one cut short can leave the
    // row tilted, hence the rotation reset.
    move_.Kill();
    Vec3 at = transform().localPosition();
    transform().SetLocalPosition({at.x, static_cast<float>(yPosition), at.z});
    transform().SetLocalRotation(0);
}

void RankPanelRow::UpdateNumOfPeople(int32_t people) {
    numOfPeople = people;
    if (Text* t = numOfPeopleTxt.get()) t->SetText(std::to_string(people));
}

void RankPanelRow::UpdateAfterMove(int32_t position) {
    const auto& ys = RankPanel::yPositions;
    // The height must match exactly: 275 is at index 3, so the place becomes 4. A height outside
    // the table leaves place and label as they were.
    auto it = std::find(ys.begin(), ys.end(), position);
    if (it == ys.end()) return;
    place = 1 + static_cast<int32_t>(it - ys.begin());
    if (Text* t = placeTxt.get()) t->SetText(std::to_string(place));
}

void RankPanelRow::PlaceAt(int32_t yPosition) {
    move_.Kill();
    UpdateAfterMove(yPosition);
    Vec3 at = transform().localPosition();
    transform().SetLocalPosition({at.x, static_cast<float>(yPosition), at.z});
    transform().SetLocalRotation(0);
}

void RankPanelRow::MoveTo(int32_t yPosition) {
    move_.Kill();
    transform().SetLocalRotation(0);
    // The new place number shows as the glide starts, not when it lands.
    UpdateAfterMove(yPosition);
    // With myPosition at 125, a move to 275 is up: sound, drawn last, tilt +2. A move to -25 is
    // silent and tilts by -2.
    const bool up = yPosition > myPosition;
    if (up)
        if (AudioManager* audio = AudioManager::Find()) audio->PlayRankMove();
    Node* n = &node();
    // The row climbing is drawn above the one it passes.
    if (up) n->SetAsLastSibling();
    // The steps run one after another, 0.1 + 1.0 + 0.1 seconds, and the handle is kept so a later
    // move can kill them.
    move_ = Sequence::Create(this)
                .Append(Tween::Rotate(n, up ? kTilt : -kTilt, 0.1f))
                .Append(Tween::LocalMoveY(n, static_cast<float>(yPosition), 1.0f).SetEase(Ease::InOutQuad))
                .Append(Tween::Rotate(n, 0, 0.1f));
}
