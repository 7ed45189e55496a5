/*
 * Turns a sprite into quads by cutting it along x and y into matching lists of positions and
 * texture coordinates, two cuts per axis when simple and four when sliced. One loop then pairs
 * neighbouring cuts, so both modes share the reveal and flip handling. Quads are appended, never
 * cleared, row by row from the bottom.
 */
#include "platform/render/sprite_mesh.h"

namespace brindle {

void BuildSpriteMesh(const Sprite& sprite, const SpriteMeshOptions& o, std::vector<SpriteQuad>& out) {
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
    Vec2 size = o.size;
    // Only a size of zero on both axes means the sprite's own; {3, 0} stays as given and draws
    // nothing.
    if (size.x == 0 && size.y == 0) size = {sprite.rect.w / ppu, sprite.rect.h / ppu};
    const float reveal = mathf::Clamp01(o.reveal);
    if (!(size.x > 0) || !(size.y > 0) || !(reveal > 0)) return;

    // Texture coordinates of the sprite's rectangle; a sprite without a texture spans 0..1.
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1, du = 0, dv = 0;
    const Texture* tex = sprite.texture.get();
    if (tex && tex->width() > 0 && tex->height() > 0) {
        du = 1.0f / tex->width();
        dv = 1.0f / tex->height();
        u0 = sprite.rect.x * du;
        u1 = (sprite.rect.x + sprite.rect.w) * du;
        vTop = sprite.rect.y * dv;
        vBottom = (sprite.rect.y + sprite.rect.h) * dv;
    } else if (sprite.rect.w > 0 && sprite.rect.h > 0) {
        du = 1.0f / sprite.rect.w;
        dv = 1.0f / sprite.rect.h;
    }

    const float x0 = -sprite.pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -sprite.pivot.y * size.y, y1 = y0 + size.y;
    float xs[4], us[4], ys[4], vs[4];
    int nx = 2, ny = 2;
    if (o.sliced && sprite.hasBorder()) {
        const float scale = o.unitsPerBorderPixel > 0 ? o.unitsPerBorderPixel : 1.0f / ppu;
        float bl = sprite.borderLeft * scale, br = sprite.borderRight * scale;
        float bb = sprite.borderBottom * scale, bt = sprite.borderTop * scale;
        // Shrink the borders together when the drawn size is smaller than both of them, as
        // a shrunken button keeps its round corners instead of overlapping them.
        if (bl + br > size.x) {
            // Borders of 30 and 10 on a width of 20 give k = 0.5, so 15 and 5, and the empty
            // middle column is skipped below.
            float k = size.x / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bb + bt > size.y) {
            float k = size.y / (bb + bt);
            bb *= k;
            bt *= k;
        }
        xs[0] = x0, xs[1] = x0 + bl, xs[2] = x1 - br, xs[3] = x1;
        us[0] = u0, us[1] = u0 + sprite.borderLeft * du, us[2] = u1 - sprite.borderRight * du, us[3] = u1;
        ys[0] = y0, ys[1] = y0 + bb, ys[2] = y1 - bt, ys[3] = y1;
        // Positions go up while texture rows go down, so v starts at the bottom edge.
        vs[0] = vBottom, vs[1] = vBottom - sprite.borderBottom * dv, vs[2] = vTop + sprite.borderTop * dv,
        vs[3] = vTop;
        nx = ny = 4;
    } else {
        xs[0] = x0, xs[1] = x1, us[0] = u0, us[1] = u1;
        ys[0] = y0, ys[1] = y1, vs[0] = vBottom, vs[1] = vTop;
    }

    const float yCut = y0 + reveal * size.y;
    // Flipping negates positions only, so a single flip reverses the corners' winding.
    const float sx = o.flipX ? -1.0f : 1.0f, sy = o.flipY ? -1.0f : 1.0f;
    for (int j = 0; j + 1 < ny; ++j) {
        float yb = ys[j], yt = ys[j + 1], vb = vs[j], vt = vs[j + 1];
        if (yt - yb <= 0 || yb >= yCut) continue;
        if (yt > yCut) {
            // Crops the picture instead of squashing it: a row from 0 to 4 cut at 1 keeps the
            // lowest quarter of its v range. Needs the old `yt`, so it comes before the next line.
            vt = vb + (vt - vb) * (yCut - yb) / (yt - yb);
            yt = yCut;
        }
        for (int i = 0; i + 1 < nx; ++i) {
            float xl = xs[i], xr = xs[i + 1];
            if (xr - xl <= 0) continue;
            SpriteQuad q;
            q.pos[0] = {xl * sx, yt * sy};
            q.pos[1] = {xr * sx, yt * sy};
            q.pos[2] = {xr * sx, yb * sy};
            q.pos[3] = {xl * sx, yb * sy};
            q.uv[0] = {us[i], vt};
            q.uv[1] = {us[i + 1], vt};
            q.uv[2] = {us[i + 1], vb};
            q.uv[3] = {us[i], vb};
            out.push_back(q);
        }
    }
}

}  // namespace brindle
