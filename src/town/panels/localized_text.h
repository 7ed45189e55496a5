// A label written from localisation keys: it shows its parts (keys in the current language,
// and plain pieces such as numbers and tags as they are) and writes itself again at every
// change of language while it is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/signal.h"

namespace brindle {
class Text;
}

class LocalizedText : public brindle::Component {
public:
    struct Part {
        std::string text;
        bool localize = false;
    };
    static Part Key(std::string key) { return {std::move(key), true}; }
    static Part Plain(std::string text) { return {std::move(text), false}; }

    std::vector<Part> parts;
    brindle::Ref<brindle::Text> text;  // the Text on the same node when not set

    // Gives `label` one key to follow, between plain `prefix` and `suffix` (adding this
    // component to its node when it has none).
    static LocalizedText* Attach(brindle::Text* label, const std::string& key, const std::string& prefix = "",
                                 const std::string& suffix = "");
    // Gives `label` any mix of keys and plain pieces.
    static LocalizedText* Compose(brindle::Text* label, std::vector<Part> parts);
    void SetKey(const std::string& key);
    void Refresh();
    // What the parts read in the current language.
    std::string Written() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    brindle::ScopedConnection languageConnection_;
};
