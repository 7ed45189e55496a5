/*
 * Splits a text into nicknames and gives them out by index or at random. Load is the checked way
 * in: it reads the file, builds the picker and refuses a list that is too short. A picker built
 * directly skips that check, and GiveNickName then covers the gaps with numbered names.
 */
#include "town/nick_name_picker.h"

#include <sstream>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/storage/atomic_file.h"
#include "town/town_assets.h"

NickNamePicker::NickNamePicker(std::string text) : nicknames(std::move(text)) {
    // Line breaks and repeated blanks separate names as a single space does.
    std::istringstream in(nicknames);
    for (std::string word; in >> word;) nicknamesArray.push_back(word);
}

std::string NickNamePicker::GiveNickName(int32_t index) const {
    if (index >= 0 && index < count()) return nicknamesArray[static_cast<size_t>(index)];
    // Once per engine: one stand-in name is reason enough to look at the table.
    struct Reported {
        bool told = false;
    };
    brindle::Engine* engine = brindle::Engine::TryCurrent();
    // The flag lives with the engine, so a new engine reports again; without an engine each miss
    // is logged.
    if (!engine || !std::exchange(engine->Owned<Reported>().told, true)) {
        brindle::Log::Error(brindle::Format(
            "The ranking asks for nickname {0} of {1}; a plain name stands in", index, count()));
    }
    return brindle::Format("City {0}", index + 1);
}

std::string NickNamePicker::GenerateNickName() const {
    return GiveNickName(brindle::Random::Range(0, count()));
}

std::shared_ptr<const NickNamePicker> NickNamePicker::Load(const std::string& path, int32_t atLeast,
                                                           std::string& error) {
    auto text = brindle::AtomicFile::ReadText(path);
    if (!text) {
        error = path + ": cannot be read";
        return nullptr;
    }
    auto picker = std::make_shared<NickNamePicker>(*text);
    // Counts the words found, not the lines, so the layout of the file does not matter.
    if (picker->count() < atLeast) {
        error = brindle::Format("{0}: needs at least {1} nicknames (one per avatar), has {2}", path, atLeast,
                                picker->count());
        return nullptr;
    }
    return picker;
}

std::string NickNamePicker::DefaultPath() {
    return TownAssets::DefaultFolder() + "/town/nicknames.txt";
}
