// The city ranking in a running town: the first league, climbing past rivals, the league's end
// with its reward and the next league, restoring after a restart, the league names, and the
// city name in the font of its language.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "town/dynamic_filled_image.h"
#include "town/localize_city_name.h"
#include "town/nick_name_picker.h"
#include "town/panels/language_panel.h"
#include "town/panels/reward_panel.h"
#include "town/rank_avatars.h"
#include "town/rank_panel.h"
#include "town/rank_panel_row.h"
#include "town/panels/panels_fixture.h"

namespace {

using panels_test::State;

// The helpers reach the panel through gc on each call and keep no pointers, so they stay usable
// after a test tears the town down and sets it up again. A row pointer a test has stored does not
// outlive that.
class RankPanelTest : public panels_test::PanelsTest {
protected:
    RankPanel* rank() { return gc->rankPanel.get(); }
    // `position` is the index in the row list, which stays the same when places change. After an
    // overtaking, RowAt(7) can be at place 9, so read `place` for the current standing.
    RankPanelRow* RowAt(size_t position) { return rank()->rows[position].get(); }
    RankPanelRow* player() { return rank()->playerRow.get(); }
    int32_t PopulationOf(const std::vector<int32_t>& levels) const {
        return assets->economy.GetPopulation(levels);
    }

    // A stored league: rival i (place i + 1 when it was made) with populations[i], the town's
    // own entry last, and the town at place `playerPos`.
    static std::vector<GameData::Row> League(const std::vector<int32_t>& populations) {
        // Each row is a pair: element 0 is the face index and element 1 the population. Here the
        // face is simply i, so populations[7] = 500 gives {7, 500}, and a test can tell from the
        // face which rival it is looking at.
        std::vector<GameData::Row> rows;
        for (size_t i = 0; i < populations.size(); ++i)
            rows.emplace_back(std::vector<int32_t>{static_cast<int32_t>(i), populations[i]});
        return rows;
    }
    // Writes a town whose population and stored league are chosen separately. Rivals given fewer
    // citizens than the houses hold are therefore already beaten when the town loads, although
    // playerPos still says 10.
    void StartWithLeague(const std::vector<int32_t>& houses, const std::vector<int32_t>& populations,
                         int32_t playerPos, int32_t rankIndex = 0, float gold = 150) {
        StartFreePlay(gold, 10, [&](GameData& d) {
            d.houseLevels = houses;
            // One image index per house keeps the two lists the same length.
            d.houseImgIndexes.assign(houses.size(), 0);
            // The town's levels were rewarded as they were reached.
            d.cityLvl = d.rewardedCityLvl = assets->economy.GetLevel(PopulationOf(houses));
            d.rankRows = League(populations);
            d.playerPos = playerPos;
            d.rankIndex = rankIndex;
            d.cityname = "Iris Creek";
            d.localizedCityName = "Iris Creek";
        });
    }
    // Place -> name and citizens, as the rows show them.
    std::map<int32_t, std::pair<std::string, int32_t>> Shown() {
        // Keyed by place, so two snapshots compare equal whatever order the rows are in.
        std::map<int32_t, std::pair<std::string, int32_t>> out;
        for (auto& r : rank()->rows) out[r->place] = {r->usernameTxt->text, r->numOfPeople};
        return out;
    }
    float RowHeight(RankPanelRow* r) { return r->transform().localPosition().y; }
    // The bar fills by a tenth per place: (11 - place) / 10, so place 10 shows 0.1, place 8 shows
    // 0.3 and place 1 shows 1.0.
    float Progress() { return rank()->progressFill->image->fillAmount; }
    // Restarts the app on the same data folder.
    void Restart() {
        // The test framework has already run SetUp once, so TearDown comes first to keep the two
        // in pairs. Pointers into the old town are dead after this and must be fetched again.
        TearDown();
        SetUp();
        LoadTown();
        Wait(1.0f);
    }
};

// No league is stored in this record, so the panel has to make one. The test compares the rows on
// screen with one another and then with the saved record.
TEST_F(RankPanelTest, TheFirstLeaguePlacesTheTownTenthWithEachRivalALittleAbove) {
    const std::vector<int32_t> houses{3, 3, 3, 3};
    StartFreePlay(150, 10, [&](GameData& d) {
        d.tasksGenerated = false;
        d.houseLevels = houses;
        d.houseImgIndexes = {0, 0, 0, 0};
    });
    const int32_t pop = PopulationOf(houses);
    const int32_t level = assets->economy.GetLevel(pop);
    ASSERT_EQ(gc->Population(), pop);
    EXPECT_EQ(player()->place, 10);
    EXPECT_EQ(player()->numOfPeople, pop);
    EXPECT_EQ(player(), RowAt(9));
    std::set<int32_t> faces;
    // Climbs from the rival just above the town to first place and compares each row with the one
    // below it. At city level 4 and population 100, place 9 must hold 104 or 108, and place 8 must
    // then be 4 or 8 above that.
    for (int32_t i = 8; i >= 0; --i) {
        RankPanelRow* r = RowAt(static_cast<size_t>(i));
        EXPECT_EQ(r->place, i + 1);
        EXPECT_EQ(RowHeight(r), static_cast<float>(RankPanel::yPositions[static_cast<size_t>(i)]));
        const int32_t step = r->numOfPeople - RowAt(static_cast<size_t>(i) + 1)->numOfPeople;
        EXPECT_TRUE(step == level || step == 2 * level) << "place " << i + 1 << " is " << step << " above";
        EXPECT_EQ(r->usernameTxt->text, rank()->nicknamePicker->GiveNickName(r->myAvatarIndex))
            << "the face picks the name";
        EXPECT_FALSE(r->isPlayer);
    }
    for (auto& r : rank()->rows) faces.insert(r->myAvatarIndex);
    // A set drops duplicates, so ten entries from ten rows prove that no face, the town's
    // included, is used twice.
    EXPECT_EQ(faces.size(), 10u) << "ten different faces";
    EXPECT_EQ(rank()->firstPlacePopulation, RowAt(0)->numOfPeople);
    GameData saved = SavedRecord();
    EXPECT_EQ(saved.playerPos, 10);
    EXPECT_EQ(saved.rankIndex, 0);
    ASSERT_EQ(saved.rankRows.size(), 10u);
    // The town's own entry is stored last, in the same face-and-population form as the rivals'
    // entries.
    EXPECT_EQ(*saved.rankRows[9], (std::vector<int32_t>{RowAt(9)->myAvatarIndex, pop}));
    EXPECT_EQ(*saved.rankRows[0], (std::vector<int32_t>{RowAt(0)->myAvatarIndex, RowAt(0)->numOfPeople}));
}

// The town starts at place 10 with rivals at pop - 2 and pop - 1 just above it and one at pop + 5
// above those. It should climb two places and stop at 8, pushing the two beaten rivals down one
// place each.
TEST_F(RankPanelTest, OvertakingMovesTheRowAndTheRivalsItPasses) {
    const std::vector<int32_t> houses{3, 3, 3, 1};
    const int32_t pop = PopulationOf(houses);
    // The town passes the rivals made at places 9 and 8, not the one at 7.
    StartWithLeague(
        houses, {pop + 70, pop + 60, pop + 50, pop + 40, pop + 30, pop + 20, pop + 5, pop - 1, pop - 2, 1},
        10);
    ASSERT_TRUE(Press("top.rank"));
    // Short enough to catch the rows still moving, so the tilt can be seen while the place numbers
    // are already final.
    Wait(0.2f);
    EXPECT_TRUE(Shows("RankPanel"));
    EXPECT_EQ(player()->place, 8) << "its place is taken at once";
    EXPECT_EQ(RowAt(7)->place, 9);
    EXPECT_EQ(RowAt(8)->place, 10);
    EXPECT_GT(player()->transform().localRotation(), 0.0f) << "tilted up as it climbs";
    EXPECT_LT(RowAt(8)->transform().localRotation(), 0.0f);
    // By now the movement has ended: rows must rest exactly on their slots with no tilt left over.
    // yPositions is indexed by place - 1, so place 8 rests at yPositions[7].
    Wait(1.3f);
    EXPECT_FLOAT_EQ(RowHeight(player()), static_cast<float>(RankPanel::yPositions[7]));
    EXPECT_FLOAT_EQ(RowHeight(RowAt(7)), static_cast<float>(RankPanel::yPositions[8]));
    EXPECT_FLOAT_EQ(RowHeight(RowAt(8)), static_cast<float>(RankPanel::yPositions[9]));
    EXPECT_FLOAT_EQ(RowHeight(RowAt(6)), static_cast<float>(RankPanel::yPositions[6])) << "not passed";
    EXPECT_FLOAT_EQ(player()->transform().localRotation(), 0.0f);
    EXPECT_NEAR(Progress(), 0.3f, 1e-4f);
    GameData saved = SavedRecord();
    EXPECT_EQ(saved.playerPos, 8);
    // Row 7 keeps the rival made at place 8 although it now stands at 9. Only playerPos changes,
    // and the rows with that number are enough to work out the current places. Rewriting the rows
    // in their new order as well would shift the rivals twice on a restore.
    EXPECT_EQ(*saved.rankRows[7], (std::vector<int32_t>{7, pop - 1}))
        << "the league is stored as it was made";
    ASSERT_TRUE(Press("rank.exit"));
    Wait(0.4f);
    EXPECT_FALSE(Shows("RankPanel"));
    EXPECT_FALSE(gc->panelIsActive);
    EXPECT_TRUE(gc->processInput);
    EXPECT_FALSE(gc->topPanel->controlsHidden);
}

TEST_F(RankPanelTest, ARestartShowsTheSameRivalsInTheSamePlaces) {
    const std::vector<int32_t> houses{3, 3, 3, 1};
    const int32_t pop = PopulationOf(houses);
    StartWithLeague(
        houses, {pop + 70, pop + 60, pop + 50, pop + 40, pop + 30, pop + 20, pop + 5, pop - 1, pop - 2, 1},
        10);
    ASSERT_TRUE(Press("top.rank"));
    Wait(1.5f);
    ASSERT_EQ(player()->place, 8);
    // Taken after the climb has settled, so the restart is compared with the shifted places and
    // not with the league as it was made.
    const auto before = Shown();
    ASSERT_TRUE(Press("rank.exit"));
    Wait(0.4f);

    Restart();
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(player()->place, 8);
    for (auto& r : rank()->rows)
        EXPECT_FLOAT_EQ(RowHeight(r.get()),
                        static_cast<float>(RankPanel::yPositions[static_cast<size_t>(r->place) - 1]));
    // Climbing on from the restored places passes the next rival the same way.
    gc->gameData.houseLevels = {3, 3, 3, 3};
    // The fourth house has just gone from level 1 to 3. Rivals stand at 5 and 20 above the old
    // population, so the growth has to fall between those two for the town to stop at place 7.
    ASSERT_TRUE(Press("top.rank"));
    Wait(1.5f);
    EXPECT_EQ(player()->place, 7);
    // The newly passed rival drops to 8, while the two passed before the restart stay at 9 and 10.
    // Had the restore lost the earlier climb, these places would not line up.
    EXPECT_EQ(RowAt(6)->place, 8);
    EXPECT_EQ(RowAt(7)->place, 9);
    EXPECT_EQ(RowAt(8)->place, 10);
    EXPECT_EQ(SavedRecord().playerPos, 7);
}

TEST_F(RankPanelTest, PassingFirstPlacePaysTheRewardOnceAndStartsTheNextLeague) {
    struct Case {
        const char* button;
        bool advert, watched;
        int32_t times;  // the reward paid this many times
    };
    // Three ways to take the reward: the plain claim, the doubled one after a full advert, and the
    // doubled one whose advert is closed early, which pays once through the plain claim. With a
    // reward of 50 and 10 gold in hand, they end at 60, 110 and 60.
    for (Case c : {Case{"reward.claim", false, false, 1}, Case{"reward.double", true, true, 2},
                   Case{"reward.double", true, false, 1}}) {
        SCOPED_TRACE(std::string(c.button) + (c.watched ? " watched" : ""));
        TearDown();
        SetUp();
        const std::vector<int32_t> houses{3, 3, 3, 3, 3};
        const int32_t pop = PopulationOf(houses);
        // All nine rivals are below the town's population, so it belongs at first place as soon as
        // the league is checked, with no press from the player.
        StartWithLeague(houses,
                        {pop - 1, pop - 2, pop - 3, pop - 4, pop - 5, pop - 6, pop - 7, pop - 8, pop - 9, 1},
                        10, 0, 0);
        // The start-up's check finds the town past the first city.
        Wait(3.0f);
        ASSERT_TRUE(Shows("RankPanel"));
        ASSERT_TRUE(Shows("RewardPanel"));
        EXPECT_EQ(player()->place, 1);
        EXPECT_NEAR(Progress(), 1.0f, 1e-4f) << "first place fills the bar";
        EXPECT_EQ(rank()->leagueState(), RankPanel::League::RewardOffered);
        EXPECT_FALSE(Usable("rank.exit")) << "the reward comes first";
        EXPECT_TRUE(gc->blockBottomPanel);
        // Read right before the press, because the town earns income as time passes. No time is
        // waited out between this and the plain claim's payment, so the sum can be checked
        // exactly.
        const float gold = gc->CurrentGold();
        ASSERT_TRUE(Press(c.button));
        if (c.advert) {
            ASSERT_TRUE(AnyAdShowing());
            EndAd(c.watched);
            if (!c.watched) {
                EXPECT_TRUE(Shows("RewardPanel")) << "a skipped advert leaves the plain claim";
                ASSERT_TRUE(Press("reward.claim"));
            }
        }
        EXPECT_FLOAT_EQ(gc->CurrentGold(), gold + static_cast<float>(c.times * rank()->reward));
        const float paid = gc->CurrentGold();
        EXPECT_EQ(rank()->leagueState(), RankPanel::League::Advancing);
        // The record already holds league 1 while the panel is still in its Advancing state. The
        // save therefore must not be left until the change has finished playing, or closing the
        // app midway would leave the finished league on disk.
        EXPECT_EQ(SavedRecord().rankIndex, 1) << "the next league is stored at once";
        EXPECT_EQ(SavedRecord().playerPos, 10);
        // A check while the league changes starts nothing more.
        rank()->CheckIfFirstPlace(pop + 1000);
        Wait(4.0f);
        EXPECT_EQ(rank()->leagueState(), RankPanel::League::Playing);
        EXPECT_EQ(rank()->rankIndex, 1);
        EXPECT_EQ(rank()->rankName->plainText(), "TOP SMALL TOWNS");
        EXPECT_EQ(player()->place, 10);
        EXPECT_EQ(player()->numOfPeople, pop);
        EXPECT_GT(RowAt(8)->numOfPeople, pop);
        EXPECT_NEAR(Progress(), 0.1f, 1e-4f);
        // Rows must be back at full size once the change is over, since the same row objects serve
        // the next league.
        for (auto& r : rank()->rows) EXPECT_FLOAT_EQ(r->transform().localScale().x, 1.0f);
        EXPECT_TRUE(Usable("rank.exit"));
        EXPECT_FALSE(gc->blockBottomPanel);
        EXPECT_FALSE(Shows("RewardPanel"));
        // Only the town's income came in since.
        EXPECT_LT(gc->CurrentGold(), paid + static_cast<float>(rank()->reward)) << "paid once";
        GameData saved = SavedRecord();
        EXPECT_EQ(saved.rankIndex, 1);
        EXPECT_EQ(saved.playerPos, 10);
        // The town's entry in the new league carries its current population, not the 1 that the
        // first league was stored with.
        EXPECT_EQ((*saved.rankRows[9])[1], pop);
        ASSERT_TRUE(Press("rank.exit"));
        Wait(0.4f);
        EXPECT_FALSE(gc->panelIsActive);
    }
}

// The first half has a league that is already won and holds back its end with an open popup. The
// second half has a league that is not yet won, so that only the direct check under the tutorial
// could end it.
TEST_F(RankPanelTest, ALeagueEndWaitsForTheOpenPopupAndTheTutorial) {
    const std::vector<int32_t> houses{3, 3};
    const int32_t pop = PopulationOf(houses);
    StartWithLeague(houses,
                    {pop - 1, pop - 2, pop - 3, pop - 4, pop - 5, pop - 6, pop - 7, pop - 8, pop - 9, 0}, 10);
    ASSERT_TRUE(Press("top.settings"));
    Wait(3.0f);
    EXPECT_TRUE(Shows("OptionsPanel"));
    EXPECT_FALSE(Shows("RankPanel")) << "the settings the player opened stay";
    ASSERT_TRUE(Press("options.close"));
    // Nothing asks for the check again here: closing the settings is enough, so a league end that
    // was held back has to be tried again later and not dropped.
    Wait(2.5f);
    EXPECT_TRUE(Shows("RewardPanel"));

    TearDown();
    SetUp();
    // Each rival is ahead by 1 to 9 citizens this time, so the check at start-up finds nothing to
    // reward before the tutorial state is set.
    StartWithLeague(houses,
                    {pop + 9, pop + 8, pop + 7, pop + 6, pop + 5, pop + 4, pop + 3, pop + 2, pop + 1, 0}, 10);
    SetTutorial(State::RankPanel);
    // pop + 10 beats the leader's pop + 9, so the tutorial state is what holds the league end
    // back.
    rank()->CheckIfFirstPlace(pop + 10);
    Wait(3.0f);
    EXPECT_FALSE(Shows("RewardPanel")) << "the guide's steps are not interrupted";
    EXPECT_EQ(rank()->leagueState(), RankPanel::League::Playing);
}

// Leagues 0 to 4 have names of their own. From 5 on the last name is repeated with the number n -
// 3, so league 5 is "TOP MEGA CITIES 2" and league 7 is "TOP MEGA CITIES 4".
TEST_F(RankPanelTest, LeaguesAreNamedByTheirNumber) {
    struct Case {
        int32_t n;
        const char* english;
        const char* russian;
    };
    for (Case c :
         {Case{0, "TOP TINY TOWNS", "ТОП КРОШЕЧНЫХ ГОРОДКОВ"},
          Case{1, "TOP SMALL TOWNS", "ТОП МАЛЫХ ГОРОДОВ"},
          Case{2, "TOP MEDIUM CITIES", "ТОП СРЕДНИХ ГОРОДОВ"},
          Case{3, "TOP LARGE CITIES", "ТОП БОЛЬШИХ ГОРОДОВ"}, Case{4, "TOP MEGA CITIES", "ТОП МЕГАПОЛИСОВ"},
          Case{5, "TOP MEGA CITIES 2", "ТОП МЕГАПОЛИСОВ 2"},
          Case{7, "TOP MEGA CITIES 4", "ТОП МЕГАПОЛИСОВ 4"}}) {
        brindle::Localization::Instance().SetLanguage("English");
        EXPECT_EQ(RankPanel::GetRankName(c.n), c.english);
        brindle::Localization::Instance().SetLanguage("Russian");
        EXPECT_EQ(RankPanel::GetRankName(c.n), c.russian);
    }
    // A negative number gives no name at all, so callers have to handle an empty optional.
    EXPECT_EQ(RankPanel::GetRankName(-1), std::nullopt);
    auto& loc = brindle::Localization::Instance();
    // A language added to the panel's list needs these texts translated too, or this loop fails
    // and names the language and the key.
    for (const char* language : LanguagePanel::kLanguages) {
        ASSERT_TRUE(loc.SetLanguage(language));
        for (const char* key : {"TOP TINY TOWNS", "TOP SMALL TOWNS", "TOP MEDIUM CITIES", "TOP LARGE CITIES",
                                "TOP MEGA CITIES", "YOU", "REWARD"})
            EXPECT_TRUE(loc.HasTranslation(key)) << language << ": " << key;
    }
}

TEST_F(RankPanelTest, TheTitleOfAStoredLeagueFollowsTheLanguage) {
    const std::vector<int32_t> houses{1};
    // League 6 takes the last name with the number 6 - 3 = 3, which shows that the number survives
    // the change of language.
    StartWithLeague(houses, {90, 80, 70, 60, 50, 40, 30, 20, 10, 3}, 10, 6);
    ASSERT_TRUE(Press("top.rank"));
    Wait(0.4f);
    EXPECT_EQ(rank()->rankName->plainText(), "TOP MEGA CITIES 3");
    // The title is read again with no wait and without reopening the panel, so an open panel has
    // to react to the language change itself.
    brindle::Localization::Instance().SetLanguage("German");
    EXPECT_EQ(rank()->rankName->plainText(), "TOP MEGASTÄDTE 3");
}

TEST_F(RankPanelTest, AStoredLeagueThatCannotBeShownIsReplaced) {
    struct Case {
        const char* what;
        std::function<void(GameData&)> damage;
    };
    // One defect per case. Places run from 1 to 10, so 11 is just outside; face indexes run below
    // kCount, so kCount is the first invalid one; and a row of one number has no population.
    const Case cases[] = {
        {"no rows", [](GameData& d) { d.rankRows.assign(10, std::nullopt); }},
        {"nine rows", [](GameData& d) { d.rankRows.resize(9); }},
        {"a place outside the league", [](GameData& d) { d.playerPos = 11; }},
        {"an unknown face", [](GameData& d) { (*d.rankRows[3])[0] = RankAvatars::kCount; }},
        {"a short row", [](GameData& d) { d.rankRows[0] = std::vector<int32_t>{1}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Starts from a league that can be shown and damages it afterwards, so the named defect is
        // the sole reason for the replacement.
        GameData d = Finished(brindle::DateTime::Now());
        d.rankRows = League({90, 80, 70, 60, 50, 40, 30, 20, 10, 0});
        d.playerPos = 10;
        c.damage(d);
        WriteSave(d);
        LoadTown();
        EXPECT_EQ(brindle::Log::Count("a new league starts"), 1);
        EXPECT_EQ(player()->place, 10);
        GameData saved = SavedRecord();
        ASSERT_EQ(saved.rankRows.size(), 10u);
        // Stops the test before the last line reads element 1 of a row that may be missing or
        // short.
        for (const auto& r : saved.rankRows) ASSERT_TRUE(r && r->size() == 2);
        EXPECT_EQ(saved.playerPos, 10);
        EXPECT_GT((*saved.rankRows[0])[1], (*saved.rankRows[9])[1]);
    }
}

TEST_F(RankPanelTest, TheRankingOpensInFreePlayAndInTheTutorialsRankingStep) {
    struct Case {
        State state;
        bool opens;
    };
    for (Case c : {Case{State::Done, true}, Case{State::RankPanel, true}, Case{State::NameCity, false},
                   Case{State::SelectGarden, false}}) {
        SCOPED_TRACE(TutorialStateName(c.state));
        TearDown();
        SetUp();
        StartFreePlay();
        SetTutorial(c.state);
        // Calls the panel directly instead of pressing the button, so the refusal has to come from
        // ShowPanel itself.
        rank()->ShowPanel();
        Wait(0.4f);
        EXPECT_EQ(Shows("RankPanel"), c.opens);
        // A refused opening must leave these flags alone. If they were set without a visible
        // panel, the controls would stay hidden with nothing on screen to close.
        EXPECT_EQ(gc->panelIsActive, c.opens);
        EXPECT_EQ(gc->topPanel->controlsHidden, c.opens);
        if (!c.opens) continue;
        // Free play leaves the bottom panel usable; the tutorial step blocks it until the ranking
        // is closed.
        EXPECT_EQ(gc->blockBottomPanel, c.state == State::RankPanel);
        ASSERT_TRUE(Press("rank.exit"));
        Wait(0.4f);
        EXPECT_FALSE(gc->blockBottomPanel);
        if (c.state == State::RankPanel) {
            EXPECT_EQ(gc->tutorial->tutorialState, State::Ending) << "leaving the ranking ends the tutorial";
            EXPECT_EQ(SavedRecord().tutorialStage, 8);
        }
    }
}

TEST_F(RankPanelTest, TheCityNameIsStoredInTheFontOfItsLanguage) {
    struct Case {
        const char* language;
        const char* localized;
    };
    for (Case c :
         {Case{"English", "Iris"}, Case{"Japanese", "<font=\"MINI-WAKUWAKU-MARU SDF-Japanese\">Iris</font>"},
          Case{"Russian", "<font=\"CHEVIN-CYRILLIC-BOLD\">Iris</font>"},
          Case{"Chinese", "<font=\"ZCOOLKuaiLe-Regular SDF-chinese\">Iris</font>"},
          Case{"Korean", "<font=\"GamjaFlower-Regular SDF-Korean\">Iris</font>"},
          Case{"Polish", "<font=\"BALOO BHAIJAAN REGULAR 401\">Iris</font>"}}) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        StartFreePlay();
        // The language is set before the name is saved, because the font tag is added when saving
        // and stored with the name.
        ASSERT_TRUE(brindle::Localization::Instance().SetLanguage(c.language));
        gc->SaveCityName("Iris");
        EXPECT_EQ(gc->CityName(), "Iris");
        EXPECT_EQ(gc->LocalizedCityName(), c.localized);
        GameData saved = SavedRecord();
        EXPECT_EQ(saved.localizedCityName, c.localized);
        EXPECT_EQ(saved.cityname, "Iris");
        ASSERT_TRUE(Press("top.rank"));
        Wait(0.4f);
        brindle::Text* name = player()->usernameTxt.get();
        // The label keeps the tagged text, while plainText drops the tags and gives back what the
        // player typed.
        EXPECT_EQ(name->text, c.localized);
        EXPECT_EQ(name->plainText(), "Iris");
        EXPECT_GT(name->lineCount(), 0);
        // A misspelt family name in the tag would still leave the text looking right in the checks
        // above; the log is what shows that the font was not found.
        EXPECT_EQ(brindle::Log::Count("which is not a known family"), 0) << "every city-name font is known";
    }
}

TEST_F(RankPanelTest, ANameCannotOpenTagsOfItsOwn) {
    // Angle brackets in the typed name become the look-alike characters U+2039 and U+203A, so they
    // are drawn as text and not read as markup.
    EXPECT_EQ(LocalizeCityName("<b>Big</b>", "English"), "\u2039b\u203aBig\u2039/b\u203a");
    // The typed closing tag must not end the font tag wrapped around the name, so the replacement
    // has to happen before the wrapping.
    EXPECT_EQ(LocalizeCityName("a</font><sprite=3>", "Russian"),
              "<font=\"CHEVIN-CYRILLIC-BOLD\">a\u2039/font\u203a\u2039sprite=3\u203a</font>");
    EXPECT_STREQ(CityNameFont("English"), "");
    // A language without a font of its own gets the same fallback font as Polish above.
    EXPECT_STREQ(CityNameFont("Klingon"), "BALOO BHAIJAAN REGULAR 401");
}

TEST_F(RankPanelTest, EveryFaceHasItsNickname) {
    std::string error;
    auto picker = NickNamePicker::Load(NickNamePicker::DefaultPath(), RankAvatars::kCount, error);
    ASSERT_TRUE(picker) << error;
    std::set<std::string> names;
    for (int32_t i = 0; i < picker->count(); ++i) names.insert(picker->GiveNickName(i));
    EXPECT_EQ(names.size(), static_cast<size_t>(picker->count())) << "no nickname twice";
    // The double space, the line break and the trailing space each count as one separator, so no
    // empty nicknames appear and the indexes stay in step with the faces.
    NickNamePicker two("Alpha  Beta\nGamma ");
    EXPECT_EQ(two.nicknamesArray, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(two.GiveNickName(1), "Beta");
    // Index 3 is one past the three names, and the plain name counts from 1, hence "City 4".
    EXPECT_EQ(two.GiveNickName(3), "City 4") << "past the list, a plain name";
    // Asking for one more name than the file holds must fail on loading, so a face without a
    // nickname is noticed there and not in the ranking.
    EXPECT_FALSE(NickNamePicker::Load(NickNamePicker::DefaultPath(), picker->count() + 1, error));
    EXPECT_NE(error.find("needs at least"), std::string::npos) << error;
}

}  // namespace
