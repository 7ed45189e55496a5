/*
 * Runs a delivery as one tween sequence: drive in, run the step held in `pending_`, sound the
 * horn, wait, drive off. `Play` and the arrival callback share `pending_`, and whichever empties
 * it runs the step, so one step is not run twice.
 */
#include "town/truck.h"

#include "platform/engine/node.h"
#include "platform/render/particles.h"
#include "platform/tween/tween.h"
#include "services/audio_manager.h"

void Truck::Start() {
    // Kept from the first call, since driving moves the node; a start at -8 gives an exit at 8.
    if (!started_) startingX = transform().localPosition().x;
    started_ = true;
}

void Truck::Play(brindle::Vec3 targetPos, std::function<void()> callback) {
    if (!started_) Start();
    // The step of an interrupted drive was already paid for: deliver it now.
    if (pending_) {
        auto earlier = std::move(pending_);
        pending_ = nullptr;
        sc.Kill();
        earlier();
    } else {
        sc.Kill();
    }
    transform().SetPosition({startingX, targetPos.y, targetPos.z});
    if (auto* p = exhaustParticles.get()) p->Play();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayTruck();
    pending_ = std::move(callback);
    sc = brindle::Sequence::Create(this)
             .Append(brindle::Tween::MoveX(&node(), targetPos.x, 1.0f).SetEase(brindle::Ease::OutQuad))
             .AppendCallback([this] {
                 // Moved to a local and cleared before the call, so the step may start another
                 // drive without its own callback being wiped.
                 if (auto cb = std::move(pending_)) {
                     pending_ = nullptr;
                     cb();
                 }
                 if (AudioManager* audio = AudioManager::Find()) audio->PlayHorn();
             })
             .AppendInterval(0.5f)
             .Append(brindle::Tween::MoveX(&node(), -startingX, 1.0f).SetEase(brindle::Ease::InQuad))
             .AppendCallback([this] {
                 if (auto* p = exhaustParticles.get()) p->Stop();
             });
}
