// The rigs of the game by name: "citizen" is <folder>/citizen.json, loaded and checked on first
// use and shared by every skeleton that wears it. One library per engine, so a new engine (a
// test) starts with a clean cache.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/rig_data.h"
#include "platform/engine/engine.h"

namespace brindle {

class RigLibrary : public EngineSystem {
public:
    // The current engine's library, made on first use; null (logged) without an engine.
    static RigLibrary* Get();
    // The shipped rigs: the assets folder's "rigs".
    static std::string DefaultFolder();

    // The rig of that name, or null when it is missing or refused (the reason is logged once per
    // name). A name is a plain file name of letters, digits, '_' and '-': anything else
    // (a path, "..") is refused, so a name can never reach outside the folder.
    std::shared_ptr<const RigData> Find(std::string_view name);
    // The reason the last Find of that name failed; empty after a success.
    std::string ErrorOf(std::string_view name) const;

    // Where rigs are read from; forgets what was loaded from elsewhere.
    void SetFolder(std::string folder);
    const std::string& folder() const { return folder_; }

    static bool IsPlainName(std::string_view name);

private:
    std::string folder_ = DefaultFolder();
    std::map<std::string, std::shared_ptr<const RigData>, std::less<>> loaded_;
    std::map<std::string, std::string, std::less<>> errors_;
};

}  // namespace brindle
