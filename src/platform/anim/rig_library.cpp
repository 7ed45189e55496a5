/*
 * Turns rig names into parsed rigs and remembers the outcome of each attempt, success or failure.
 * A lookup goes through the loaded rigs, then the recorded errors, and only then to the name check
 * and the disk. Both records last until the folder changes.
 */
#include "platform/anim/rig_library.h"

#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace brindle {

RigLibrary* RigLibrary::Get() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Error("Rigs need a running Engine, and none exists");
        return nullptr;
    }
    // The first call creates the system inside the engine, so later calls return that same
    // instance.
    if (auto* library = engine->GetSystem<RigLibrary>()) return library;
    return &engine->EmplaceSystem<RigLibrary>();
}

std::string RigLibrary::DefaultFolder() {
    return std::string(BRINDLE_ASSETS_DIR) + "/rigs";
}

bool RigLibrary::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<const RigData> RigLibrary::Find(std::string_view name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    // A failed name isn't tried again, so a repaired file is noticed only after SetFolder clears
    // the errors.
    if (errors_.find(name) != errors_.end()) return nullptr;  // told once already
    std::string error;
    std::shared_ptr<const RigData> rig;
    if (!IsPlainName(name)) {
        error = Format("Rig name '{0}' is not a plain name (letters, digits, '_' and '-')", name);
    } else {
        rig = RigData::LoadFile(folder_ + "/" + std::string(name) + ".json", error);
    }
    if (!rig) {
        Log::Error("Rig refused: " + error);
        errors_.emplace(std::string(name), error);
        return nullptr;
    }
    // Only successes get here, so a name is never in both maps.
    loaded_.emplace(std::string(name), rig);
    return rig;
}

std::string RigLibrary::ErrorOf(std::string_view name) const {
    auto it = errors_.find(name);
    return it == errors_.end() ? std::string() : it->second;
}

void RigLibrary::SetFolder(std::string folder) {
    folder_ = std::move(folder);
    // Skeletons already holding a rig keep it alive through their own shared_ptr.
    loaded_.clear();
    errors_.clear();
}

}  // namespace brindle
