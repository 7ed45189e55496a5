// The engine vendor's own ads service: placements ("video", "rewardedVideo") that are ready or
// not, and a show whose result (finished, skipped, failed) comes back on the main thread.
#pragma once

#include <functional>
#include <string>

namespace brindle {

enum class VendorAdResult { Finished, Skipped, Failed };

class IVendorAdsSdk {
public:
    virtual ~IVendorAdsSdk() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual bool IsShowing() const = 0;
    // Exactly one result is reported for every show, failed ones included.
    virtual void Show(const std::string& placement, std::function<void(VendorAdResult)> onResult) = 0;
};

const char* VendorAdResultName(VendorAdResult result);

}  // namespace brindle
