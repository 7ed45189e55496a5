/*
 * Keeps a label as a list of parts and joins them again whenever the language changes. Attach and
 * Compose set the parts from outside; all writing goes through Refresh.
 */
#include "town/panels/localized_text.h"

#include "platform/engine/node.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"

LocalizedText* LocalizedText::Compose(brindle::Text* label, std::vector<Part> newParts) {
    if (!label) return nullptr;
    auto* lt = label->node().GetComponent<LocalizedText>();
    // A label that already has the component keeps it and only gets new parts, so repeated calls
    // do not pile up listeners.
    if (!lt) lt = label->node().AddComponent<LocalizedText>();
    lt->text = label;
    lt->parts = std::move(newParts);
    lt->Refresh();
    return lt;
}

LocalizedText* LocalizedText::Attach(brindle::Text* label, const std::string& key, const std::string& prefix,
                                     const std::string& suffix) {
    std::vector<Part> p;
    // Empty pieces are skipped: a key of CITY LVL with the suffix 7 makes two parts, not three.
    if (!prefix.empty()) p.push_back(Plain(prefix));
    if (!key.empty()) p.push_back(Key(key));
    if (!suffix.empty()) p.push_back(Plain(suffix));
    return Compose(label, std::move(p));
}

void LocalizedText::SetKey(const std::string& key) {
    parts = {Key(key)};
    Refresh();
}

std::string LocalizedText::Written() const {
    std::string out;
    auto& loc = brindle::Localization::Instance();
    for (const Part& p : parts) out += p.localize ? loc.Get(p.text) : p.text;
    return out;
}

void LocalizedText::Refresh() {
    if (!text) text = GetComponent<brindle::Text>();
    if (brindle::Text* t = text.get()) t->SetText(Written());
}

void LocalizedText::OnEnable() {
    // The language may have changed while this was disabled and not listening, so the text is
    // written anew first.
    Refresh();
    languageConnection_ = brindle::Localization::Instance().languageChanged.Connect(
        *this, [this](const std::string&) { Refresh(); });
}

void LocalizedText::OnDisable() {
    languageConnection_.Disconnect();
}
