/*
 * Floors a number, wraps it in prefix and postfix and writes it to a Text; SetValue kills
 * valueChangeSq first.
 */
#include "town/panels/dynamic_int_text.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/ui/text.h"

void DynamicIntText::Start() {
    usePrefix = !prefix.empty();
    usePostifx = !postfix.empty();
    if (!text) text = GetComponent<brindle::Text>();
}

std::string DynamicIntText::Shown(float v) const {
    // Floor rounds down below zero too, unlike a bare cast: 12.9 gives 12, -0.5 gives -1.
    std::string number = std::to_string(static_cast<long long>(std::floor(v)));
    return (usePrefix || !prefix.empty() ? prefix : "") + number +
           (usePostifx || !postfix.empty() ? postfix : "");
}

void DynamicIntText::SetValue(float newValue) {
    value = newValue;
    valueChangeSq.Kill();
    if (!text) text = GetComponent<brindle::Text>();
    if (brindle::Text* t = text.get()) t->SetText(Shown(value));
}
