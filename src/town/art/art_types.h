// The engine's drawing types, by the short names the town's painters use them by.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/art_book.h"
#include "platform/render/painter.h"
#include "platform/render/palette.h"
#include "platform/render/texture.h"

namespace town::art {

using brindle::ArtBook;
using brindle::Color;
using brindle::kDeg2Rad;
using brindle::kPi;
using brindle::Painter;
using brindle::Palette;
using brindle::Rect;
using brindle::Texture;
using brindle::TextureRef;
using brindle::Vec2;

}  // namespace town::art
