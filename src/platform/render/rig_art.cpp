/*
 * Builds a table of named paint functions for the separate parts of a citizen, a truck, a happy
 * face, the menu's logo and its scenery. Painters() lets each group's function add its entries to
 * one map; an entry made by Picture holds the size, pivot and drawing body, and paints only when
 * it is called. The bodies work in texture pixels through shared helpers that pair a fill with a
 * darker outline, and within a body later calls cover earlier ones. Parts that take each other's
 * place, such as the three citizen faces, share a size and pivot so that they line up.
 */
#include "platform/render/rig_art.h"

#include <cmath>
#include <functional>

#include "platform/render/painter.h"
#include "platform/render/palette.h"

namespace brindle {

namespace {

// ---- Outlined flat shapes, lit from the top-left -------------------------------------------
// Coordinates are texture pixels, y down. An outline is the fill's own hue, much darker.

constexpr float kOverlap = 0.75f;  // the fill reaches under its outline: no seam between them

// Puts the fill's alpha back after darkening, so a translucent fill gets an equally translucent
// outline.
Color Ink(Color c) {
    return Palette::Darken(c, 0.5f).WithAlpha(c.a);
}
Color Lit(Color c, float amount = 0.2f) {
    return Palette::Lighten(c, amount);
}
Color Dim(Color c, float amount = 0.2f) {
    return Palette::Darken(c, amount);
}

void Oval(Painter& p, Vec2 c, Vec2 r, Color fill, float line) {
    if (line > 0 && r.x > line && r.y > line) {
        p.StrokeEllipse(c, {r.x - line / 2, r.y - line / 2}, line, Ink(fill));
        p.FillEllipse(c, {r.x - line + kOverlap, r.y - line + kOverlap}, fill);
    } else {
        p.FillEllipse(c, r, fill);
    }
}

// Round and solid: a shade at the bottom-right and a shine at the top-left.
void Ball(Painter& p, Vec2 c, Vec2 r, Color fill, float line) {
    // There is no plain fallback as in Oval, so both radii must be larger than the line.
    p.StrokeEllipse(c, {r.x - line / 2, r.y - line / 2}, line, Ink(fill));
    const Vec2 in{r.x - line + kOverlap, r.y - line + kOverlap};
    p.FillEllipse(c, in, Dim(fill, 0.15f));
    // The main colour is moved up-left by a tenth and shrunk to 0.88, which leaves the dimmer
    // ellipse showing as a crescent at the bottom-right: with an inner radius of 20 it runs from
    // -19.6 to 15.6 across.
    p.FillEllipse({c.x - in.x * 0.1f, c.y - in.y * 0.1f}, {in.x * 0.88f, in.y * 0.88f}, fill);
    p.FillEllipse({c.x - in.x * 0.38f, c.y - in.y * 0.42f}, {in.x * 0.26f, in.y * 0.2f},
                  Lit(fill, 0.55f).WithAlpha(0.75f));
}

// Takes `by` off all four sides. Width and height stop at 0, so a rectangle thinner than twice
// `by` becomes empty instead of negative.
Rect Inset(Rect r, float by) {
    return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)};
}

void Box(Painter& p, Rect r, float radius, Color fill, float line) {
    p.StrokeRoundedRect(Inset(r, line / 2), std::max(0.0f, radius - line / 2), line, Ink(fill));
    p.FillRoundedRect(Inset(r, line - kOverlap), std::max(0.0f, radius - line + kOverlap), fill);
}

// A box lit from above: lighter at the top, a shade down its right side.
void LitBox(Painter& p, Rect r, float radius, Color fill, float line) {
    p.StrokeRoundedRect(Inset(r, line / 2), std::max(0.0f, radius - line / 2), line, Ink(fill));
    const Rect in = Inset(r, line - kOverlap);
    const float rin = std::max(0.0f, radius - line + kOverlap);
    p.VerticalGradient(in, Lit(fill, 0.16f), Dim(fill, 0.05f), rin);
    const float band = std::max(2.0f, in.w * 0.14f);
    p.FillRoundedRect({in.xMax() - band, in.y, band, in.h}, rin, Dim(fill, 0.1f).WithAlpha(0.8f));
}

// The outline is centred on the points themselves, so half of the line lies outside them, unlike
// Oval and Box. Leave that margin when placing points near the texture's edge. The last point is
// joined to the first.
void Shape(Painter& p, const std::vector<Vec2>& points, Color fill, float line) {
    p.FillPolygon(points, fill);
    p.StrokePolyline(points, line, Ink(fill), true);
}

// Points of an ellipse arc from a0 to a1 (radians; 0 along +x, growing clockwise on screen).
std::vector<Vec2> Arc(Vec2 c, Vec2 r, float a0, float a1, int steps = 16) {
    std::vector<Vec2> out;
    // Both ends are included, giving steps + 1 points, so an arc can be joined to the points
    // before and after it. `steps` must be at least 1 because it divides. As y points down, kPi to
    // 2 * kPi passes over the top and 0 to kPi passes under the bottom.
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * i / steps;
        out.push_back({c.x + std::cos(a) * r.x, c.y + std::sin(a) * r.y});
    }
    return out;
}

void Append(std::vector<Vec2>& to, const std::vector<Vec2>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A four-pointed twinkle.
std::vector<Vec2> Sparkle(Vec2 c, float r, float waist = 0.24f) {
    // The points alternate between a tip at distance r and a waist point at (t, t) from the
    // centre. A smaller `waist` gives thinner arms: r 64 and waist 0.26 put the waist points 16.64
    // pixels out on each axis.
    const float t = r * waist;
    return {{c.x, c.y - r}, {c.x + t, c.y - t}, {c.x + r, c.y}, {c.x + t, c.y + t},
            {c.x, c.y + r}, {c.x - t, c.y + t}, {c.x - r, c.y}, {c.x - t, c.y - t}};
}

std::vector<Vec2> Heart(Vec2 c, float width) {
    std::vector<Vec2> out;
    // The curve below is 32 units wide, from -16 to 16, so this scale makes the heart exactly
    // `width` pixels wide.
    const float s = width / 32.0f;
    for (int i = 0; i < 48; ++i) {
        const float t = i * 2 * kPi / 48;
        // The power is a whole number, so the negative sines of the left half keep their sign and
        // do not become NaN.
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y runs from -17 at the bottom point to about 12 at the lobes. Adding 2.5
        // centres that range on `c`, and the minus turns it over for y down.
        out.push_back({c.x + x * s, c.y - (y + 2.5f) * s});
    }
    return out;
}

// A soft shadow on the ground.
void GroundShadow(Painter& p, Vec2 c, Vec2 r, float alpha) {
    // The two layers add up to about the alpha asked for where they overlap: 0.35 gives 0.175 and
    // 0.21, together about 0.35. The rim has only the first layer and so looks softer.
    p.FillEllipse(c, r, Color(0.1f, 0.08f, 0.05f, alpha * 0.5f));
    p.FillEllipse(c, {r.x * 0.78f, r.y * 0.7f}, Color(0.1f, 0.08f, 0.05f, alpha * 0.6f));
}

// A picture painted by `paint` into a w x h texture, held at the pixel `pivot` (y down).
using PaintBody = std::function<void(Painter&)>;
// The closure copies its arguments, since it runs long after the caller's locals are gone; for the
// same reason a body must capture by value. The pivot becomes a fraction of the size measured from
// the bottom: pixel {60, 110} in a 120 x 128 picture becomes {0.5, 0.14}.
ArtBook::PaintFn Picture(const std::string& name, int w, int h, float ppu, Vec2 pivot, PaintBody paint) {
    return [=] { return ArtBook::Paint(name, w, h, paint, ppu, {pivot.x / w, 1 - pivot.y / h}); };
}

// ---- The citizen: a figure about one unit tall, its feet at the origin ----------------------

constexpr float kCitizenPpu = 256;

// One look of the citizen. `name` ends the picture keys, so it must be unique in kOutfits. With
// `dress` set, the torso is a flared shape in the shirt colour and the legs are drawn in the skin
// colour, so `legs` is not used.
struct Outfit {
    const char* name;
    Color shirt, legs, skin, hair;
    bool dress;
    int hairStyle;  // 0 short, 1 long, 2 bun, 3 curls, 4 cap
};

const Outfit kOutfits[] = {
    {"red", Color::Rgb(0xe2533f), Color::Rgb(0x3f5fa8), Color::Rgb(0xf6cfa9), Color::Rgb(0x6e4a2a), false, 0},
    {"purple", Color::Rgb(0xb07ae0), Color::Rgb(0xb07ae0), Color::Rgb(0xe0ac7e), Color::Rgb(0xf2cf6b), true,
     1},
    {"green", Color::Rgb(0x5cbf4a), Color::Rgb(0x6e5a4a), Color::Rgb(0xa8714a), Color::Rgb(0x2b2b33), false,
     2},
    {"yellow", Color::Rgb(0xf6c343), Color::Rgb(0xf6c343), Color::Rgb(0xf3d2b8), Color::Rgb(0xd2663a), true,
     3},
    {"blue", Color::Rgb(0x3f9be2), Color::Rgb(0x4a4a55), Color::Rgb(0xc98e62), Color::Rgb(0x4a3020), false,
     4},
};

// Shared by the head and face painters. Both pictures are 120 x 128 with the same pivot, so a face
// laid over a head falls in the right place; moving the centre moves both.
constexpr Vec2 kHeadCentre{60, 66};
constexpr float kHeadRadius = 46;

// Paints from back to front: hair behind the head, ears, skull, hair on top, cheeks. The face is
// not painted here but in its own pictures, so that the expression can change without another
// head.
void CitizenHead(Painter& p, const Outfit& o) {
    const Vec2 c = kHeadCentre;
    const float r = kHeadRadius;
    if (o.hairStyle == 1) {  // long hair falls behind the head
        Box(p, {c.x - r - 7, c.y - r * 0.3f, 2 * r + 14, r * 1.55f}, r * 0.5f, o.hair, 3);
    }
    if (o.hairStyle == 3) {
        // Spreads six curls evenly below the ears' level, from x 18 to x 102 in steps of 16.8. The
        // skull painted later covers their inner parts.
        for (int k = 0; k < 6; ++k)
            Oval(p, {c.x - r + 4 + k * (2 * r - 8) / 5, c.y + r * 0.55f}, {13, 13}, o.hair, 3);
    }
    // The ears are centred on the skull's edge and painted before it, so only their outer halves
    // stay visible.
    for (float s : {-1.0f, 1.0f}) Oval(p, {c.x + s * r, c.y + 6}, {10, 11}, o.skin, 3);  // ears
    Oval(p, c, {r, r}, o.skin, 3);
    p.FillEllipse({c.x - r * 0.4f, c.y - r * 0.45f}, {r * 0.28f, r * 0.18f},
                  Lit(o.skin, 0.5f).WithAlpha(0.6f));
    // Hair over the top, in five styles.
    std::vector<Vec2> cap = Arc({c.x, c.y - 2}, {r + 3, r + 2}, kPi, 2 * kPi, 20);
    // Closes the hair shape along the forehead. The points are offsets from the head's centre and
    // must go from right to left, because the arc ends on the right; the other order would make
    // the outline cross itself.
    auto fringe = [&](std::initializer_list<Vec2> pts) {
        std::vector<Vec2> out = cap;
        for (Vec2 q : pts) out.push_back({c.x + q.x, c.y + q.y});
        return out;
    };
    switch (o.hairStyle) {
        case 0:
            Shape(p, fringe({{r - 2, -8}, {r * 0.5f, -20}, {r * 0.1f, -12}, {-r * 0.35f, -24}, {-r + 2, -6}}),
                  o.hair, 3);
            break;
        case 1:
            Shape(p, fringe({{r + 2, 4}, {r * 0.3f, -22}, {-r * 0.3f, -22}, {-r - 2, 4}}), o.hair, 3);
            break;
        case 2:
            // The bun comes first so that the hair shape covers its lower edge.
            Ball(p, {c.x, c.y - r - 8}, {17, 15}, o.hair, 3);
            Shape(p, fringe({{r - 2, -10}, {0, -22}, {-r + 2, -10}}), o.hair, 3);
            break;
        case 3:
            for (int k = 0; k < 7; ++k) {
                // The half step centres the seven curls on the top half circle: k = 3 gives 1.5 *
                // kPi, straight up, with three curls on either side.
                const float a = kPi + (k + 0.5f) * kPi / 7;
                Oval(p, {c.x + std::cos(a) * r * 0.86f, c.y - 4 + std::sin(a) * r * 0.86f}, {15, 15}, o.hair,
                     3);
            }
            break;
        // Takes style 4 and also any value without a case of its own. A strip of hair is painted
        // first and shows below the cap's dome.
        default: {
            Shape(p, fringe({{r - 2, -12}, {-r + 2, -12}}), o.hair, 3);
            const Color capColor = Palette::UiOrange;
            std::vector<Vec2> dome = Arc({c.x, c.y - 14}, {r + 2, r * 0.82f}, kPi, 2 * kPi, 20);
            Shape(p, dome, capColor, 3);
            p.FillEllipse({c.x - r * 0.35f, c.y - 14 - r * 0.45f}, {r * 0.22f, r * 0.14f},
                          Lit(capColor, 0.45f).WithAlpha(0.7f));
            // The visor, seen from the front: a flat band across the forehead.
            Shape(p, Arc({c.x, c.y - 18}, {r * 0.92f, 11}, 0, kPi, 14), Dim(capColor, 0.12f), 3);
            p.FillCircle({c.x, c.y - 14 - r * 0.82f}, 5, Dim(capColor, 0.3f));
            break;
        }
    }
    for (float s : {-1.0f, 1.0f})  // cheeks
        p.FillEllipse({c.x + s * r * 0.56f, c.y + r * 0.36f}, {8, 5}, Color::Rgb(0xf08a8a, 0.5f));
}

enum class Face { Open, Blink, Happy };

// Paints only eyes and mouth and leaves the rest of the picture unpainted, so the head beneath
// shows through.
void CitizenFace(Painter& p, Face face) {
    const Vec2 c = kHeadCentre;
    const Color ink = Palette::Ink;
    for (float s : {-1.0f, 1.0f}) {
        const Vec2 eye{c.x + s * 17, c.y + 4};
        switch (face) {
            case Face::Open:
                p.FillEllipse(eye, {5.5f, 7}, ink);
                // The glint sits up-left in both eyes and is not mirrored, to agree with the light
                // direction of the other shapes.
                p.FillCircle({eye.x - 1.5f, eye.y - 2.5f}, 2, Color::White());
                break;
            case Face::Blink:
                // The arc passes below its centre and sags like a lowered lid. The happy eyes use
                // angles above kPi and arch upwards instead.
                p.StrokePolyline(Arc({eye.x, eye.y - 1}, {6, 3.5f}, 0.15f * kPi, 0.85f * kPi, 8), 3, ink);
                break;
            case Face::Happy:
                p.StrokePolyline(Arc({eye.x, eye.y + 4}, {6.5f, 6}, 1.15f * kPi, 1.85f * kPi, 8), 3.4f, ink);
                break;
        }
    }
    if (face == Face::Happy) {
        // A half ellipse with its flat side on top. The tongue is painted over the fill, and the
        // closed outline goes last so that it also draws the upper lip.
        std::vector<Vec2> mouth = Arc({c.x, c.y + 18}, {12, 13}, 0, kPi, 12);
        p.FillPolygon(mouth, Color::Rgb(0x8a2a34));
        p.FillEllipse({c.x, c.y + 26}, {7, 4}, Color::Rgb(0xf07a8a));
        p.StrokePolyline(mouth, 2.5f, ink, true);
    } else {
        // Open and Blink share this smile, so a blink changes nothing but the eyes.
        p.StrokePolyline(Arc({c.x, c.y + 16}, {10, 8}, 0.2f * kPi, 0.8f * kPi, 10), 3, ink);
    }
}

// `h` is the height of the texture and matters only for a dress, whose hem follows it: 134 puts
// the hem at y 128 and its band at 112 to 118. The shirt and belt have fixed positions and end at
// y 100.
void CitizenTorso(Painter& p, const Outfit& o, float h) {
    p.FillRoundedRect({39, 0, 18, 24}, 6, o.skin);  // the neck, under the head
    if (o.dress) {
        Shape(p, {{26, 14}, {70, 14}, {90, h - 6}, {6, h - 6}}, o.shirt, 3);
        p.FillPolygon({{30, 20}, {40, 20}, {28, h - 12}, {14, h - 12}}, Lit(o.shirt, 0.3f).WithAlpha(0.6f));
        p.FillRect({10, h - 22, 76, 6}, Dim(o.shirt, 0.15f));  // a hem band
        p.FillCircle({48, 34}, 5, Color::White());             // a flower brooch
        p.FillCircle({48, 34}, 2.2f, Palette::Gold);
    } else {
        LitBox(p, {14, 14, 68, 86}, 20, o.shirt, 3);
        p.FillRoundedRect({21, 22, 9, 60}, 4, Lit(o.shirt, 0.3f).WithAlpha(0.6f));
        Box(p, {14, 84, 68, 16}, 6, Dim(o.legs, 0.1f), 3);  // the belt
        p.FillRoundedRect({43, 87, 10, 10}, 2, Palette::Gold);
        p.FillCircle({48, 38}, 3, Dim(o.shirt, 0.35f));  // buttons
        p.FillCircle({48, 56}, 3, Dim(o.shirt, 0.35f));
    }
}

void CitizenArm(Painter& p, const Outfit& o) {
    LitBox(p, {4, 0, 22, 64}, 11, o.shirt, 3);
    p.FillRect({7, 44, 16, 5}, Dim(o.shirt, 0.15f));  // the cuff
}

// Bare legs are 16 wide and trousers 22, but both are centred on x 16, the pivot of the leg
// picture, so they hang from the same joint.
void CitizenLeg(Painter& p, const Outfit& o) {
    if (o.dress)
        Box(p, {8, 0, 16, 82}, 8, o.skin, 3);
    else
        LitBox(p, {5, 0, 22, 82}, 9, o.legs, 3);
}

// Adds five parts for each outfit, then the foot, faces and shadow that all outfits share. The
// same string is used as map key and picture name. Each body copies its Outfit.
void CitizenPictures(std::map<std::string, ArtBook::PaintFn>& art) {
    const float U = kCitizenPpu;
    for (const Outfit& o : kOutfits) {
        const std::string n = o.name;
        art["rig/citizen/head/" + n] =
            Picture("rig/citizen/head/" + n, 120, 128, U, {60, 110}, [o](Painter& p) { CitizenHead(p, o); });
        // A dress reaches below the waist; the pivot stays at the waist either way.
        const int th = o.dress ? 134 : 104;
        // Picture divides the pivot by the height, so pixel y 98 becomes 0.27 in the 134 high
        // dress and 0.06 in the 104 high shirt, yet marks the same place on the body.
        art["rig/citizen/torso/" + n] =
            Picture("rig/citizen/torso/" + n, 96, th, U, {48, 98},
                    [o, th](Painter& p) { CitizenTorso(p, o, static_cast<float>(th)); });
        art["rig/citizen/arm/" + n] =
            Picture("rig/citizen/arm/" + n, 30, 70, U, {15, 8}, [o](Painter& p) { CitizenArm(p, o); });
        art["rig/citizen/hand/" + n] = Picture("rig/citizen/hand/" + n, 30, 30, U, {15, 15}, [o](Painter& p) {
            Ball(p, {15, 15}, {11.5f, 11.5f}, o.skin, 3);
        });
        art["rig/citizen/leg/" + n] =
            Picture("rig/citizen/leg/" + n, 32, 86, U, {16, 6}, [o](Painter& p) { CitizenLeg(p, o); });
    }
    art["rig/citizen/foot"] = Picture("rig/citizen/foot", 40, 26, U, {20, 6}, [](Painter& p) {
        Ball(p, {20, 15}, {17, 10}, Color::Rgb(0x4a3432), 3);
    });
    art["rig/citizen/face/open"] = Picture("rig/citizen/face/open", 120, 128, U, {60, 110},
                                           [](Painter& p) { CitizenFace(p, Face::Open); });
    art["rig/citizen/face/blink"] = Picture("rig/citizen/face/blink", 120, 128, U, {60, 110},
                                            [](Painter& p) { CitizenFace(p, Face::Blink); });
    art["rig/citizen/face/happy"] = Picture("rig/citizen/face/happy", 120, 128, U, {60, 110},
                                            [](Painter& p) { CitizenFace(p, Face::Happy); });
    art["rig/citizen/shadow"] = Picture("rig/citizen/shadow", 120, 40, U, {60, 20}, [](Painter& p) {
        GroundShadow(p, {60, 20}, {52, 14}, 0.35f);
    });
}

// ---- The city truck: seen from the side, facing left (a negative x scale faces it right) ----

void TruckPictures(std::map<std::string, ArtBook::PaintFn>& art) {
    const float U = kCitizenPpu;
    art["rig/truck/chassis"] = Picture("rig/truck/chassis", 520, 56, U, {260, 28}, [](Painter& p) {
        Box(p, {12, 14, 496, 26}, 8, Color::Rgb(0x4a4a55), 3);
        Box(p, {0, 16, 34, 24}, 8, Color::Rgb(0xc9ccd6), 3);    // front bumper
        Box(p, {488, 16, 32, 24}, 8, Color::Rgb(0xc9ccd6), 3);  // back bumper
        Box(p, {500, 8, 16, 12}, 4, Palette::UiRed, 2.5f);      // tail light
    });
    // The pivot is the exact centre, so the wheel turns without wobbling.
    art["rig/truck/wheel"] = Picture("rig/truck/wheel", 100, 100, U, {50, 50}, [](Painter& p) {
        const Vec2 c{50, 50};
        Oval(p, c, {47, 47}, Color::Rgb(0x2b2b33), 3);
        p.StrokeEllipse(c, {38, 38}, 3, Color::Rgb(0x44444f));
        Ball(p, c, {27, 27}, Color::Rgb(0xb8bcc8), 3);
        for (int k = 0; k < 5; ++k) {  // bolts, so the turning shows
            // Subtracting a quarter turn puts the first bolt at the top; the others follow every
            // 72 degrees. At distance 16 with radius 4 they cover 12 to 20 from the centre, clear
            // of the cap of radius 8 and inside the hub.
            const float a = k * 2 * kPi / 5 - kPi / 2;
            p.FillCircle({c.x + std::cos(a) * 16, c.y + std::sin(a) * 16}, 4, Color::Rgb(0x5a5d68));
        }
        Oval(p, c, {8, 8}, Color::White(), 2);
        p.StrokePolyline(Arc(c, {42, 42}, 1.1f * kPi, 1.45f * kPi, 8), 3, Color(1, 1, 1, 0.25f));
    });
    art["rig/truck/cab"] = Picture("rig/truck/cab", 190, 190, U, {95, 186}, [](Painter& p) {
        const Color blue = Palette::UiBlue;
        // The outline goes clockwise from the bottom-left corner: up the front, over the bonnet,
        // up the sloping windscreen, along the roof and down the back. Each arc must start near
        // the point before it, or the edge gets a kink.
        std::vector<Vec2> body{{8, 186}, {8, 108}};
        Append(body, Arc({26, 108}, {18, 16}, kPi, 1.5f * kPi, 6));
        body.push_back({44, 92});
        body.push_back({86, 24});
        Append(body, Arc({100, 26}, {14, 14}, 1.1f * kPi, 1.5f * kPi, 4));
        body.push_back({168, 12});
        Append(body, Arc({168, 26}, {14, 14}, 1.5f * kPi, 2 * kPi, 4));
        body.push_back({182, 186});
        // Fill and outline are separate calls here, not one Shape, because the door's shade has to
        // lie over the fill but under the outline.
        p.FillPolygon(body, blue);
        p.FillPolygon({{120, 16}, {176, 16}, {176, 184}, {120, 184}}, Dim(blue, 0.08f));  // the door's shade
        p.StrokePolyline(body, 3, Ink(blue), true);
        Shape(p, {{96, 36}, {166, 36}, {166, 94}, {62, 94}}, Palette::Window, 3);
        p.Line({112, 46}, {92, 80}, 5, Color(1, 1, 1, 0.55f));
        p.Line({126, 46}, {114, 66}, 4, Color(1, 1, 1, 0.4f));
        p.StrokePolyline({{120, 100}, {120, 176}}, 2.5f, Ink(blue));  // the door's edge
        Box(p, {144, 114, 18, 7}, 3, Dim(blue, 0.35f), 2);            // handle
        Oval(p, {22, 128}, {10, 10}, Palette::Sun, 2.5f);             // headlight
        p.FillCircle({19, 125}, 3, Color::White());
        Box(p, {8, 150, 26, 22}, 5, Color::Rgb(0x8a8d99), 2.5f);  // grille
        p.Line({14, 157}, {28, 157}, 2, Color::Rgb(0x5a5d68));
        p.Line({14, 164}, {28, 164}, 2, Color::Rgb(0x5a5d68));
    });
    art["rig/truck/cargo"] = Picture("rig/truck/cargo", 330, 230, U, {165, 226}, [](Painter& p) {
        LitBox(p, {6, 6, 318, 220}, 16, Palette::UiOrange, 3);
        p.FillRect({14, 184, 302, 10}, Color::White());
        // The two seams lie 105 pixels to each side of the middle at x 165, where the emblem is
        // centred.
        for (float x : {60.0f, 270.0f})
            p.StrokePolyline({{x, 20}, {x, 176}}, 3, Dim(Palette::UiOrange, 0.2f));
        // The emblem: a little house, what the truck brings.
        const Vec2 c{165, 104};
        // The emblem's parts are placed relative to `c`, so changing `c` moves the whole house.
        // The wall comes before the roof, which covers its top edge.
        Box(p, {c.x - 34, c.y - 6, 68, 52}, 4, Palette::Wall, 3);
        Shape(p, {{c.x - 48, c.y}, {c.x, c.y - 44}, {c.x + 48, c.y}}, Palette::RoofRed, 3);
        Box(p, {c.x - 10, c.y + 16, 20, 30}, 4, Palette::Door, 2.5f);
        Box(p, {c.x - 28, c.y + 6, 14, 14}, 2, Palette::Window, 2);
        Box(p, {c.x + 14, c.y + 6, 14, 14}, 2, Palette::Window, 2);
    });
    art["rig/truck/flag"] = Picture("rig/truck/flag", 64, 96, U, {10, 92}, [](Painter& p) {
        // The same line twice, wide and dark and then narrow and light, leaves a rim of 1.5 pixels
        // on each side of the pole. The picture is held at the pole's foot, so it swings from
        // there.
        p.Line({10, 92}, {10, 10}, 6, Color::Rgb(0x5a5d68));
        p.Line({10, 92}, {10, 10}, 3, Color::Rgb(0xc9ccd6));
        Shape(p, {{12, 10}, {58, 24}, {12, 40}}, Palette::UiGreen, 3);
        p.FillCircle({10, 9}, 5, Palette::Gold);
    });
    art["rig/truck/puff"] = Picture("rig/truck/puff", 64, 64, U, {32, 32}, [](Painter& p) {
        Oval(p, {32, 34}, {26, 24}, Color::Rgb(0xd5dae3), 3);
        p.FillEllipse({29, 31}, {18, 16}, Color::Rgb(0xe8ebf0));
        p.FillEllipse({23, 25}, {9, 6}, Color::White());
    });
    art["rig/truck/shadow"] = Picture("rig/truck/shadow", 560, 50, U, {280, 25}, [](Painter& p) {
        GroundShadow(p, {280, 25}, {270, 18}, 0.32f);
    });
}

// ---- The packing containers' happy face -----------------------------------------------------

void HappyFacePictures(std::map<std::string, ArtBook::PaintFn>& art) {
    const float U = 200;
    const Color ink = Color::Rgb(0x2b2030);
    // The three eye pictures have the same size and pivot, so one can replace another in place.
    art["rig/happy_face/eye"] = Picture("rig/happy_face/eye", 48, 60, U, {24, 30}, [ink](Painter& p) {
        p.FillEllipse({24, 30}, {17, 23}, ink);
        p.FillCircle({18, 20}, 7, Color::White());
        p.FillCircle({30, 40}, 3.5f, Color::White().WithAlpha(0.8f));
    });
    art["rig/happy_face/eye_closed"] =
        Picture("rig/happy_face/eye_closed", 48, 60, U, {24, 30}, [ink](Painter& p) {
            // This arc dips below its centre like a resting lid; the one for the happy eye below
            // arches above its centre, with its top at y 25.
            p.StrokePolyline(Arc({24, 28}, {16, 11}, 0.1f * kPi, 0.9f * kPi, 10), 6, ink);
        });
    art["rig/happy_face/eye_happy"] =
        Picture("rig/happy_face/eye_happy", 48, 60, U, {24, 30}, [ink](Painter& p) {
            p.StrokePolyline(Arc({24, 40}, {16, 15}, 1.1f * kPi, 1.9f * kPi, 10), 6, ink);
        });
    art["rig/happy_face/mouth"] = Picture("rig/happy_face/mouth", 112, 72, U, {56, 30}, [ink](Painter& p) {
        std::vector<Vec2> mouth{{10, 14}};
        // The upper lip goes from left to right and sags by up to 5 pixels: the middle point, i =
        // 4, is {56, 19}. The arc then continues from the right corner under the chin side back to
        // the left, which closes the mouth.
        for (int i = 1; i <= 8; ++i) mouth.push_back({10 + 92.0f * i / 8, 14 + 5 * std::sin(kPi * i / 8)});
        Append(mouth, Arc({56, 16}, {46, 48}, 0, kPi, 16));
        p.FillPolygon(mouth, Color::Rgb(0x7a2630));
        p.FillEllipse({56, 50}, {22, 12}, Color::Rgb(0xf07a8a));
        p.FillRoundedRect({26, 16, 60, 9}, 4, Color::White());
        // The outline is painted last so that it runs over the edges of the teeth and tongue.
        p.StrokePolyline(mouth, 5, ink, true);
    });
    art["rig/happy_face/cheek"] = Picture("rig/happy_face/cheek", 52, 36, U, {26, 18}, [](Painter& p) {
        p.FillEllipse({26, 18}, {24, 16}, Color::Rgb(0xf59aa8, 0.45f));
        p.FillEllipse({26, 18}, {17, 11}, Color::Rgb(0xf59aa8, 0.55f));
        p.FillCircle({18, 13}, 3, Color::White().WithAlpha(0.7f));
    });
    art["rig/happy_face/heart"] = Picture("rig/happy_face/heart", 64, 60, U, {32, 30}, [](Painter& p) {
        // Centred at y 33, the heart reaches from about y 10 to y 56, which leaves room in the 60
        // pixel height for the outline.
        const std::vector<Vec2> h = Heart({32, 33}, 50);
        Shape(p, h, Palette::Heart, 3.5f);
        p.FillEllipse({22, 22}, {6, 4}, Color::White().WithAlpha(0.75f));
    });
}

// ---- The menu's logo: the game's name in bouncy letters --------------------------------------

struct Letter {
    const char* name;
    int width;
    Color color;
    std::vector<std::vector<Vec2>> strokes;
};

// Gives a braced list of points a vector type, so it can be extended with Append or placed among
// other strokes.
std::vector<Vec2> Path(std::initializer_list<Vec2> pts) {
    return pts;
}

// A bowl: from `from` right along the top, round the right side and back left at the bottom.
std::vector<Vec2> Bowl(Vec2 topLeft, float straight, float radius) {
    // The bowl is 2 * radius high and reaches straight + radius to the right. From {40, 35} with
    // straight 44 and radius 32 it reaches x 116 and comes back to {40, 99}.
    std::vector<Vec2> out{topLeft, {topLeft.x + straight, topLeft.y}};
    Append(out,
           Arc({topLeft.x + straight, topLeft.y + radius}, {radius, radius}, -0.5f * kPi, 0.5f * kPi, 18));
    out.push_back({topLeft.x, topLeft.y + 2 * radius});
    return out;
}

std::vector<Letter> LogoLetters() {
    // The outlined strokes are 48 wide, so these lines are painted from y 11 to y 189. The shadow,
    // 8 pixels lower, ends at 197 and still fits the 200 pixel height.
    const float top = 35, bottom = 165, mid = 99;
    std::vector<Letter> letters;
    {
        std::vector<Vec2> b = Path({{40, bottom}, {40, top}});
        // The upper bowl ends at {40, mid}, exactly where the lower one starts, so stem and bowls
        // form a single stroke. The lower bowl reaches x 123, 7 pixels further than the upper.
        Append(b, Bowl({40, top}, 44, (mid - top) / 2));
        Append(b, Bowl({40, mid}, 50, (bottom - mid) / 2));
        letters.push_back({"b", 170, Palette::UiRed, {b}});
    }
    {
        std::vector<Vec2> r = Path({{40, bottom}, {40, top}});
        Append(r, Bowl({40, top}, 44, (mid - top) / 2));
        // The leg is a stroke of its own because it branches off the middle of the bowl's lower
        // edge, not from its end.
        letters.push_back({"r", 170, Palette::UiOrange, {r, Path({{72, mid}, {124, bottom}})}});
    }
    letters.push_back({"i",
                       100,
                       Palette::Gold,
                       {Path({{50, top}, {50, bottom}}), Path({{26, top}, {74, top}}),
                        Path({{26, bottom}, {74, bottom}})}});
    letters.push_back(
        {"n", 170, Palette::UiGreen, {Path({{40, bottom}, {40, top}, {130, bottom}, {130, top}})}});
    {
        std::vector<Vec2> d = Path({{40, bottom}, {40, top}});
        Append(d, Bowl({40, top}, 26, (bottom - top) / 2));
        letters.push_back({"d", 170, Palette::UiBlue, {d}});
    }
    letters.push_back({"l", 150, Color::Rgb(0xb07ae0), {Path({{40, top}, {40, bottom}, {120, bottom}})}});
    letters.push_back(
        {"e",
         160,
         Palette::Heart,
         {Path({{122, top}, {40, top}, {40, bottom}, {122, bottom}}), Path({{40, 100}, {106, 100}})}});
    return letters;
}

// Each pass goes through all strokes before the next pass starts. Painting a stroke completely
// before the next would draw the second one's dark outline across the first one's colour where
// they meet.
void PaintLetter(Painter& p, const Letter& l) {
    const float w = 34, line = 7;
    for (const auto& s : l.strokes) {  // a soft drop shadow
        std::vector<Vec2> moved = s;
        for (Vec2& v : moved) v += Vec2{5, 8};
        p.StrokePolyline(moved, w + 2 * line, Color(0.15f, 0.08f, 0.05f, 0.25f));
    }
    for (const auto& s : l.strokes) p.StrokePolyline(s, w + 2 * line, Ink(l.color));
    for (const auto& s : l.strokes) p.StrokePolyline(s, w, l.color);
    for (const auto& s : l.strokes) {  // the shine along the top-left of each stroke
        std::vector<Vec2> moved = s;
        for (Vec2& v : moved) v += Vec2{-5, -6};
        // Moved by {-5, -6}, about 8 pixels, and about 9 wide, the shine stays within the 17
        // pixels that the colour extends from the centre line.
        p.StrokePolyline(moved, w * 0.26f, Lit(l.color, 0.5f).WithAlpha(0.85f));
    }
}

void LogoPictures(std::map<std::string, ArtBook::PaintFn>& art) {
    // A little over a canvas unit a pixel: the word spans about 840 units, most of a phone's width.
    const float U = 110;
    for (const Letter& l : LogoLetters()) {
        const std::string name = std::string("rig/logo/") + l.name;
        // The body copies the letter, since the list being looped over is destroyed when the loop
        // ends.
        art[name] =
            Picture(name, l.width, 200, U, {l.width / 2.0f, 187}, [l](Painter& p) { PaintLetter(p, l); });
    }
    art["rig/logo/star"] = Picture("rig/logo/star", 140, 140, U, {70, 70}, [](Painter& p) {
        Shape(p, Sparkle({70, 70}, 64, 0.26f), Palette::Gold, 6);
        p.FillPolygon(Sparkle({70, 70}, 30, 0.3f), Palette::GoldLight);
        p.FillCircle({70, 70}, 9, Color::White());
    });
}

// ---- The menu's art: a house on a hill with its tree, the sun, clouds and a waving citizen ----

void MenuArtPictures(std::map<std::string, ArtBook::PaintFn>& art) {
    const float U = 100;
    art["rig/menu_art/hill"] = Picture("rig/menu_art/hill", 900, 320, U, {450, 320}, [](Painter& p) {
        // The ellipse is larger than the picture on purpose: its centre lies below the bottom edge
        // and it is wider than the texture, so only a rounded top, starting at y 28, is seen and
        // the bottom edge is filled from side to side.
        Oval(p, {450, 340}, {470, 312}, Palette::Grass, 4);
        p.FillEllipse({450, 350}, {440, 290}, Palette::GrassLight.WithAlpha(0.35f));
        p.FillEllipse({330, 120}, {150, 40}, Palette::GrassLight.WithAlpha(0.5f));
        const Color flowers[] = {Color::White(), Palette::Sun, Palette::Heart, Color::Rgb(0xb07ae0)};
        const Vec2 spots[] = {{150, 250}, {240, 170}, {620, 150}, {700, 230}, {380, 260}, {540, 280},
                              {800, 290}, {90, 300},  {470, 200}, {300, 300}, {650, 300}, {560, 120}};
        for (size_t i = 0; i < std::size(spots); ++i) {
            const Vec2 s = spots[i];
            for (int k = 0; k < 5; ++k) {
                const float a = k * 2 * kPi / 5;
                // Colours repeat every four flowers, so the 4 must match the length of `flowers`.
                // Five petals at distance 5 surround the centre, which is painted over them.
                p.FillCircle({s.x + std::cos(a) * 5, s.y + std::sin(a) * 5}, 4, flowers[i % 4]);
            }
            p.FillCircle(s, 3, Palette::GoldDark);
        }
        for (float x : {200.0f, 420.0f, 590.0f, 760.0f, 120.0f}) {  // tufts of grass
            // Scatters the tufts without random numbers, so the picture is the same each time: x
            // 200 gives 1400 mod 90 = 50 and y 240. The result stays from 190 up to 280.
            const float y = 190 + std::fmod(x * 7, 90.0f);
            p.StrokePolyline({{x - 8, y - 10}, {x - 3, y}, {x, y - 14}, {x + 3, y}, {x + 9, y - 9}}, 3,
                             Palette::GrassDark);
        }
    });
    art["rig/menu_art/house"] = Picture("rig/menu_art/house", 240, 250, U, {120, 240}, [](Painter& p) {
        GroundShadow(p, {124, 240}, {104, 10}, 0.3f);
        Box(p, {160, 36, 26, 60}, 4, Palette::StoneDark, 3);  // chimney, behind the roof
        // The walls follow the chimney and precede the roof, so that the roof's triangle covers
        // the top of both.
        LitBox(p, {38, 108, 164, 132}, 6, Palette::Wall, 3);
        Shape(p, {{16, 118}, {120, 26}, {224, 118}}, Palette::RoofRed, 4);
        p.FillPolygon({{40, 110}, {120, 40}, {126, 46}, {54, 110}},
                      Lit(Palette::RoofRed, 0.25f).WithAlpha(0.7f));
        for (float x : {56.0f, 152.0f}) {
            Box(p, {x, 138, 34, 34}, 4, Palette::Window, 3);
            // The bars cross at the middle of the 34 pixel pane, 17 from its left and top, and
            // stop 3 pixels short of its edges to leave the frame visible.
            p.Line({x + 17, 141}, {x + 17, 169}, 3, Palette::WallShade);
            p.Line({x + 3, 155}, {x + 31, 155}, 3, Palette::WallShade);
            p.Line({x + 8, 146}, {x + 14, 141}, 2.5f, Color(1, 1, 1, 0.7f));
        }
        Box(p, {102, 166, 38, 74}, 10, Palette::Door, 3);
        p.FillCircle({131, 205}, 3.5f, Palette::Gold);
        Oval(p, {120, 82}, {14, 14}, Palette::Window, 3);  // the round attic window
    });
    art["rig/menu_art/trunk"] = Picture("rig/menu_art/trunk", 60, 130, U, {30, 126}, [](Painter& p) {
        Box(p, {18, 0, 24, 128}, 8, Palette::Wood, 3);
        p.Line({26, 30}, {26, 110}, 3, Palette::WoodLight);
    });
    art["rig/menu_art/crown"] = Picture("rig/menu_art/crown", 210, 190, U, {105, 176}, [](Painter& p) {
        const Color leaf = Palette::Leaf;
        Ball(p, {62, 118}, {48, 44}, leaf, 3);
        Ball(p, {150, 118}, {48, 44}, leaf, 3);
        // The upper ball comes last and slightly lighter, so it overlaps the two lower ones and
        // looks nearer to the light.
        Ball(p, {105, 78}, {66, 62}, Lit(leaf, 0.08f), 3);
        // Vec2 is written out for each element because the loop cannot deduce a type from nested
        // braces alone.
        for (Vec2 a : {Vec2{70, 98}, Vec2{132, 70}, Vec2{150, 128}, Vec2{96, 130}}) {
            Oval(p, a, {8, 8}, Palette::UiRed, 2.5f);
            p.FillCircle({a.x - 2, a.y - 2}, 2, Color::White());
        }
    });
    // The disc and its rays are separate pictures, both held at their centres, so the rays can
    // turn behind a face that stays upright.
    art["rig/menu_art/sun"] = Picture("rig/menu_art/sun", 160, 160, U, {80, 80}, [](Painter& p) {
        Ball(p, {80, 80}, {58, 58}, Palette::Sun, 4);
        const Color ink = Dim(Palette::GoldDark, 0.35f);
        p.StrokePolyline(Arc({62, 76}, {7, 6}, 1.15f * kPi, 1.85f * kPi, 8), 3.5f, ink);
        p.StrokePolyline(Arc({98, 76}, {7, 6}, 1.15f * kPi, 1.85f * kPi, 8), 3.5f, ink);
        p.StrokePolyline(Arc({80, 92}, {14, 10}, 0.15f * kPi, 0.85f * kPi, 10), 3.5f, ink);
        p.FillEllipse({52, 96}, {8, 5}, Color::Rgb(0xf5a06a, 0.6f));
        p.FillEllipse({108, 96}, {8, 5}, Color::Rgb(0xf5a06a, 0.6f));
    });
    art["rig/menu_art/rays"] = Picture("rig/menu_art/rays", 280, 280, U, {140, 140}, [](Painter& p) {
        for (int k = 0; k < 12; ++k) {
            const float a = k * 2 * kPi / 12, da = 0.12f;
            const Vec2 c{140, 140};
            auto at = [&](float angle, float r) {
                return Vec2{c.x + std::cos(angle) * r, c.y + std::sin(angle) * r};
            };
            // Each ray is a triangle from radius 72 to 134. It starts 14 pixels outside the disc
            // of radius 58 and ends inside the 140 pixel half width. The base is 0.24 radians wide
            // and the rays are about 0.52 apart, so gaps remain between them.
            p.FillPolygon({at(a - da, 72), at(a, 134), at(a + da, 72)}, Palette::GoldLight.WithAlpha(0.9f));
        }
    });
    art["rig/menu_art/cloud"] = Picture("rig/menu_art/cloud", 230, 120, U, {115, 60}, [](Painter& p) {
        const Color c = Palette::Cloud, edge = Color::Rgb(0x9fb8cc);
        const Vec2 puffs[] = {{60, 74}, {112, 50}, {166, 72}, {88, 82}, {140, 84}};
        const float radii[] = {40, 46, 38, 34, 34};
        // All the enlarged edge circles go down before any white one. The white circles then hide
        // the edges inside the cloud and leave a 3.5 pixel outline around the joined shape only.
        for (size_t i = 0; i < 5; ++i) p.FillCircle(puffs[i], radii[i] + 3.5f, edge);
        for (size_t i = 0; i < 5; ++i) p.FillCircle(puffs[i], radii[i], c);
        p.FillEllipse({96, 40}, {22, 10}, Color::White());
    });
}

}  // namespace

// Returns the outfit names in the order of kOutfits; they are the last part of the citizen's
// picture keys. The list is built on the first call and kept, so the reference stays valid.
const std::vector<std::string>& RigArt::CitizenOutfits() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Outfit& o : kOutfits) out.push_back(o.name);
        return out;
    }();
    return names;
}

// Builds a new map on every call but paints nothing: the work happens when an entry is called.
// Each group uses its own key prefix, so the order of these calls does not matter and no group
// overwrites another.
std::map<std::string, ArtBook::PaintFn> RigArt::Painters() {
    std::map<std::string, ArtBook::PaintFn> art;
    CitizenPictures(art);
    TruckPictures(art);
    HappyFacePictures(art);
    LogoPictures(art);
    MenuArtPictures(art);
    return art;
}

}  // namespace brindle
