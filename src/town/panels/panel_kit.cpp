/*
 * Makes the shared widgets of the panels and plays the flying-icon reward effect. The larger
 * widgets are put together from the smaller ones: windows, action buttons and chips get their text
 * from Label, and action buttons and chips their picture from Icon, so a change in either reaches
 * them all. The builders return bare pointers to nodes placed under the given parent, and callers
 * then adjust or store them. RewardBurst picks a counter in the top bar and hands the screen
 * points to FlyIcons, which animates icons that remove themselves.
 */
#include "town/panels/panel_kit.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "town/dynamic_filled_image.h"
#include "town/game_controler.h"
#include "town/panels/dynamic_int_text.h"
#include "town/panels/localized_text.h"
#include "town/top_panel.h"

using namespace brindle;

namespace panel_kit {

UiPlace BackdropPlace() {
    // Canvas units; more than a 16:9 window leaves on either side of its play area.
    constexpr float kBleed = 4000;
    // Negative insets push each edge outwards: over a parent 1080 wide the backdrop becomes 9080
    // wide.
    return UiPlace::Fill(-kBleed, -kBleed, -kBleed, -kBleed);
}

Window CreateWindow(const std::string& name, Node* parent, Vec2 size, const std::string& title,
                    Vec2 position) {
    Image* frame =
        UiFactory::CreateImage(name, parent, UiPlace::Centered(position, size), ArtBook::Get("ui/popup"));
    Window w;
    // Panels add their own component and their children to this node, so the frame picture is also
    // the root of the popup.
    w.node = &frame->node();
    // An even whole width keeps the ribbon's slices on whole pixels at the reference size.
    const float ribbonWidth = 2.0f * std::round(size.x * 0.39f);
    // The ribbon is centred on the window's top edge, so half of its 150 units stands above the
    // frame. For a window 940 wide, 0.39 gives 366.6, rounded to 367 and doubled to a width of
    // 734.
    Image* ribbon =
        UiFactory::CreateImage("Ribbon", w.node, UiPlace::At({0.5f, 1}, {0, 0}, {ribbonWidth, 150}),
                               ArtBook::Get("ui/popup_header"));
    ribbon->raycastTarget = false;
    // The ribbon's band sits in its upper part; the text follows it.
    w.title = Label("Title", &ribbon->node(), UiPlace::Fill(60, 48, 60, 14), title, 54, Colors::Light,
                    TextAlign::Center, !title.empty());
    w.title->bold = true;
    w.title->bestFit = true;
    // Replaces the limit Label has just set, 32 for a size of 54, so that a long title on its
    // single line can shrink further.
    w.title->minFontSize = 26;
    w.title->wrap = false;
    return w;
}

Button* CloseButton(const std::string& id, Node* window) {
    // The centre lies 34 units in from both edges and the button is 120 wide, so it sticks out 26
    // units past the corner.
    Button* b = UiFactory::CreateButton(id, window, UiPlace::At({1, 1}, {-34, -34}, {120, 120}),
                                        ArtBook::Get("icon/close"));
    return b;
}

Button* ActionButton(const std::string& id, Node* parent, const UiPlace& place, const char* skin,
                     const std::string& label, const std::string& icon, float fontSize, bool literal) {
    Button* b = UiFactory::CreateButton(id, parent, place, ArtBook::Get(skin));
    b->disabledColor = Color(0.72f, 0.72f, 0.72f, 1);
    Node* n = &b->node();
    const float h = place.size.y;
    const float iconSize = h * 0.62f;
    // The label starts just past the icon. At a height of 140 the icon is 86.8 wide and spans 18
    // to 104.8, and the label begins at 110.8; without an icon both side margins are 18.
    const float left = icon.empty() ? 18 : 24 + iconSize;
    // The label sits above the button's lip: a little higher than the middle.
    Text* t = Label("Label", n, UiPlace::Fill(left, h * 0.14f, 18, h * 0.08f), label, fontSize, Colors::Light,
                    TextAlign::Center, !literal);
    t->bold = true;
    t->bestFit = true;
    t->minFontSize = 20;
    t->wrap = false;
    t->raycastTarget = false;
    if (!icon.empty()) {
        Image* i = Icon("Icon", n,
                        UiPlace::At({0, 0.5f}, {18 + iconSize / 2, h * 0.04f}, {iconSize, iconSize}), icon);
        i->raycastTarget = false;
    }
    return b;
}

// Looks the label up by the child name that ActionButton gives it, so the two names must stay the
// same. The result is null for a null button or one without such a child.
Text* LabelOf(Button* button) {
    if (!button) return nullptr;
    Node* n = button->node().Find("Label");
    return n ? n->GetComponent<Text>() : nullptr;
}

Text* Label(const std::string& name, Node* parent, const UiPlace& place, const std::string& text,
            float fontSize, Color color, TextAlign align, bool localized) {
    // A localized label is created empty because its text is a key, which LocalizedText turns into
    // words below; the key itself is not put on screen here.
    Text* t =
        UiFactory::CreateText(name, parent, place, localized ? std::string() : text, fontSize, color, align);
    t->raycastTarget = false;
    // A text never leaves its box, in any language: it shrinks to fit, as far as a size that
    // still reads, then wraps (Text's best fit).
    t->bestFit = true;
    // A font size of 44 may shrink to 26, as 26.4 is rounded. Callers that want another limit set
    // it after this call.
    t->minFontSize = std::round(fontSize * kMinFontScale);
    if (localized) LocalizedText::Attach(t, text);
    return t;
}

Image* Icon(const std::string& name, Node* parent, const UiPlace& place, const std::string& picture) {
    Image* i = UiFactory::CreateImage(name, parent, place, ArtBook::Get(picture));
    i->preserveAspect = true;
    i->raycastTarget = false;
    return i;
}

// Starts without a sprite; the panel assigns one when it knows what to show, as SpecialHousePanel
// does in Setup.
Image* Picture(const std::string& name, Node* parent, const UiPlace& place) {
    Image* i = UiFactory::CreateImage(name, parent, place, nullptr);
    i->preserveAspect = true;
    i->raycastTarget = false;
    return i;
}

Text* Chip(const std::string& name, Node* parent, const UiPlace& place, const std::string& icon,
           const std::string& text, float fontSize) {
    Image* back = UiFactory::CreateImage(name, parent, place, ArtBook::Get("ui/card"), Color::Rgb(0xf6e7c8));
    back->raycastTarget = false;
    // The layout scales with the height: at 96 the icon spans 9.6 to 96 and the value begins at
    // 100.8, so the two do not overlap.
    const float h = place.size.y;
    Icon("Icon", &back->node(), UiPlace::At({0, 0.5f}, {h * 0.55f, 0}, {h * 0.9f, h * 0.9f}), icon);
    Text* t = Label("Value", &back->node(), UiPlace::Fill(h * 1.05f, 4, 14, 4), text, fontSize, Colors::Ink);
    t->bold = true;
    t->bestFit = true;
    t->wrap = false;
    return t;
}

DynamicFilledImage* Bar(const std::string& name, Node* parent, const UiPlace& place, Color fill) {
    Image* back = UiFactory::CreateImage(name, parent, place, ArtBook::Get("ui/bar_back"));
    back->raycastTarget = false;
    Image* f = UiFactory::CreateImage("Fill", &back->node(), UiPlace::Fill(2, 2, 2, 2),
                                      ArtBook::Get("ui/bar_fill"), fill);
    f->type = ImageType::Filled;
    f->fillMethod = FillMethod::Horizontal;
    f->fillAmount = 0;
    f->raycastTarget = false;
    // The fill starts empty, and the component needs its image set here before it can drive the
    // amount.
    auto* d = f->node().AddComponent<DynamicFilledImage>();
    d->image = f;
    return d;
}

// The midpoint of two opposite corners: (100, 200) and (300, 260) give (200, 230). A null node, or
// one without a RectTransform, gives the zero point, which callers cannot tell from a real
// position.
Vec2 ScreenCentre(Node* node) {
    auto* rt = node ? node->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {};
    auto c = rt->GetScreenCorners();
    return (c[0] + c[2]) * 0.5f;
}

void FlyIcons(Node* canvasRoot, const std::string& picture, Vec2 from, Vec2 to, int count) {
    Canvas* canvas = canvasRoot ? canvasRoot->GetComponent<Canvas>() : nullptr;
    if (!canvas || count <= 0) return;
    if (canvas->scaleFactor() <= 0) return;
    // Canvas units from the canvas's bottom-left corner (which a play area moves off the
    // screen's corner).
    const UiFrame frame = RectTransform::FrameOf(*canvasRoot);
    const Mat3 toCanvas = frame.toScreen.Inverse();
    // Icons are anchored at the canvas's bottom-left corner, while the inverse transform gives
    // points in the canvas's local frame. If that frame starts at (-540, -960), the local point
    // (0, 0) becomes (540, 960).
    const Vec2 corner{frame.local.x, frame.local.y};
    const Vec2 a = toCanvas.Apply(from) - corner, b = toCanvas.Apply(to) - corner;
    SpriteRef sprite = ArtBook::Get(picture);
    for (int i = 0; i < count; ++i) {
        Image* img =
            UiFactory::CreateImage("Flying " + picture, canvasRoot, UiPlace::At({0, 0}, a, {86, 86}), sprite);
        img->preserveAspect = true;
        img->raycastTarget = false;
        Node* n = &img->node();
        auto* rt = n->GetComponent<RectTransform>();
        // An even fan rather than random angles: a cosmetic burst must not draw from the game's
        // random generator, or a reward animation would change what the game deals next.
        const float angle = 2 * kPi * (static_cast<float>(i) + 0.35f) / static_cast<float>(count);
        // The reach cycles through 110, 145 and 180 units, so that neighbouring icons do not form
        // a plain ring.
        const float reach = 110.0f + 70.0f * static_cast<float>(i % 3) / 2.0f;
        const Vec2 out = a + Vec2{std::cos(angle), std::sin(angle)} * reach;
        Ref<Node> self(n);
        // All icons spread out together in 0.3 s, then each waits 0.05 s longer than the one
        // before, so they arrive as a stream. The first lands after 0.85 s and the tenth after 1.3
        // s.
        Sequence::Create(n)
            .Append(Tween::AnchorPos(rt, out, 0.3f).SetEase(Ease::OutQuad))
            .AppendInterval(0.05f * static_cast<float>(i))
            .Append(Tween::AnchorPos(rt, b, 0.55f).SetEase(Ease::InQuad))
            .Join(Tween::Scale(n, 0.6f, 0.55f))
            .AppendCallback([self] {
                // The node may already be gone when the sequence ends, so it is reached through
                // the Ref and not the raw pointer.
                if (Node* x = self.get()) Node::Destroy(x);
            });
    }
}

void RewardBurst(Node* from, Reward reward) {
    GameControler* gc = GameControler::Find();
    TopPanel* top = gc ? gc->topPanel.get() : nullptr;
    // The burst is decoration only: without a top bar, a counter or a source node it is left out,
    // and the caller's payment is unaffected.
    if (!top || !from) return;
    Node* target = nullptr;
    if (reward == Reward::Coins)
        target = top->coinImg ? &top->coinImg->node() : nullptr;
    else
        target = top->diamondsTxt ? &top->diamondsTxt->node() : nullptr;
    if (!target) return;
    FlyIcons(&top->node(), reward == Reward::Coins ? "icon/coin" : "icon/diamond", ScreenCentre(from),
             ScreenCentre(target), reward == Reward::Coins ? 10 : 6);
}

}  // namespace panel_kit
