// What the recording SDK stand-ins were asked, in order, with the arguments as text, so tests
// can check the calls the game made across all the SDKs at once.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct SdkCall {
    std::string sdk;     // "mediation", "analytics", "notifications"...
    std::string method;  // "ShowRewardedAd", "LogEvent"...
    std::vector<std::string> args;
    // "sdk.Method(a, b)", for failure messages.
    std::string Text() const;
};

class SdkCallLog {
public:
    // Beyond this the oldest calls are dropped, so a long run cannot grow the log without bound.
    static constexpr size_t kLimit = 20000;

    void Add(std::string sdk, std::string method, std::vector<std::string> args = {});
    const std::deque<SdkCall>& calls() const { return calls_; }
    std::vector<SdkCall> Of(std::string_view sdk) const;
    std::vector<SdkCall> Named(std::string_view sdk, std::string_view method) const;
    int Count(std::string_view sdk, std::string_view method) const;
    void Clear() { calls_.clear(); }

private:
    std::deque<SdkCall> calls_;
};

}  // namespace brindle
