/*
 * Poses a shared rig and draws it as textured quads. Reset binds the rig, picks a skin and sizes
 * the per-bone and per-slot arrays to match it. Bone poses are local to the parent;
 * UpdateWorldTransform combines them into the world matrices that LocalBounds and Draw read, so it
 * has to run after a pose change before either shows it. Slots resolve their attachment and sprite
 * when set, which leaves drawing free of name lookups.
 */
#include "platform/anim/skeleton.h"

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/render/art_book.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace brindle {

namespace {

// The picture's corners around its pivot in its own units (top-left, top-right, bottom-right,
// bottom-left, y up) and the matching texture coordinates.
void SpriteCorners(const Sprite& sprite, Vec2 corners[4], Vec2 uvs[4]) {
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    const float w = sprite.rect.w / ppu, h = sprite.rect.h / ppu;
    // The pivot is a fraction of the size. A 200 by 100 pixel rect at 100 pixels per unit with
    // pivot (0.5, 0) is 2 by 1 units, spanning x from -1 to 1 and y from 0 to 1.
    const float left = -sprite.pivot.x * w, right = left + w;
    const float bottom = -sprite.pivot.y * h, top = bottom + h;
    corners[0] = {left, top};
    corners[1] = {right, top};
    corners[2] = {right, bottom};
    corners[3] = {left, bottom};
    const Texture* tex = sprite.texture.get();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (tex && tex->width() > 0 && tex->height() > 0) {
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // The rect's smaller y goes with the top corners: texture rows count downward while the
        // corners are y up.
        u0 = sprite.rect.x / tw, v0 = sprite.rect.y / th;
        u1 = sprite.rect.xMax() / tw, v1 = sprite.rect.yMax() / th;
    }
    uvs[0] = {u0, v0};
    uvs[1] = {u1, v0};
    uvs[2] = {u1, v1};
    uvs[3] = {u0, v1};
}

}  // namespace

void Skeleton::Reset(std::shared_ptr<const RigData> rig, std::string_view skin) {
    rig_ = std::move(rig);
    skin_ = nullptr;
    pose_.clear();
    world_.clear();
    slots_.clear();
    boundsDirty_ = true;
    if (!rig_) return;
    pose_.resize(rig_->bones.size());
    world_.resize(rig_->bones.size());
    slots_.resize(rig_->slots.size());
    // An empty name prefers the first skin after "default". The pointer leads into the rig's own
    // skin list, which rig_ keeps alive.
    skin_ =
        skin.empty() ? (rig_->skins.size() > 1 ? &rig_->skins[1] : &rig_->skins[0]) : rig_->FindSkin(skin);
    if (!skin_) {
        Log::Error(Format("Rig '{0}' has no skin '{1}'; it wears '{2}'", rig_->name, skin,
                          rig_->skins.size() > 1 ? rig_->skins[1].name : rig_->skins[0].name));
        skin_ = rig_->skins.size() > 1 ? &rig_->skins[1] : &rig_->skins[0];
    }
    // The skin must be chosen by now, because setting the slots looks their attachments up in it.
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(std::string_view skin) {
    if (!rig_) return false;
    const SkinData* found = rig_->FindSkin(skin);
    if (!found) {
        Log::Error(Format("Rig '{0}' has no skin '{1}'; it keeps '{2}'", rig_->name, skin, skin_->name));
        return false;
    }
    skin_ = found;
    // The same attachment names, now as the new skin draws them.
    for (size_t i = 0; i < slots_.size(); ++i) {
        // SetAttachment ignores an unchanged name, which would leave the old skin's picture in
        // place. The name is saved first, then overwritten with -2, which is neither an index nor
        // the -1 for none.
        const int shown = slots_[i].attachment;
        slots_[i].attachment = -2;  // forces the lookup
        SetAttachment(static_cast<int>(i), shown);
    }
    return true;
}

const std::string& Skeleton::skinName() const {
    static const std::string kNone;
    return skin_ ? skin_->name : kNone;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    if (!rig_) return;
    for (size_t i = 0; i < pose_.size(); ++i) {
        const BoneData& b = rig_->bones[i];
        pose_[i] = {b.position, b.rotation, b.scale};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    if (!rig_) return;
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = rig_->slots[i].color;
        SetAttachment(static_cast<int>(i), rig_->slots[i].attachment);
    }
}

void Skeleton::SetAttachment(int slot, int attachmentName) {
    if (!rig_ || slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    // Setting the same name repeatedly costs no lookup and leaves the cached bounds valid.
    if (s.attachment == attachmentName) return;
    s.attachment = attachmentName;
    s.resolved = nullptr;
    if (attachmentName >= 0) {
        s.resolved = skin_ ? skin_->Find(slot, attachmentName) : nullptr;
        // If neither skin offers the name, the slot draws nothing but keeps the name, so a later
        // SetSkin can still resolve it.
        if (!s.resolved) s.resolved = rig_->skins[0].Find(slot, attachmentName);
    }
    // Painted on first use, then shared from the ArtBook's cache.
    s.sprite = s.resolved ? ArtBook::Get(s.resolved->picture) : nullptr;
    boundsDirty_ = true;
}

void Skeleton::UpdateWorldTransform() {
    if (!rig_) return;
    const std::vector<BoneData>& bones = rig_->bones;
    // One forward pass is enough because a parent always has a smaller index than its children, so
    // its world matrix is already up to date.
    for (size_t i = 0; i < pose_.size(); ++i) {
        const BonePose& p = pose_[i];
        const Mat3 local = Mat3::TRS(p.position, p.rotation, p.scale);
        const int parent = bones[i].parent;
        // Only roots take scaleX and scaleY; children inherit them through the parent. With scaleX
        // -1 and scaleY 1, a root at (3, 1) lands at (-3, 1) and the whole rig is mirrored. A new
        // scale shows only after the next call.
        world_[i] = parent >= 0 ? world_[static_cast<size_t>(parent)] * local
                                : Mat3{scaleX, 0, 0, scaleY, 0, 0} * local;
    }
    boundsDirty_ = true;
}

int Skeleton::FindBone(std::string_view bone) const {
    return rig_ ? rig_->FindBone(bone) : -1;
}

// Recomputed only after an attachment or the world matrices changed. Slots faded to zero alpha
// still count here, though Draw skips them.
Bounds Skeleton::LocalBounds() const {
    if (!boundsDirty_) return bounds_;
    bounds_ = {};
    Vec2 corners[4], uvs[4];
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.sprite || !s.resolved) continue;
        const Mat3 m = world_[static_cast<size_t>(rig_->slots[i].bone)] * s.resolved->local;
        SpriteCorners(*s.sprite, corners, uvs);
        for (const Vec2& c : corners) bounds_.Encapsulate(m.Apply(c));
    }
    boundsDirty_ = false;
    return bounds_;
}

void Skeleton::Draw(Renderer& renderer, const Mat3& rigToWindow, Color tint) const {
    // Written as a negated comparison so that a NaN alpha is rejected too.
    if (!rig_ || !(tint.a > 0)) return;
    // Kept between frames so drawing allocates nothing once they have grown.
    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<int> indices;
    vertices.clear();
    indices.clear();
    const Texture* batchTexture = nullptr;
    auto flush = [&] {
        if (!indices.empty()) renderer.DrawTriangles(batchTexture, vertices, indices);
        vertices.clear();
        indices.clear();
    };
    Vec2 corners[4], uvs[4];
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.sprite || !s.resolved) continue;
        const Color c = tint * s.color;
        if (!(c.a > 0)) continue;
        const Texture* tex = s.sprite->texture.get();
        // Consecutive slots sharing a texture go out in one call; the drawing order stays.
        if (tex != batchTexture) {
            // Must come before the new texture is stored, since flush draws the pending quads with
            // batchTexture.
            flush();
            batchTexture = tex;
        }
        // Applied right to left: attachment to bone, bone to rig, rig to window.
        const Mat3 m = rigToWindow * world_[static_cast<size_t>(rig_->slots[i].bone)] * s.resolved->local;
        SpriteCorners(*s.sprite, corners, uvs);
        // Indices count from the start of the current batch. The second quad has base 4 and adds
        // 4, 5, 6 and 4, 6, 7, two triangles sharing a diagonal.
        const int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) vertices.push_back({m.Apply(corners[k]), c, uvs[k]});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    // The last batch has no texture change after it to send it out.
    flush();
}

}  // namespace brindle
