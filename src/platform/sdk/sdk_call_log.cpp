/*
 * Keeps a bounded record of calls, oldest first, and answers queries by scanning all of it;
 * matches come back as copies, so a result stays valid after later Add() or Clear() calls.
 */
#include "platform/sdk/sdk_call_log.h"

namespace brindle {

std::string SdkCall::Text() const {
    std::string s = sdk + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i];
    return s + ")";
}

void SdkCallLog::Add(std::string sdk, std::string method, std::vector<std::string> args) {
    // The entry goes in before the trim, so with 20000 entries held, the next Add drops just the
    // oldest.
    calls_.push_back({std::move(sdk), std::move(method), std::move(args)});
    while (calls_.size() > kLimit) calls_.pop_front();
}

std::vector<SdkCall> SdkCallLog::Of(std::string_view sdk) const {
    std::vector<SdkCall> out;
    for (auto& c : calls_)
        if (c.sdk == sdk) out.push_back(c);
    return out;
}

std::vector<SdkCall> SdkCallLog::Named(std::string_view sdk, std::string_view method) const {
    std::vector<SdkCall> out;
    for (auto& c : calls_)
        if (c.sdk == sdk && c.method == method) out.push_back(c);
    return out;
}

int SdkCallLog::Count(std::string_view sdk, std::string_view method) const {
    int n = 0;
    // The conditional covers the whole && test, so an entry adds 1 only when both names match.
    for (auto& c : calls_) n += c.sdk == sdk && c.method == method ? 1 : 0;
    return n;
}

}  // namespace brindle
