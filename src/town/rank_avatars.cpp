/*
 * Draws the ranking's round portraits from nothing but an index. PaintAvatar turns the index into
 * a background, skin, hair colour and hair style and paints them in layers from back to front.
 * Register puts one painter per index into the art book, and All fetches the sprites by the same
 * names, so Register has to run first.
 */
#include "town/rank_avatars.h"

#include <cmath>

#include "platform/engine/format.h"
#include "platform/render/art_book.h"
#include "platform/render/painter.h"

using namespace brindle;

namespace {
constexpr int kSize = 160;

const Color kBacks[] = {Color::Rgb(0x7ec8e3), Color::Rgb(0xf7a072), Color::Rgb(0xa6dc7a),
                        Color::Rgb(0xc9a7f0), Color::Rgb(0xffd54a), Color::Rgb(0xf28fad),
                        Color::Rgb(0x6fd1c0), Color::Rgb(0xb9c7d9), Color::Rgb(0xe9b872),
                        Color::Rgb(0x95b8f6)};
const Color kSkins[] = {Color::Rgb(0xffdcc0), Color::Rgb(0xf0bf94), Color::Rgb(0xc98c5e),
                        Color::Rgb(0x8d5a3b)};
const Color kHair[] = {Color::Rgb(0x3b2a1d), Color::Rgb(0x8a5a34), Color::Rgb(0xe8c25a), Color::Rgb(0xc4533a),
                       Color::Rgb(0x2e2e3a)};

// Scales the three colour channels and keeps the opacity; an f below 1 darkens.
Color Darker(Color c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

void PaintAvatar(Painter& p, int index) {
    const float s = static_cast<float>(kSize), c = s / 2;
    // The index must not be negative, or the remainders would be too. Indices ten apart share
    // background and hair colour but differ in skin and style: 3 gives skin 1 and style 1, 13
    // gives skin 0 and style 3.
    const Color back = kBacks[index % 10];
    const Color skin = kSkins[(index * 7 + index / 10) % 4];
    const Color hair = kHair[(index * 3 + 1) % 5];
    const int style = (index * 2 + index / 5) % 5;
    p.FillCircle({c, c}, c - 2, Darker(back, 0.72f));
    p.FillCircle({c, c}, c - 8, back);
    // Shoulders, then the head over them.
    p.FillEllipse({c, s - 10}, {s * 0.34f, s * 0.2f}, Darker(back, 0.55f));
    const Vec2 head{c, c + 4};
    const float r = s * 0.24f;
    if (style == 1) p.FillEllipse({c, c + 22}, {r * 1.25f, r * 1.35f}, hair);  // long hair behind the face
    p.FillCircle(head, r, skin);
    switch (style) {
        case 0:  // a short cut
        // Style 1 shares the short cut's top; its long hair was painted before the face.
        case 1:
            p.FillEllipse({c, head.y - r * 0.62f}, {r * 1.02f, r * 0.55f}, hair);
            break;
        case 2:  // spikes
            // The spikes stand 0.42 r apart on bases 0.6 r wide, so neighbours overlap, and the
            // ellipse after them covers the line of their bases.
            for (int k = -2; k <= 2; ++k) {
                const float x = c + static_cast<float>(k) * r * 0.42f;
                p.FillPolygon({{x - r * 0.3f, head.y - r * 0.55f},
                               {x, head.y - r * 1.35f},
                               {x + r * 0.3f, head.y - r * 0.55f}},
                              hair);
            }
            p.FillEllipse({c, head.y - r * 0.62f}, {r * 0.98f, r * 0.4f}, hair);
            break;
        case 3:  // a bun on top
            p.FillCircle({c, head.y - r * 1.15f}, r * 0.42f, hair);
            p.FillEllipse({c, head.y - r * 0.62f}, {r * 1.0f, r * 0.5f}, hair);
            break;
        default:  // a cap
            // The cap is a dark shade of the background, so the hair colour does not show in this
            // style.
            p.FillEllipse({c, head.y - r * 0.58f}, {r * 1.05f, r * 0.6f}, Darker(back, 0.45f));
            p.FillRoundedRect({c - r * 0.2f, head.y - r * 0.5f, r * 1.45f, r * 0.26f}, r * 0.12f,
                              Darker(back, 0.45f));
            break;
    }
    const Color ink = Color::Rgb(0x3b2a1d);
    p.FillCircle({c - r * 0.38f, head.y + r * 0.02f}, r * 0.12f, ink);
    p.FillCircle({c + r * 0.38f, head.y + r * 0.02f}, r * 0.12f, ink);
    p.FillCircle({c - r * 0.58f, head.y + r * 0.32f}, r * 0.13f, Color(1, 0.45f, 0.45f, 0.35f));
    p.FillCircle({c + r * 0.58f, head.y + r * 0.32f}, r * 0.13f, Color(1, 0.45f, 0.45f, 0.35f));
    std::vector<Vec2> smile;
    for (int k = 0; k <= 8; ++k) {
        // The angle runs from 45 to 135 degrees. With y growing downwards, the middle point (k =
        // 4) is the lowest, 0.54 r below the head's centre, and the ends lie higher.
        const float a = 0.25f * kPi + 0.5f * kPi * static_cast<float>(k) / 8.0f;
        smile.push_back({c + std::cos(a) * r * 0.45f, head.y + r * 0.12f + std::sin(a) * r * 0.42f});
    }
    p.StrokePolyline(smile, r * 0.11f, ink);
}
}  // namespace

std::string RankAvatars::Name(int index) {
    return Format("avatar/{0}", index);
}

void RankAvatars::Register() {
    // The avatars are registered together, so finding the first one stands for having them all.
    if (ArtBook::Has(Name(0))) return;
    for (int i = 0; i < kCount; ++i)
        ArtBook::Register(Name(i), [i] {
            return ArtBook::Paint(Name(i), kSize, kSize, [i](Painter& p) { PaintAvatar(p, i); });
        });
}

std::vector<SpriteRef> RankAvatars::All() {
    std::vector<SpriteRef> out;
    for (int i = 0; i < kCount; ++i) out.push_back(ArtBook::Get(Name(i)));
    return out;
}
