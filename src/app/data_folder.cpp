/*
 * Readies the folder that holds the saves: a fresh run empties it first, PersistentData then takes
 * the path, and last the marker file is written that a later fresh run looks for.
 */
#include "app/data_folder.h"

#include <filesystem>
#include <fstream>

#include "platform/storage/persistent_data.h"

namespace brindle::app {

std::string PrepareDataFolder(const std::string& dirText, bool fresh) {
    namespace fs = std::filesystem;
    if (dirText.empty()) return fresh ? "--fresh-data needs --data-dir" : "";
    std::error_code ec;
    fs::path dir(dirText);
    if (fresh && fs::exists(dir, ec)) {
        if (!fs::is_directory(dir, ec)) return "refusing to empty " + dirText + ": it is not a folder";
        bool empty = fs::directory_iterator(dir, ec) == fs::directory_iterator();
        if (!empty && !fs::exists(dir / kDataMarker, ec))
            return "refusing to empty " + dirText + ": it is not a Brindle data folder";
        // The marker is deleted here with the rest and written again below, once SetPath has
        // accepted the folder.
        for (auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    }
    if (!PersistentData::SetPath(dirText)) return "cannot use the data folder " + dirText;
    std::ofstream(dir / kDataMarker) << "Brindle keeps its saves and preferences in this folder.\n";
    return "";
}

}  // namespace brindle::app
