#include "platform/storage/preference_system.h"

#include "platform/storage/preference_store.h"

namespace brindle {

void PreferenceSystem::OnApplicationPause(bool paused) {
    if (paused) SaveNow();
}

void PreferenceSystem::OnShutdown() { SaveNow(); }

void PreferenceSystem::SaveNow() {
    PreferenceStore* store = store_ ? store_ : PreferenceStore::DefaultIfCreated();
    if (store) store->Save();  // a failure is logged by Save and retried at the next pause
}

}  // namespace brindle
