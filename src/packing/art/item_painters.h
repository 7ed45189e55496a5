// What the item painters share (they are spread over a few files by the rooms their things come
// from): the colours of the household things, boxes measured in fractions, the fit of a picture
// in its cells, and every painter, for the kinds table of item_art.cpp.
#pragma once

#include <algorithm>

#include "packing/art/item_art.h"

namespace Packing::art::items {

// Colours of the household things, warm and bright beside the containers' woods and enamels.
constexpr Color kCardboard = Color::Rgb(0xd9a86a);
constexpr Color kTape = Color::Rgb(0xf1d9a4);
constexpr Color kRedFabric = Color::Rgb(0xe0604f);
constexpr Color kBlueFabric = Color::Rgb(0x5b8fd6);
constexpr Color kGreenFabric = Color::Rgb(0x69b45b);
constexpr Color kYellow = Color::Rgb(0xf4c84a);
constexpr Color kPink = Color::Rgb(0xf29bb5);
constexpr Color kPurple = Color::Rgb(0x9b7bd1);
constexpr Color kTeal = Color::Rgb(0x4cb8b0);
constexpr Color kWhite = Color::Rgb(0xfbf8f1);
constexpr Color kChrome = Color::Rgb(0xc9d3dc);
constexpr Color kTeddy = Color::Rgb(0xc98a4e);
constexpr Color kPot = Color::Rgb(0xd97c4a);
constexpr Color kGlass = Color::Rgb(0xbfe6f2);

// A box whose points and parts are given in fractions of its width and height, y down.
struct Frame {
    Rect r;
    float X(float f) const { return r.x + r.w * f; }
    float Y(float f) const { return r.y + r.h * f; }
    Vec2 P(float fx, float fy) const { return {X(fx), Y(fy)}; }
    Rect S(float x0, float y0, float x1, float y1) const { return Sub(r, x0, y0, x1, y1); }
    float Min() const { return std::min(r.w, r.h); }
};

// A box kept to `aspect` (width / height), centred at the bottom of `r`: round things stay
// round whatever the cells' shape.
Rect Fit(Rect r, float aspect);
// An item's picture in its box. Over several cells the picture stretches toward the box's shape
// by up to 40%, so each cell it covers shows it: a teddy two cells tall would otherwise leave its
// upper cell looking empty, and a player would try to put something there.
Rect FitItem(Rect r, const ItemCanvas& c, float aspect);

// The household things.
void Box(const PackBrush& b, const ItemCanvas& c);
void Books(const PackBrush& b, const ItemCanvas& c);
void Suitcase(const PackBrush& b, const ItemCanvas& c);
void Pillow(const PackBrush& b, const ItemCanvas& c);
void Blanket(const PackBrush& b, const ItemCanvas& c);
void Teddy(const PackBrush& b, const ItemCanvas& c);
void Ball(const PackBrush& b, const ItemCanvas& c);
void Lamp(const PackBrush& b, const ItemCanvas& c);
void Plant(const PackBrush& b, const ItemCanvas& c);
void Vase(const PackBrush& b, const ItemCanvas& c);
void Clock(const PackBrush& b, const ItemCanvas& c);
void Radio(const PackBrush& b, const ItemCanvas& c);
void Tv(const PackBrush& b, const ItemCanvas& c);
// The kitchen and the fridge.
void Toaster(const PackBrush& b, const ItemCanvas& c);
void Teapot(const PackBrush& b, const ItemCanvas& c);
void Plates(const PackBrush& b, const ItemCanvas& c);
void CookingPot(const PackBrush& b, const ItemCanvas& c);
void Jar(const PackBrush& b, const ItemCanvas& c);
void Milk(const PackBrush& b, const ItemCanvas& c);
void Cheese(const PackBrush& b, const ItemCanvas& c);
void Watermelon(const PackBrush& b, const ItemCanvas& c);
void Cake(const PackBrush& b, const ItemCanvas& c);
void Bottle(const PackBrush& b, const ItemCanvas& c);
void Eggs(const PackBrush& b, const ItemCanvas& c);
void Fish(const PackBrush& b, const ItemCanvas& c);
// Clothes and toys.
void Shirts(const PackBrush& b, const ItemCanvas& c);
void Dress(const PackBrush& b, const ItemCanvas& c);
void Coat(const PackBrush& b, const ItemCanvas& c);
void Shoes(const PackBrush& b, const ItemCanvas& c);
void Hatbox(const PackBrush& b, const ItemCanvas& c);
void Drum(const PackBrush& b, const ItemCanvas& c);
void Robot(const PackBrush& b, const ItemCanvas& c);
void Globe(const PackBrush& b, const ItemCanvas& c);
void Trophy(const PackBrush& b, const ItemCanvas& c);
// The kinds drawn cell by cell (any shape suits them).
void Blocks(const PackBrush& b, const ItemCanvas& c);
void Sofa(const PackBrush& b, const ItemCanvas& c);
void Shelf(const PackBrush& b, const ItemCanvas& c);

}  // namespace Packing::art::items
