// The one-line text field: focus by a tap, typed text and backspace from the input layer, the
// character limit counted in characters, and the signal on every change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/input/input.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

using namespace brindle;

namespace {

// Drives the fields through a real engine: events go into the scripted source, and a step of the
// engine carries them through the input system to the field. Two fields share one canvas so that
// focus can move between them. Only the first one's change signal is recorded, in changes.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        engine.EmplaceSystem<InputSystem>().AddSource(source);
        engine.EmplaceSystem<EventSystem>();
        Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
        field = InputField::Create("field", &canvas->node(), UiPlace::Centered({0, 200}, {600, 120}),
                                   ArtBook::Get("ui/panel"), 48, Color::Black());
        // Set before any text arrives, so the first field stops at ten characters; the other keeps
        // its default limit.
        field->characterLimit = 10;
        other = InputField::Create("other", &canvas->node(), UiPlace::Centered({0, -200}, {600, 120}),
                                   ArtBook::Get("ui/panel"), 48, Color::Black());
        field->onValueChanged.Connect([this](const std::string& v) { changes.push_back(v); });
        Frame();
    }
    void Frame() { engine.Step(1.0f / 60.0f); }
    // Sends the whole string as one text event, not one per character, so a call that is accepted
    // yields a single entry in changes.
    void Type(const std::string& text) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        e.text = text;
        source->Push(e);
        Frame();
    }
    // Press and release go out in separate frames, so repeated calls are separate presses.
    void Key(const std::string& name) {
        source->Push({InputEvent::Type::KeyDown, {}, {}, name});
        Frame();
        source->Push({InputEvent::Type::KeyUp, {}, {}, name});
        Frame();
    }
    void TapAt(Vec2 screen) {
        source->Push({InputEvent::Type::PointerDown, screen, {}, {}});
        Frame();
        source->Push({InputEvent::Type::PointerUp, screen, {}, {}});
        Frame();
    }
    InputSystem& input() { return *engine.GetSystem<InputSystem>(); }

    Engine engine;
    std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();
    InputField* field = nullptr;
    InputField* other = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, ATapGivesFocusAndTypingFillsTheFieldUpToItsLimitInCharacters) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "a field without focus takes nothing";
    // The field sits 200 above the centre of a 1080x1920 screen and so spans x 240..840 and y
    // 1100..1220; the tap lands in its middle.
    TapAt({540, 960 + 200});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(input().textInputActive());
    Type("Звёздный");  // 8 characters, 16 bytes
    // Two more characters of 3 bytes each bring the text to 8 + 2 = 10 characters but 16 + 6 = 22
    // bytes, so a limit counted in bytes would fail here.
    Type("城市");
    EXPECT_EQ(field->text(), "Звёздный城市");
    EXPECT_EQ(InputField::CharacterCount(field->text()), 10);
    Type("x");
    EXPECT_EQ(field->text(), "Звёздный城市") << "an 11th character is refused";
    EXPECT_EQ(changes, (std::vector<std::string>{"Звёздный", "Звёздный城市"})) << "a refusal is no change";
    EXPECT_EQ(field->textComponent->text, field->text());
}

TEST_F(InputFieldTest, BackspaceTakesWholeCharactersAndControlCharactersAreDropped) {
    field->ActivateInputField();
    Type("A\tb\n🐟");
    EXPECT_EQ(field->text(), "Ab🐟");
    Key("backspace");
    EXPECT_EQ(field->text(), "Ab");
    // Three presses for two remaining characters: the last one meets an empty field and must leave
    // it empty.
    Key("backspace");
    Key("backspace");
    Key("backspace");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes.back(), "");
    EXPECT_FALSE(field->Backspace()) << "an empty field has nothing to delete";
}

TEST_F(InputFieldTest, SetTextNotifiesAndCutsToTheLimit) {
    // The field has no focus here, yet text set from code is taken; it still obeys the limit, and
    // "Rose Haven" is exactly 10 characters.
    field->SetText("Rose Haven and more");
    EXPECT_EQ(field->text(), "Rose Haven");
    field->SetText("Rose Haven");
    EXPECT_EQ(changes, (std::vector<std::string>{"Rose Haven"})) << "the same text again changes nothing";
}

TEST_F(InputFieldTest, OneFieldHasFocusAtATimeAndLosesItWhenHidden) {
    field->ActivateInputField();
    other->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    Type("to the other");
    EXPECT_EQ(field->text(), "");
    other->node().SetActive(false);
    // Focus is checked after a step, so the hidden field need not give it up within SetActive
    // itself.
    Frame();
    EXPECT_FALSE(other->isFocused());
    EXPECT_FALSE(input().textInputActive()) << "no focus, no text entry";
    ASSERT_NE(field->caret.get(), nullptr);
    EXPECT_FALSE(field->caret->node().activeSelf()) << "no caret without focus";
}

}  // namespace
