// The platform's native message dialog: title, message, two buttons and the pressed button.
#pragma once

#include <functional>
#include <string>

namespace brindle {

enum class DialogButton { Yes, No };

class INativeDialog {
public:
    virtual ~INativeDialog() = default;
    virtual void Show(const std::string& title, const std::string& message, const std::string& yesLabel,
                      const std::string& noLabel, std::function<void(DialogButton)> onPressed) = 0;
    virtual bool IsShowing() const = 0;
};

}  // namespace brindle
