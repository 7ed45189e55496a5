/*
 * Runs one build puzzle from layout to finished building. Setup picks a layout, creates its pieces
 * and slots and connects every piece's drop to CheckPlacement, which places or rewinds the piece
 * and counts the fits. When the count reaches the number of slots, Complete plays a timed
 * celebration that ends in HandBack. A watched advert or an empty layout leads to HandBack too,
 * and that is where the town's callback is called. Work that runs later holds a Ref to the
 * controller and checks it, because the controller may be gone by then.
 */
#include "minigames/puzzle_controler.h"

#include "minigames/building_animator.h"
#include "minigames/placeable_piece.h"
#include "minigames/progress_bar.h"
#include "minigames/puzzle_effects.h"
#include "minigames/target_piece.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/localization.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "town/biome_type.h"
#include "town/dude.h"
#include "town/game_controler.h"
#include "town/rewarded_ads.h"

using brindle::Log;
using brindle::Tween;
using brindle::Vec3;

namespace {

// Null without a town as well as without the component, so callers need just one test.
Analytics* TownAnalytics(GameControler* gc) {
    return gc ? gc->analytics.get() : nullptr;
}

RewardedAds* TownAds(GameControler* gc) {
    return gc ? gc->rewardedAds.get() : nullptr;
}

}  // namespace

// Meant to run once per controller: the things' scale is halved from its current value, the button
// handlers are added to those already there, and the count of placed pieces is not reset.
void PuzzleControler::Setup(std::function<void()> callback, const BiomeType* biome, int32_t index) {
    biome_ = biome;
    // 1. The style.
    spriteIndex = index;

    // 2. A special building stands taller: its figures are smaller and their things step back.
    if (spriteIndex > 3) {
        for (auto& d : dudes)
            if (Dude* dude = d.get()) dude->transform().SetLocalScale(kSpecialDudeScale);
        for (auto& t : dudesThings)
            if (brindle::Node* n = t.get()) {
                n->transform().SetLocalScale(n->transform().localScale().x / 2);
                Vec3 p = n->transform().localPosition();
                n->transform().SetLocalPosition({p.x, p.y + kSpecialThingRaise, p.z});
            }
        if (brindle::Button* skip = skipBtn.get())
            skip->onClick.Connect(*this, [this] {
                if (Analytics* a = TownAnalytics(town.get())) a->LogSpecialHouseSkipped(spriteIndex);
            });
    }

    // 3. The first-time hint.
    GameControler* gc = town.get();
    // Without a town there is no hint. The text and the finger are set either way, so whatever
    // state the scene left them in is overridden.
    const bool showHint = gc && !gc->TutorialFinished();
    if (brindle::Text* t = tutorialText.get()) {
        t->node().SetActive(showHint);
        if (showHint) t->text = brindle::Localization::Instance().Get(kHintKey);
    }
    if (brindle::Node* finger = tutorialFinger.get()) {
        finger->SetActive(showHint);
        if (showHint) {
            // The loop comes back to its first stop from the last one, so it starts there.
            finger->transform().SetLocalPosition(kFingerStops[3]);
            brindle::Sequence loop = brindle::Sequence::Create(this);
            for (const Vec3& stop : kFingerStops)
                loop.Append(Tween::MoveLocal(finger, stop, kFingerMove).SetEase(brindle::Ease::InOutSine))
                    .AppendInterval(kFingerPause);
            // Loops without end, so the handle is kept for HideHint to kill.
            fingerLoop_ = loop.SetLoops(-1);
        }
    }

    // 4. The layout: style 0 draws among its layouts, any other style takes its first.
    std::vector<const LvlTemplate*> matching;
    for (const LvlTemplate& t : lvlTemplates)
        if (t.biome == biome && t.spriteIndex == spriteIndex) {
            // These point into lvlTemplates, and layout_ keeps one of them, so the list must not
            // be changed while the layout is in use.
            matching.push_back(&t);
            if (spriteIndex != 0) break;
        }
    if (!matching.empty()) {
        // The pick has to stay below the size, so this relies on Range leaving out its upper
        // bound: three layouts give 0, 1 or 2.
        const size_t pick =
            spriteIndex == 0
                ? static_cast<size_t>(brindle::Random::Range(0, static_cast<int>(matching.size())))
                : 0;
        layout_ = matching[pick];
        LvlTemplate::Instance built = layout_->Instantiate(&node());
        pieces = std::move(built.pieces);
        targets = std::move(built.targets);
        // Comes after the pieces and targets have been moved in, because the animator's covered
        // list is filled from both.
        if (BuildingAnimator* anim = completeAnimator.get()) {
            anim->building = built.building;
            for (auto& p : pieces)
                if (PlaceablePiece* piece = p.get())
                    anim->covered.emplace_back(piece->GetComponent<brindle::SpriteRenderer>());
            for (auto& t : targets)
                if (TargetPiece* slot = t.get())
                    anim->covered.emplace_back(slot->GetComponent<brindle::SpriteRenderer>());
        }
    }

    // 5. The biome's scenery.
    for (const BiomeEnvironment& env : environments)
        if (env.biomeType == biome) {
            // The first match is switched on and the search ends; the other environments are left
            // as they are.
            if (brindle::Node* n = env.environment.get()) n->SetActive(true);
            break;
        }

    // 6. Every drop is tested; dragged and placed pieces take the slots' scale.
    const float slotScale =
        !targets.empty() && targets.front().get() ? targets.front()->transform().localScale().x : 1.0f;
    // The first slot's scale stands for all of them, so a layout's slots need to share one scale.
    // With no slots it is 1.
    for (auto& p : pieces) {
        PlaceablePiece* piece = p.get();
        if (!piece) continue;
        dropConnections_.emplace_back(
            piece->OnDrop.Connect(*this, [this](PlaceablePiece& dropped) { CheckPlacement(dropped); }));
        // Sets the goal of later tweens, not the present size: the piece keeps its starting scale
        // until it is pressed, and Rewind takes it back there.
        piece->targetScale = slotScale;
    }

    // 7. The skip: a rewarded advert that, once watched, finishes the building.
    if (brindle::Button* skip = skipBtn.get()) {
        if (brindle::Text* label = skip->node().GetComponentInChildren<brindle::Text>(true))
            label->text = brindle::Localization::Instance().Get(kSkipKey);
        skip->onClick.Connect(*this, [this] {
            RewardedAds* ads = TownAds(town.get());
            if (!ads) {
                Log::Warning("build puzzle: there is no advert component to skip with");
                return;
            }
            // The advert can end long after the press, so its callback holds a checked Ref and not
            // a bare this. An advert that was not rewarded leaves the puzzle running.
            brindle::Ref<PuzzleControler> self(this);
            ads->ShowRewardedVideo([self](bool rewarded) {
                if (PuzzleControler* c = self.get(); c && rewarded) c->HandBack();
            });
        });
        skip->onClick.Connect(*this, [this] {
            if (Analytics* a = TownAnalytics(town.get())) a->LogSkipBuildMinigame();
        });
        skip->onClick.Connect(*this, [this] {
            if (Analytics* a = TownAnalytics(town.get())) a->LogRewardedAdEvent(kSkipAdSource);
        });
    }

    // 8. The town's callback.
    completedCallback = std::move(callback);

    // The callback is stored just above, before this branch, because HandBack has nothing to call
    // until then.
    if (targets.empty()) {
        // Nothing to build from: the building must not be lost, so the town gets it at once.
        Log::Error(
            brindle::Format("build puzzle: no layout for style {0} in biome {1}; the building is handed back",
                            spriteIndex, biome ? biome->name() : "None"));
        brindle::Ref<PuzzleControler> self(this);
        Tween::Delay(*this, 0, [self] {
            if (PuzzleControler* c = self.get()) c->HandBack();
        });
    }
}

// The slot is looked up by Index, not by nearness: a piece with Index 2 dropped right on slot 3 is
// still measured against slot 2 and goes back. A piece without a slot rewinds too.
void PuzzleControler::CheckPlacement(PlaceablePiece& piece) {
    TargetPiece* slot = nullptr;
    for (auto& t : targets)
        if (TargetPiece* target = t.get(); target && target->Index == piece.Index) {
            slot = target;
            break;
        }
    if (!slot) {
        piece.Rewind();
        return;
    }
    const Vec3 at = slot->transform().position();
    // A distance equal to the threshold still fits. It is measured in three dimensions, and
    // dragging keeps the piece's own z, so a depth gap between piece and slot uses up part of the
    // tolerance.
    if (Vec3::Distance(piece.transform().position(), at) > placementTreshold) {
        piece.Rewind();
        return;
    }
    piece.Place(at);
    // Counted when the flight starts, not when it lands. A placed piece ignores presses and
    // releases, so it is not counted twice.
    ++placedPieces;
    // The casts keep the fraction: 2 of 5 gives 0.4, where integer division would give 0 until the
    // last piece.
    if (ProgressBar* bar = progressBar.get())
        bar->SetFill(static_cast<float>(placedPieces) / static_cast<float>(targets.size()));
    if (placedPieces == 2) HideHint();
    if (placedPieces == static_cast<int32_t>(targets.size())) Complete();
}

void PuzzleControler::HideHint() {
    fingerLoop_.Kill();
    if (brindle::Text* t = tutorialText.get()) t->node().SetActive(false);
    if (brindle::Node* f = tutorialFinger.get()) f->SetActive(false);
}

void PuzzleControler::Complete() {
    // A second call would start another celebration over the first.
    if (completing_) return;
    completing_ = true;
    if (spriteIndex > 3)
        if (Analytics* a = TownAnalytics(town.get())) a->LogSpecialHouseCompleted(spriteIndex);
    // The building is finished: an advert for skipping it now would pay for nothing.
    if (brindle::Button* skip = skipBtn.get()) skip->interactable = false;
    brindle::Ref<PuzzleControler> self(this);
    // Each interval counts from the step before it, so lengthening one delays everything after it.
    // The order is building animation, sound and jumps, particles, then advert and hand-back.
    timeline_ = brindle::Sequence::Create(this)
                    .AppendInterval(kBeforeAnimation)
                    .AppendCallback([self] {
                        PuzzleControler* c = self.get();
                        if (BuildingAnimator* anim = c ? c->completeAnimator.get() : nullptr)
                            anim->SetTrigger(BuildingAnimator::kCompleted);
                    })
                    .AppendInterval(kBeforeJump)
                    .AppendCallback([self] {
                        PuzzleControler* c = self.get();
                        if (!c) return;
                        if (AudioManager* audio = AudioManager::Find()) audio->PlayTangramSucces();
                        const float count = static_cast<float>(c->dudes.size());
                        // Spreads the jumps evenly: four dudes get 0, a quarter, a half and three
                        // quarters of kJumpSpread. The division sits inside the loop, so an empty
                        // list never reaches it.
                        for (size_t i = 0; i < c->dudes.size(); ++i)
                            if (Dude* d = c->dudes[i].get())
                                d->Jump(static_cast<float>(i) * kJumpSpread / count);
                    })
                    .AppendInterval(kBeforeParticles)
                    .AppendCallback([self] {
                        PuzzleControler* c = self.get();
                        if (brindle::ParticleSystem* fx = c ? c->completeParticles.get() : nullptr)
                            PuzzleEffects::PlayWithChildren(*fx);
                    })
                    .AppendInterval(kBeforeHandBack)
                    .AppendCallback([self] {
                        PuzzleControler* c = self.get();
                        if (!c) return;
                        if (RewardedAds* ads = TownAds(c->town.get()))
                            ads->ShowInterstitialAd(RewardedAds::kAfterGame);
                        c->HandBack();
                    });
}

// The exchange empties the member before the call, so a HandBack made from inside the callback
// does nothing. The function itself lives in a local, so it outlasts the controller if the town
// destroys it during the call.
void PuzzleControler::HandBack() {
    // The first way to finish (the celebration's end, a paid skip) calls the town; any later one
    // (a second paid skip while the town fades out) finds nothing left to call.
    if (auto cb = std::exchange(completedCallback, nullptr)) cb();
}

// Lets go of the drop connections that Setup made, so that a piece released after this is not
// tested against the slots.
void PuzzleControler::OnDisable() {
    dropConnections_.clear();
}
