// The nicknames of the simulated cities in the ranking (town/nicknames.txt): nickname k goes
// with avatar k, so a rival keeps one face and one name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NickNamePicker {
public:
    std::string nicknames;                    // the text, nicknames separated by spaces
    std::vector<std::string> nicknamesArray;  // the split result

    explicit NickNamePicker(std::string text);

    // Nickname `index`; outside the list a plain "City N" (logged once), so a short file or a
    // damaged record never leaves a row without a name.
    std::string GiveNickName(int32_t index) const;
    // A nickname drawn from the whole list.
    std::string GenerateNickName() const;
    int32_t count() const { return static_cast<int32_t>(nicknamesArray.size()); }

    // Reads the file; null with `error` naming it when it cannot be read or holds fewer than
    // `atLeast` nicknames (one per avatar).
    static std::shared_ptr<const NickNamePicker> Load(const std::string& path, int32_t atLeast,
                                                      std::string& error);
    static std::string DefaultPath();
};
