#include "town/art/guide_art.h"

#include <cmath>
#include <functional>

#include "platform/render/art_book.h"
#include "platform/render/palette.h"
#include "town/art/brush.h"
#include "town/art/town_art.h"

namespace town::art {

namespace {

const Color kSkin = Color::Rgb(0xffd7b0);
const Color kHair = Color::Rgb(0x8a4f2a);
const Color kHat = Color::Rgb(0xffc83d);
const Color kShirt = Color::Rgb(0xf07b6a);
const Color kOveralls = Color::Rgb(0x4a86d6);
const Color kInk = Color::Rgb(0x3b2a1d);
const Color kBlush = Color(0.96f, 0.45f, 0.45f, 0.45f);

std::vector<Vec2> Ellipse(Vec2 c, Vec2 r, int steps = 32) {
    return outline::Arc(c, r, 0, 2 * kPi, steps);
}

// A closed, smooth outline through the points (a quadratic curve through each midpoint).
std::vector<Vec2> Smooth(const std::vector<Vec2>& pts, int steps = 6) {
    std::vector<Vec2> out;
    const size_t n = pts.size();
    out.push_back((pts[n - 1] + pts[0]) * 0.5f);
    for (size_t i = 0; i < n; ++i) outline::CurveTo(out, pts[i], (pts[i] + pts[(i + 1) % n]) * 0.5f, steps);
    return out;
}

void Girl(Painter& p, float W, float H) {
    Brush b(p, 5);
    const Vec2 head{W / 2, 215};
    const float r = 108;

    // Pigtails and the hair behind the head.
    for (float s : {-1.0f, 1.0f}) {
        b.Shape(Smooth({{head.x + s * 92, 250},
                        {head.x + s * 150, 280},
                        {head.x + s * 158, 360},
                        {head.x + s * 128, 420},
                        {head.x + s * 100, 360},
                        {head.x + s * 86, 300}}),
                kHair);
        b.Disc({head.x + s * 96, 262}, 14, kShirt);  // the hair ties
    }
    b.Oval({head.x, head.y + 6}, {r + 14, r + 8}, kHair);

    // Body: shirt with short sleeves, then the overalls with their straps and pocket.
    const float top = 362;
    b.Shape(Smooth({{W * 0.14f, H + 20},
                    {W * 0.14f, top + 40},
                    {W * 0.3f, top},
                    {W * 0.7f, top},
                    {W * 0.86f, top + 40},
                    {W * 0.86f, H + 20}},
                   4),
            kShirt);
    // The resting arm on the left, cut by the bottom edge.
    b.Box({W * 0.08f, top + 44, 56, H - top}, kSkin, 26);
    b.Box({W * 0.07f, top + 26, 70, 78}, kShirt, 30);
    b.Shape({{W * 0.24f, H + 10}, {W * 0.26f, top + 118}, {W * 0.74f, top + 118}, {W * 0.76f, H + 10}},
            kOveralls);
    for (float s : {-1.0f, 1.0f}) {
        b.Shape({{W / 2 + s * 56, top + 122},
                 {W / 2 + s * 74, top + 6},
                 {W / 2 + s * 100, top + 10},
                 {W / 2 + s * 82, top + 122}},
                kOveralls);
        b.Disc({W / 2 + s * 68, top + 120}, 10, kHat);
    }
    b.Box({W / 2 - 44, top + 146, 88, 62}, Brush::Lit(kOveralls, 0.12f), 10);
    p.Line({W / 2 - 30, top + 164}, {W / 2 + 30, top + 164}, 3, Brush::Dim(kOveralls, 0.3f));

    // Neck and face.
    b.Box({head.x - 26, 300, 52, 80}, Brush::Dim(kSkin, 0.06f), 18);
    b.Oval(head, {r, r - 4}, kSkin);
    for (float s : {-1.0f, 1.0f}) {
        b.Oval({head.x + s * r * 0.98f, head.y + 20}, {14, 22}, kSkin);  // ears
        const Vec2 eye{head.x + s * 40, head.y + 22};
        p.FillEllipse(eye, {15, 20}, kInk);
        p.FillCircle({eye.x - 5, eye.y - 8}, 6, Color::White());
        p.FillCircle({eye.x + 5, eye.y + 6}, 3, Color(1, 1, 1, 0.8f));
        StrokePath(p, outline::Arc({eye.x, eye.y - 20}, {18, 10}, kPi * 1.15f, kPi * 1.85f, 8), 5, kHair);
        p.FillEllipse({head.x + s * 66, head.y + 54}, {20, 11}, kBlush);
    }
    // An open, happy smile.
    std::vector<Vec2> mouth{{head.x - 26, head.y + 58}, {head.x + 26, head.y + 58}};
    outline::CurveTo(mouth, {head.x, head.y + 100}, {head.x - 26, head.y + 58}, 10);
    StrokePath(p, mouth, 5, kInk, true);
    p.FillPolygon(mouth, Color::Rgb(0xa8323a));
    p.FillEllipse({head.x, head.y + 76}, {11, 6}, Color::Rgb(0xf28a96));

    // Fringe under the hard hat, then the hat with its brim and ridge.
    b.Shape(Smooth({{head.x - 100, head.y - 14},
                    {head.x - 70, head.y - 86},
                    {head.x + 70, head.y - 86},
                    {head.x + 100, head.y - 14},
                    {head.x + 52, head.y - 36},
                    {head.x + 14, head.y - 8},
                    {head.x - 24, head.y - 40},
                    {head.x - 60, head.y - 16}},
                   5),
            kHair);
    std::vector<Vec2> dome = outline::Arc({head.x, head.y - 60}, {r + 6, 92}, kPi, 2 * kPi, 24);
    b.Shape(dome, kHat);
    p.FillEllipse({head.x - 42, head.y - 118}, {30, 16}, Color(1, 1, 1, 0.5f));
    b.Box({head.x - 14, head.y - 152, 28, 92}, Brush::Dim(kHat, 0.12f), 10);
    b.Box({head.x - r - 30, head.y - 72, 2 * r + 60, 30}, Brush::Dim(kHat, 0.08f), 15);
}

// The waving arm, drawn pointing up from the shoulder at the pivot.
void Arm(Painter& p, float W, float H) {
    Brush b(p, 5);
    const Vec2 shoulder{GuideArt::kArmPivot.x * W, (1 - GuideArt::kArmPivot.y) * H};
    const Vec2 elbow{shoulder.x + 34, shoulder.y - 88};
    const Vec2 wrist{elbow.x + 14, elbow.y - 70};
    b.Rod(shoulder, elbow, 44, kSkin);
    b.Rod(elbow, wrist, 40, kSkin);
    // An open palm with its fingers spread, waving.
    const Vec2 palm{wrist.x + 4, wrist.y - 22};
    for (int i = 0; i < 4; ++i) {
        const float a = (-110 + i * 20) * kDeg2Rad;
        const Vec2 tip{palm.x + std::cos(a) * 46, palm.y + std::sin(a) * 50};
        b.Rod(palm, tip, 15, kSkin);
    }
    b.Rod(palm, {palm.x + 40, palm.y + 8}, 16, kSkin);  // thumb
    b.Oval(palm, {28, 26}, kSkin);
    // The short sleeve over the shoulder.
    b.Shape(Ellipse({shoulder.x + 6, shoulder.y - 22}, {40, 34}), kShirt);
}

void Bubble(Painter& p, float W, float H) {
    const float m = 12, r = 44;
    p.DropShadow({m, m + 8, W - 2 * m, H - 2 * m}, r, 10, Color(0, 0, 0, 0.3f));
    p.FillRoundedRect({m, m, W - 2 * m, H - 2 * m}, r, Palette::UiBrownDark);
    p.FillRoundedRect({m + 6, m + 6, W - 2 * m - 12, H - 2 * m - 12}, r - 6, Color::Rgb(0xfffaee));
    p.VerticalGradient({m + 6, H * 0.55f, W - 2 * m - 12, H * 0.45f - m - 6}, Color(1, 1, 1, 0),
                       Color(0.95f, 0.88f, 0.74f, 0.35f), r - 6);
}

// The tail pokes out of the bubble's left side. It is laid over the bubble with its right edge
// on the inner edge of the bubble's outline: its cream covers that outline, and its own outline
// runs on into the bubble's, so the two read as one shape.
void Tail(Painter& p, float W, float H) {
    const float top = H * 0.1f, bottom = H * 0.72f, edge = 10;
    p.FillPolygon({{W, top}, {6, H * 0.9f}, {W, bottom}}, Palette::UiBrownDark);
    p.FillPolygon({{W, top + edge}, {24, H * 0.8f}, {W, bottom - edge}}, Color::Rgb(0xfffaee));
}

struct Picture {
    std::string name;
    int w, h;
    Vec2 pivot;
    std::function<void(Painter&, float, float)> paint;
};

const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures{
        {"guide/girl", GuideArt::kGirlWidth, GuideArt::kGirlHeight, {0.5f, 0}, Girl},
        {"guide/girl_arm", GuideArt::kArmWidth, GuideArt::kArmHeight, GuideArt::kArmPivot, Arm},
        {"guide/bubble", 200, 160, {0.5f, 0.5f}, Bubble},
        {"guide/bubble_tail", 90, 110, {1, 0.5f}, Tail},
    };
    return pictures;
}

}  // namespace

void GuideArt::Register() {
    for (const Picture& pic : Pictures()) {
        ArtBook::Register(pic.name, [&pic] {
            auto sprite = ArtBook::Paint(
                pic.name, pic.w, pic.h,
                [=](Painter& p) { pic.paint(p, static_cast<float>(pic.w), static_cast<float>(pic.h)); },
                TownArt::kUiPpu, pic.pivot);
            if (pic.name == "guide/bubble") {
                sprite->borderLeft = sprite->borderRight = 64;
                sprite->borderTop = sprite->borderBottom = 64;
            }
            return sprite;
        });
    }
}

const std::vector<std::string>& GuideArt::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Picture& p : Pictures()) out.push_back(p.name);
        return out;
    }();
    return names;
}

}  // namespace town::art
