/*
 * Gives the painters the rectangle to draw in and finds a painter by its kind's name, by a linear
 * scan of one table that lives for the whole run.
 */
#include "packing/art/item_art.h"

#include <algorithm>

#include "packing/art/item_painters.h"

namespace Packing::art {

namespace items {

Rect Fit(Rect r, float aspect) {
    float w = r.w, h = r.h;
    // The side that would overflow is cut back, so the result stays inside r: a 200 x 100 box at
    // aspect 1 gives a 100 x 100 picture at x + 50.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {r.x + (r.w - w) / 2, r.yMax() - h, w, h};
}

Rect FitItem(Rect r, const ItemCanvas& c, float aspect) {
    // This counts the cells of the enclosing grid, not the covered ones. A 100 x 200 box at aspect
    // 0.8 has ratio 0.5, raised to 0.8 / 1.4 = 0.57, so the picture is 175 tall instead of 125.
    if (c.width * c.height > 1) aspect = std::clamp(r.w / r.h, aspect / 1.4f, aspect * 1.4f);
    return Fit(r, aspect);
}

}  // namespace items

const std::vector<ItemKind>& ItemKinds() {
    using namespace items;
    // Built on the first call and const after that, so the pointers FindItemKind hands out stay
    // valid.
    static const std::vector<ItemKind> kinds = {
        {"box", Box},
        {"books", Books},
        {"suitcase", Suitcase},
        {"pillow", Pillow},
        {"blanket", Blanket},
        {"teddy", Teddy},
        {"ball", Ball},
        {"lamp", Lamp},
        {"plant", Plant},
        {"vase", Vase},
        {"clock", Clock},
        {"radio", Radio},
        {"tv", Tv},
        {"toaster", Toaster},
        {"teapot", Teapot},
        {"plates", Plates},
        {"pot", CookingPot},
        {"jar", Jar},
        {"milk", Milk},
        {"cheese", Cheese},
        {"watermelon", Watermelon},
        {"cake", Cake},
        {"bottle", Bottle},
        {"eggs", Eggs},
        {"fish", Fish},
        {"shirts", Shirts},
        {"dress", Dress},
        {"coat", Coat},
        {"shoes", Shoes},
        {"hatbox", Hatbox},
        {"drum", Drum},
        {"robot", Robot},
        {"globe", Globe},
        {"trophy", Trophy},
        {"blocks", Blocks, true},
        {"sofa", Sofa, true},
        {"shelf", Shelf, true},
    };
    return kinds;
}

const ItemKind* FindItemKind(const std::string& name) {
    for (const ItemKind& k : ItemKinds())
        if (k.name == name) return &k;
    return nullptr;
}

}  // namespace Packing::art
