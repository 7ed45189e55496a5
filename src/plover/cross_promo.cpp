/*
 * Chooses one cross-promotion video from the stored assets and limits how often it is shown. The
 * shows left and the timestamps they belong to are kept in the preference store, so they outlast a
 * restart. Feeding the manager brings these records up to date, picks a random video among those
 * still allowed and attaches its still picture. Handing out the promotion spends one show, and a
 * click ends the shows of each known video with the same target.
 */
#include "plover/cross_promo.h"

#include <charconv>

#include "platform/engine/clock.h"
#include "platform/engine/random.h"
#include "platform/render/texture.h"
#include "platform/storage/preference_store.h"
#include "plover/logger.h"

namespace plover::CrossPromo {

namespace {

brindle::PreferenceStore& Prefs() {
    return brindle::PreferenceStore::Default();
}

// Missing text, or text that is not wholly a number, gives 0, which Synchronise takes as never
// stored.
int64_t ReadTimestamp(const std::string& key) {
    std::string text = Prefs().GetString(key, "");
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

std::shared_ptr<brindle::Texture> Decode(const ContentAsset& asset) {
    if (asset.Type != Config::ContentType::Image || !asset.Bytes || asset.Bytes->empty()) return nullptr;
    return brindle::Texture::FromImageBytes(asset.Id, *asset.Bytes);
}

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

// Creating the object may write to the preference store, because the counter is brought in line
// with the asset at once.
CrossPromoData::CrossPromoData(ContentAsset videoAsset) : VideoAsset(std::move(videoAsset)) {
    Synchronise();
}

int CrossPromoData::ShowCounter() const {
    return Prefs().GetInt("ShowCounter_" + PrefId(), 0);
}
void CrossPromoData::SetShowCounter(int value) const {
    Prefs().SetInt("ShowCounter_" + PrefId(), value);
    Prefs().Save();
}
int64_t CrossPromoData::FileTimestamp() const {
    return ReadTimestamp("FileTimestamp_" + PrefId());
}
int64_t CrossPromoData::MetaTimestamp() const {
    return ReadTimestamp("MetaTimestamp_" + PrefId());
}

void CrossPromoData::Synchronise() {
    const int64_t file = FileTimestamp(), meta = MetaTimestamp();
    // The counter survives while neither timestamp of the asset is newer. Stored 100 and 50
    // against an asset's 100 and 50 keeps it; against 100 and 60 the shows start again from
    // ShowLimit. Without the zero tests, an asset with zero timestamps would look already recorded
    // and never receive its limit.
    if (file >= VideoAsset.FileTimestamp && meta >= VideoAsset.MetaTimestamp && file != 0 && meta != 0)
        return;
    Prefs().SetInt("ShowCounter_" + PrefId(), VideoAsset.ShowLimit);
    Prefs().SetString("FileTimestamp_" + PrefId(), std::to_string(VideoAsset.FileTimestamp));
    Prefs().SetString("MetaTimestamp_" + PrefId(), std::to_string(VideoAsset.MetaTimestamp));
    Prefs().Save();
}

void CrossPromoDataParser::Parse(const ContentAsset& asset) {
    if (asset.Type == Config::ContentType::Video) {
        OnFinishedParsing().Emit(std::make_shared<CrossPromoData>(asset));
    } else if (asset.Type == Config::ContentType::Image) {
        auto texture = Decode(asset);
        if (!texture) {
            Logger::Error("Couldn't extract a texture from asset");
            OnFinishedParsing().Emit(nullptr);
            return;
        }
        // Built only once the texture is known to be good, so a picture that cannot be decoded
        // does not touch the stored counter.
        auto data = std::make_shared<CrossPromoData>(asset);
        data->StaticFrame = std::move(texture);
        OnFinishedParsing().Emit(data);
    }
}

CrossPromoManager::CrossPromoManager() = default;

int64_t CrossPromoManager::UnixNow() {
    static const brindle::DateTime epoch = brindle::DateTime::FromCivil(1970, 1, 1);
    return static_cast<int64_t>(brindle::DateTime::UtcNow().SecondsSince(epoch));
}

void CrossPromoManager::FeedWithAssets(const std::vector<ContentAsset>& assets) {
    // Points into the caller's `assets`, which does not change during the call. Pointers into
    // _assets could dangle as it grows.
    std::vector<const ContentAsset*> candidates;
    const int64_t now = UnixNow();
    for (const ContentAsset& a : assets) {
        if (a.Type != Config::ContentType::Video || !StartsWith(a.Id, CrossPromoData::kVideoPrefix)) continue;
        _assets.push_back(a);
        // Must precede the counter test: constructing it gives a new video its show limit, while
        // an unrecorded one would read as 0 and be left out.
        CrossPromoData data(a);
        // The end time is exclusive: at now == ValidTo the video is already out.
        if (data.ShowCounter() > 0 && (a.ValidTo == 0 || now < a.ValidTo)) candidates.push_back(&a);
    }
    if (!candidates.empty()) {
        const ContentAsset& pick =
            *candidates[static_cast<size_t>(brindle::Random::Range(0, static_cast<int>(candidates.size())))];
        _currentPromoData = std::make_shared<CrossPromoData>(pick);
        // The still shares the rest of the video's id: kVideoPrefix followed by "7" looks for
        // kStaticPrefix followed by "7". Without a match the promotion has no still.
        const std::string stillId = std::string(CrossPromoData::kStaticPrefix) +
                                    pick.Id.substr(std::string(CrossPromoData::kVideoPrefix).size());
        for (const ContentAsset& a : assets) {
            if (a.Id != stillId) continue;
            _currentPromoData->StaticFrame = Decode(a);
            break;
        }
    }
    // Emitted even if no video qualified, so listeners should expect GetPromoData to return null.
    OnInitialized().Emit();
}

// Every call spends one show and saves the counter, so call it once per display. The promotion
// itself stays the one chosen by FeedWithAssets.
std::shared_ptr<CrossPromoData> CrossPromoManager::GetPromoData() {
    if (!_currentPromoData) return nullptr;
    _currentPromoData->SetShowCounter(_currentPromoData->ShowCounter() - 1);
    return _currentPromoData;
}

void CrossPromoManager::CrossPromoAdClicked(const CrossPromoData* data) {
    if (!data) {
        Logger::Error("Cross Promo Data in CrossPromoAdClicked function is null");
        return;
    }
    // Setting the counters to 0 keeps these videos out of later picks until newer timestamps
    // restore their limit. The store is saved once, after the loop.
    for (const ContentAsset& a : _assets)
        if (a.TargetUrl == data->VideoAsset.TargetUrl) Prefs().SetInt("ShowCounter_" + a.Id, 0);
    Prefs().Save();
}

}  // namespace plover::CrossPromo
