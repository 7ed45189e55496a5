/*
 * Builds a demonstration scene that shows sprites, tweens, skeletal rigs, particles and UI
 * together. RegisterShowcaseScene hands the scene manager a builder; when that runs, BuildShowcase
 * registers the pictures, then sets up the camera, the world and the canvas on top. From there the
 * scene runs on looping tweens and queued animations. The one piece of interaction is the button,
 * whose clicks reach a TapCounter that changes the label and bounces the popup.
 */
#include "app/showcase_scene.h"

#include "app/game_host.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/art_book.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/palette.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace brindle::app {

namespace {

void RegisterShowcaseArt() {
    // The four pictures are registered together, so finding the sun means the others are there as
    // well. This lets the scene be built more than once.
    if (ArtBook::Has("showcase/sun")) return;
    ArtBook::Register("showcase/sun", [] {
        return ArtBook::Paint("showcase/sun", 256, 256, [](Painter& p) {
            // The glow fades to zero alpha at radius 126, just inside the 128 pixels from the
            // centre to the edge, so the picture's border does not cut it off.
            p.RadialGradient({128, 128}, 126, Color::Rgb(0xfff3a0, 0.9f), Color::Rgb(0xffd24a, 0));
            p.FillCircle({128, 128}, 70, Color::Rgb(0xffd93d));
        }, 100);
    });
    ArtBook::Register("showcase/hill", [] {
        return ArtBook::Paint("showcase/hill", 1024, 700, [](Painter& p) {
            p.FillEllipse({512, 400}, {560, 300}, Color::Rgb(0x7cc36a));
            p.FillEllipse({512, 420}, {540, 260}, Color::Rgb(0x92d27c));
            // Carries the second ellipse's green down to the bottom edge: 400 + 300 is the
            // picture's height of 700.
            p.FillRect({0, 400, 1024, 300}, Color::Rgb(0x92d27c));
        }, 100, {0.5f, 0.0f});
    });
    ArtBook::Register("showcase/tree", [] {
        return ArtBook::Paint("showcase/tree", 160, 240, [](Painter& p) {
            // Picture coordinates grow downwards: the trunk ends at 150 + 90 = 240, the bottom
            // edge. It is painted first so that the crown, reaching down to 95 + 62 = 157, covers
            // its top.
            p.FillRoundedRect({68, 150, 24, 90}, 6, Color::Rgb(0x8a5a36));
            p.FillCircle({80, 95}, 62, Color::Rgb(0x3f9d4a));
            p.FillCircle({60, 80}, 30, Color::Rgb(0x57b85f));
        }, 100, {0.5f, 0.0f});
    });
    ArtBook::Register("showcase/house", [] {
        return ArtBook::Paint("showcase/house", 240, 240, [](Painter& p) {
            // The shadow comes first to lie beneath the walls. The roof is painted after the walls
            // and reaches down to 116, past their top at 110, which leaves no gap between them.
            p.DropShadow({30, 110, 180, 120}, 10, 12, Color(0, 0, 0, 0.25f));
            p.FillRect({36, 110, 168, 120}, Color::Rgb(0xf4e3c1));
            p.FillPolygon({{20, 116}, {120, 30}, {220, 116}}, Color::Rgb(0xd2553f));
            p.FillRoundedRect({100, 160, 40, 70}, 6, Color::Rgb(0x8a5a36));
            p.FillRoundedRect({52, 140, 34, 30}, 4, Color::Rgb(0x9fd3f0));
            p.FillRoundedRect({154, 140, 34, 30}, 4, Color::Rgb(0x9fd3f0));
        }, 100, {0.5f, 0.0f});
    });
}

// The button reacts: counts its taps, says so and bounces the popup.
class TapCounter : public Component {
public:
    Ref<Text> label;
    Ref<Node> popup;
    int taps = 0;
    void Tapped() {
        ++taps;
        // Gives "Tapped 1 time" and "Tapped 2 times". Both references are tested before use, so a
        // missing label or popup is skipped while the count still goes up.
        if (Text* t = label.get()) t->SetText(Format("Tapped {0} time{1}", taps, taps == 1 ? "" : "s"));
        if (Node* p = popup.get()) {
            // Ends the tweens still running on the popup first, so that quick taps do not set
            // several punches working on the same scale.
            Tween::KillAll(*p, true);
            Tween::PunchScale(p, {0.15f, 0.15f, 0}, 0.4f);
        }
    }
};

void BuildShowcase() {
    // Has to come before the sprites below, which look their pictures up by name.
    RegisterShowcaseArt();
    Node* camNode = Node::Create("Main Camera");
    camNode->SetTag("MainCamera");
    auto* cam = camNode->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::Rgb(0x8fd3f4);
    // The camera drifts up and down over the scene.
    Tween::MoveY(camNode, 0.8f, 4.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    // Makes a node with one picture and returns it for further tweens. `order` sets the depth: sun
    // 0, hill 1, house 2, trees and parcel 3, townsfolk and face 4, truck 5, with higher numbers
    // in front.
    auto sprite = [](const char* name, const char* pic, Vec3 pos, float scale, int order) {
        Node* n = Node::Create(name);
        n->transform().SetLocalPosition(pos);
        n->transform().SetLocalScale(scale);
        auto* sr = n->AddComponent<SpriteRenderer>();
        sr->sprite = ArtBook::Get(pic);
        sr->sortingOrder = order;
        return n;
    };
    Node* sun = sprite("Sun", "showcase/sun", {1.6f, 5.5f, 0}, 1.0f, 0);
    // A full turn ends at the angle it began with, and linear easing keeps the speed even, so the
    // endless loop shows no seam.
    Tween::Rotate(sun, 360, 12).SetEase(Ease::Linear).SetLoops(-1);
    sprite("Hill", "showcase/hill", {0, -6.5f, 0}, 1.0f, 1);
    sprite("Tree", "showcase/tree", {-2.0f, -1.6f, 0}, 1.2f, 3);
    sprite("Tree2", "showcase/tree", {2.2f, -1.9f, 0}, 0.9f, 3);
    Node* house = sprite("House", "showcase/house", {0.2f, -1.7f, 0}, 1.3f, 2);
    Tween::PunchScale(house, {0.08f, 0.12f, 0}, 1.2f, 4).SetLoops(-1);

    // Skeletal rigs in the world: townsfolk in front of the house, a truck coming and going and a
    // happy face on a parcel.
    auto rig = [](const char* name, const char* rigName, const char* skin, const char* anim, Vec3 pos,
                  float scale, int order) {
        Node* n = Node::Create(name);
        n->transform().SetLocalPosition(pos);
        n->transform().SetLocalScale(scale);
        n->AddComponent<SkeletonAnimation>(rigName, skin, anim)->sortingOrder = order;
        return n;
    };
    Node* walker = rig("Walker", "citizen", "red", "walk", {-2.3f, -1.75f, 0}, 0.9f, 4);
    Tween::MoveX(walker, -0.7f, 2.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    rig("Jumper", "citizen", "purple", "jump", {1.35f, -1.8f, 0}, 0.9f, 4);
    Node* idler = rig("Idler", "citizen", "green", "idle", {0.35f, -1.85f, 0}, 0.9f, 4);
    // Idles a while, cheers once, then idles again.
    auto* idlerAnim = idler->GetComponent<SkeletonAnimation>();
    // AddAnimation queues behind the idle that rig() started; SetAnimation here would cut that
    // idle short.
    idlerAnim->state().AddAnimation("jump", false, 1.0f);
    idlerAnim->state().AddAnimation("idle", true);
    // The parcel is the popup's panel picture tinted brown. The face below sits at the same x and
    // one order higher, so it appears on the parcel.
    Node* parcel = sprite("Parcel", "ui/panel", {2.1f, -1.75f, 0}, 1.7f, 3);
    parcel->GetComponent<SpriteRenderer>()->color = Color::Rgb(0xc99a5b);
    Node* face = rig("HappyFace", "happy_face", "", "", {2.1f, -1.73f, 0}, 0.75f, 4);
    auto* faceAnim = face->GetComponent<SkeletonAnimation>();
    // The face was made without a starting animation, so this sets the first one; "start" plays
    // once and the queued "loop" takes over.
    faceAnim->state().SetAnimation("start", false);
    faceAnim->state().AddAnimation("loop", true);
    Node* truck = rig("Truck", "truck", "", "drive", {4.2f, -2.3f, 0}, 0.9f, 5);
    // Drives left, turns round (a mirrored rig faces right) and drives back, for ever.
    Tween::MoveX(truck, -4.2f, 3.0f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo)
        .OnStepComplete([t = Ref<Node>(truck)] {
            // Runs at both ends of the drive and flips the sign of the x scale: 0.9 becomes -0.9
            // at the left and 0.9 again at the right. The reference is tested because the callback
            // may run when the node is gone.
            if (!t) return;
            Vec3 s = t->transform().localScale();
            t->transform().SetLocalScale(Vec3{-s.x, s.y, s.z});
        });

    Node* sparkles = Node::Create("Sparkles");
    sparkles->transform().SetLocalPosition({0.2f, 0.6f, 0});
    auto* ps = sparkles->AddComponent<ParticleSystem>();
    ps->emissionRate = 12;
    ps->startColor = Color::Rgb(0xfff6a8);
    // White with zero alpha, so particles fade out instead of vanishing at the end of their life.
    ps->endColor = Color::Rgb(0xffffff, 0);
    ps->sortingOrder = 5;

    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 10);
    Node* root = &canvas->node();
    // In UiPlace::At the first pair picks a point of the parent, with y 1 at the top, and the
    // second is the offset from it. The title therefore hangs 120 below the top of the canvas,
    // while the button further down sits 85 above the bottom of the panel.
    UiFactory::CreateText("Title", root, UiPlace::At({0.5f, 1}, {0, -120}, {900, 120}), "Brindle engine", 84,
                          Color::Rgb(0x2b3a55));
    // The logo drops in letter by letter, then waves.
    Node* logo =
        UiFactory::CreateNode("Logo", root, UiPlace::At({0.5f, 1}, {0, -470}, {900, 240}, {0.5f, 0}));
    logo->AddComponent<SkeletonGraphic>("logo", "", "animation logo3", false)
        ->state()
        .AddAnimation("idle", true);
    Image* panel = UiFactory::CreateImage("Popup", root, UiPlace::Centered({0, -730}, {760, 380}),
                                          ArtBook::Get("ui/panel"), Color::Rgb(0xfff7e6));
    UiFactory::CreateText("Message", &panel->node(), UiPlace::At({0.5f, 1}, {0, -90}, {680, 140}),
                          "Sprites, tweens, particles,\nUI and input", 44, Color::Rgb(0x5a4632));
    Text* count =
        UiFactory::CreateText("Count", &panel->node(), UiPlace::At({0.5f, 0.5f}, {0, 2}, {680, 70}),
                              "Tap the button", 40, Color::Rgb(0x8a6a4a));
    Button* button =
        UiFactory::CreateButton("showcase.tap", &panel->node(), UiPlace::At({0.5f, 0}, {0, 85}, {420, 120}),
                                ArtBook::Get("ui/button"), "Tap me", 52);
    button->GetComponent<Image>()->color = Color::Rgb(0x4caf50);
    // The counter sits on the canvas root and gets its label and popup before the button is
    // connected, so the first click finds both.
    auto* counter = root->AddComponent<TapCounter>();
    counter->label = count;
    counter->popup = &panel->node();
    // The handler holds a Ref, not the bare pointer, and tests it, so a click after the counter
    // has gone does nothing.
    button->onClick.Connect(*counter, [c = Ref<TapCounter>(counter)] {
        if (c) c->Tapped();
    });
    // The popup grows in as popups do.
    panel->node().transform().SetLocalScale(0.0f);
    Tween::Scale(&panel->node(), 1.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f);
}

}  // namespace

// Nothing is built at this point: the lambda does that when the scene manager calls it for
// `buildIndex`.
void RegisterShowcaseScene(GameHost& host, int buildIndex) {
    host.engine().scenes().Register(buildIndex, "Showcase", [](Scene&) { BuildShowcase(); });
}

}  // namespace brindle::app
