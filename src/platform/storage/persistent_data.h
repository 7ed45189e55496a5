// The per-user folder where the game keeps everything it writes (save, preferences, caches):
// SDL's preference folder by default, or the folder given with --data-dir.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class PersistentData {
public:
    // The data folder, ending without a separator. Created on first use; when SDL cannot give
    // a per-user folder the error is logged and a "BrindleData" folder under the system's
    // temporary directory is used instead, so the game still runs (and says why).
    static const std::string& Path();

    // Uses `dir` from now on, creating it (and its parents) if needed. A folder that cannot be
    // created is logged with the reason and the current folder is kept; returns false then.
    static bool SetPath(const std::string& dir);

    // `name` inside the data folder.
    static std::string Combine(std::string_view name);

    // Forgets the chosen folder so that the next Path() asks SDL again.
    static void ResetForTesting();
};

}  // namespace brindle
