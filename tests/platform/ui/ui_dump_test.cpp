/*
 * Builds small canvas trees and checks the snapshot that UiDump::Collect takes of them: canvases,
 * top-level panels, buttons and texts. The first test mixes visible nodes with inactive,
 * transparent and empty ones and compares exact contents, so an entry too many fails as surely as
 * a missing one. The second checks which canvases take part and in what order. Neither test steps
 * a frame, so the nodes must be fully set up before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/text.h"
#include "platform/ui/ui_dump.h"
#include "ui_test_support.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

class UiDumpTest : public UiTest {
protected:
    Text* AddText(Node* parent, const std::string& name, const std::string& s) {
        auto* t = MakeRect(parent, name, {300, 80})->node().AddComponent<Text>();
        t->text = s;
        return t;
    }
    // The result points into d.buttons, so it is valid only while that dump lives unchanged; an
    // unknown id gives nullptr.
    static const UiDumpButton* FindButton(const UiDumpResult& d, const std::string& id) {
        auto it = std::find_if(d.buttons.begin(), d.buttons.end(), [&](auto& b) { return b.id == id; });
        return it == d.buttons.end() ? nullptr : &*it;
    }
    // Compares whole strings, so a label whose tags were kept would not match its plain text.
    static bool HasText(const UiDumpResult& d, const std::string& text) {
        return std::any_of(d.texts.begin(), d.texts.end(), [&](auto& t) { return t.text == text; });
    }
};

TEST_F(UiDumpTest, ListsWhatIsVisibleWithLabelsAndState) {
    Button* play = MakeButton(nullptr, "play", {300, 100});
    AddText(&play->node(), "Label", "<b>Play</b> <color=yellow>now</color>");
    Button* locked = MakeButton(nullptr, "locked", {300, 100}, {0, 200});
    locked->interactable = false;
    // The group switches its children off from above: gatedButton keeps its own interactable flag,
    // and only usable turns false.
    auto* gated = MakeRect(nullptr, "gated", {300, 300}, {0, -300});
    gated->node().AddComponent<CanvasGroup>()->interactable = false;
    MakeButton(&gated->node(), "gatedButton", {100, 100});

    auto* hiddenPanel = MakeRect(nullptr, "hidden", {300, 300});
    MakeButton(&hiddenPanel->node(), "secret", {100, 100});
    AddText(&hiddenPanel->node(), "SecretText", "do not show");
    hiddenPanel->node().SetActive(false);

    auto* faded = MakeRect(nullptr, "faded", {300, 300});
    faded->node().AddComponent<CanvasGroup>()->alpha = 0;
    MakeButton(&faded->node(), "ghost", {100, 100});
    AddText(&faded->node(), "GhostText", "boo");

    AddText(nullptr, "Gold", "Gold: 5");
    // Only tags, so no characters remain to show: the node still counts as a panel but adds no
    // text entry.
    AddText(nullptr, "Empty", "<b></b>");
    Text* clear = AddText(nullptr, "Clear", "invisible ink");
    clear->color = Color::Clear();

    UiDumpResult d = UiDump::Collect();
    ASSERT_EQ(d.canvases.size(), 1u);
    EXPECT_EQ(d.canvases[0].path, "Canvas");
    std::vector<std::string> panels;
    for (auto& p : d.panels) panels.push_back(p.path);
    // Only direct children of the canvas count, in the order they were made, so gatedButton and
    // the Label under play are absent.
    EXPECT_EQ(panels, (std::vector<std::string>{"Canvas/play", "Canvas/locked", "Canvas/gated", "Canvas/Gold",
                                                "Canvas/Empty", "Canvas/Clear"}))
        << "the hidden and the faded panels are left out";

    const UiDumpButton* p = FindButton(d, "play");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "Play now");
    EXPECT_EQ(p->path, "Canvas/play");
    EXPECT_TRUE(p->usable);
    const UiDumpButton* l = FindButton(d, "locked");
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->interactable);
    EXPECT_FALSE(l->usable);
    const UiDumpButton* g = FindButton(d, "gatedButton");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->interactable);
    EXPECT_FALSE(g->usable);
    EXPECT_EQ(FindButton(d, "secret"), nullptr);
    EXPECT_EQ(FindButton(d, "ghost"), nullptr);
    // play, locked and gatedButton: a button that can't be used is still listed.
    EXPECT_EQ(d.buttons.size(), 3u);

    EXPECT_TRUE(HasText(d, "Gold: 5"));
    EXPECT_TRUE(HasText(d, "Play now"));
    EXPECT_FALSE(HasText(d, "do not show"));
    EXPECT_FALSE(HasText(d, "boo"));
    EXPECT_FALSE(HasText(d, "invisible ink"));
    EXPECT_EQ(d.texts.size(), 2u);
    auto gold = std::find_if(d.texts.begin(), d.texts.end(), [](auto& t) { return t.text == "Gold: 5"; });
    EXPECT_EQ(gold->path, "Canvas/Gold");
}

TEST_F(UiDumpTest, SkipsDisabledCanvasesAndFollowsSortingOrder) {
    Node* topNode = Node::Create("Top");
    auto* top = topNode->AddComponent<Canvas>();
    top->sortingOrder = 3;
    Node* offNode = Node::Create("Off");
    offNode->AddComponent<Canvas>()->SetEnabled(false);
    // The buttons are made in the reverse of the expected order, so the checks below show that
    // entries follow their canvases, not creation.
    MakeButton(offNode, "offButton", {100, 100});
    MakeButton(topNode, "topButton", {100, 100});
    MakeButton(nullptr, "baseButton", {100, 100});

    UiDumpResult d = UiDump::Collect();
    ASSERT_EQ(d.canvases.size(), 2u);
    EXPECT_EQ(d.canvases[0].path, "Canvas");
    EXPECT_EQ(d.canvases[1].path, "Top");
    EXPECT_EQ(d.canvases[1].sortingOrder, 3);
    ASSERT_EQ(d.buttons.size(), 2u);
    EXPECT_EQ(d.buttons[0].id, "baseButton");
    EXPECT_EQ(d.buttons[1].id, "topButton");
}

}  // namespace
