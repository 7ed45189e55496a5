/*
 * Marks a grass tile mowed and picks its stripe from the driving direction.
 */
#include "minigames/grass.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/render/sprite_renderer.h"

const char* Grass::StripePicture(brindle::Vec3 dir, int col, int row) {
    // Driving up or down shades by column, so a whole lane matches: column 2 is light, column 3
    // dark. Equal components count as horizontal.
    const bool vertical = std::fabs(dir.y) > std::fabs(dir.x);
    if (vertical) return col % 2 == 0 ? "mowing/mowed/v/light" : "mowing/mowed/v/dark";
    return row % 2 == 0 ? "mowing/mowed/h/light" : "mowing/mowed/h/dark";
}

bool Grass::Mow(brindle::Vec3 dir) {
    if (mowed_) return false;
    mowed_ = true;
    if (brindle::SpriteRenderer* s = stripe.get()) {
        s->sprite = brindle::ArtBook::Get(StripePicture(dir, col, row));
        s->node().SetActive(true);
    }
    return true;
}
