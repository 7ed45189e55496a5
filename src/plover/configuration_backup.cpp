#include "plover/configuration_backup.h"

#include "platform/storage/preference_store.h"
#include "plover/plover_settings.h"

namespace plover::Config {

void ConfigurationBackup::SubmitConfig(const std::string& text) {
    auto& prefs = brindle::PreferenceStore::Default();
    prefs.SetString(PloverSettings::ConfigPrefsKey, text);
    // Written now: the backup is what the next start without network relies on.
    prefs.Save();
}

std::string ConfigurationBackup::GetLastSavedConfig() {
    return brindle::PreferenceStore::Default().GetString(PloverSettings::ConfigPrefsKey, "");
}

}  // namespace plover::Config
