/*
 * Checks named values that raise a callback when set, in a plain form held in memory and a
 * persistent form kept in a preference store, plus a text label that follows a persistent integer.
 * Setting a value stores it first and raises the callback second, so a handler that reads the
 * value back sees the new one. Persistent values are found by a key made of class name and value
 * name, which lets them survive into another store opened on the same file. The label connects
 * while it is enabled and disconnects when it is disabled or destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"
#include "toolkit/scriptable_values/float_persistent_value.h"
#include "toolkit/scriptable_values/float_value.h"
#include "toolkit/scriptable_values/int_persistent_value.h"
#include "toolkit/scriptable_values/int_value.h"
#include "toolkit/scriptable_values/persistent_key_creator.h"
#include "toolkit/scriptable_values/string_persistent_value.h"
#include "toolkit/scriptable_values/string_value.h"
#include "toolkit/scriptable_values/views_ui/int_persistent_value_text.h"
#include "toolkit/utils/type_name.h"

using namespace VAdiva::Modules::ScriptableValues;
using brindle::PreferenceStore;

namespace {

TEST(PlainValues, SettingStoresThenRaisesEvenWhenUnchanged) {
    IntValue coins("Coins", 3);
    std::vector<std::pair<int, int>> seen;  // (value passed, value read inside the handler)
    // Records the argument next to a fresh read, so raising before storing would show up as a pair
    // such as (9, 3).
    coins.OnValueChanged.Connect([&](int v) { seen.push_back({v, coins.Value()}); });
    coins.SetValue(9);
    // The same value again still raises: there is no check for a change, hence two entries in
    // seen.
    coins.SetValue(9);
    EXPECT_EQ(coins.Value(), 9);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{9, 9}, {9, 9}}));
    EXPECT_EQ(coins.ToString(), "9");
    EXPECT_EQ(coins.InitialValue(), 3);
}

TEST(PlainValues, LoadingResetsToInitialValue) {
    IntValue i("I", -4);
    FloatValue f("F", 2.5f);
    StringValue s("S", "hello");
    EXPECT_EQ(i.Value(), -4);
    EXPECT_EQ(f.Value(), 2.5f);
    EXPECT_EQ(s.Value(), "hello");
    i.SetValue(10);
    f.SetValue(0.1f);
    s.SetValue("bye");
    // The text is the short form, not the longer digits that 0.1f shows when widened to a double.
    EXPECT_EQ(f.ToString(), "0.1");
    EXPECT_EQ(s.ToString(), "bye");
    // OnLoad puts the initial value back over whatever was set, as if the asset had just been
    // loaded.
    i.OnLoad();
    f.OnLoad();
    s.OnLoad();
    EXPECT_EQ(i.Value(), -4);
    EXPECT_EQ(f.Value(), 2.5f);
    EXPECT_EQ(s.Value(), "hello");
}

TEST(PlainValues, FloatAndStringRaiseTheNewValue) {
    FloatValue f("F");
    StringValue s("S");
    std::vector<float> floats;
    std::vector<std::string> texts;
    f.OnValueChanged.Connect([&](float v) { floats.push_back(v); });
    s.OnValueChanged.Connect([&](std::string v) { texts.push_back(v); });
    f.SetValue(1.25f);
    s.SetValue("x");
    EXPECT_EQ(floats, std::vector<float>{1.25f});
    EXPECT_EQ(texts, std::vector<std::string>{"x"});
}

TEST(PlainValues, ChangeCallbackStartsWithItsEmptyHandler) {
    IntValue v("V");
    // The built-in handler counts towards size(), so a value nobody listens to reports 1, not 0.
    // The label tests below rely on this.
    EXPECT_EQ(v.OnValueChanged.size(), 1u);
    v.SetValue(1);  // raising with only the empty handler is harmless
    EXPECT_EQ(v.Value(), 1);
}

TEST(ValueClassNames, ConstantsMatchTheClassesOwnNames) {
    using VAdiva::Modules::Utils::TypeName;
    // Stored keys begin with the class name, so a name that changes would leave players' saved
    // values behind under the old key.
    EXPECT_EQ(std::string(IntValue::kTypeName), TypeName<IntValue>());
    EXPECT_EQ(std::string(FloatValue::kTypeName), TypeName<FloatValue>());
    EXPECT_EQ(std::string(StringValue::kTypeName), TypeName<StringValue>());
    EXPECT_EQ(std::string(IntPersistentValue::kTypeName), TypeName<IntPersistentValue>());
    EXPECT_EQ(std::string(FloatPersistentValue::kTypeName), TypeName<FloatPersistentValue>());
    EXPECT_EQ(std::string(StringPersistentValue::kTypeName), TypeName<StringPersistentValue>());
}

// Gives each test its own preference file. The log capture is cleared because it would otherwise
// still hold messages from earlier tests.
class PersistentValuesTest : public ::testing::Test {
protected:
    void SetUp() override { brindle::Log::ClearCapture(); }
    // Must stay above file, whose initializer asks it for a path.
    brindle::testing::TempDir folder;
    std::string file = folder.file("prefs.json");
};

TEST_F(PersistentValuesTest, CoinsReadsDefaultThenSurvivesIntoTheNextRun) {
    {
        PreferenceStore store(file);
        IntPersistentValue coins("Coins", 5, &store);
        EXPECT_EQ(coins.Value(), 5);
        // Reading a default does not write it: the key appears only after SetValue.
        EXPECT_FALSE(store.HasKey("VAdiva.Modules.ScriptableValues.IntPersistentValue_Coins"));
        coins.SetValue(7);
        EXPECT_EQ(coins.Value(), 7);
        // Written out explicitly before the scope ends, since the second store below can only
        // learn the value from the file.
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore nextRun(file);
    // The fallback -1 differs from both 7 and the default 5, so a missing key cannot pass for a
    // stored value.
    EXPECT_EQ(nextRun.GetInt("VAdiva.Modules.ScriptableValues.IntPersistentValue_Coins", -1), 7);
    IntPersistentValue coins("Coins", 5, &nextRun);
    EXPECT_EQ(coins.Value(), 7);
    EXPECT_EQ(coins.ToString(), "7");
}

TEST_F(PersistentValuesTest, KeysCarryClassAndName) {
    PreferenceStore store(file);
    // All three share a name on purpose. Only the class part keeps their keys apart, so none
    // overwrites another.
    IntPersistentValue i("Shared", 0, &store);
    FloatPersistentValue f("Shared", 0, &store);
    StringPersistentValue s("Shared", "", &store);
    EXPECT_EQ(PersistentKeyCreator::GetKey(i), "VAdiva.Modules.ScriptableValues.IntPersistentValue_Shared");
    EXPECT_EQ(PersistentKeyCreator::GetKey(f), "VAdiva.Modules.ScriptableValues.FloatPersistentValue_Shared");
    EXPECT_EQ(PersistentKeyCreator::GetKey(s),
              "VAdiva.Modules.ScriptableValues.StringPersistentValue_Shared");
    i.SetValue(3);
    f.SetValue(1.5f);
    s.SetValue("three");
    EXPECT_EQ(i.Value(), 3);
    EXPECT_EQ(f.Value(), 1.5f);
    EXPECT_EQ(s.Value(), "three");
}

TEST_F(PersistentValuesTest, TwoAssetsWithTheSameClassAndNameShareOneStoredValue) {
    PreferenceStore store(file);
    IntPersistentValue a("Gems", 0, &store), b("Gems", 0, &store);
    a.SetValue(12);
    // b was never set, so 12 can only come from the store: the objects keep no copy of their own.
    EXPECT_EQ(b.Value(), 12);
}

TEST_F(PersistentValuesTest, DefaultsWhenNothingStoredOrStoredAsAnotherType) {
    PreferenceStore store(file);
    FloatPersistentValue volume("Volume", 0.75f, &store);
    StringPersistentValue nick("Nick", "Mayor", &store);
    EXPECT_EQ(volume.Value(), 0.75f);
    EXPECT_EQ(nick.Value(), "Mayor");
    // Puts text under the float's key. Reading it as a float falls back to the default 0.75
    // instead of converting or failing.
    store.SetString(volume.Key(), "loud");
    EXPECT_EQ(volume.Value(), 0.75f);
}

TEST_F(PersistentValuesTest, EveryKindRaisesAfterStoring) {
    PreferenceStore store(file);
    IntPersistentValue i("I", 0, &store);
    FloatPersistentValue f("F", 0, &store);
    StringPersistentValue s("S", "", &store);
    std::vector<std::string> seen;
    // ToString reads back through the store, so "i4/4" shows that 4 was stored before the handler
    // ran.
    i.OnValueChanged.Connect([&](int v) { seen.push_back("i" + std::to_string(v) + "/" + i.ToString()); });
    f.OnValueChanged.Connect([&](float v) { seen.push_back("f/" + f.ToString()); });
    s.OnValueChanged.Connect([&](std::string v) { seen.push_back("s" + v + "/" + s.Value()); });
    i.SetValue(4);
    f.SetValue(0.5f);
    s.SetValue("z");
    EXPECT_EQ(seen, (std::vector<std::string>{"i4/4", "f/0.5", "sz/z"}));
}

TEST_F(PersistentValuesTest, NonFiniteFloatIsRefusedAndNotAnnounced) {
    PreferenceStore store(file);
    FloatPersistentValue f("F", 1, &store);
    // Differs from the default 1, so the final check can tell a value that was kept from one that
    // was reset.
    f.SetValue(2);
    int raised = 0;
    // Connected after the valid SetValue, so only the two refused values could raise it.
    f.OnValueChanged.Connect([&](float) { ++raised; });
    f.SetValue(std::numeric_limits<float>::infinity());
    f.SetValue(std::nanf(""));
    EXPECT_EQ(f.Value(), 2);
    EXPECT_EQ(raised, 0);
}

TEST_F(PersistentValuesTest, NullStoreUsesTheGamesDefaultStore) {
    brindle::Engine engine;  // the default store belongs to an engine
    // With no store given, the value goes to PreferenceStore::Default(), which the check reads
    // directly by key.
    IntPersistentValue v("ToolkitDefaultStoreProbe", 1);
    v.SetValue(99);
    EXPECT_EQ(PreferenceStore::Default().GetInt(v.Key()), 99);
}

class IntPersistentValueTextTest : public PersistentValuesTest {
protected:
    brindle::Engine engine;
    // Declared before coins, which holds a bare pointer to it, so that the store is destroyed
    // after it. The file path comes from the base fixture, which is already constructed.
    PreferenceStore store{file};
    std::shared_ptr<IntPersistentValue> coins = std::make_shared<IntPersistentValue>("Coins", 5, &store);

    // Returns a label that is already awake: the batch ends as the function returns, and the view
    // then connects and writes its first text.
    ViewsUI::IntPersistentValueText* MakeLabel(std::string prefix, std::string postfix,
                                               brindle::Text** textOut) {
        // Lets all the fields be set before the view wakes. Otherwise it would be enabled without
        // a value or a text to write to.
        brindle::ActivationBatch batch;
        brindle::Node* n = brindle::Node::Create("label");
        auto* text = n->AddComponent<brindle::Text>();
        auto* view = n->AddComponent<ViewsUI::IntPersistentValueText>();
        view->_value = coins;
        view->_text = text;
        view->_prefix = std::move(prefix);
        view->_postfix = std::move(postfix);
        *textOut = text;
        return view;
    }
};

TEST_F(IntPersistentValueTextTest, ShowsAtOnceAndFollowsChanges) {
    struct Case {
        const char* prefix;
        const char* postfix;
        const char* shown;
    };
    for (Case c :
         {Case{"x", "", "x5"}, Case{"", " coins", "5 coins"}, Case{"<", ">", "<5>"}, Case{"", "", "5"}}) {
        brindle::Text* text = nullptr;
        MakeLabel(c.prefix, c.postfix, &text);
        // No SetValue has run yet, so this text comes from enabling alone: prefix, the default 5,
        // postfix.
        EXPECT_EQ(text->text, c.shown) << c.prefix << "|" << c.postfix;
    }
    brindle::Text* text = nullptr;
    MakeLabel("Coins: ", "", &text);
    coins->SetValue(8);
    EXPECT_EQ(text->text, "Coins: 8");
}

TEST_F(IntPersistentValueTextTest, DisabledLabelStopsFollowingAndCatchesUpWhenEnabled) {
    brindle::Text* text = nullptr;
    auto* view = MakeLabel("", "", &text);
    // Taken while the label is connected and includes the built-in handler, so the checks compare
    // against it instead of a fixed count.
    size_t handlers = coins->OnValueChanged.size();
    view->SetEnabled(false);
    EXPECT_EQ(coins->OnValueChanged.size(), handlers - 1);
    coins->SetValue(6);
    // The value is 6 by now, but the disconnected label keeps its old text.
    EXPECT_EQ(text->text, "5");
    view->SetEnabled(true);
    // Enabling writes the current value at once, without waiting for another change.
    EXPECT_EQ(text->text, "6");
    EXPECT_EQ(coins->OnValueChanged.size(), handlers);
}

TEST_F(IntPersistentValueTextTest, DestroyedLabelIsNeverCalledBack) {
    brindle::Text* text = nullptr;
    auto* view = MakeLabel("", "", &text);
    brindle::Node::Destroy(&view->node());
    // Lets the destruction finish before the value changes.
    engine.Step(1.0f / 60);
    coins->SetValue(11);  // would touch freed memory if the label were still connected
    // Only the built-in handler is left, so the label removed its own.
    EXPECT_EQ(coins->OnValueChanged.size(), 1u);
    EXPECT_EQ(coins->Value(), 11);
}

TEST_F(IntPersistentValueTextTest, MissingValueIsReported) {
    brindle::Node* n = brindle::Node::Create("label");
    // Inactive while the component is added, so that it first wakes on SetActive(true), with its
    // value still unset.
    n->SetActive(false);
    n->AddComponent<ViewsUI::IntPersistentValueText>();
    n->SetActive(true);
    EXPECT_TRUE(brindle::Log::Contains("has no value to show"));
}

}  // namespace
