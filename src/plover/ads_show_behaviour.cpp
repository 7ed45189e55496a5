/*
 * Implements the strategies that choose the next network, and the factory that picks one from
 * metadata. Three of them work on a copy sorted by weight: one walks it with an index, the other
 * two consume it as a stack that is refilled when it runs empty. Initialize must come before Next,
 * which otherwise has nothing to offer.
 */
#include "plover/ads_show_behaviour.h"

#include <algorithm>

#include "plover/plover.h"
#include "plover/plover_settings.h"

namespace plover::AdsNetworks {

namespace {
// The sort is stable, so networks of equal weight keep their configured order: weights 5, 9, 5
// become 9, first 5, second 5.
std::vector<AdsNetworkInfo> SortedHeaviestFirst(std::vector<AdsNetworkInfo> n) {
    std::stable_sort(n.begin(), n.end(),
                     [](const AdsNetworkInfo& a, const AdsNetworkInfo& b) { return a.Weight > b.Weight; });
    return n;
}
}  // namespace

void AdsShowBehaviourRandom::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = networks;
    _randomPicker = std::make_unique<Utils::RandomWeightedPicker<AdsNetworkInfo>>(_networks);
}

std::optional<AdsNetworkInfo> AdsShowBehaviourRandom::Next() {
    return _randomPicker ? _randomPicker->Next() : std::nullopt;
}

void AdsShowBehaviourWeightIsPriority::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = SortedHeaviestFirst(networks);
    _currentIndex = 0;
}

std::optional<AdsNetworkInfo> AdsShowBehaviourWeightIsPriority::Next() {
    const int32_t count = static_cast<int32_t>(_networks.size());
    if (count == 0) return std::nullopt;
    const AdsNetworkInfo& pick = _networks[static_cast<size_t>(std::clamp(_currentIndex, 0, count - 1))];
    // Wraps at the end, so three networks are served as 0, 1, 2, 0 and so on. The reference pick
    // still names the old entry, as only the index moves.
    if (++_currentIndex >= count) _currentIndex = 0;
    return pick;
}

// Refills only an empty stack, so calling it at any time cannot disturb a turn in progress.
void NetworksStack::GenerateStack() {
    if (!_networksStacks.empty()) return;
    for (const AdsNetworkInfo& n : _networks) _networksStacks.push_back(n);
}

// ---- a set number from each ----------------------------------------------------------------

void AdsShowBehaviourWeightIsPriorityAndSpecified::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = SortedHeaviestFirst(networks);
    _networksStacks.clear();
    Generate();
}

void AdsShowBehaviourWeightIsPriorityAndSpecified::Generate() {
    if (!_networksStacks.empty()) return;
    GenerateStack();
    SetCountForTop();
}

void AdsShowBehaviourWeightIsPriorityAndSpecified::SetCountForTop() {
    if (_networksStacks.empty()) return;
    const std::string& name = _networksStacks.back().NetworkName;
    // The network's own name is the metadata key for its number of ads per turn. Without the key
    // it gets one; a value below 1 makes Next pass it over.
    _currentNetworkLeft = Plover::HasMetadataKey(name) ? Plover::GetMetadataValue<int32_t>(name, 0) : 1;
}

// With A (weight 5, count 2) and B (weight 1, no count set) the answers run B, A, A, B, because
// the lightest is on top.
std::optional<AdsNetworkInfo> AdsShowBehaviourWeightIsPriorityAndSpecified::Next() {
    Generate();
    // Each network is looked at once per turn; one turn without a count means none has one.
    for (size_t looked = 0; looked <= _networks.size(); ++looked) {
        if (_networksStacks.empty()) return std::nullopt;
        if (_currentNetworkLeft >= 1) {
            --_currentNetworkLeft;
            return _networksStacks.back();
        }
        _networksStacks.pop_back();
        SetCountForTop();
        // Popping the last network leaves the stack empty, and the refill here also sets the count
        // for the new top.
        Generate();
    }
    return std::nullopt;
}

void AdsShowBehaviourWeightIsPriorityAndSpecified::ReportNetworkFail(const AdsNetworkInfo&) {
    if (!_networksStacks.empty()) _networksStacks.pop_back();
    SetCountForTop();
    Generate();
}

// ---- one until it fails --------------------------------------------------------------------

void AdsShowBehaviourWeightIsPriorityAndForce::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = SortedHeaviestFirst(networks);
    _networksStacks.clear();
    GenerateStack();
}

// Looks at the top without removing it, so the same network is offered until a report changes the
// stack.
std::optional<AdsNetworkInfo> AdsShowBehaviourWeightIsPriorityAndForce::Next() {
    GenerateStack();
    if (_networksStacks.empty()) return std::nullopt;
    return _networksStacks.back();
}

// Success restores the full stack: if B failed and A then succeeded, the next offer is B again.
void AdsShowBehaviourWeightIsPriorityAndForce::ReportNetworkSuccess(const AdsNetworkInfo&) {
    _networksStacks.clear();
    GenerateStack();
}

// Moves on to the next heavier network; once the heaviest has failed too, the stack is refilled
// and the lightest is back on top.
void AdsShowBehaviourWeightIsPriorityAndForce::ReportNetworkFail(const AdsNetworkInfo&) {
    if (!_networksStacks.empty()) _networksStacks.pop_back();
    GenerateStack();
}

// The metadata is read once per call, so a strategy already created keeps its kind when the
// metadata changes later.
std::unique_ptr<IAdsShowBehaviour> AdsShowBehaviourFactory::Create() {
    int kind = 0;
    if (Plover::HasMetadataKey(PloverSettings::AdsBehaviourKey))
        kind = Plover::GetMetadataValue<int32_t>(PloverSettings::AdsBehaviourKey, 0);
    switch (kind) {
        case 1:
            return std::make_unique<AdsShowBehaviourWeightIsPriority>();
        case 2:
            return std::make_unique<AdsShowBehaviourWeightIsPriorityAndSpecified>();
        case 3:
            return std::make_unique<AdsShowBehaviourWeightIsPriorityAndForce>();
        default:
            return std::make_unique<AdsShowBehaviourRandom>();
    }
}

}  // namespace plover::AdsNetworks
