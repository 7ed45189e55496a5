#include "town/bank.h"

#include <algorithm>

#include "platform/render/art_book.h"
#include "platform/render/sprite_renderer.h"

void Bank::Setup(int32_t level) {
    lvl = level;
    if (auto* sr = spriteRenderer.get()) sr->sprite = brindle::ArtBook::Get("town/bank/" + std::to_string(std::clamp(lvl, 0, 4)));
}

void Bank::Upgrade() { Setup(lvl + 1); }
