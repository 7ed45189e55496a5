// Rig files: any input is either refused with a message naming the file, or gives a rig that
// every skin can wear and every animation can play (once and looping, over frames short and
// long, queued one after another) without a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/anim/animation_state.h"
#include "platform/anim/rig_data.h"
#include "platform/anim/skeleton.h"

namespace {

constexpr const char* kFile = "rigs/fuzz.json";

void Play(const std::shared_ptr<const brindle::RigData>& rig) {
    using namespace brindle;
    for (const SkinData& skin : rig->skins) {
        Skeleton skeleton;
        skeleton.Reset(rig, skin.name);
        AnimationState state(skeleton);
        int callbacks = 0;
        for (const AnimationData& anim : rig->animations) {
            const bool loop = (&anim - rig->animations.data()) % 2 == 0;
            state.SetAnimation(anim.name, loop).OnEvent([&](const AnimationEvent&) { ++callbacks; });
            state.AddAnimation(rig->animations.front().name, !loop, 0.01f).OnComplete([&] { ++callbacks; });
            for (float dt : {0.0f, 1.0f / 60, 0.25f, 3.0f, 1.0f / 60}) {
                state.Update(dt);
                state.Apply();
                skeleton.UpdateWorldTransform();
                skeleton.LocalBounds();
            }
        }
        if (!skeleton.SetSkin(skin.name)) fuzz::Broken("a skin of the rig cannot be worn again");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto rig = brindle::RigData::Parse(input, kFile, error);
    if (!rig && error.rfind(std::string(kFile) + ": ", 0) != 0)
        fuzz::Broken("the refusal names no file:", error);
    if (rig && !error.empty()) fuzz::Broken("a rig loaded with an error:", error);
    if (rig) Play(rig);
    return 0;
}
