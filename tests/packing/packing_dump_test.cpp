// The driver's view of a level: every number a script needs to drag a piece into place.
#include <nlohmann/json.hpp>

#include "gameplay_fixture.h"
#include "packing/packing_dump.h"

namespace packing_test {
namespace {

using namespace Packing;
using nlohmann::json;

TEST_F(GameplayTest, TheDumpGivesGridsAndItemsInTheDriversPixelsSoADragCanPlaceAPiece) {
    EXPECT_TRUE(PackingDump::Collect().is_null()) << "nothing before a level";
    Start(LevelFrom(kThreePieces));
    Frames(2);
    json d = PackingDump::Collect();
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["level"]["name"], "test");
    EXPECT_EQ(d["level"]["tutorial"], false);
    EXPECT_EQ(d["gameplay"]["started"], true);
    const json grid = d["grids"][0];
    EXPECT_EQ(grid["name"], "Grid/0");
    EXPECT_EQ(grid["size"], "Big");
    EXPECT_NEAR(grid["cellSize"].get<double>(), CellSizes::BigGridSize * 80, 0.1);
    // The origin is the lower-left corner of cell (0, 0), y counted from the top of the screen.
    const brindle::Vec2 corner = ToScreen(Grid()->transform().position());
    EXPECT_NEAR(grid["origin"][0].get<double>(), corner.x, 0.1);
    EXPECT_NEAR(grid["origin"][1].get<double>(), 1920 - corner.y, 0.1);
    ASSERT_EQ(grid["occupied"].size(), 1u);
    EXPECT_EQ(grid["occupied"][0]["cell"], json::array({2, 1}));
    EXPECT_EQ(grid["occupied"][0]["item"], "Item/3");
    const json& clock = d["items"][3];
    EXPECT_EQ(clock["state"], "OnGrid");
    EXPECT_EQ(clock["behaviour"], "OnGrid");
    EXPECT_EQ(clock["grid"], "Grid/0");
    EXPECT_EQ(clock["cells"], json::array({json::array({2, 1})}));
    const json lamp = d["items"][0];
    EXPECT_EQ(lamp["state"], "OnBar");
    EXPECT_EQ(lamp["shape"], json::array({"#", "#"}));
    ASSERT_TRUE(lamp.contains("barSlot"));

    // A drag like the driver's, from the middle of the slot to where the lamp's position goes.
    const json& slot = lamp["barSlot"];
    const brindle::Vec2 from{slot[0].get<float>() + slot[2].get<float>() / 2,
                             1920 - (slot[1].get<float>() + slot[3].get<float>() / 2)};
    const float cell = grid["cellSize"].get<float>();
    const brindle::Vec2 to{grid["origin"][0].get<float>() + cell / 2,
                           1920 - (grid["origin"][1].get<float>() - cell)};
    PackingTest::Drag(from, to);
    Seconds(0.4f);
    d = PackingDump::Collect();
    EXPECT_EQ(d["items"][0]["state"], "OnGrid");
    EXPECT_EQ(d["items"][0]["cells"], json::array({json::array({0, 0}), json::array({0, 1})}));
    const json& rect = d["items"][0]["rect"];
    EXPECT_NEAR(rect[0].get<double>(), grid["origin"][0].get<double>() + cell * 0.0, 1.0);
    EXPECT_NEAR(rect[3].get<double>(), 2 * cell, 1.0);
}

}  // namespace
}  // namespace packing_test
