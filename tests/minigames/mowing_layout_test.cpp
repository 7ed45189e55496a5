// Reading the lawn file: what a designer may draw, and the message a mistake stops start-up with.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/mowing_layout.h"

namespace {

// Positions are column first, then row, both counted from zero. Row 1 has grass at columns 2 and 4
// and row 2 at columns 1 and 4, which gives 4; the start cell is not counted.
TEST(MowingLayoutTest, ReadsTheCellsTheStartAndTheGrassToMow) {
    MowingLayout l;
    std::string error;
    ASSERT_TRUE(MowingLayouts::FromRows("corner", {"######", "#M.o.#", "#.*&.#", "######"}, l, error))
        << error;
    EXPECT_EQ(l.width, 6);
    EXPECT_EQ(l.height, 4);
    EXPECT_EQ(l.start, (LawnPos{1, 1}));
    EXPECT_EQ(l.grassNum, 4);
    EXPECT_EQ(l.At({3, 1}), LawnCell::Stone);
    EXPECT_EQ(l.At({2, 2}), LawnCell::Flowers);
    EXPECT_EQ(l.At({3, 2}), LawnCell::Bush);
    EXPECT_EQ(l.At({0, 0}), LawnCell::Fence);
    EXPECT_TRUE(l.IsObstacle({-1, 2})) << "beyond the grid nothing can be driven on";
    EXPECT_FALSE(l.IsObstacle(l.start));
}

// Six columns by five rows tries an even and an odd size together. Centres must be whole multiples
// of kCell in both directions, which a grid simply centred on the origin would miss by half a cell
// along its even side.
TEST(MowingLayoutTest, CellCentresLieOnTheMowersGridAndMapBack) {
    MowingLayout l;
    std::string error;
    ASSERT_TRUE(
        MowingLayouts::FromRows("even", {"######", "#M...#", "#....#", "#....#", "######"}, l, error));
    for (int r = 0; r < l.height; ++r)
        for (int c = 0; c < l.width; ++c) {
            const brindle::Vec2 at = l.CellCentre({c, r});
            EXPECT_EQ(l.CellAt(at), (LawnPos{c, r}));
            // Compared exactly, not within a tolerance: the centre must be the very float that
            // rounding to the grid gives.
            EXPECT_EQ(at.x, std::nearbyint(at.x / MowingLayout::kCell) * MowingLayout::kCell);
            EXPECT_EQ(at.y, std::nearbyint(at.y / MowingLayout::kCell) * MowingLayout::kCell);
        }
    EXPECT_GT(l.CellCentre({0, 0}).y, l.CellCentre({0, 1}).y) << "the first row is the top one";
    const brindle::Rect r = l.WorldRect();
    EXPECT_NEAR(r.w, 6 * MowingLayout::kCell, 1e-4f);
    EXPECT_NEAR(r.h, 5 * MowingLayout::kCell, 1e-4f);
    EXPECT_TRUE(r.Contains(l.CellCentre({5, 4})));
}

// The messages are compared word for word, so a change of wording in the reader has to be made
// here too. Rows and columns are counted from zero: the short "#..." is the third line drawn and
// is reported as row 2.
TEST(MowingLayoutTest, ADrawingMistakeIsNamed) {
    struct Case {
        std::vector<std::string> rows;
        const char* message;
    };
    // Apart from the size cases, the drawings stay within the allowed size, so that the mistake
    // meant is the one reported. The empty list must be turned down as 0 x 0 without a first row
    // being read.
    const Case cases[] = {
        {{"#####", "#M..#", "#...", "#####"}, "row 2 has 4 cells, row 0 has 5"},
        {{"#####", "#M.x#", "#...#", "#####"}, "row 1 column 3: 'x' is not a cell (use # o * & . M)"},
        {{"#####", "#M...", "#...#", "#####"},
         "row 1 column 4 is on the edge and must be an obstacle, so the mower stays in"},
        {{"#####", "#...#", "#...#", "#####"}, "the lawn needs exactly one mower start 'M', has 0"},
        {{"#####", "#M.M#", "#...#", "#####"}, "the lawn needs exactly one mower start 'M', has 2"},
        {{"#####", "#Mo*#", "#&oo#", "#####"}, "the lawn has no grass to mow"},
        {{"###", "#M#", "###"}, "the lawn is 3 x 3 cells; it must be 4 to 11 wide and 4 to 15 high"},
        {{}, "the lawn is 0 x 0 cells; it must be 4 to 11 wide and 4 to 15 high"},
        {std::vector<std::string>(16, "#####"),
         "the lawn is 5 x 16 cells; it must be 4 to 11 wide and 4 to 15 high"},
    };
    for (const Case& c : cases) {
        MowingLayout l;
        std::string error;
        EXPECT_FALSE(MowingLayouts::FromRows("bad", c.rows, l, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

// A message is built up from the file, the index in levels, the name once it is known, and then
// the fault. The lawn without a name is therefore given by index alone, and a bad drawing ends in
// the same text FromRows gives.
TEST(MowingLayoutTest, TheFileNamesTheLevelThatIsWrong) {
    const std::string good = R"({"name": "Fine", "rows": ["#####", "#M..#", "#...#", "#####"]})";
    struct Case {
        std::string text;
        const char* message;
    };
    // Some cases also fix the order of the checks: the lawn with the extra field goal has no rows
    // either, yet the unknown field is what gets reported. Placing the valid lawn first shows that
    // the index points to the faulty entry, levels[1].
    const Case cases[] = {
        {"[1, 2]", "lawns.json: not a JSON object"},
        {"{\"levels\": [", "lawns.json: not a JSON object"},
        {"{}", "lawns.json: levels must be a list of at least one lawn"},
        {"{\"levels\": []}", "lawns.json: levels must be a list of at least one lawn"},
        {"{\"levels\": [" + good + ", 3]}", "lawns.json: levels[1] must be an object with a name and rows"},
        {"{\"levels\": [{\"rows\": []}]}", "lawns.json: levels[0]: name must be a text"},
        {"{\"levels\": [{\"name\": \"Odd\", \"rows\": \"#\"}]}",
         "lawns.json: levels[0] (Odd): rows must be a list of texts"},
        {"{\"levels\": [{\"name\": \"Odd\", \"rows\": [\"#####\", 5]}]}",
         "lawns.json: levels[0] (Odd): rows must be a list of texts"},
        {"{\"levels\": [{\"name\": \"Odd\", \"rows\": [], \"goal\": 3}]}",
         "lawns.json: levels[0] (Odd): unknown field goal"},
        {"{\"levels\": [" + good + R"(, {"name": "Open", "rows": ["#####", "#M...", "#...#", "#####"]}]})",
         "lawns.json: levels[1] (Open): row 1 column 4 is on the edge and must be an obstacle, so the mower "
         "stays in"},
    };
    for (const Case& c : cases) {
        std::vector<MowingLayout> out;
        std::string error;
        EXPECT_FALSE(MowingLayouts::Parse(c.text, "lawns.json", out, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
    std::vector<MowingLayout> out;
    std::string error;
    // The same lawn twice is accepted, so names need not differ. Its grass is 2 tiles beside the
    // start and 3 in the row below, 5 in all.
    ASSERT_TRUE(MowingLayouts::Parse("{\"levels\": [" + good + ", " + good + "]}", "lawns.json", out, error))
        << error;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name, "Fine");
    EXPECT_EQ(out[0].grassNum, 5);
}

// The path given to Load opens the message, so whoever reads it sees which file was looked for.
TEST(MowingLayoutTest, AMissingFileIsNamed) {
    std::vector<MowingLayout> out;
    std::string error;
    EXPECT_FALSE(MowingLayouts::Load("/nowhere/mowing.json", out, error));
    EXPECT_EQ(error, "/nowhere/mowing.json: cannot be read");
}

}  // namespace
