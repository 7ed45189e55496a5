// Cross promotion: a video advert for another game, chosen among the stored content. Each
// promotion may show a limited number of times until an end date; the shows left are kept in
// the preference store and refilled whenever the server changes the promotion.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/signal.h"
#include "plover/content_manager.h"

namespace brindle {
class Texture;
}

namespace plover::CrossPromo {

using Content::ContentAsset;

class CrossPromoData {
public:
    static constexpr const char* kVideoPrefix = "crosspromo_";
    static constexpr const char* kStaticPrefix = "crosspromostatic_";

    // Builds the record and brings its stored values in line with the asset: a promotion the
    // server changed (or one never seen) gets its full show limit again.
    explicit CrossPromoData(ContentAsset videoAsset);

    ContentAsset VideoAsset;
    std::shared_ptr<brindle::Texture> StaticFrame;

    const std::string& PrefId() const { return VideoAsset.Id; }
    int ShowCounter() const;
    void SetShowCounter(int value) const;
    int64_t FileTimestamp() const;
    int64_t MetaTimestamp() const;

private:
    void Synchronise();
};

// An animated picture's frames; the SDK itself never fills one.
struct CrossPromoGif {
    struct Frame {
        std::shared_ptr<brindle::Texture> Texture;
        float Duration = 0;
    };
    int Width = 0, Height = 0;
    std::vector<Frame> Frames;
};

class CrossPromoDataParser {
public:
    brindle::Signal<std::shared_ptr<CrossPromoData>>& OnFinishedParsing() { return *_finished; }
    // Video: a record for it. Image: a record whose still frame is the decoded picture, or
    // nothing (logged) when it does not decode. Other types raise nothing.
    void Parse(const ContentAsset& asset);

private:
    std::unique_ptr<brindle::Signal<std::shared_ptr<CrossPromoData>>> _finished =
        brindle::Signal<std::shared_ptr<CrossPromoData>>::WithEmptyHandler();
};

class CrossPromoManager {
public:
    CrossPromoManager();
    brindle::Signal<>& OnInitialized() { return *_onInitialized; }
    // Chooses this launch's promotion among the promotion videos with shows left and no past
    // end date; raises OnInitialized in every case.
    void FeedWithAssets(const std::vector<ContentAsset>& assets);
    // Counts one show of the current promotion and returns it; nothing without one.
    std::shared_ptr<CrossPromoData> GetPromoData();
    // Retires every known promotion that leads where this one does.
    void CrossPromoAdClicked(const CrossPromoData* data);
    bool Ready() const { return _currentPromoData != nullptr; }

    static int64_t UnixNow();

private:
    std::unique_ptr<brindle::Signal<>> _onInitialized = brindle::Signal<>::WithEmptyHandler();
    std::shared_ptr<CrossPromoData> _currentPromoData;
    std::vector<ContentAsset> _assets;
};

}  // namespace plover::CrossPromo
