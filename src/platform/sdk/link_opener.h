// Opens web links for the SDK stand-ins (the consent dialog's terms and privacy pages). Only
// http and https addresses are accepted, so a link from a settings file can never start a
// program or open a local file; headless runs record the address instead of starting a browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class LinkOpener {
public:
    enum class Mode { Record, OpenInBrowser };

    explicit LinkOpener(Mode mode = Mode::Record) : mode_(mode) {}

    // True when the address was accepted (and opened or recorded); a refused one is logged.
    bool Open(const std::string& url);
    // Every accepted address, in order, whatever the mode.
    const std::vector<std::string>& opened() const { return opened_; }
    Mode mode() const { return mode_; }

    // "http://" or "https://" (any case), a host, and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

private:
    Mode mode_;
    std::vector<std::string> opened_;
};

}  // namespace brindle
