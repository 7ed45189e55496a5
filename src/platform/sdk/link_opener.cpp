/*
 * Checks that a link is a plain web address, then records it and, outside Record mode, passes it
 * to SDL_OpenURL.
 */
#include "platform/sdk/link_opener.h"

#include <SDL.h>

#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace brindle {

bool LinkOpener::IsWebAddress(std::string_view url) {
    std::string lower = ToLower(url);
    // Index of the first character after the scheme: 8 for https, 7 for http.
    size_t rest = 0;
    if (StartsWith(lower, "https://"))
        rest = 8;
    else if (StartsWith(lower, "http://"))
        rest = 7;
    else
        return false;
    // Read as unsigned, so bytes of 0x80 and above are not taken for negative values and refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme: "https:///etc/passwd" or "https://" alone are not pages.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    return true;
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refusing to open '" + url + "': only http and https web addresses are opened");
        return false;
    }
    // Recorded before the browser is tried, so the address stays in opened() even when SDL_OpenURL
    // fails.
    opened_.push_back(url);
    if (mode_ == Mode::Record) {
        Log::Info("Link recorded (not opened in a headless run): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace brindle
