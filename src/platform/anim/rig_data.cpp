/*
 * Turns the JSON text of a rig into a RigData, or into one error message and no rig at all. Parse
 * hands an empty RigData to the Parser, which fills it section by section and turns names into
 * indices as it goes, so each section may refer only to what earlier ones stored. The first
 * problem throws a RigError carrying its place in the rig, and Parse catches it and drops the
 * half-filled rig. The Find functions serve both the parser and later playback; MixDuration and
 * the animation code rely on the indices stored here.
 */
#include "platform/anim/rig_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/render/art_book.h"
#include "platform/storage/atomic_file.h"

namespace brindle {

using nlohmann::json;

namespace {

// This skin sits at index 0 of every parsed rig, even when the JSON has none of that name;
// Resolves and Skins count on that position.
constexpr const char* kDefaultSkin = "default";

// Thrown inside the parser only, and turned into the caller's error text.
struct RigError {
    std::string message;
};

// Being noreturn, it lets ParseCurve end in a call to it without a return value, and lets callers
// use an index or pointer right after the check that guards it.
[[noreturn]] void Fail(const std::string& message) {
    throw RigError{message};
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// A missing key and an explicit null both give the fallback; a value of another type is an error,
// not a default. The range test runs on the double, before narrowing, so what comes back is finite
// and within ±1e6.
float Number(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_number()) Fail(where + ": " + Quote(key) + " is " + it->type_name() + ", not a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) Fail(where + ": " + Quote(key) + " is out of range");
    return static_cast<float>(v);
}

// An empty string is returned as it is, not as nullopt, so each caller decides: RequiredString
// rejects it, a slot's attachment takes it as none, and a parent of "" fails because no bone has
// an empty name.
std::optional<std::string> String(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) Fail(where + ": " + Quote(key) + " is " + it->type_name() + ", not a string");
    return it->get<std::string>();
}

std::string RequiredString(const json& obj, const char* key, const std::string& where) {
    auto s = String(obj, key, where);
    if (!s || s->empty()) Fail(where + ": " + Quote(key) + " is missing");
    return *s;
}

// Returns a reference into the document, or to one shared null that outlives every call. Callers
// need no test for absence: a null json has size 0 and no items, so their loops just do not run.
const json& Member(const json& obj, const char* key, json::value_t type, const std::string& where) {
    static const json kNull;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return kNull;
    if (it->type() != type)
        Fail(where + ": " + Quote(key) + " is " + it->type_name() + ", not " +
             (type == json::value_t::array ? "a list" : "an object"));
    return *it;
}

// Returns -1 for anything but a hex digit, which ParseColor tests before it combines two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "rrggbb" or "rrggbbaa", with or without a leading '#'.
Color ParseColor(const json& obj, const char* key, Color fallback, const std::string& where) {
    auto s = String(obj, key, where);
    if (!s) return fallback;
    std::string_view hex = *s;
    // Just one '#' is dropped: "##ff8000" keeps seven characters and fails the length test below.
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        Fail(where + ": colour " + Quote(*s) + " is not rrggbb or rrggbbaa");
    // Alpha starts at 1 and is overwritten only by an eight-digit colour. "#ff8000" gives 255/255,
    // 128/255 and 0/255, about (1, 0.5, 0), with alpha left at 1.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) Fail(where + ": colour " + Quote(*s) + " is not hexadecimal");
        channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

// "Stepped" is a flag beside the ease, not an ease itself: Sample then holds the key's value until
// the next key. The curve belongs to the key that starts the span, so the last key's curve has no
// effect.
KeyCurve ParseCurve(const json& key, const std::string& where) {
    auto name = String(key, "curve", where);
    if (!name || *name == "Linear") return {};
    if (*name == "Stepped") return {Ease::Linear, true};
    // Walks the enum by number from 0 to InOutBounce, so an Ease placed after that one would not
    // be recognised here until this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e)
        if (*name == EaseName(static_cast<Ease>(e))) return {static_cast<Ease>(e), false};
    Fail(where + ": curve " + Quote(*name) +
         " is neither \"Stepped\" nor an Ease name such as \"InOutSine\"");
}

// Every list of keys shares the same checks: objects, times from 0 on, in order.
template <class V, class Read>
std::vector<Keyframe<V>> ParseKeys(const json& list, const std::string& where, Read&& read) {
    // The list comes straight from the timeline object and not through Member, so a null is an
    // error here. An empty list is accepted and leaves the timeline without keys, which playback
    // skips.
    if (!list.is_array()) Fail(where + ": the keys are " + std::string(list.type_name()) + ", not a list");
    std::vector<Keyframe<V>> keys;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& k = list[i];
        const std::string at = where + ", key " + std::to_string(i);
        if (!k.is_object()) Fail(at + ": not an object");
        Keyframe<V> key;
        key.time = Number(k, "time", 0, at);
        if (key.time < 0) Fail(at + ": time " + std::to_string(key.time) + " is negative");
        // Sample searches the keys by halves and needs them sorted. Equal times pass: two keys at
        // 1.0 make a jump, the later one holding just after that moment.
        if (!keys.empty() && key.time < keys.back().time) Fail(at + ": keys are not in time order");
        key.value = read(k, at);
        key.curve = ParseCurve(k, at);
        keys.push_back(key);
    }
    return keys;
}

Mat3 LocalMatrix(Vec2 position, float rotation, Vec2 scale) {
    return Mat3::TRS(position, rotation, scale);
}

// Fills the rig it is given by appending, so that rig must be empty and Run must be called once.
// After a throw the rig is incomplete and must not be used.
class Parser {
public:
    Parser(RigData& rig) : rig_(rig) {}

    void Run(const json& doc) {
        if (!doc.is_object()) Fail(rig_.file + ": expected an object, found " + doc.type_name());
        // A negative default is raised to 0 here, whereas a negative duration in the "mixes" list
        // is an error.
        rig_.defaultMix = std::max(0.0f, Number(doc, "defaultMix", 0.2f, rig_.file));
        // The order matters: slots look up bones, skins size their lists by the slot count, the
        // setup check needs every skin, animations look up bones, slots and attachment names, and
        // mixes look up animations.
        Bones(Member(doc, "bones", json::value_t::array, rig_.file));
        Slots(Member(doc, "slots", json::value_t::array, rig_.file));
        Skins(Member(doc, "skins", json::value_t::object, rig_.file));
        CheckSetupAttachments();
        Animations(Member(doc, "animations", json::value_t::object, rig_.file));
        Mixes(Member(doc, "mixes", json::value_t::array, rig_.file));
    }

private:
    std::string BoneWhere(int bone) const { return rig_.file + ": bone " + Quote(rig_.bones[bone].name); }
    // Reads the slot's bone for the message, so the slot must already be stored with a checked
    // bone index.
    std::string SlotWhere(int slot) const {
        return BoneWhere(rig_.slots[slot].bone) + " (slot " + Quote(rig_.slots[slot].name) + ")";
    }

    // Gives each distinct name one id, its position in attachmentNames, shared by all slots and
    // skins. Names are only appended, so ids already stored stay valid. The same name in two slots
    // has one id, which is why SkinData::Find also asks for the slot.
    int InternAttachment(const std::string& name) {
        for (size_t i = 0; i < rig_.attachmentNames.size(); ++i)
            if (rig_.attachmentNames[i] == name) return static_cast<int>(i);
        rig_.attachmentNames.push_back(name);
        return static_cast<int>(rig_.attachmentNames.size()) - 1;
    }

    void Bones(const json& list) {
        // A missing or null "bones" arrives as the shared null, which counts as empty, and fails
        // here too.
        if (list.empty()) Fail(rig_.file + ": the rig has no bones");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& b = list[i];
            const std::string at = rig_.file + ": bone " + std::to_string(i);
            if (!b.is_object()) Fail(at + ": not an object");
            BoneData bone;
            bone.name = RequiredString(b, "name", at);
            const std::string where = rig_.file + ": bone " + Quote(bone.name);
            if (rig_.FindBone(bone.name) >= 0) Fail(where + ": the rig already has a bone of that name");
            if (auto parent = String(b, "parent", where)) {
                bone.parent = rig_.FindBone(*parent);
                // Parents come first, which also rules out cycles.
                if (bone.parent < 0)
                    Fail(where + ": parent " + Quote(*parent) +
                         " is not a bone listed before it in this rig");
            }
            bone.position = {Number(b, "x", 0, where), Number(b, "y", 0, where)};
            bone.rotation = Number(b, "rotation", 0, where);
            bone.scale = {Number(b, "scaleX", 1, where), Number(b, "scaleY", 1, where)};
            // Stored only after its parent was looked up, so a bone naming itself as parent fails
            // as well, and every parent index is smaller than the bone's own.
            rig_.bones.push_back(std::move(bone));
        }
    }

    void Slots(const json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& s = list[i];
            const std::string at = rig_.file + ": slot " + std::to_string(i);
            if (!s.is_object()) Fail(at + ": not an object");
            SlotData slot;
            slot.name = RequiredString(s, "name", at);
            const std::string where = rig_.file + ": slot " + Quote(slot.name);
            if (rig_.FindSlot(slot.name) >= 0) Fail(where + ": the rig already has a slot of that name");
            const std::string bone = RequiredString(s, "bone", where);
            slot.bone = rig_.FindBone(bone);
            if (slot.bone < 0) Fail(where + ": bone " + Quote(bone) + " is not a bone of this rig");
            // The name gets its id before any skin has been read; whether a picture stands behind
            // it is settled later by CheckSetupAttachments.
            if (auto a = String(s, "attachment", where); a && !a->empty())
                slot.attachment = InternAttachment(*a);
            slot.color = ParseColor(s, "color", Color::White(), where);
            rig_.slots.push_back(std::move(slot));
        }
    }

    void Skins(const json& skins) {
        // Put in first by hand because json objects iterate in key order: with "armor", "default"
        // and "zombie" the loop alone would place "armor" at 0. The result is default, armor,
        // zombie. Each skin gets one list per slot, empty where it offers nothing.
        rig_.skins.push_back({kDefaultSkin, std::vector<std::vector<AttachmentData>>(rig_.slots.size())});
        if (auto it = skins.find(kDefaultSkin); it != skins.end()) Skin(rig_.skins[0], *it);
        for (auto& [name, body] : skins.items()) {
            if (name == kDefaultSkin) continue;
            if (name.empty()) Fail(rig_.file + ": a skin has an empty name");
            rig_.skins.push_back({name, std::vector<std::vector<AttachmentData>>(rig_.slots.size())});
            // Skin keeps a reference into rig_.skins while it runs, so it must not add skins
            // itself: growth would leave that reference dangling.
            Skin(rig_.skins.back(), body);
        }
    }

    // A json object holds a name once, so within one skin and slot each attachment name appears at
    // most once and Find can return its first match.
    void Skin(SkinData& skin, const json& body) {
        const std::string where = rig_.file + ": skin " + Quote(skin.name);
        if (!body.is_object()) Fail(where + ": not an object of slots");
        for (auto& [slotName, attachments] : body.items()) {
            const int slot = rig_.FindSlot(slotName);
            if (slot < 0) Fail(where + ": slot " + Quote(slotName) + " is not a slot of this rig");
            const std::string slotWhere = SlotWhere(slot) + ", skin " + Quote(skin.name);
            if (!attachments.is_object()) Fail(slotWhere + ": not an object of attachments");
            for (auto& [attachmentName, a] : attachments.items()) {
                const std::string at = slotWhere + ", attachment " + Quote(attachmentName);
                if (attachmentName.empty()) Fail(slotWhere + ": an attachment has an empty name");
                if (!a.is_object()) Fail(at + ": not an object");
                AttachmentData data;
                data.name = InternAttachment(attachmentName);
                data.picture = RequiredString(a, "picture", at);
                // The picture is checked against what the ArtBook has at this moment, so its
                // pictures must be known before a rig is parsed.
                if (!ArtBook::Has(data.picture))
                    Fail(at + ": picture " + Quote(data.picture) + " is not in the ArtBook");
                data.position = {Number(a, "x", 0, at), Number(a, "y", 0, at)};
                data.rotation = Number(a, "rotation", 0, at);
                data.scale = {Number(a, "scaleX", 1, at), Number(a, "scaleY", 1, at)};
                // Derived from the three values above; code that changes one of them later must
                // compute it again.
                data.local = LocalMatrix(data.position, data.rotation, data.scale);
                skin.slots[static_cast<size_t>(slot)].push_back(std::move(data));
            }
        }
    }

    // The skin itself comes first, then the default skin at index 0 as a fallback.
    bool Resolves(const SkinData& skin, int slot, int attachment) const {
        return skin.Find(slot, attachment) || rig_.skins[0].Find(slot, attachment);
    }

    // Whichever skin a skeleton wears, every slot finds its setup picture: the default skin
    // stands alone only in a rig without named skins.
    void CheckSetupAttachments() const {
        // With default, red and blue the check starts at 1: a setup picture found in both red and
        // blue passes even if default lacks it, while one found only in red fails for blue. With
        // default alone it starts at 0.
        const size_t first = rig_.skins.size() > 1 ? 1 : 0;
        for (size_t s = first; s < rig_.skins.size(); ++s)
            for (size_t i = 0; i < rig_.slots.size(); ++i) {
                const int a = rig_.slots[i].attachment;
                if (a >= 0 && !Resolves(rig_.skins[s], static_cast<int>(i), a))
                    Fail(SlotWhere(static_cast<int>(i)) + ": skin " + Quote(rig_.skins[s].name) +
                         " has no attachment " + Quote(rig_.attachmentNames[static_cast<size_t>(a)]));
            }
    }

    // Weaker than Resolves: one skin offering the picture is enough, so an attachment key may name
    // something that another skin does not have.
    bool AnySkinHas(int slot, int attachment) const {
        for (const SkinData& skin : rig_.skins)
            if (skin.Find(slot, attachment)) return true;
        return false;
    }

    void Animations(const json& animations) {
        for (auto& [name, body] : animations.items()) {
            if (name.empty()) Fail(rig_.file + ": an animation has an empty name");
            const std::string where = rig_.file + ": animation " + Quote(name);
            if (!body.is_object()) Fail(where + ": not an object");
            AnimationData anim;
            anim.name = name;
            // The written duration is a minimum that keys and events can extend: 1 with a last key
            // at 1.5 becomes 1.5, while 2 with that key stays 2 and holds the last pose. With no
            // duration, keys or events the length is 0.
            float end = Number(body, "duration", 0, where);
            if (end < 0) Fail(where + ": duration is negative");
            auto last = [&end](const auto& keys) {
                if (!keys.empty()) end = std::max(end, keys.back().time);
            };

            // One element per bone, -1 meaning no timeline; ApplyEntry indexes it by bone without
            // a bounds check, so its size must match. With five bones and only bone 3 animated it
            // ends as -1, -1, -1, 0, -1.
            anim.boneTimelineOf.assign(rig_.bones.size(), -1);
            for (auto& [boneName, tl] : Member(body, "bones", json::value_t::object, where).items()) {
                const int bone = rig_.FindBone(boneName);
                if (bone < 0) Fail(where + ": bone " + Quote(boneName) + " is not a bone of this rig");
                const std::string at = BoneWhere(bone) + ", animation " + Quote(name);
                if (!tl.is_object()) Fail(at + ": not an object of timelines");
                BoneTimeline timeline;
                timeline.bone = bone;
                for (auto& [kind, keys] : tl.items()) {
                    const std::string kat = at + ", " + kind;
                    if (kind == "rotate") {
                        timeline.rotate = ParseKeys<float>(
                            keys, kat,
                            [](const json& k, const std::string& w) { return Number(k, "angle", 0, w); });
                    } else if (kind == "translate") {
                        timeline.translate =
                            ParseKeys<Vec2>(keys, kat, [](const json& k, const std::string& w) {
                                return Vec2{Number(k, "x", 0, w), Number(k, "y", 0, w)};
                            });
                    } else if (kind == "scale") {
                        // Missing factors are 1, not 0 as for angles and offsets, because
                        // ApplyEntry multiplies the setup scale by the key and adds the other two:
                        // a setup of 2 with a key of 1.5 shows 3.
                        timeline.scale = ParseKeys<Vec2>(keys, kat, [](const json& k, const std::string& w) {
                            return Vec2{Number(k, "x", 1, w), Number(k, "y", 1, w)};
                        });
                    } else {
                        Fail(at + ": " + Quote(kind) +
                             " is not a bone timeline (rotate, translate or scale)");
                    }
                }
                last(timeline.rotate);
                last(timeline.translate);
                last(timeline.scale);
                // The size before the push is the index the timeline is about to get, so this line
                // must stay ahead of the push_back.
                anim.boneTimelineOf[static_cast<size_t>(bone)] = static_cast<int>(anim.bones.size());
                anim.bones.push_back(std::move(timeline));
            }

            anim.slotTimelineOf.assign(rig_.slots.size(), -1);
            for (auto& [slotName, tl] : Member(body, "slots", json::value_t::object, where).items()) {
                const int slot = rig_.FindSlot(slotName);
                if (slot < 0) Fail(where + ": slot " + Quote(slotName) + " is not a slot of this rig");
                const std::string at = SlotWhere(slot) + ", animation " + Quote(name);
                if (!tl.is_object()) Fail(at + ": not an object of timelines");
                SlotTimeline timeline;
                timeline.slot = slot;
                for (auto& [kind, keys] : tl.items()) {
                    const std::string kat = at + ", " + kind;
                    if (kind == "attachment") {
                        timeline.attachment =
                            ParseKeys<int>(keys, kat, [&](const json& k, const std::string& w) {
                                auto a = String(k, "name", w);
                                // A missing or empty name is a valid key meaning no attachment,
                                // stored as -1.
                                if (!a || a->empty()) return -1;
                                // Looks the name up without interning it, so a key cannot create
                                // an attachment. A known name is not enough, as it may belong to
                                // another slot only; hence the AnySkinHas test.
                                const int index = rig_.FindAttachmentName(*a);
                                if (index < 0 || !AnySkinHas(slot, index))
                                    Fail(w + ": no skin offers attachment " + Quote(*a) + " for this slot");
                                return index;
                            });
                    } else if (kind == "color") {
                        timeline.color = ParseKeys<Color>(keys, kat, [](const json& k, const std::string& w) {
                            return ParseColor(k, "color", Color::White(), w);
                        });
                    } else {
                        Fail(at + ": " + Quote(kind) + " is not a slot timeline (attachment or color)");
                    }
                }
                last(timeline.attachment);
                last(timeline.color);
                anim.slotTimelineOf[static_cast<size_t>(slot)] = static_cast<int>(anim.slots.size());
                anim.slots.push_back(std::move(timeline));
            }

            const json& events = Member(body, "events", json::value_t::array, where);
            for (size_t i = 0; i < events.size(); ++i) {
                const json& e = events[i];
                const std::string at = where + ", event " + std::to_string(i);
                if (!e.is_object()) Fail(at + ": not an object");
                AnimationEvent ev;
                ev.name = RequiredString(e, "name", at);
                ev.time = Number(e, "time", 0, at);
                if (ev.time < 0) Fail(at + ": time is negative");
                // The fraction is cut off, 2.7 becoming 2 and -2.7 becoming -2; Number's ±1e6
                // limit keeps the conversion within int.
                ev.intValue = static_cast<int>(Number(e, "int", 0, at));
                ev.floatValue = Number(e, "float", 0, at);
                ev.stringValue = String(e, "string", at).value_or("");
                end = std::max(end, ev.time);
                anim.events.push_back(std::move(ev));
            }
            // Unlike keys, events may be listed in any order. Fire walks this list from the front
            // and relies on it for time order; the stable sort keeps events of equal time in the
            // order of the file.
            std::stable_sort(
                anim.events.begin(), anim.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            anim.duration = end;
            rig_.animations.push_back(std::move(anim));
        }
    }

    // A mix has a direction: walk to run says nothing about run to walk. When a pair is listed
    // twice, MixDuration uses the first.
    void Mixes(const json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& m = list[i];
            const std::string at = rig_.file + ": mix " + std::to_string(i);
            if (!m.is_object()) Fail(at + ": not an object");
            auto index = [&](const char* key) {
                const std::string name = RequiredString(m, key, at);
                const AnimationData* a = rig_.FindAnimation(name);
                if (!a) Fail(at + ": " + Quote(name) + " is not an animation of this rig");
                // The distance from the first element is the index. It stays true because all
                // animations are stored by now; adding to or reordering the list later would break
                // the mixes.
                return static_cast<int>(a - rig_.animations.data());
            };
            MixData mix;
            mix.from = index("from");
            mix.to = index("to");
            // A mix without a duration means 0, an immediate switch with no fade, and not the
            // rig's defaultMix.
            mix.duration = Number(m, "duration", 0, at);
            if (mix.duration < 0) Fail(at + ": duration is negative");
            rig_.mixes.push_back(mix);
        }
    }

    RigData& rig_;
};

// Cuts at the last dot only, so "art/hero.rig.json" gives "hero.rig". Both kinds of slash count as
// separators.
std::string StemOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = stem.rfind('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

}  // namespace

const AttachmentData* SkinData::Find(int slot, int attachmentName) const {
    // Any slot index may be passed, -1 included. An attachment of -1 finds nothing in a parsed
    // rig, since ids start at 0. The pointer returned leads into this skin and lasts only as long
    // as its lists stay unchanged.
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
    for (const AttachmentData& a : slots[static_cast<size_t>(slot)])
        if (a.name == attachmentName) return &a;
    return nullptr;
}

// A linear search by exact name. Bones calls it while the list is still growing, both to reject a
// repeated name and to find parents.
int RigData::FindBone(std::string_view bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

int RigData::FindSlot(std::string_view slot) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot) return static_cast<int>(i);
    return -1;
}

int RigData::FindAttachmentName(std::string_view attachment) const {
    for (size_t i = 0; i < attachmentNames.size(); ++i)
        if (attachmentNames[i] == attachment) return static_cast<int>(i);
    return -1;
}

const SkinData* RigData::FindSkin(std::string_view skin) const {
    for (const SkinData& s : skins)
        if (s.name == skin) return &s;
    return nullptr;
}

const AnimationData* RigData::FindAnimation(std::string_view animation) const {
    for (const AnimationData& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

// Both pointers must come from this rig's own animations, since their distance from the first is
// the index compared. If walk is 1, run is 2 and the one mix is 1 to 2 at 0.1 with a default of
// 0.2, walk to run gives 0.1 and run to walk 0.2.
float RigData::MixDuration(const AnimationData* from, const AnimationData* to) const {
    if (!from || !to) return defaultMix;
    const int f = static_cast<int>(from - animations.data()), t = static_cast<int>(to - animations.data());
    for (const MixData& m : mixes)
        if (m.from == f && m.to == t) return m.duration;
    return defaultMix;
}

std::shared_ptr<const RigData> RigData::Parse(std::string_view text, const std::string& file,
                                              std::string& error) {
    auto rig = std::make_shared<RigData>();
    rig->file = file;
    rig->name = StemOf(file);
    try {
        // A syntax error throws before the Parser starts, a content error while it runs; both end
        // in the handlers below as a null result with the error text set.
        Parser(*rig).Run(json::parse(text));
    } catch (const RigError& e) {
        error = e.message;
        return nullptr;
    } catch (const json::exception& e) {  // a syntax error, or a number beyond a double
        error = file + ": not valid JSON: " + e.what();
        return nullptr;
    }
    // Clears what an earlier call may have left in the caller's string, so a successful parse
    // comes with an empty error.
    error.clear();
    return rig;
}

// The path doubles as the file label, so it opens the error messages, and its stem becomes the
// rig's name.
std::shared_ptr<const RigData> RigData::LoadFile(const std::string& path, std::string& error) {
    auto text = AtomicFile::ReadText(path);
    if (!text) {
        error = path + ": the rig file is missing or cannot be read";
        return nullptr;
    }
    return Parse(*text, path, error);
}

}  // namespace brindle
