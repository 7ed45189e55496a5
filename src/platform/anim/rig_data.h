// A skeletal rig as read from its JSON file: bones in a hierarchy with their setup pose, the
// slots that show a picture on a bone (in drawing order), the skins that choose those pictures,
// and the keyframed animations. Immutable once loaded; every skeleton of that rig shares it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/tween/ease.h"

namespace brindle {

// How a key moves on to the next one: along an Ease curve, or holding until the next key.
struct KeyCurve {
    Ease ease = Ease::Linear;
    bool stepped = false;
};

template <class V>
struct Keyframe {
    float time = 0;
    V value{};
    KeyCurve curve{};
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    Vec2 position{};
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
};

// A picture placed on a slot's bone, offset in the bone's space.
struct AttachmentData {
    int name = -1;  // index into RigData::attachmentNames
    std::string picture;
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    Mat3 local{};  // the three above as one matrix
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // setup attachment (index into RigData::attachmentNames), -1 for none
    Color color = Color::White();
};

// A named set of attachments: per slot, the attachments it offers under their names. A slot
// looks its attachment up in the skeleton's skin first, then in the "default" skin.
struct SkinData {
    std::string name;
    std::vector<std::vector<AttachmentData>> slots;  // by slot index
    const AttachmentData* Find(int slot, int attachmentName) const;
};

// Values keyed relative to the setup pose: rotation and translation are added to it, scale
// multiplies it, so one animation suits every skin and proportion.
struct BoneTimeline {
    int bone = 0;
    std::vector<Keyframe<float>> rotate;
    std::vector<Keyframe<Vec2>> translate;
    std::vector<Keyframe<Vec2>> scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<Keyframe<int>> attachment;  // attachment name index, -1 for none; always held
    std::vector<Keyframe<Color>> color;     // replaces the slot's setup colour
};

struct AnimationEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;  // by time
    // For each bone (slot) of the rig, its timeline's index in `bones` (`slots`), or -1.
    std::vector<int> boneTimelineOf;
    std::vector<int> slotTimelineOf;
};

struct MixData {
    int from = 0, to = 0;  // animation indices
    float duration = 0;
};

class RigData {
public:
    std::string name;  // the file's name without folder and extension
    std::string file;  // as given to the loader, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::string> attachmentNames;
    std::vector<SkinData> skins;  // skins[0] is "default"
    std::vector<AnimationData> animations;
    float defaultMix = 0.2f;
    std::vector<MixData> mixes;

    int FindBone(std::string_view bone) const;
    int FindSlot(std::string_view slot) const;
    int FindAttachmentName(std::string_view attachment) const;
    const SkinData* FindSkin(std::string_view skin) const;
    const AnimationData* FindAnimation(std::string_view animation) const;
    // Seconds the pose cross-fades when `to` follows `from`.
    float MixDuration(const AnimationData* from, const AnimationData* to) const;

    // A rig from JSON text, checked whole: a bone, parent, slot, skin, attachment or picture
    // that is named but missing, a malformed value or a key out of time order refuses the rig,
    // with `error` naming `file` and the bone (or part) concerned. Pictures are checked against
    // the ArtBook's painters at the time of loading.
    static std::shared_ptr<const RigData> Parse(std::string_view text, const std::string& file,
                                                std::string& error);
    static std::shared_ptr<const RigData> LoadFile(const std::string& path, std::string& error);
};

}  // namespace brindle
