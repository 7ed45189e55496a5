// The house encyclopedia through the real town: buildings fill their rows by biome and style,
// counts and the album's number follow, the 81st entry fills the album once, a full row pays
// its coins once (twice with an advert) and asks for a rating, the tab's badge says when a
// reward waits, and opening the album turns to the first waiting row.
#include <gtest/gtest.h>

#include "platform/ui/carousel.h"
#include "side_features_fixture.h"
#include "town/bottom_panel.h"
#include "town/top_panel.h"
#include "town_features/vadezizuzu_double_panel.h"

using namespace features_test;

namespace {

// Runs the album against a started town: a record is written, the town is started from it,
// buildings arrive through a plot or straight through AddHouse, and results are read from the live
// rows, the panel texts and the saved record. A row is four numbers: buildings counted at levels
// 1, 2 and 3, then 1 once the row's reward is collected. An entry is one row and level reached at
// least once, so 27 rows of three levels make 81.
class VadezizuzuTest : public SideFeaturesTest {
protected:
    // A player past the tutorial whose album holds these rows.
    GameData WithRows(const std::vector<std::pair<int32_t, std::vector<int32_t>>>& rows,
                      int32_t entries) const {
        GameData d = Player(1);
        // The counts are stored as given and the total is not worked out from them, so the caller
        // passes both: one row of {1, 1, 1, 0} goes with 3 entries.
        for (const auto& [row, counts] : rows) d.vadezizuzuCollection[static_cast<size_t>(row)] = counts;
        d.numOfHousesInVadezizuzu = entries;
        return d;
    }
    // A house of `style` on the empty plot `g` reaches its first level, as a finished timer does.
    void BuildHouse(int g, int32_t style) {
        HouseSlot* h = Plot(g);
        gc->CompleteHouseBuild(*h, style);
        h->Ad();
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(h->level, 1);
    }
    void OpenAlbum() {
        ASSERT_TRUE(Press("bottom.encyclopedia"));
        Wait(0.4f);
        ASSERT_TRUE(Shows("Vadezizuzu"));
    }
    // Reads the saved record rather than the live row, so it shows what a restart would find. A
    // row with nothing stored comes back as an empty vector, which is not equal to four zeros. The
    // record is kept in a local because `row` refers into it.
    std::vector<int32_t> StoredRow(int32_t r) {
        const GameData saved = SavedRecord();
        const auto& row = saved.vadezizuzuCollection.at(static_cast<size_t>(r));
        return row ? *row : std::vector<int32_t>{};
    }
    bool Badge() { return album()->bottomPanelAlert->activeSelf(); }
    int Ratings() { return rec->calls->Count("rating", "RequestReview"); }
};

// Two buildings of one style at level 1 raise the row's first number to 2, while the album still
// has a single entry.
TEST_F(VadezizuzuTest, ASecondBuildingOfTheSameKindAndLevelCountsInItsRowNotInTheAlbum) {
    StartWith(Player(1));
    // Forest style 1 is row 11 - 1.
    BuildHouse(0, 1);
    EXPECT_EQ(Row(10)->housesCount, (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(album()->numOfHouses, 1);
    EXPECT_EQ(album()->houseCount->text, "1/81") << "the count shows the entry just added";
    BuildHouse(2, 1);
    EXPECT_EQ(Row(10)->housesCount, (std::vector<int32_t>{2, 0, 0, 0}));
    EXPECT_EQ(album()->numOfHouses, 1);
    EXPECT_EQ(album()->houseCount->text, "1/81");
    EXPECT_EQ(StoredRow(10), (std::vector<int32_t>{2, 0, 0, 0}));
    EXPECT_EQ(SavedRecord().numOfHousesInVadezizuzu, 1);
    // The row's own counter is of levels reached, not of buildings: two houses at level 1 still
    // read one of three.
    EXPECT_EQ(Row(10)->housesCounter->text, "1/3");
    EXPECT_FALSE(Row(10)->housesCounterIcons[0]->activeSelf()) << "the padlock leaves a built level";
    EXPECT_TRUE(Row(10)->housesCounterIcons[1]->activeSelf());
}

TEST_F(VadezizuzuTest, EachBuildingHasItsRowByBiomeAndStyleAndAnUnlistedOneAddsNothing) {
    struct Case {
        int32_t biome, index;
        bool isHouse;
        int32_t row;  // -1: none
    };
    // Within a biome the row number falls as the style rises: biome 3 starts at row 7, so its
    // style 2 is row 7 - 2 = 5. Gardens go upwards from row 16 and their biome is ignored, as the
    // gardens given biomes 3 and 6 show.
    const Case cases[] = {
        {1, 0, true, 15},
        {1, 3, true, 12},
        {2, 0, true, 11},
        {2, 3, true, 8},
        {3, 0, true, 7},
        {3, 2, true, 5},
        {4, 0, true, 3},
        {4, 3, true, 0},
        {5, 0, true, 22},
        {5, 3, true, 19},
        {6, 0, true, 26},
        {6, 1, true, 25},
        {0, 0, false, 16},
        {3, 1, false, 17},
        {6, 2, false, 18},
        // Gardens have no biome; an unknown biome, a fifth style or a fourth garden have no row.
        {0, 0, true, -1},
        {7, 0, true, -1},
        {-1, 2, true, -1},
        {1, 4, true, -1},
        {2, -1, true, -1},
        {1, 3, false, -1},
    };
    StartWith(Player(1));
    int32_t entries = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "biome " << c.biome << " index " << c.index << (c.isHouse ? " house" : " garden"));
        EXPECT_EQ(Vadezizuzu::RowOf(c.biome, c.index, c.isHouse).value_or(-1), c.row);
        // All the rows are copied first, so that a building counted in a wrong row shows up as
        // well as one missing from its own.
        std::vector<std::vector<int32_t>> before;
        for (int32_t r = 0; r < Vadezizuzu::kRows; ++r) before.push_back(Row(r)->housesCount);
        album()->AddHouse(c.biome, c.index, 2, c.isHouse);
        for (int32_t r = 0; r < Vadezizuzu::kRows; ++r) {
            std::vector<int32_t> want = before[static_cast<size_t>(r)];
            // Level 2 is the second number. For a case without a row c.row is -1, which matches no
            // r, so every row must stay as it was.
            if (r == c.row) want[1] += 1;
            EXPECT_EQ(Row(r)->housesCount, want) << "row " << r;
        }
        // Each listed row appears once in the table and starts empty, so every case with a row is
        // a new entry; the total ends at 15.
        entries += c.row >= 0 ? 1 : 0;
        EXPECT_EQ(album()->numOfHouses, entries);
    }
    EXPECT_EQ(SavedRecord().numOfHousesInVadezizuzu, entries);
}

// Goes through every kind and tallies the row it lands in: a tally of 0 is a row no building can
// fill, and 2 is a row shared by two kinds.
TEST_F(VadezizuzuTest, EveryKindHasARowOfItsOwnOnExactlyOnePage) {
    std::vector<int> seen(Vadezizuzu::kRows, 0);
    for (int32_t biome = 1; biome <= 6; ++biome)
        for (int32_t style = 0; style < Vadezizuzu::kHouseTypes; ++style)
            ++seen.at(static_cast<size_t>(*Vadezizuzu::RowOf(biome, style, true)));
    for (int32_t type = 0; type < Vadezizuzu::kGardenTypes; ++type)
        ++seen.at(static_cast<size_t>(*Vadezizuzu::RowOf(0, type, false)));
    for (int32_t r = 0; r < Vadezizuzu::kRows; ++r) {
        EXPECT_EQ(seen[static_cast<size_t>(r)], 1) << "row " << r;
        EXPECT_GE(Vadezizuzu::PageOfRow(r), 0) << "row " << r;
        // The way back must agree too: the kind a row names has to lead to that same row.
        const Vadezizuzu::Kind k = Vadezizuzu::KindOf(r);
        EXPECT_EQ(Vadezizuzu::RowOf(k.biome, k.index, k.isHouse), r) << "row " << r << " shows its own kind";
    }
}

// A house takes the biome of its plot, here plot 8 in the town's second biome. The order in the
// town is not the biome's number: forest, the first, is biome 2 and winter is biome 1.
TEST_F(VadezizuzuTest, ABuildingOfAnotherBiomeKindIsCountedInThatBiomesRow) {
    GameData d = Player(1);
    d.biomesUnlocked = 2;
    StartWith(d);
    // The second biome of a town is winter: its style 2 is row 15 - 2.
    BuildHouse(8, 2);
    EXPECT_EQ(Row(13)->housesCount[0], 1);
    EXPECT_EQ(album()->numOfHouses, 1);
}

TEST_F(VadezizuzuTest, The81stEntryFillsTheAlbumOnce) {
    // Everything but the third level of forest style 0 (row 11).
    GameData d = Player(1);
    // Every row starts full with its reward collected. Row 11 then loses its third level and its
    // collected mark, which leaves 26 * 3 + 2 = 80 entries.
    for (int32_t r = 0; r < Vadezizuzu::kRows; ++r)
        d.vadezizuzuCollection[static_cast<size_t>(r)] = std::vector<int32_t>{1, 1, 1, 1};
    d.vadezizuzuCollection[11] = std::vector<int32_t>{1, 1, 0, 0};
    d.numOfHousesInVadezizuzu = 80;
    StartWith(d);
    // Cleared after the start, so that only lines logged by the additions below are counted.
    brindle::Log::ClearCapture();
    // Level 2 of row 11 is already there, so its count goes to 2 and the total stays at 80.
    album()->AddHouse(2, 0, 2, true);
    EXPECT_EQ(LogLines("vadezizuzu"), 0) << "a second building of an entry adds none";
    // The third level goes from 0 to 1: this is the 81st entry.
    album()->AddHouse(2, 0, 3, true);
    EXPECT_EQ(album()->numOfHouses, 81);
    EXPECT_EQ(LogLines("vadezizuzu"), 1) << "the album-filled achievement";
    album()->AddHouse(2, 0, 3, true);
    // Biome 3, style 1 is row 6, whose first level is already counted, so a full album gains
    // nothing from another row either.
    album()->AddHouse(3, 1, 1, true);
    EXPECT_EQ(album()->numOfHouses, 81);
    EXPECT_EQ(LogLines("vadezizuzu"), 1) << "reported once";
    EXPECT_EQ(album()->houseCount->text, "81/81");
}

TEST_F(VadezizuzuTest, AFullRowPaysItsRewardOnceAlsoAfterARestart) {
    // Row 16 is the first garden: all three levels reached, reward not yet collected.
    StartWith(WithRows({{16, {1, 1, 1, 0}}}, 3));
    ASSERT_TRUE(Row(16)->RewardWaiting());
    EXPECT_EQ(Row(16)->reward, 50);
    EXPECT_TRUE(Badge());
    OpenAlbum();
    const float before = gc->CurrentGold();
    ASSERT_TRUE(Press("album.row.16.collect"));
    Wait(0.6f);
    ASSERT_TRUE(Shows("VadezizuzuDoublePanel"));
    EXPECT_FALSE(Visible("album.row.16.collect")) << "taken away while its window is open";
    EXPECT_EQ(album()->doubleRewardPanel->rewardTxt->text, "50");
    // Opening the window is not enough for a rating request; it comes with the claim.
    EXPECT_EQ(Ratings(), 0);
    ASSERT_TRUE(Press("album.claim"));
    EXPECT_EQ(gc->CurrentGold(), before + 50);
    EXPECT_FALSE(Shows("VadezizuzuDoublePanel"));
    EXPECT_TRUE(Row(16)->rewardCollected);
    EXPECT_TRUE(Row(16)->collectCheckIcon->activeSelf());
    EXPECT_FALSE(Row(16)->plus->activeSelf());
    // Collecting sets the fourth number and leaves the three building counts alone.
    EXPECT_EQ(StoredRow(16), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(SavedRecord().vadezizuzuRowsCollected, 1);
    EXPECT_EQ(Events("Vadezizuzu_claim_taken"), 1);
    EXPECT_EQ(Ratings(), 1) << "the rating prompt follows a row reward";
    EXPECT_FALSE(Badge());
    EXPECT_FALSE(Press("album.row.16.collect"));
    // Another building of the row offers nothing more.
    album()->AddHouse(0, 0, 2, false);
    EXPECT_FALSE(Row(16)->RewardWaiting());
    EXPECT_FALSE(Press("album.row.16.collect"));

    // The collected mark has to come back from the saved record, or the full row would offer its
    // coins a second time.
    Restart(60);
    EXPECT_TRUE(Row(16)->rewardCollected);
    EXPECT_FALSE(Row(16)->RewardWaiting());
    EXPECT_FALSE(Badge());
    OpenAlbum();
    EXPECT_FALSE(Press("album.row.16.collect"));
    EXPECT_TRUE(Row(16)->collectCheckIcon->activeSelf());
    EXPECT_EQ(gc->VadezizuzuRowsCollected(), 1);
    EXPECT_EQ(gc->CurrentGold(), before + 50);
}

// The row's reward is 50: a watched advert pays 100 at once, a skipped one pays nothing and the
// plain claim then pays 50.
TEST_F(VadezizuzuTest, AWatchedAdvertDoublesTheRowsCoinsAndASkippedOneLeavesTheClaim) {
    struct Case {
        bool watched;
        float paid;
    };
    for (Case c : {Case{true, 100}, Case{false, 50}}) {
        SCOPED_TRACE(c.watched ? "watched" : "skipped");
        // Each case gets a town of its own inside one test. The framework's own SetUp before the
        // test and TearDown after it complete the pairs.
        TearDown();
        SetUp();
        StartWith(WithRows({{16, {2, 1, 1, 0}}}, 3));
        OpenAlbum();
        const float before = gc->CurrentGold();
        // Taken before the press, so the check below is on the increase alone.
        const int adClicks = Events("Ad_click");
        ASSERT_TRUE(Press("album.row.16.collect"));
        Wait(0.6f);
        ASSERT_TRUE(Press("album.double"));
        ASSERT_TRUE(AnyAdShowing());
        EndAd(c.watched);
        // After a skipped advert the window is still open with the reward unpaid, so the player
        // can take the single amount.
        if (!c.watched) {
            EXPECT_EQ(gc->CurrentGold(), before);
            EXPECT_FALSE(Row(16)->rewardCollected) << "nothing is recorded before it is paid";
            EXPECT_EQ(Ratings(), 0);
            ASSERT_TRUE(Shows("VadezizuzuDoublePanel"));
            ASSERT_TRUE(Press("album.claim"));
        }
        EXPECT_EQ(gc->CurrentGold(), before + c.paid);
        EXPECT_EQ(Events("Ad_click"), adClicks + (c.watched ? 1 : 0));
        // The first number stays 2: collecting must not reset a row that holds more than one
        // building of a level.
        EXPECT_EQ(StoredRow(16), (std::vector<int32_t>{2, 1, 1, 1}));
        EXPECT_EQ(Ratings(), 1);
    }
}

// The row is marked collected when it is paid, not when its window opens, so both ways of leaving
// the window keep the reward waiting.
TEST_F(VadezizuzuTest, ARewardWindowLeftUnpaidLosesNothing) {
    StartWith(WithRows({{17, {1, 1, 1, 0}}}, 3));
    OpenAlbum();
    ASSERT_TRUE(Press("album.row.17.collect"));
    Wait(0.6f);
    ASSERT_TRUE(Shows("VadezizuzuDoublePanel"));
    // The app closes with the window open.
    Restart(30);
    // The fourth number is still 0 in the record.
    EXPECT_EQ(StoredRow(17), (std::vector<int32_t>{1, 1, 1, 0}));
    EXPECT_EQ(gc->VadezizuzuRowsCollected(), 0);
    EXPECT_TRUE(Row(17)->RewardWaiting());
    EXPECT_TRUE(Badge());
    // Or the album is put away under it by another tab: the row offers its reward again.
    OpenAlbum();
    ASSERT_TRUE(Press("album.row.17.collect"));
    Wait(0.6f);
    // Changing tabs closes the album without its own close button, and the collect button that was
    // hidden for the window has to be there at the next opening.
    ASSERT_TRUE(Press("bottom.tasks"));
    Wait(0.4f);
    EXPECT_FALSE(Shows("Vadezizuzu"));
    EXPECT_TRUE(gc->topPanel->settingsBtn->node().activeSelf()) << "the top bar is back";
    ASSERT_TRUE(Press("tasks.close"));
    Wait(0.4f);
    OpenAlbum();
    const float before = gc->CurrentGold();
    ASSERT_TRUE(Press("album.row.17.collect"));
    Wait(0.6f);
    ASSERT_TRUE(Press("album.claim"));
    EXPECT_EQ(gc->CurrentGold(), before + Row(17)->reward);
    EXPECT_EQ(gc->VadezizuzuRowsCollected(), 1);
}

TEST_F(VadezizuzuTest, TheBadgeShowsWhileAnyRowsRewardWaits) {
    // Row 16 is full and row 5 lacks its third level: 3 + 2 = 5 entries.
    StartWith(WithRows({{16, {1, 1, 1, 0}}, {5, {1, 1, 0, 0}}}, 5));
    EXPECT_TRUE(Badge());
    // Desert style 2 reaches its third level: a second row waits.
    album()->AddHouse(3, 2, 3, true);
    ASSERT_TRUE(Row(5)->RewardWaiting());
    OpenAlbum();
    ASSERT_TRUE(Press("album.row.16.collect"));
    Wait(0.6f);
    ASSERT_TRUE(Press("album.claim"));
    // The badge follows all the rows together, so claiming one must not clear it while another is
    // unpaid.
    EXPECT_TRUE(Badge()) << "the desert row still waits";
    ASSERT_TRUE(Press("album.row.5.collect"));
    Wait(0.6f);
    ASSERT_TRUE(Press("album.claim"));
    EXPECT_FALSE(Badge());
}

TEST_F(VadezizuzuTest, OpeningTheAlbumTurnsToTheFirstWaitingRowInPageOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, std::vector<int32_t>>> rows;
        int page;
    };
    // Pages count from 0 in the order below. With rows 25, 5 and 17 full, the gardens' page 1
    // comes before the desert's page 3, although row 5 has the lower number. Once row 17 is marked
    // collected, the desert is first. A row with a level missing is not waiting, so the album
    // stays on page 0.
    const Case cases[] = {
        // Pages: forest, gardens, winter, desert, harbour, candy town, lantern town.
        {"china, desert and a garden", {{25, {1, 1, 1, 0}}, {5, {1, 1, 1, 0}}, {17, {1, 1, 1, 0}}}, 1},
        {"the garden already paid", {{25, {1, 1, 1, 0}}, {5, {1, 1, 1, 0}}, {17, {1, 1, 1, 1}}}, 3},
        {"no full row", {{25, {1, 0, 1, 0}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartWith(WithRows(c.rows, 9));
        OpenAlbum();
        brindle::Carousel* pages = album()->simpleScrollsnap.get();
        EXPECT_EQ(pages->pageCount(), 7);
        // OpenAlbum has waited 0.4 s, short of the half second; the next 0.3 s carries it past.
        EXPECT_EQ(pages->currentPage(), 0) << "half a second passes first";
        Wait(0.3f);
        EXPECT_EQ(pages->currentPage(), c.page);
    }
}

TEST_F(VadezizuzuTest, TheAlbumHoldsTheTownWhileOpenAndItsCloseLowersTheTab) {
    StartWith(Player(1));
    OpenAlbum();
    EXPECT_EQ(gc->bottomPanel->activeTab(), BottomPanel::Tab::Encyclopedia);
    EXPECT_TRUE(gc->panelIsActive);
    EXPECT_FALSE(gc->processInput);
    EXPECT_FALSE(gc->topPanel->settingsBtn->node().activeSelf()) << "the top bar is put away";
    // The same tap is made again after closing, where it does open the build panel, so it is the
    // open album that holds it back here.
    TapPlot(0);
    EXPECT_FALSE(Shows("BuildPanel"));
    ASSERT_TRUE(Press("album.close"));
    Wait(0.35f);
    EXPECT_FALSE(Shows("Vadezizuzu"));
    EXPECT_EQ(gc->bottomPanel->activeTab(), BottomPanel::Tab::None);
    // The tab's button must come back down to its rest height as well as stop being the active
    // tab.
    EXPECT_FLOAT_EQ(gc->bottomPanel->vadezizuzuButton->transform().localPosition().y,
                    BottomPanel::kRestHeight);
    EXPECT_FALSE(gc->panelIsActive);
    EXPECT_TRUE(gc->processInput);
    EXPECT_TRUE(gc->topPanel->settingsBtn->node().activeSelf());
    TapPlot(0);
    EXPECT_TRUE(Shows("BuildPanel"));
}

TEST_F(VadezizuzuTest, ATapOnAnEmptyPlotCountsWhileTheAlbumHoldsThreeEntries) {
    StartWith(Player(1));
    // Three entries from two rows: forest style 0 at level 1 from this house, its level 2 from the
    // next call, and the second garden's level 1.
    BuildHouse(0, 0);
    album()->AddHouse(2, 0, 2, true);
    album()->AddHouse(0, 1, 1, false);
    ASSERT_EQ(album()->numOfHouses, 3);
    TapPlot(1);
    EXPECT_EQ(Events("Tutorial_17"), 1);
}

// Missing numbers read as 0, an absent row as four zeros, and a fifth number is ignored, so {1, 1,
// 1, 1, 7} is a full row already collected.
TEST_F(VadezizuzuTest, AStoredRowOfAnotherLengthReadsAsFarAsItGoes) {
    GameData d = Player(1);
    d.vadezizuzuCollection[16] = std::vector<int32_t>{1, 1};
    d.vadezizuzuCollection[17] = std::nullopt;
    d.vadezizuzuCollection[18] = std::vector<int32_t>{1, 1, 1, 1, 7};
    StartWith(d);
    EXPECT_EQ(Row(16)->housesCount, (std::vector<int32_t>{1, 1, 0, 0}));
    EXPECT_EQ(Row(17)->housesCount, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_TRUE(Row(18)->rewardCollected);
    // The row read from two numbers can still grow: its third level goes from 0 to 1 and the
    // reward waits.
    album()->AddHouse(0, 0, 3, false);
    EXPECT_TRUE(Row(16)->RewardWaiting());
}

}  // namespace
