/*
 * Builds two overlapping canvases and checks which graphics UIRaycaster reports at a screen point,
 * and in what order. The order 5 canvas comes before the order 0 one, and within a canvas a child
 * comes before its parent. Graphics that do not take raycasts are left out, and setting
 * _graphicRaycaster narrows the search to one canvas.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "ui/ui_raycaster.h"

using namespace brindle;
using namespace ZOR;

namespace {

TEST(UIRaycaster, ListsEveryGraphicUnderThePointTopmostFirst) {
    Engine engine;
    Screen::SetSize(1080, 1920);
    Canvas* low = UiFactory::CreateCanvas("Low", 0);
    Canvas* high = UiFactory::CreateCanvas("High", 5);
    UiFactory::CreateImage("Back", &low->node(), UiPlace::Fill(), nullptr);
    Image* panel = UiFactory::CreateImage("Panel", &low->node(), UiPlace::Centered({}, {400, 400}), nullptr);
    UiFactory::CreateImage("Badge", &panel->node(), UiPlace::Centered({}, {100, 100}), nullptr);
    UiFactory::CreateImage("Popup", &high->node(), UiPlace::Centered({}, {200, 200}), nullptr);
    Image* through =
        UiFactory::CreateImage("Through", &high->node(), UiPlace::Centered({}, {200, 200}), nullptr);
    // Through is excluded by its group and Deaf by its own flag; both cover the centre, so they
    // would otherwise show up in the first list.
    through->node().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Image* deaf = UiFactory::CreateImage("Deaf", &high->node(), UiPlace::Centered({}, {200, 200}), nullptr);
    deaf->raycastTarget = false;
    Node* raycasterNode = Node::Create("Raycaster");
    auto* raycaster = raycasterNode->AddComponent<UIRaycaster>();

    auto names = [&](Vec2 at) {
        std::vector<std::string> out;
        for (auto& hit : raycaster->RaycastScreenPosition(at)) out.push_back(hit.graphic->node().name());
        return out;
    };
    EXPECT_EQ(names({540, 960}), (std::vector<std::string>{"Popup", "Badge", "Panel", "Back"}));
    // At 150 to the right only Panel (half width 200) and Back remain; Popup reaches 100 and Badge
    // 50.
    EXPECT_EQ(names({540 + 150, 960}), (std::vector<std::string>{"Panel", "Back"}));
    EXPECT_EQ(names({20, 20}), (std::vector<std::string>{"Back"}));

    raycaster->_graphicRaycaster = low;
    EXPECT_EQ(names({540, 960}), (std::vector<std::string>{"Badge", "Panel", "Back"}));
}

}  // namespace
