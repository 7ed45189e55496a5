// The last configuration text that was read without error, kept in the preference store so a
// start without network still has the server's settings.
#pragma once

#include <string>

namespace plover::Config {

class ConfigurationBackup {
public:
    static void SubmitConfig(const std::string& text);
    // Empty when none was stored.
    static std::string GetLastSavedConfig();
};

}  // namespace plover::Config
