// One posed instance of a rig: every bone's local pose and its matrix in rig space, the
// picture each slot shows in the worn skin, and drawing those pictures through any matrix
// from rig space to window pixels (so the same skeleton draws in the world or on a canvas).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/rig_data.h"
#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace brindle {

class Renderer;

struct BonePose {
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
};

class Skeleton {
public:
    struct Slot {
        int attachment = -1;  // attachment name index, -1 for none
        const AttachmentData* resolved = nullptr;
        SpriteRef sprite;
        Color color = Color::White();
    };

    // Starts wearing `rig` in its setup pose with `skin` (empty: the rig's first named skin, or
    // "default" when it has none). Null leaves an empty skeleton that draws nothing.
    void Reset(std::shared_ptr<const RigData> rig, std::string_view skin = {});
    const std::shared_ptr<const RigData>& data() const { return rig_; }
    bool empty() const { return !rig_; }

    // Swaps the pictures to those of another skin, keeping the pose. An unknown skin is
    // refused (logged) and the current one stays.
    bool SetSkin(std::string_view skin);
    const std::string& skinName() const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Local poses, set by animations (or by hand before UpdateWorldTransform).
    std::vector<BonePose>& pose() { return pose_; }
    const std::vector<BonePose>& pose() const { return pose_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Shows that attachment (name index, -1 for none) on the slot, as the worn skin gives it.
    void SetAttachment(int slot, int attachmentName);

    // Scales the whole skeleton about its origin: scaleX = -1 mirrors it (a truck turned round)
    // without touching its node or the node's children.
    float scaleX = 1, scaleY = 1;

    // Recomputes every bone's rig-space matrix from the local poses, parents first.
    void UpdateWorldTransform();
    const Mat3& BoneWorld(int bone) const { return world_[static_cast<size_t>(bone)]; }
    // -1 when the rig has no bone of that name.
    int FindBone(std::string_view bone) const;

    // Rig-space box around every picture shown; invalid when nothing shows.
    Bounds LocalBounds() const;
    // Draws the slots in order, each picture through rigToWindow * bone * attachment, tinted.
    void Draw(Renderer& renderer, const Mat3& rigToWindow, Color tint) const;

private:
    std::shared_ptr<const RigData> rig_;
    const SkinData* skin_ = nullptr;
    std::vector<BonePose> pose_;
    std::vector<Mat3> world_;
    std::vector<Slot> slots_;
    mutable Bounds bounds_;
    mutable bool boundsDirty_ = true;
};

}  // namespace brindle
