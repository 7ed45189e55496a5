// The four ways of choosing the next ad network of one ad type, picked by the server through
// the "show_type" metadata: weighted random, round robin heaviest first, a set number of ads
// from each network in turn, or one network until it fails.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "plover/configuration.h"
#include "plover/random_weighted_picker.h"

namespace plover::AdsNetworks {

using Config::AdsNetworkInfo;

class IAdsShowBehaviour {
public:
    virtual ~IAdsShowBehaviour() = default;
    virtual void Initialize(const std::vector<AdsNetworkInfo>& networks) = 0;
    virtual void ReportNetworkSuccess(const AdsNetworkInfo& network) = 0;
    virtual void ReportNetworkFail(const AdsNetworkInfo& network) = 0;
    // Nothing when the strategy has no network to offer.
    virtual std::optional<AdsNetworkInfo> Next() = 0;
};

class AdsShowBehaviourRandom : public IAdsShowBehaviour {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override {}
    void ReportNetworkFail(const AdsNetworkInfo&) override {}
    std::optional<AdsNetworkInfo> Next() override;

private:
    std::vector<AdsNetworkInfo> _networks;
    std::unique_ptr<Utils::RandomWeightedPicker<AdsNetworkInfo>> _randomPicker;
};

class AdsShowBehaviourWeightIsPriority : public IAdsShowBehaviour {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override {}
    void ReportNetworkFail(const AdsNetworkInfo&) override {}
    std::optional<AdsNetworkInfo> Next() override;

private:
    std::vector<AdsNetworkInfo> _networks;
    int32_t _currentIndex = 0;
};

// The networks pushed heaviest first, so the lightest is on top.
class NetworksStack {
protected:
    void GenerateStack();
    std::vector<AdsNetworkInfo> _networks;
    std::vector<AdsNetworkInfo> _networksStacks;  // back() is the top
};

class AdsShowBehaviourWeightIsPriorityAndSpecified : public IAdsShowBehaviour, NetworksStack {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override {}
    void ReportNetworkFail(const AdsNetworkInfo& network) override;
    // When no network of the group has a count of 1 or more, one full turn through the stack
    // finds none, and the answer is no network rather than a search without end.
    std::optional<AdsNetworkInfo> Next() override;

private:
    void Generate();
    void SetCountForTop();
    int32_t _currentNetworkLeft = 0;
};

class AdsShowBehaviourWeightIsPriorityAndForce : public IAdsShowBehaviour, NetworksStack {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo& network) override;
    void ReportNetworkFail(const AdsNetworkInfo& network) override;
    std::optional<AdsNetworkInfo> Next() override;
};

class AdsShowBehaviourFactory {
public:
    // The kind named by the "show_type" metadata (0 or anything unknown: random).
    static std::unique_ptr<IAdsShowBehaviour> Create();
};

}  // namespace plover::AdsNetworks
