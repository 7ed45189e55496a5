/*
 * Simulates two advert SDKs: a mediation one that answers through events and a vendor one that
 * answers through a callback per show. A mediation unit passes from loading to loaded to showing,
 * and EndShowing() finishes the show in both SDKs. Delayed answers go through SdkQueue and check
 * alive_ first, because the queue can outlive the object that posted them. Request methods call
 * Note() before testing anything, so refused requests are noted too. The availability setting is
 * read afresh at each step, so it can change between a load and its show.
 */
#include "platform/sdk/simulated_ads.h"

#include "platform/engine/log.h"
#include "platform/sdk/sdk_queue.h"
#include "platform/sdk/sdk_values.h"

namespace brindle {

namespace {
const char* PositionName(BannerPosition p) {
    return p == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}
}  // namespace

const char* VendorAdResultName(VendorAdResult result) {
    switch (result) {
        case VendorAdResult::Finished:
            return "Finished";
        case VendorAdResult::Skipped:
            return "Skipped";
        case VendorAdResult::Failed:
            return "Failed";
    }
    return "Failed";
}

// ---- mediation -------------------------------------------------------------------------

SimulatedAdMediationSdk::SimulatedAdMediationSdk(SdkQueue& queue, std::shared_ptr<AdSimulation> simulation)
    : queue_(queue), sim_(simulation ? std::move(simulation) : std::make_shared<AdSimulation>()) {}

SimulatedAdMediationSdk::~SimulatedAdMediationSdk() {
    *alive_ = false;
}

void SimulatedAdMediationSdk::After(double seconds, std::function<void()> fn) {
    // The callback holds only a weak reference to the flag, so a waiting item does not keep it
    // alive. It runs only if the flag still exists and is true, which protects the raw this
    // captured in fn.
    queue_.Post(
        [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
            if (auto a = alive.lock(); a && *a) fn();
        },
        seconds);
}

void SimulatedAdMediationSdk::Initialize(const std::string& sdkKey) {
    Note("Initialize", {MaskSecret(sdkKey)});
    sdkKey_ = sdkKey;
    // A repeated call replaces the stored key but does not start a second initialization.
    if (initialized_ || initializing_) return;
    if (sdkKey.empty())
        Log::Warning("Ad mediation: started without an SDK key; adverts will not be paid for");
    initializing_ = true;
    // With answerInitialization off, the SDK stays initializing until CompleteInitialization() is
    // called directly.
    if (answerInitialization) After(0, [this] { CompleteInitialization(); });
}

void SimulatedAdMediationSdk::CompleteInitialization() {
    if (initialized_) return;
    // The flags are set before the event, so a handler can call Load() at once without being
    // refused; the guard above keeps the event to a single emission.
    initialized_ = true;
    initializing_ = false;
    events().initialized.Emit(consentApplies);
}

void SimulatedAdMediationSdk::SetHasUserConsent(bool consent) {
    Note("SetHasUserConsent", {consent ? "True" : "False"});
    consent_ = consent;
}

void SimulatedAdMediationSdk::Load(const std::string& unit, bool rewarded) {
    Note(rewarded ? "LoadRewardedAd" : "LoadInterstitial", {unit});
    // Index 0 tracks interstitials and 1 rewarded adverts, so the same unit name can be loaded as
    // both.
    const int k = rewarded ? 1 : 0;
    // A unit already loaded or on its way is left alone, and no further event is sent for the
    // extra request.
    if (loaded_[k].count(unit) || loading_[k].count(unit)) return;
    if (!initialized_) {
        After(0, [this, unit, rewarded] {
            auto& e = events();
            (rewarded ? e.rewardedLoadFailed : e.interstitialLoadFailed).Emit(unit, kNotReady);
        });
        return;
    }
    loading_[k].insert(unit);
    // Only the delay is settled now; the outcome is decided when the answer arrives. Fail counts
    // as filling, because that mode fails at display and not at load.
    const bool fills = sim_->availability != AdAvailability::Unavailable;
    After(fills ? sim_->loadSeconds : sim_->failedLoadSeconds, [this, unit, rewarded, k] {
        // Cleared before any event goes out, so a failure handler can ask for the same unit again
        // straight away.
        loading_[k].erase(unit);
        auto& e = events();
        // The player may have switched adverts off or on while the request was out.
        if (sim_->availability == AdAvailability::Unavailable) {
            (rewarded ? e.rewardedLoadFailed : e.interstitialLoadFailed).Emit(unit, kNoFill);
            return;
        }
        // Marked as loaded before the event, so a handler can call Show() immediately.
        loaded_[k].insert(unit);
        (rewarded ? e.rewardedLoaded : e.interstitialLoaded).Emit(unit);
    });
}

void SimulatedAdMediationSdk::Show(const std::string& unit, bool rewarded) {
    Note(rewarded ? "ShowRewardedAd" : "ShowInterstitial", {unit});
    const int k = rewarded ? 1 : 0;
    auto failDisplay = [this, unit, rewarded](int code) {
        After(0, [this, unit, rewarded, code] {
            auto& e = events();
            (rewarded ? e.rewardedDisplayFailed : e.interstitialDisplayFailed).Emit(unit, code);
        });
    };
    // A refusal because another advert is showing leaves this unit loaded, so it can be shown
    // later. The failure event is deferred and never fires inside this call.
    if (showing_ || !loaded_[k].count(unit)) {
        failDisplay(kNotReady);
        return;
    }
    loaded_[k].erase(unit);  // an advert is shown once
    // The advert is already used up at this point, so a failed display needs a new Load() before
    // the next try.
    if (sim_->availability == AdAvailability::Fail) {
        failDisplay(kDisplayFailed);
        return;
    }
    // Set before Present(), so that EndShowing() has a show to finish even if it is called from
    // there.
    showing_ = Showing{unit, rewarded};
    After(0, [this, unit, rewarded] {
        auto& e = events();
        (rewarded ? e.rewardedDisplayed : e.interstitialDisplayed).Emit(unit);
    });
    Present(unit, rewarded);
}

void SimulatedAdMediationSdk::EndShowing(bool watchedToEnd) {
    if (!showing_) return;
    // The state is copied and cleared before Dismiss() and the events, so a second EndShowing()
    // returns early and a hidden handler can start the next loaded advert.
    Showing s = *showing_;
    showing_.reset();
    Dismiss();
    auto& e = events();
    if (s.rewarded) {
        // The reward comes before the hidden event and only for a full watch; both are emitted
        // directly, not through the queue.
        if (watchedToEnd) e.rewardReceived.Emit(s.unit, "reward", 1);
        e.rewardedHidden.Emit(s.unit);
    } else {
        e.interstitialHidden.Emit(s.unit);
    }
}

void SimulatedAdMediationSdk::CreateBanner(const std::string& unit, BannerPosition position,
                                           Color background) {
    Note("CreateBanner", {unit, PositionName(position)});
    // Creating a unit again replaces its banner, and the new one starts hidden until ShowBanner().
    banners_[unit] = Banner{position, background, false};
    BannerChanged(unit);
}

void SimulatedAdMediationSdk::ShowBanner(const std::string& unit) {
    Note("ShowBanner", {unit});
    auto it = banners_.find(unit);
    if (it == banners_.end()) {
        Log::Warning("Ad mediation: ShowBanner for " + unit + ", which was never created");
        return;
    }
    // With no adverts to be had, a banner stays empty (and invisible).
    it->second.visible =
        sim_->availability == AdAvailability::Available || sim_->availability == AdAvailability::Skip;
    BannerChanged(unit);
}

void SimulatedAdMediationSdk::HideBanner(const std::string& unit) {
    Note("HideBanner", {unit});
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.visible = false;
    // Called even when the unit has no banner, so BannerChanged() must cope with unknown units;
    // after DestroyBanner() the entry is likewise gone.
    BannerChanged(unit);
}

void SimulatedAdMediationSdk::DestroyBanner(const std::string& unit) {
    Note("DestroyBanner", {unit});
    banners_.erase(unit);
    BannerChanged(unit);
}

bool SimulatedAdMediationSdk::BannerVisible(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it != banners_.end() && it->second.visible;
}

// ---- vendor ads ------------------------------------------------------------------------

SimulatedVendorAdsSdk::SimulatedVendorAdsSdk(SdkQueue& queue, std::shared_ptr<AdSimulation> simulation)
    : queue_(queue), sim_(simulation ? std::move(simulation) : std::make_shared<AdSimulation>()) {}

SimulatedVendorAdsSdk::~SimulatedVendorAdsSdk() {
    *alive_ = false;
}

void SimulatedVendorAdsSdk::Initialize(const std::string& gameId, bool testMode) {
    Note("Initialize", {gameId, testMode ? "True" : "False"});
    gameId_ = gameId;
    if (gameId.empty()) Log::Warning("Vendor ads: started without a game id");
    // IsReady() stays false until this runs, loadSeconds after the call.
    queue_.Post(
        [alive = std::weak_ptr<bool>(alive_), this] {
            if (auto a = alive.lock(); a && *a) initialized_ = true;
        },
        sim_->loadSeconds);
}

bool SimulatedVendorAdsSdk::IsReady(const std::string& placement) const {
    // Availability Fail still counts as ready, so that the failure shows up in Show() instead.
    return initialized_ && !IsShowing() && sim_->availability != AdAvailability::Unavailable &&
           !placement.empty();
}

void SimulatedVendorAdsSdk::Fail(std::function<void(VendorAdResult)> onResult) {
    // The result arrives in a later frame, so the caller's callback does not run inside Show(); an
    // empty callback is skipped.
    queue_.Post([alive = std::weak_ptr<bool>(alive_), onResult = std::move(onResult)] {
        if (auto a = alive.lock(); a && *a && onResult) onResult(VendorAdResult::Failed);
    });
}

void SimulatedVendorAdsSdk::Show(const std::string& placement, std::function<void(VendorAdResult)> onResult) {
    Note("Show", {placement});
    if (!IsReady(placement) || sim_->availability == AdAvailability::Fail) {
        Fail(std::move(onResult));
        return;
    }
    // A non-empty onResult_ marks a show in progress for EndShowing(), so a missing callback is
    // replaced by one that does nothing.
    onResult_ = onResult ? std::move(onResult) : [](VendorAdResult) {};
    placement_ = placement;
    Present(placement, placement == kRewardedPlacement);
}

void SimulatedVendorAdsSdk::EndShowing(bool watchedToEnd) {
    if (!onResult_) return;
    // Moved out and reset before the call, so the callback may start another show without its new
    // onResult_ being overwritten. The explicit null is needed because a moved-from std::function
    // has no guaranteed state.
    auto onResult = std::move(onResult_);
    onResult_ = nullptr;
    placement_.clear();
    Dismiss();
    onResult(watchedToEnd ? VendorAdResult::Finished : VendorAdResult::Skipped);
}

}  // namespace brindle
