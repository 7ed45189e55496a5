/*
 * Draws the interface icons from plain shapes, each by a function that gets a brush and the side S
 * of its square canvas. Positions are fractions of S, while most outline widths are fixed pixels.
 * The Icons table ties a name to each function; Register wraps every entry in a painting closure
 * for the art book, and Names lists the same entries. The small helpers at the top give shapes
 * their dark outline by laying ink first and colour over it, and inside each icon later calls
 * cover earlier ones, so the order of calls is the stacking order.
 */
#include "town/art/icon_art.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/render/art_book.h"
#include "town/art/brush.h"
#include "town/art/town_art.h"

namespace town::art {

namespace {

using IconFn = std::function<void(const Brush&, float S)>;

const Color kInk = Color::Rgb(0x3b2a1d);

// Returns the outline as points instead of drawing it, so that Hand and Hammer can turn the shape,
// which an upright Rect cannot express.
std::vector<Vec2> RoundedRectPoints(Rect r, float radius) {
    // A radius above half the shorter side would make the corner arcs cross. At exactly half, as
    // in a 22 wide finger with radius 11, the ends become half circles.
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    std::vector<Vec2> out;
    const Vec2 corners[] = {{r.xMax() - radius, r.y + radius},
                            {r.xMax() - radius, r.yMax() - radius},
                            {r.x + radius, r.yMax() - radius},
                            {r.x + radius, r.y + radius}};
    // The corner order must match the angles: with y downwards, arc 0 runs from -90 to 0 degrees
    // at the top right, then come bottom right, bottom left and top left. The straight sides
    // appear where one arc's last point joins the next arc's first.
    for (int c = 0; c < 4; ++c) {
        auto arc = outline::Arc(corners[c], {radius, radius}, -kPi / 2 + c * kPi / 2, c * kPi / 2, 6);
        out.insert(out.end(), arc.begin(), arc.end());
    }
    return out;
}

// Turns the points about the origin and only then moves them, so whatever lies at the origin ends
// up exactly at move. With y downwards, positive degrees turn clockwise on screen.
std::vector<Vec2> Rotated(std::vector<Vec2> pts, float degrees, Vec2 move) {
    const float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    for (Vec2& v : pts) v = {v.x * cs - v.y * sn + move.x, v.x * sn + v.y * cs + move.y};
    return pts;
}

// A filled shape with the icons' bold dark outline.
void Bold(const Brush& b, const std::vector<Vec2>& pts, Color fill, float width = 6) {
    // The stroke comes first so that the fill covers the part of it lying inside the shape;
    // swapping the two would make the outline look thicker and eat into the colour.
    StrokePath(b.p, pts, width, kInk, true);
    b.p.FillPolygon(pts, fill);
}
void BoldDisc(const Brush& b, Vec2 c, float r, Color fill, float width = 6) {
    // The ring is centred on r: r = 40 with width 6 gives an ink disc of 43 and a fill of 37.
    b.p.FillCircle(c, r + width / 2, kInk);
    b.p.FillCircle(c, r - width / 2, fill);
}
void BoldBox(const Brush& b, Rect r, float radius, Color fill, float width = 6) {
    // A negative inset grows the box. The corner radius changes by the same half width to keep the
    // border even: radius 8 with width 6 gives 11 outside and 5 inside. For a radius of 2 the
    // inner one would be negative, hence the floor at 0.
    b.p.FillRoundedRect(outline::Inset(r, -width / 2), radius + width / 2, kInk);
    b.p.FillRoundedRect(outline::Inset(r, width / 2), std::max(0.0f, radius - width / 2), fill);
}
// A glossy highlight across the top of a round shape.
void Gloss(const Brush& b, Vec2 c, Vec2 radii) {
    b.p.FillEllipse(c, radii, Color(1, 1, 1, 0.45f));
}

// Everything is a fraction of r, so the same face serves the full coin, the bonus coin and the
// small coin on the vault.
void CoinFace(const Brush& b, Vec2 c, float r) {
    BoldDisc(b, c, r, Palette::GoldDark);
    // Shifted up and left of the rim, which leaves a thicker dark edge at the lower right, like a
    // shadow.
    b.p.FillCircle({c.x - r * 0.04f, c.y - r * 0.06f}, r * 0.82f, Palette::Gold);
    b.p.StrokeCircle({c.x - r * 0.04f, c.y - r * 0.06f}, r * 0.62f, r * 0.08f,
                     Palette::GoldDark.WithAlpha(0.55f));
    // Two stars make the relief: a dark one first, then a slightly smaller light one further up
    // and left, so the dark edge shows at the lower right.
    b.p.FillPolygon(outline::Star({c.x - r * 0.04f, c.y - r * 0.04f}, r * 0.42f, r * 0.2f),
                    Palette::GoldDark.WithAlpha(0.7f));
    b.p.FillPolygon(outline::Star({c.x - r * 0.07f, c.y - r * 0.08f}, r * 0.4f, r * 0.19f),
                    Palette::GoldLight);
    Gloss(b, {c.x - r * 0.35f, c.y - r * 0.48f}, {r * 0.26f, r * 0.14f});
}

void Coin(const Brush& b, float S) {
    CoinFace(b, {S / 2, S / 2}, S * 0.4f);
}

void CoinBonus(const Brush& b, float S) {
    // Smaller than the plain coin and moved down and left, to make room for the badge in the upper
    // right corner.
    CoinFace(b, {S * 0.46f, S * 0.54f}, S * 0.36f);
    BoldDisc(b, {S * 0.76f, S * 0.26f}, S * 0.16f, Palette::UiGreen, 5);
    // A plus sign made of two crossed bars. Each starts half its own size before the badge's
    // centre (0.76, 0.26): the flat bar is 0.2 wide, so it starts at 0.76 - 0.1.
    b.p.FillRoundedRect({S * 0.76f - S * 0.1f, S * 0.26f - S * 0.03f, S * 0.2f, S * 0.06f}, 2,
                        Color::White());
    b.p.FillRoundedRect({S * 0.76f - S * 0.03f, S * 0.26f - S * 0.1f, S * 0.06f, S * 0.2f}, 2,
                        Color::White());
    b.Sparkle({S * 0.14f, S * 0.2f}, S * 0.09f, Color::White());
    b.Sparkle({S * 0.86f, S * 0.7f}, S * 0.06f, Palette::GoldLight);
}

void Diamond(const Brush& b, float S) {
    // w is half the gem's greatest width, reached at the height mid; the top edge is narrower, at
    // 0.55 of w to each side.
    const float cx = S / 2, top = S * 0.2f, mid = S * 0.42f, bottom = S * 0.88f, w = S * 0.42f;
    const std::vector<Vec2> gem{
        {cx - w * 0.55f, top}, {cx + w * 0.55f, top}, {cx + w, mid}, {cx, bottom}, {cx - w, mid}};
    // The whole gem is outlined and filled first, and the facets are then laid over it without
    // outlines. What they leave open, such as the middle of the top, keeps this base colour.
    Bold(b, gem, Palette::Diamond);
    Painter& p = b.p;
    p.FillPolygon({{cx - w * 0.55f, top}, {cx - w * 0.15f, top}, {cx - w * 0.4f, mid}, {cx - w, mid}},
                  Palette::DiamondLight);
    p.FillPolygon({{cx + w * 0.15f, top}, {cx + w * 0.55f, top}, {cx + w, mid}, {cx + w * 0.4f, mid}},
                  Palette::DiamondDark);
    // The lower facets all meet at the bottom point and share their upper corners at 0.4 of w with
    // the facets above, so moving one corner means moving it in each polygon that uses it.
    p.FillPolygon({{cx - w, mid}, {cx - w * 0.4f, mid}, {cx, bottom}}, Brush::Lit(Palette::Diamond, 0.3f));
    p.FillPolygon({{cx + w * 0.4f, mid}, {cx + w, mid}, {cx, bottom}}, Palette::DiamondDark);
    p.FillPolygon({{cx - w * 0.4f, mid}, {cx + w * 0.4f, mid}, {cx, bottom}}, Palette::Diamond);
    p.Line({cx - w, mid}, {cx + w, mid}, 2.5f, Palette::DiamondDark.WithAlpha(0.6f));
    b.Sparkle({cx - w * 0.5f, top + S * 0.08f}, S * 0.08f, Color::White());
}

void Person(const Brush& b, Vec2 c, float s, Color shirt) {
    // An arc from pi to 2 pi is the upper half of an ellipse when y grows downwards, which gives
    // the shoulders here and the cap of hair below. The head goes on after the shoulders, and the
    // hair after the head.
    Bold(b, outline::Arc({c.x, c.y + s * 0.95f}, {s * 0.62f, s * 0.55f}, kPi, 2 * kPi, 16), shirt, 5);
    BoldDisc(b, {c.x, c.y}, s * 0.34f, Color::Rgb(0xf6cfa9), 5);
    b.p.FillPolygon(outline::Arc({c.x, c.y - s * 0.04f}, {s * 0.32f, s * 0.3f}, kPi, 2 * kPi, 10),
                    Color::Rgb(0x6e4a2a));
}

void Citizens(const Brush& b, float S) {
    // The person behind is drawn first and a little smaller, so the one in front overlaps it.
    Person(b, {S * 0.66f, S * 0.36f}, S * 0.36f, Palette::UiOrange);
    Person(b, {S * 0.38f, S * 0.42f}, S * 0.4f, Palette::UiBlue);
}

void LevelStar(const Brush& b, float S) {
    const Vec2 c{S / 2, S * 0.53f};
    Bold(b, outline::Star(c, S * 0.44f, S * 0.22f), Palette::Star);
    b.p.FillPolygon(outline::Star({c.x - S * 0.03f, c.y - S * 0.04f}, S * 0.26f, S * 0.13f),
                    Palette::GoldLight);
}

void Settings(const Brush& b, float S) {
    const Vec2 c{S / 2, S / 2};
    std::vector<Vec2> gear;
    const int teeth = 8;
    // Four points make a tooth: the first two of each group lie on the outer radius and the other
    // two on the inner one. Eight teeth give 32 points, 11.25 degrees apart.
    for (int i = 0; i < teeth * 4; ++i) {
        const float a = i * 2 * kPi / (teeth * 4);
        const float r = (i % 4 == 0 || i % 4 == 1) ? S * 0.44f : S * 0.33f;
        gear.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    Bold(b, gear, Color::Rgb(0x9aa7b8));
    b.p.FillCircle({c.x - 2, c.y - 2}, S * 0.28f, Color::Rgb(0xc3cdd9));
    // The hub is a cream disc drawn on top; it is not a real opening, so what lies behind the icon
    // does not show through.
    BoldDisc(b, c, S * 0.13f, Palette::UiCream, 5);
}

void Rank(const Brush& b, float S) {
    const float base = S * 0.9f;
    // Each step's height is base minus its own top, so all three stand on the same line at 0.9:
    // here 0.42 + 0.48. The steps are 0.48, 0.32 and 0.24 high, the middle one being the tallest.
    BoldBox(b, {S * 0.38f, S * 0.42f, S * 0.26f, base - S * 0.42f}, 4, Palette::Gold);
    BoldBox(b, {S * 0.12f, S * 0.58f, S * 0.26f, base - S * 0.58f}, 4, Color::Rgb(0xc9ccd6));
    BoldBox(b, {S * 0.64f, S * 0.66f, S * 0.24f, base - S * 0.66f}, 4, Color::Rgb(0xd9925a));
    Bold(b, outline::Star({S * 0.51f, S * 0.24f}, S * 0.16f, S * 0.08f), Palette::Star, 5);
    b.p.FillCircle({S * 0.51f, S * 0.6f}, S * 0.05f, Palette::GoldDark);
}

void Vault(const Brush& b, float S) {
    const Rect r{S * 0.12f, S * 0.14f, S * 0.76f, S * 0.7f};
    BoldBox(b, r, 12, Color::Rgb(0x7d8aa3));
    b.p.FillRoundedRect({r.x + 10, r.y + 10, r.w - 20, r.h - 20}, 8, Color::Rgb(0x95a2ba));
    const Vec2 c{S / 2, S * 0.49f};
    BoldDisc(b, c, S * 0.17f, Color::Rgb(0xd3d8e2), 5);
    // Spokes at 45, 135, 225 and 315 degrees; the small disc drawn afterwards covers the point
    // where they meet.
    for (int i = 0; i < 4; ++i) {
        const float a = i * kPi / 2 + kPi / 4;
        b.p.Line(c, {c.x + std::cos(a) * S * 0.13f, c.y + std::sin(a) * S * 0.13f}, 4, kInk);
    }
    b.p.FillCircle(c, 5, kInk);
    // The feet start at 0.84, exactly where the box ends (0.14 + 0.7).
    BoldBox(b, {S * 0.2f, S * 0.84f, S * 0.12f, S * 0.06f}, 2, Color::Rgb(0x5a6478), 4);
    BoldBox(b, {S * 0.68f, S * 0.84f, S * 0.12f, S * 0.06f}, 2, Color::Rgb(0x5a6478), 4);
    CoinFace(b, {S * 0.8f, S * 0.2f}, S * 0.14f);
}

void Mowing(const Brush& b, float S) {
    Painter& p = b.p;
    // The same path is stroked twice, 10 wide in ink and 5 wide in grey, leaving a dark border of
    // 2.5 on each side. Both strokes must use the same points. The body comes later and covers the
    // handle's lower end.
    StrokePath(p, {{S * 0.46f, S * 0.5f}, {S * 0.76f, S * 0.14f}, {S * 0.9f, S * 0.14f}}, 10, kInk);
    StrokePath(p, {{S * 0.46f, S * 0.5f}, {S * 0.76f, S * 0.14f}, {S * 0.9f, S * 0.14f}}, 5,
               Color::Rgb(0x5a6478));
    Bold(b, {{S * 0.1f, S * 0.76f}, {S * 0.16f, S * 0.5f}, {S * 0.62f, S * 0.48f}, {S * 0.7f, S * 0.76f}},
         Palette::UiRed);
    p.FillRect({S * 0.2f, S * 0.54f, S * 0.3f, S * 0.06f}, Color(1, 1, 1, 0.45f));
    BoldDisc(b, {S * 0.22f, S * 0.8f}, S * 0.1f, Color::Rgb(0x3b3b48), 5);
    BoldDisc(b, {S * 0.6f, S * 0.8f}, S * 0.1f, Color::Rgb(0x3b3b48), 5);
    p.FillCircle({S * 0.22f, S * 0.8f}, S * 0.04f, Color::Rgb(0xc9ccd6));
    p.FillCircle({S * 0.6f, S * 0.8f}, S * 0.04f, Color::Rgb(0xc9ccd6));
    // Runs at 0.72, 0.79, 0.86 and 0.93 of S, so four tufts of two blades each, a dark and a light
    // one leaning apart.
    for (float x = S * 0.72f; x < S * 0.95f; x += S * 0.07f) {
        p.Line({x, S * 0.92f}, {x - S * 0.03f, S * 0.78f}, 4, Palette::GrassDark);
        p.Line({x + S * 0.02f, S * 0.92f}, {x + S * 0.04f, S * 0.8f}, 4, Palette::Grass);
    }
}

void Encyclopedia(const Brush& b, float S) {
    // The cream pages are drawn first and sit a little to the right of and below the cover, so
    // only a strip of them shows along those two edges.
    BoldBox(b, {S * 0.2f, S * 0.12f, S * 0.64f, S * 0.78f}, 8, Color::Rgb(0xfff4dc));
    BoldBox(b, {S * 0.16f, S * 0.1f, S * 0.6f, S * 0.76f}, 8, Color::Rgb(0x3f7fc8));
    b.p.FillRect({S * 0.2f, S * 0.12f, S * 0.08f, S * 0.72f}, Color::Rgb(0x2f5f9c));
    // A house on the cover.
    const Vec2 c{S * 0.5f, S * 0.46f};
    Bold(b, {{c.x - S * 0.17f, c.y}, {c.x, c.y - S * 0.15f}, {c.x + S * 0.17f, c.y}}, Palette::RoofRed, 4);
    BoldBox(b, {c.x - S * 0.12f, c.y, S * 0.24f, S * 0.16f}, 2, Palette::Wall, 4);
    b.p.FillRect({c.x - S * 0.03f, c.y + S * 0.06f, S * 0.06f, S * 0.1f}, Palette::Door);
    b.p.FillRect({S * 0.3f, S * 0.74f, S * 0.38f, S * 0.04f}, Palette::Gold);
}

void Tasks(const Brush& b, float S) {
    BoldBox(b, {S * 0.16f, S * 0.14f, S * 0.68f, S * 0.78f}, 8, Color::Rgb(0xb9804a));
    b.p.FillRoundedRect({S * 0.22f, S * 0.22f, S * 0.56f, S * 0.64f}, 4, Color::White());
    BoldBox(b, {S * 0.36f, S * 0.08f, S * 0.28f, S * 0.12f}, 4, Color::Rgb(0xc9ccd6), 5);
    for (int i = 0; i < 3; ++i) {
        // The rows fall at 0.36, 0.53 and 0.70 of S. The first two ticks are green and the last
        // one grey, as a task still open.
        const float y = S * (0.36f + i * 0.17f);
        StrokePath(b.p, {{S * 0.28f, y}, {S * 0.33f, y + S * 0.05f}, {S * 0.42f, y - S * 0.05f}}, 5,
                   i < 2 ? Palette::UiGreen : Palette::UiGrey);
        b.p.FillRoundedRect({S * 0.48f, y - S * 0.02f, S * 0.24f, S * 0.05f}, 2, Palette::UiGrey);
    }
}

void Town(const Brush& b, float S) {
    // The blue-roofed house is drawn first, because the nearer one overlaps its left side.
    BoldBox(b, {S * 0.58f, S * 0.36f, S * 0.26f, S * 0.5f}, 3, Color::Rgb(0xaad7f0));
    Bold(b, {{S * 0.54f, S * 0.38f}, {S * 0.71f, S * 0.2f}, {S * 0.88f, S * 0.38f}}, Palette::RoofBlue, 5);
    BoldBox(b, {S * 0.16f, S * 0.5f, S * 0.46f, S * 0.38f}, 3, Palette::Wall);
    Bold(b, {{S * 0.1f, S * 0.52f}, {S * 0.39f, S * 0.22f}, {S * 0.68f, S * 0.52f}}, Palette::RoofRed);
    b.p.FillRoundedRect({S * 0.33f, S * 0.64f, S * 0.12f, S * 0.22f}, 3, Palette::Door);
    b.p.FillRect({S * 0.2f, S * 0.58f, S * 0.09f, S * 0.09f}, Palette::Window);
    b.p.FillRect({S * 0.64f, S * 0.48f, S * 0.06f, S * 0.08f}, Color::White());
    b.p.FillRect({S * 0.74f, S * 0.48f, S * 0.06f, S * 0.08f}, Color::White());
}

void Gift(const Brush& b, float S) {
    const Color box = Color::Rgb(0xe2459a), ribbon = Palette::Gold;
    BoldBox(b, {S * 0.16f, S * 0.44f, S * 0.68f, S * 0.46f}, 6, box);
    BoldBox(b, {S * 0.1f, S * 0.32f, S * 0.8f, S * 0.16f}, 6, Brush::Lit(box, 0.12f));
    // Drawn after both box and lid, so the ribbon runs unbroken from 0.35 to 0.87 across the two.
    b.p.FillRect({S * 0.44f, S * 0.35f, S * 0.12f, S * 0.52f}, ribbon);
    // The two bow loops are triangles turned to mirror each other: reflecting an angle of 200
    // degrees left to right gives 180 - 200 = -20. The knot is drawn last, over the place where
    // they meet.
    Bold(b, outline::Regular({S * 0.36f, S * 0.22f}, S * 0.13f, 3, 200), ribbon, 5);
    Bold(b, outline::Regular({S * 0.64f, S * 0.22f}, S * 0.13f, 3, -20), ribbon, 5);
    BoldDisc(b, {S * 0.5f, S * 0.28f}, S * 0.07f, Palette::GoldDark, 4);
}

void ClockIcon(const Brush& b, float S) {
    const Vec2 c{S / 2, S * 0.54f};
    BoldBox(b, {S * 0.18f, S * 0.08f, S * 0.16f, S * 0.12f}, 5, Palette::UiRed, 5);
    BoldBox(b, {S * 0.66f, S * 0.08f, S * 0.16f, S * 0.12f}, 5, Palette::UiRed, 5);
    BoldDisc(b, c, S * 0.38f, Palette::UiRed);
    b.p.FillCircle(c, S * 0.3f, Color::White());
    // Twelve marks 30 degrees apart; i % 3 is 0 for the marks at the top, right, bottom and left,
    // which get the larger radius of 3.5.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        b.p.FillCircle({c.x + std::cos(a) * S * 0.24f, c.y + std::sin(a) * S * 0.24f}, i % 3 ? 2 : 3.5f,
                       kInk);
    }
    b.p.Line(c, {c.x, c.y - S * 0.2f}, 6, kInk);
    b.p.Line(c, {c.x + S * 0.14f, c.y + S * 0.06f}, 6, kInk);
    b.p.FillCircle(c, 6, Palette::UiRed);
}

void Video(const Brush& b, float S) {
    BoldBox(b, {S * 0.08f, S * 0.2f, S * 0.84f, S * 0.6f}, 16, Color::Rgb(0x8a4fd6));
    b.p.FillRoundedRect({S * 0.14f, S * 0.25f, S * 0.72f, S * 0.2f}, 10, Color(1, 1, 1, 0.2f));
    Bold(b, {{S * 0.4f, S * 0.34f}, {S * 0.66f, S * 0.5f}, {S * 0.4f, S * 0.66f}}, Color::White(), 5);
    // The same kind of plus badge as on the bonus coin, at a smaller scale and partly over the
    // screen's corner.
    BoldDisc(b, {S * 0.82f, S * 0.22f}, S * 0.12f, Palette::UiGreen, 5);
    b.p.FillRoundedRect({S * 0.82f - S * 0.07f, S * 0.22f - S * 0.02f, S * 0.14f, S * 0.04f}, 2,
                        Color::White());
    b.p.FillRoundedRect({S * 0.82f - S * 0.02f, S * 0.22f - S * 0.07f, S * 0.04f, S * 0.14f}, 2,
                        Color::White());
}

void Close(const Brush& b, float S) {
    const Vec2 c{S / 2, S / 2};
    BoldDisc(b, c, S * 0.42f, Palette::UiRed);
    Gloss(b, {c.x, c.y - S * 0.2f}, {S * 0.26f, S * 0.12f});
    // d is half the reach of the cross along each axis, so both strokes are centred on c.
    const float d = S * 0.17f;
    b.p.Line({c.x - d, c.y - d}, {c.x + d, c.y + d}, S * 0.12f, Color::White());
    b.p.Line({c.x + d, c.y - d}, {c.x - d, c.y + d}, S * 0.12f, Color::White());
}

void Check(const Brush& b, float S) {
    const Vec2 c{S / 2, S / 2};
    BoldDisc(b, c, S * 0.42f, Palette::UiGreen);
    Gloss(b, {c.x, c.y - S * 0.2f}, {S * 0.26f, S * 0.12f});
    // One path through three points rather than two separate lines, so the tick bends at its
    // lowest point as a single stroke.
    StrokePath(b.p,
               {{c.x - S * 0.2f, c.y + S * 0.01f},
                {c.x - S * 0.05f, c.y + S * 0.16f},
                {c.x + S * 0.22f, c.y - S * 0.14f}},
               S * 0.12f, Color::White());
}

void LockIcon(const Brush& b, float S) {
    // The shackle is an open arc stroked twice, 0.16 and then 0.08 of S wide, which leaves 0.04 of
    // ink on each side. Its ends stop at 0.42, the top edge of the body, and the body drawn next
    // covers them.
    StrokePath(b.p, outline::Arc({S / 2, S * 0.42f}, {S * 0.2f, S * 0.24f}, kPi, 2 * kPi, 14), S * 0.16f,
               kInk);
    StrokePath(b.p, outline::Arc({S / 2, S * 0.42f}, {S * 0.2f, S * 0.24f}, kPi, 2 * kPi, 14), S * 0.08f,
               Color::Rgb(0xc9ccd6));
    BoldBox(b, {S * 0.2f, S * 0.42f, S * 0.6f, S * 0.46f}, 10, Palette::Gold);
    b.p.FillRoundedRect({S * 0.26f, S * 0.47f, S * 0.2f, S * 0.07f}, 3, Color(1, 1, 1, 0.5f));
    b.p.FillCircle({S / 2, S * 0.62f}, S * 0.07f, kInk);
    b.p.FillRect({S * 0.47f, S * 0.62f, S * 0.06f, S * 0.14f}, kInk);
}

void ArrowUp(const Brush& b, float S) {
    Bold(b,
         {{S / 2, S * 0.08f},
          {S * 0.88f, S * 0.48f},
          {S * 0.64f, S * 0.48f},
          {S * 0.64f, S * 0.9f},
          {S * 0.36f, S * 0.9f},
          {S * 0.36f, S * 0.48f},
          {S * 0.12f, S * 0.48f}},
         Palette::UiGreen);
    // A pale triangle over the right half of the arrow head only, kept inside the outline.
    b.p.FillPolygon({{S / 2, S * 0.16f}, {S * 0.72f, S * 0.42f}, {S * 0.5f, S * 0.42f}},
                    Color(1, 1, 1, 0.35f));
}

void Hand(const Brush& b, float S) {
    // Drawn pointing straight up with the fingertip at the origin, then tilted to point up-left.
    const float k = S / 160.0f;
    // The fingertip's place on the canvas. The pivot counts from the bottom, so y is flipped.
    const Vec2 tip{IconArt::kHandPivot.x * S, (1 - IconArt::kHandPivot.y) * S};
    // Scaling has to come before the turn and move, since tip is already in canvas pixels. The
    // origin is unchanged by scaling and turning, so the fingertip drawn at (0, 0) lands on the
    // pivot at any size.
    auto place = [&](std::vector<Vec2> pts) {
        for (Vec2& v : pts) v *= k;
        return Rotated(std::move(pts), -30, tip);
    };
    const Color skin = Color::Rgb(0xffd7b0), cuff = Palette::UiBlue;
    auto rr = [&](Rect r, float rad) { return place(RoundedRectPoints(r, rad)); };
    // Drawn from back to front: cuff, thumb, palm, pointing finger, then the folded fingers. The
    // pointing finger starts at y = 0 and spans -11 to 11, which centres its tip on the origin.
    Bold(b, rr({-8, 92, 62, 30}, 6), cuff, 5);
    Bold(b, rr({-28, 52, 30, 22}, 11), skin, 5);
    Bold(b, rr({-12, 42, 62, 58}, 18), skin, 5);
    Bold(b, rr({-11, 0, 22, 68}, 11), skin, 5);
    // The folded fingers start at 46, 61 and 76 and are 17 high, so each overlaps the one above by
    // 2 and no gap opens between them.
    for (int i = 0; i < 3; ++i) Bold(b, rr({10, 46.0f + i * 15, 40, 17}, 8), Brush::Dim(skin, 0.04f), 4);
    b.p.FillPolygon(rr({-6, 4, 7, 26}, 3.5f), Color(1, 1, 1, 0.45f));
}

void Music(const Brush& b, float S) {
    const Color c = Color::Rgb(0x8a4fd6);
    BoldBox(b, {S * 0.36f, S * 0.16f, S * 0.46f, S * 0.12f}, 3, c, 5);
    BoldBox(b, {S * 0.36f, S * 0.16f, S * 0.08f, S * 0.56f}, 3, c, 5);
    BoldBox(b, {S * 0.74f, S * 0.16f, S * 0.08f, S * 0.48f}, 3, c, 5);
    // The note heads come after the beam and stems, so they cover the stems' lower ends. BallOval
    // is given no ink, so the outline is stroked separately afterwards.
    b.BallOval({S * 0.3f, S * 0.74f}, {S * 0.14f, S * 0.11f}, c);
    b.p.StrokeEllipse({S * 0.3f, S * 0.74f}, {S * 0.14f, S * 0.11f}, 5, kInk);
    b.BallOval({S * 0.68f, S * 0.66f}, {S * 0.14f, S * 0.11f}, c);
    b.p.StrokeEllipse({S * 0.68f, S * 0.66f}, {S * 0.14f, S * 0.11f}, 5, kInk);
}

void Sfx(const Brush& b, float S) {
    Bold(b,
         {{S * 0.12f, S * 0.38f},
          {S * 0.3f, S * 0.38f},
          {S * 0.52f, S * 0.18f},
          {S * 0.52f, S * 0.82f},
          {S * 0.3f, S * 0.62f},
          {S * 0.12f, S * 0.62f}},
         Palette::UiOrange);
    // Two sound waves with radii of 0.16 and 0.30 of S, centred on the cone's mouth at x = 0.52
    // and opening 0.8 radians above and below the horizontal.
    for (int i = 0; i < 2; ++i) {
        const float r = S * (0.16f + i * 0.14f);
        auto arc = outline::Arc({S * 0.52f, S * 0.5f}, {r, r}, -0.8f, 0.8f, 10);
        StrokePath(b.p, arc, 10, kInk);
        StrokePath(b.p, arc, 5, Palette::UiOrange);
    }
}

void Tracking(const Brush& b, float S) {
    // Starts at the top point and the right shoulder, then curves down to the tip and up to the
    // left shoulder; closing the outline adds the last edge back to the top.
    std::vector<Vec2> shield{{S * 0.5f, S * 0.08f}, {S * 0.86f, S * 0.2f}};
    outline::CurveTo(shield, {S * 0.86f, S * 0.72f}, {S * 0.5f, S * 0.92f}, 10);
    outline::CurveTo(shield, {S * 0.14f, S * 0.72f}, {S * 0.14f, S * 0.2f}, 10);
    Bold(b, shield, Palette::UiBlue);
    b.p.FillPolygon(
        {{S * 0.5f, S * 0.14f}, {S * 0.8f, S * 0.24f}, {S * 0.8f, S * 0.4f}, {S * 0.5f, S * 0.4f}},
        Color(1, 1, 1, 0.2f));
    // An eye: what the switch lets advertisers see.
    std::vector<Vec2> eye{{S * 0.26f, S * 0.5f}};
    // The upper lid runs from the left corner to the right one and the lower lid comes back, so
    // the two curves form a closed almond.
    outline::CurveTo(eye, {S * 0.5f, S * 0.26f}, {S * 0.74f, S * 0.5f}, 10);
    outline::CurveTo(eye, {S * 0.5f, S * 0.74f}, {S * 0.26f, S * 0.5f}, 10);
    Bold(b, eye, Color::White(), 4);
    BoldDisc(b, {S * 0.5f, S * 0.5f}, S * 0.09f, Color::Rgb(0x3f7fc8), 3);
    b.p.FillCircle({S * 0.5f, S * 0.5f}, S * 0.04f, kInk);
}

void Trophy(const Brush& b, float S) {
    for (float s : {-1.0f, 1.0f}) {
        // For s = -1 the arc runs from 90 to 270 degrees, the left half of a circle; for s = 1 it
        // runs from -90 to 90, the right half. The cup is drawn later and covers the inner ends of
        // both handles.
        auto arc = outline::Arc({S * 0.5f + s * S * 0.27f, S * 0.34f}, {S * 0.12f, S * 0.12f},
                                s > 0 ? -kPi / 2 : kPi / 2, s > 0 ? kPi / 2 : 3 * kPi / 2, 10);
        StrokePath(b.p, arc, 11, kInk);
        StrokePath(b.p, arc, 5, Palette::Gold);
    }
    std::vector<Vec2> cup{{S * 0.24f, S * 0.16f}, {S * 0.76f, S * 0.16f}};
    outline::CurveTo(cup, {S * 0.76f, S * 0.58f}, {S * 0.5f, S * 0.6f}, 10);
    outline::CurveTo(cup, {S * 0.24f, S * 0.58f}, {S * 0.24f, S * 0.16f}, 10);
    Bold(b, cup, Palette::Gold);
    b.p.FillPolygon(
        {{S * 0.3f, S * 0.2f}, {S * 0.42f, S * 0.2f}, {S * 0.42f, S * 0.48f}, {S * 0.34f, S * 0.4f}},
        Palette::GoldLight);
    BoldBox(b, {S * 0.44f, S * 0.58f, S * 0.12f, S * 0.16f}, 2, Palette::GoldDark, 5);
    BoldBox(b, {S * 0.28f, S * 0.74f, S * 0.44f, S * 0.14f}, 4, Palette::Wood);
    b.p.FillPolygon(outline::Star({S * 0.5f, S * 0.34f}, S * 0.1f, S * 0.05f), Palette::GoldDark);
}

void Language(const Brush& b, float S) {
    const Vec2 c{S / 2, S / 2};
    BoldDisc(b, c, S * 0.4f, Palette::Water);
    Painter& p = b.p;
    // Nothing clips the land to the globe, so its corners have to stay within the disc's radius of
    // 0.4; the farthest, at (0.3, 0.2), is about 0.36 from the centre.
    p.FillPolygon({{c.x - S * 0.28f, c.y - S * 0.22f},
                   {c.x - S * 0.04f, c.y - S * 0.3f},
                   {c.x + S * 0.02f, c.y - S * 0.08f},
                   {c.x - S * 0.12f, c.y + S * 0.12f},
                   {c.x - S * 0.3f, c.y + S * 0.04f}},
                  Palette::Grass);
    p.FillPolygon({{c.x + S * 0.12f, c.y + S * 0.02f},
                   {c.x + S * 0.32f, c.y - S * 0.04f},
                   {c.x + S * 0.3f, c.y + S * 0.2f},
                   {c.x + S * 0.12f, c.y + S * 0.3f}},
                  Palette::Grass);
    p.StrokeEllipse(c, {S * 0.16f, S * 0.37f}, 3, Color::White().WithAlpha(0.8f));
    p.Line({c.x - S * 0.37f, c.y}, {c.x + S * 0.37f, c.y}, 3, Color::White().WithAlpha(0.8f));
    p.Line({c.x, c.y - S * 0.37f}, {c.x, c.y + S * 0.37f}, 3, Color::White().WithAlpha(0.8f));
    Gloss(b, {c.x - S * 0.14f, c.y - S * 0.22f}, {S * 0.14f, S * 0.08f});
}

void Hammer(const Brush& b, float S) {
    // The handle is drawn upright around the origin and turned by 40 degrees, which swings its
    // long lower end to the left. The head gets the same angle, so it stays square to the handle.
    Bold(b,
         Rotated(RoundedRectPoints({-S * 0.06f, -S * 0.08f, S * 0.12f, S * 0.62f}, 5), 40,
                 {S * 0.48f, S * 0.42f}),
         Palette::Wood);
    Bold(
        b,
        Rotated(RoundedRectPoints({-S * 0.26f, -S * 0.1f, S * 0.5f, S * 0.2f}, 6), 40, {S * 0.4f, S * 0.36f}),
        Color::Rgb(0x8d96a8));
    // Uses the head's angle and offset again, so the shine stays on its upper side; change these
    // together with the head.
    b.p.FillPolygon(Rotated(RoundedRectPoints({-S * 0.22f, -S * 0.08f, S * 0.42f, S * 0.06f}, 3), 40,
                            {S * 0.4f, S * 0.36f}),
                    Color(1, 1, 1, 0.4f));
}

// The sunburst that turns behind a reward waiting to be taken: soft golden rays around a glow,
// light at the centre so the coin or gem drawn over it stands out.
void Rosette(const Brush& b, float S) {
    const Vec2 c{S / 2, S / 2};
    Painter& p = b.p;
    p.RadialGradient(c, S * 0.5f, Color::Rgb(0xfff3a0, 0.9f), Color::Rgb(0xfff3a0, 0));
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        // w is half a ray's angle: 15 degrees times 0.55 is 8.25, so a ray is 16.5 degrees wide
        // out of the 30 it has, leaving gaps of 13.5.
        const float a = 2 * kPi * static_cast<float>(i) / kRays, w = kPi / kRays * 0.55f;
        const float r = S * 0.48f;
        const Color ray = i % 2 == 0 ? Palette::Star.WithAlpha(0.85f) : Palette::GoldLight.WithAlpha(0.75f);
        p.FillPolygon({{c.x + std::cos(a - w) * S * 0.1f, c.y + std::sin(a - w) * S * 0.1f},
                       {c.x + std::cos(a - w) * r, c.y + std::sin(a - w) * r},
                       {c.x + std::cos(a + w) * r, c.y + std::sin(a + w) * r},
                       {c.x + std::cos(a + w) * S * 0.1f, c.y + std::sin(a + w) * S * 0.1f}},
                      ray);
    }
    // Covers the inner ends of the rays, which start at 0.1 of S, well inside this disc's 0.2.
    p.FillCircle(c, S * 0.2f, Color::Rgb(0xfffbe0, 0.9f));
}

// The one list behind both Register and Names: a new icon needs just a row here. It is built on
// first use and then kept, so references into it stay valid.
const std::vector<std::pair<std::string, IconFn>>& Icons() {
    static const std::vector<std::pair<std::string, IconFn>> icons{
        {"icon/coin", Coin},
        {"icon/coin_bonus", CoinBonus},
        {"icon/diamond", Diamond},
        {"icon/citizens", Citizens},
        {"icon/level_star", LevelStar},
        {"icon/settings", Settings},
        {"icon/rank", Rank},
        {"icon/vault", Vault},
        {"icon/mowing", Mowing},
        {"icon/encyclopedia", Encyclopedia},
        {"icon/tasks", Tasks},
        {"icon/town", Town},
        {"icon/gift", Gift},
        {"icon/clock", ClockIcon},
        {"icon/video", Video},
        {"icon/close", Close},
        {"icon/check", Check},
        {"icon/lock", LockIcon},
        {"icon/arrow_up", ArrowUp},
        {"icon/hand", Hand},
        {"icon/music", Music},
        {"icon/sfx", Sfx},
        {"icon/tracking", Tracking},
        {"icon/trophy", Trophy},
        {"icon/language", Language},
        {"icon/hammer", Hammer},
        {"icon/rosette", Rosette},
    };
    return icons;
}

}  // namespace

void IconArt::Register() {
    for (const auto& [name, fn] : Icons()) {
        // The hand alone has its own canvas size and a pivot at the fingertip, so placing the
        // sprite places the tip; other icons are centred on their middle.
        const bool hand = name == "icon/hand";
        const int size = hand ? 160 : kSize;
        // The init-captures copy the name and function into the closure, since structured bindings
        // could not be captured by name before C++20.
        ArtBook::Register(name, [name = name, fn = fn, size, hand] {
            return ArtBook::Paint(
                name, size, size, [=](Painter& p) { fn(Brush(p, 4), static_cast<float>(size)); },
                TownArt::kUiPpu, hand ? kHandPivot : Vec2{0.5f, 0.5f});
        });
    }
}

const std::vector<std::string>& IconArt::Names() {
    // Filled once, on the first call, in the table's order; later calls return the same list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, fn] : Icons()) out.push_back(name);
        return out;
    }();
    return names;
}

}  // namespace town::art
