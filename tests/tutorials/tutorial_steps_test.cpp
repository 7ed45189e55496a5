// The tutorial's parts one by one: the typing bubble, the first screen's tap anywhere, which
// plots answer in which step, the naming panel, the dialog keys and the new-league message, and
// the encyclopedia's introduction after the tutorial.
#include <map>
#include <set>

#include "platform/audio/audio_system.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/render/art_book.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "tutorial_fixture.h"

using namespace tutorial_test;
using brindle::Localization;

namespace {

// A suite name only. Most tests here start from a finished record and call or set the step they
// need, so that no earlier step has to be played.
class TutorialStepsTest : public TutorialTest {};

TEST_F(TutorialStepsTest, TheBubbleTypesACharacterEvery50thOfASecondWithItsSoundOnEveryThird) {
    // Put in place before the town starts so that the town's sounds go to this system; the log is
    // cleared later, just before the typing that is counted.
    auto& audio = engine->EmplaceSystem<brindle::AudioSystem>();
    StartTown(Finished(brindle::DateTime::Now()));
    DynamicTutorialText* typing = t()->dynamicTutorialText.get();
    // With the tutorial finished no step brings the bubble up, so the test switches it on by hand
    // and has it to itself.
    t()->bubble->SetActive(true);
    auto sounds = [&] {
        int n = 0;
        for (auto& p : audio.playedLog()) n += p.clip == "tutorialTextAudioSource" ? 1 : 0;
        return n;
    };
    audio.ClearPlayedLog();
    // In UTF-8 these 16 characters take 20 bytes (two each for the third and fourth, three for the
    // fifth), so counting or cutting by bytes would show up at once.
    const std::string text = "Ab\u00e7\u0434\u68ee 1234567890";  // 16 characters, some of several bytes
    typing->Setup(text);
    EXPECT_EQ(typing->totalCharacters(), 16);
    EXPECT_EQ(typing->shownCharacters(), 0);
    EXPECT_EQ(sounds(), 1) << "the sound as the typing starts";
    // Frames of a 100th of a second: a character every second frame.
    for (int frame = 1; frame <= 40; ++frame) {
        Frame(0.01f);
        // Integer division gives the schedule: at frame 7, 7 / 2 = 3 characters are shown and 1 +
        // 3 / 3 = 2 sounds have played. The text is complete at frame 32 with 1 + 16 / 3 = 6
        // sounds, and the last eight frames check that nothing more is typed or played.
        const int shown = std::min(16, frame / 2);
        ASSERT_EQ(typing->shownCharacters(), shown) << "frame " << frame;
        ASSERT_EQ(sounds(), 1 + shown / 3) << "frame " << frame;
    }
    EXPECT_FALSE(typing->typing());
    EXPECT_EQ(t()->dialog->plainText(), text);
    // A new text stops the old one and starts from its first character.
    typing->Setup("xyz");
    // Half of a character's 0.02 seconds: a character here would mean that time left over from the
    // earlier text had been carried into the new one.
    Frame(0.01f);
    EXPECT_EQ(typing->shownCharacters(), 0);
    Frame(0.01f);
    EXPECT_EQ(typing->shownCharacters(), 1);
}

TEST_F(TutorialStepsTest, TheCharactersStillToComeAreLaidOutUnseen) {
    StartTown(Finished(brindle::DateTime::Now()));
    t()->bubble->SetActive(true);
    t()->dynamicTutorialText->Setup("Hello town");
    // A single frame may be worth several characters: 0.045 / 0.02 gives two, with 0.005 seconds
    // left over.
    Frame(0.045f);
    // The rest of the text stays in the string with zero alpha, so it takes its place in the
    // layout from the start and words do not jump to another line while they are typed.
    EXPECT_EQ(t()->dialog->text, "He<color=#00000000>llo town</color>");
}

TEST_F(TutorialStepsTest, OnTheFirstScreenATapAnywhereGoesOnLikeTheNextButtonButNotWhilePaused) {
    StartNewPlayer();
    Wait(2);
    ASSERT_EQ(t()->tutorialState, State::Start);
    // The same tap is tried with time stopped and then running, so only the pause can account for
    // the difference.
    brindle::Time::SetTimeScale(0);
    TapGrass();
    EXPECT_EQ(t()->tutorialState, State::Start) << "the game is paused";
    brindle::Time::SetTimeScale(1);
    TapGrass();
    EXPECT_EQ(t()->tutorialState, State::StartBuildHouse);
    EXPECT_EQ(t()->lastStep(), "StartBuildHouse");
    EXPECT_FALSE(t()->nextShown());
    EXPECT_FALSE(t()->nextButtonActive);
    // The tap anywhere belongs to the first screen alone. The event list below also shows that
    // Tutorial_1 was reported once.
    TapGrass();
    EXPECT_EQ(t()->tutorialState, State::StartBuildHouse) << "a second tap changes nothing";
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"First_Open", "Tutorial_1"}));
}

TEST_F(TutorialStepsTest, ATapOnSomethingDrawnOverTheGuideIsNoTapInTheTown) {
    StartNewPlayer();
    Wait(2);
    // A dialog of the platform's own, over everything: its buttons take the tap.
    brindle::Canvas* over = brindle::UiFactory::CreateCanvas("Dialog", Tutorial::kCanvasOrder + 1);
    // Fills the whole screen, so the tap on the grass lands on it wherever that is.
    brindle::UiFactory::CreateImage("Sheet", &over->node(), brindle::UiPlace::Fill(),
                                    brindle::ArtBook::Get("ui/white"));
    TapGrass();
    EXPECT_EQ(t()->tutorialState, State::Start);
    // With the sheet gone the same tap works, which shows that it was the sheet that took the
    // first one.
    over->node().SetActive(false);
    TapGrass();
    EXPECT_EQ(t()->tutorialState, State::StartBuildHouse);
}

// The state is set by hand on a finished town, so each row tests only the rule that links a step
// to its plot, not the way the step is reached.
TEST_F(TutorialStepsTest, EachStepLetsOnlyItsPlotOpenItsOffer) {
    struct Case {
        State state;
        int plot;
        bool building;
        const char* opens;  // empty: nothing opens
    };
    // A running timer turns a plot's offer into the speed-up: in SelectGarden, plot 1 opens
    // SpeedUpPanel while building and BuildPanel when not. The rows with another plot make sure
    // that the step refuses it even if it has something to offer.
    const Case cases[] = {
        {State::Start, 0, false, ""},
        {State::StartBuildHouse, 0, false, "BuildPanel"},
        {State::StartBuildHouse, 1, false, ""},
        {State::SpeedUp, 0, true, "SpeedUpPanel"},
        {State::SpeedUp, 1, true, ""},
        {State::OpenTasks, 0, false, ""},
        {State::AfterTask, 0, false, "UpgradePanelNew"},
        {State::AfterTask, 1, false, ""},
        {State::UpgradeHouse, 0, true, "SpeedUpPanel"},
        {State::UpgradeHouse, 1, false, ""},
        {State::StartBuildGarden, 1, false, "BuildPanel"},
        {State::StartBuildGarden, 0, false, ""},
        {State::SelectGarden, 1, true, "SpeedUpPanel"},
        // A garden too dear when chosen: its plot offers it again.
        {State::SelectGarden, 1, false, "BuildPanel"},
        {State::SelectGarden, 0, false, ""},
        {State::UnlockBiome, 1, false, ""},
        {State::NameCity, 0, false, ""},
        {State::Ending, 0, false, ""},
        {State::Done, 1, false, "BuildPanel"},
        {State::Done, 2, false, "BuildPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TutorialStateName(c.state)) + ", plot " + std::to_string(c.plot));
        // Each row starts from a new town, since the popup or the timer of one would spoil the
        // next.
        TearDown();
        SetUp();
        GameData d = Finished(brindle::DateTime::Now());
        // The first house stands from the tasks step on.
        d.houseLevels = {static_cast<int>(c.state) > static_cast<int>(State::SpeedUp) ? 1 : 0, 0, 0};
        d.houseImgIndexes = {0, 0, 0};
        // Plot 1 needs its area entry as well as the timer, so that what is being built there is a
        // garden. Starting the timer now keeps it running when the tap comes.
        if (c.building && c.plot == 1) {
            d.areasGeneralIndexes = {1};
            d.buildingTimes[1] = brindle::DateTime::Now();
            d.wasBuildingDuringBreak[1] = true;
        } else if (c.building) {
            d.buildingTimes[0] = brindle::DateTime::Now();
            d.wasBuildingDuringBreak[0] = true;
        }
        StartTown(d);
        // Set after the start, because a town started from a finished record comes up as Done.
        t()->tutorialState = c.state;
        TapPlot(c.plot);
        if (*c.opens)
            EXPECT_TRUE(Shows(c.opens));
        else
            EXPECT_FALSE(TownPanel::AnyPopupOpen());
        // An open offer stops the town's input and a refused tap must not, or the player would be
        // left with a town that no longer answers.
        EXPECT_EQ(gc->processInput, !*c.opens) << "a refused tap leaves the town as it was";
    }
}

TEST_F(TutorialStepsTest, TheNamingPanelRefusesAnEmptyNameAndAnEleventhCharacter) {
    StartAtCheckpoint(Fresh(), 6);
    Wait(2.2f);
    ASSERT_EQ(t()->tutorialState, State::NameCity);
    brindle::InputField* in = t()->nameInput.get();
    // Ten characters, as the texts typed below show.
    EXPECT_EQ(in->characterLimit, Tutorial::kNameLength);
    EXPECT_TRUE(Usable("tutorial.name.ok")) << "the offered name can be taken as it is";
    // What the keyboard gives arrives through the input layer.
    for (size_t i = 0; i < 12 && !in->text().empty(); ++i) {
        // Each deletion is a key press and its release, with a frame after each so that the input
        // layer handles them separately. Twelve rounds are more than a name of ten needs, and the
        // bound ends the loop if a deletion has no effect.
        brindle::InputEvent k;
        k.type = brindle::InputEvent::Type::KeyDown;
        k.key = "backspace";
        input->Push(k);
        Frame();
        k.type = brindle::InputEvent::Type::KeyUp;
        input->Push(k);
        Frame();
    }
    EXPECT_EQ(in->text(), "");
    EXPECT_FALSE(Usable("tutorial.name.ok"));
    brindle::InputEvent typed;
    typed.type = brindle::InputEvent::Type::Text;
    // Ten characters but 19 bytes in UTF-8, so a limit counted in bytes would cut the name short.
    typed.text = "Южный Порт";  // ten characters
    input->Push(typed);
    Frame();
    // The same event is sent again with new text; the field is full, so it must drop the character
    // and keep the rest.
    typed.text = "!";
    input->Push(typed);
    Frame();
    EXPECT_EQ(in->text(), "Южный Порт") << "the eleventh is refused";
    EXPECT_TRUE(Usable("tutorial.name.ok"));
    ASSERT_TRUE(Press("tutorial.name.ok"));
    EXPECT_EQ(SavedRecord().cityname, "Южный Порт");
    EXPECT_FALSE(brindle::Input::system()->textInputActive()) << "the keyboard goes with the panel";
}

TEST_F(TutorialStepsTest, TheNameIsTypedInTheFontOfTheLanguage) {
    StartAtCheckpoint(Fresh(), 6);
    Wait(2.2f);
    ASSERT_EQ(t()->tutorialState, State::NameCity);
    // Pointers to the tutorial's own font members, so the test fixes which member serves which
    // language without naming a font. German and Portuguese share one.
    const std::pair<const char*, const std::string*> cases[] = {
        {"English", &t()->englishFont},   {"Russian", &t()->russianFont},   {"Chinese", &t()->chineseFont},
        {"Korean", &t()->koreanFont},     {"Japanese", &t()->japaneseFont}, {"German", &t()->europeFont},
        {"Portuguese", &t()->europeFont},
    };
    std::set<std::string> fonts;
    for (auto [language, font] : cases) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Localization::Instance().SetLanguage(language));
        // The field is edited after each switch of language and the character then taken back, so
        // the text does not grow over the seven rounds.
        t()->nameInput->Append("a");
        EXPECT_EQ(t()->nameInput->textComponent->font, *font);
        EXPECT_FALSE(font->empty());
        fonts.insert(*font);
        t()->nameInput->Backspace();
    }
    // Seven languages over six fonts; a smaller set would mean that two members hold the same
    // font.
    EXPECT_EQ(fonts.size(), 6u) << "each of the six has its own";
}

TEST_F(TutorialStepsTest, EveryStateHasItsDialogKeyAndTheNamingStatesNameTheTown) {
    StartTown(Finished(brindle::DateTime::Now()));
    std::set<std::string> keys;
    // Walks the states by number, which needs Done to stay the last of them; a state added after
    // it would go unchecked.
    for (int s = 0; s <= static_cast<int>(State::Done); ++s) {
        const auto state = static_cast<State>(s);
        const char* key = Tutorial::DialogKey(state);
        // These two have nothing to say, so they have no key and ShowDialog gives an empty text.
        if (state == State::UpgradeHouse || state == State::Done) {
            EXPECT_EQ(key, nullptr) << TutorialStateName(state);
            EXPECT_EQ(t()->ShowDialog(state), "");
            continue;
        }
        // Must stop the test: a null key could not be turned into the string inserted next.
        ASSERT_NE(key, nullptr) << TutorialStateName(state);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 18u) << "TUTORIAL 1 to 18, each once";
    // Counting distinct keys does not show which state has which, so two of them are pinned by
    // name.
    EXPECT_STREQ(Tutorial::DialogKey(State::Ending), "TUTORIAL 16");
    EXPECT_STREQ(Tutorial::DialogKey(State::DailyRewardOpen), "TUTORIAL 13");
    // ShowDialog puts this name where the text has "AAA"; a placeholder left behind would be read
    // out to the player.
    t()->cityname = "Elm";
    for (State s : {State::RankPanel, State::Ending}) {
        const std::string text = t()->ShowDialog(s);
        EXPECT_NE(text.find("Elm"), std::string::npos) << text;
        EXPECT_EQ(text.find("AAA"), std::string::npos) << text;
    }
    // Every text in every language: written, not the English one, and naming the town where
    // the guide does.
    Localization& l10n = Localization::Instance();
    std::map<std::string, std::string> english;
    // Taken before the loop changes the language, as Get answers in the current one.
    for (const std::string& key : keys) english[key] = l10n.Get(key);
    ASSERT_EQ(l10n.languages().size(), 11u);
    for (const std::string& language : l10n.languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(l10n.SetLanguage(language));
        for (const std::string& key : keys) {
            EXPECT_TRUE(l10n.HasTranslation(key)) << key;
            // English is left out because it would be compared with itself. In the others, a text
            // that is present but still the English one fails here although HasTranslation accepts
            // it.
            if (language != Localization::kEnglish) {
                EXPECT_NE(l10n.Get(key), english[key]) << key;
            }
        }
        // Reads the raw texts: a translation that lost its placeholder would leave the town's name
        // out without any other sign.
        for (const char* key : {"TUTORIAL 12", "TUTORIAL 16"})
            EXPECT_NE(l10n.Get(key).find("AAA"), std::string::npos) << key;
        for (int draw = 1; draw <= 5; ++draw)
            EXPECT_TRUE(l10n.HasTranslation(Tutorial::NewRankKey(draw))) << draw;
    }
}

// A draw of two shares the fourth text, so five draws lead to four texts.
TEST_F(TutorialStepsTest, TheNewLeagueMessageHasNoTextOfItsOwnForADrawOfTwo) {
    EXPECT_STREQ(Tutorial::NewRankKey(1), "NEW RANK 1");
    EXPECT_STREQ(Tutorial::NewRankKey(2), "NEW RANK 4");
    EXPECT_STREQ(Tutorial::NewRankKey(3), "NEW RANK 3");
    EXPECT_STREQ(Tutorial::NewRankKey(4), "NEW RANK 4");
    EXPECT_STREQ(Tutorial::NewRankKey(5), "NEW RANK 5");
    StartTown(Finished(brindle::DateTime::Now()));
    // The draw reaches all four texts, the fourth twice as often.
    std::map<std::string, int> seen;
    // A fixed seed makes the 500 draws the same on every run, so the ratio below cannot fail by
    // chance.
    brindle::Random::Seed(7);
    for (int i = 0; i < 500; ++i) ++seen[t()->NewRankText()];
    ASSERT_EQ(seen.size(), 4u);
    // Safe from inserting a missing key only after the size check above.
    const int four = seen[Localization::Instance().Get("NEW RANK 4")];
    const int one = seen[Localization::Instance().Get("NEW RANK 1")];
    // Two draws in five against one in five is about 200 to 100. Asking for more than one and a
    // half times (100 * 3 / 2 = 150) leaves room for chance but fails an even spread.
    EXPECT_GT(four, one * 3 / 2);
}

TEST_F(TutorialStepsTest, ANewLeagueBringsTheGuideWithHerWordsUntilTheRewardIsTaken) {
    StartTown(Finished(brindle::DateTime::Now()));
    t()->NewRank();
    Wait(1.1f);
    EXPECT_TRUE(GirlUp());
    EXPECT_TRUE(BubbleShown());
    EXPECT_FALSE(t()->nextShown());
    std::set<std::string> texts;
    for (int draw = 1; draw <= 5; ++draw)
        texts.insert(Localization::Instance().Get(Tutorial::NewRankKey(draw)));
    // The draw is random, so any of the possible texts will do.
    EXPECT_TRUE(texts.count(Words())) << Words();
    t()->AfterNewRank();
    Wait(1.1f);
    EXPECT_FALSE(t()->girl->activeSelf());
    EXPECT_FALSE(t()->bubble->activeSelf());
    EXPECT_EQ(t()->tutorialState, State::Done) << "the state is left alone";
    // Left unclaimed, the reward's buttons come clear once she has said her words.
    t()->NewRank();
    Wait(1.1f);
    ASSERT_TRUE(BubbleShown());
    ASSERT_TRUE(WaitUntil([this] { return !t()->bubble->activeSelf(); }, 5));
    Wait(1.1f);
    EXPECT_FALSE(t()->girl->activeSelf());
}

TEST_F(TutorialStepsTest, TheFirstFinishedBuildingAfterTheTutorialIntroducesTheEncyclopedia) {
    StartTown(Finished(brindle::DateTime::Now()));
    gc->BuildArea(*Plot(0), 0);
    ASSERT_TRUE(WaitUntil([this] { return Plot(0)->duringWork; }, 5));
    // Finishes the running build at once; the introduction has to start from that finish and not
    // from a call of the test.
    Plot(0)->Ad();
    ASSERT_EQ(t()->tutorialState, State::Vadezizuzu);
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"Tutorial_18"}));
    Wait(0.6f);
    // The hand is asked for but not drawn: shown() is already true while visible() stays false for
    // as long as the guide is in the way.
    EXPECT_TRUE(t()->vadezizuzuHand->shown());
    EXPECT_FALSE(Seen(t()->vadezizuzuHand.get())) << "the guide stands over the tab: no hand through her";
    EXPECT_EQ(Words(), Says(State::Vadezizuzu));
    // Once she has said it, she leaves the hand to show the way.
    ASSERT_TRUE(WaitUntil([this] { return !t()->girl->activeSelf(); }, 8));
    // When she leaves, the general hand takes over, and the tab's own stays hidden.
    EXPECT_TRUE(Seen(t()->hand.get()));
    EXPECT_FALSE(Seen(t()->vadezizuzuHand.get()));
    // A second building does not start it again.
    t()->OpenVadezizuzu();
    EXPECT_EQ(TutorialEvents().size(), 1u);
    ASSERT_TRUE(Press("bottom.encyclopedia"));
    EXPECT_EQ(t()->tutorialState, State::AfterVadezizuzu);
    EXPECT_EQ(Words(), Says(State::AfterVadezizuzu));
    EXPECT_TRUE(t()->nextShown());
    ASSERT_TRUE(Press("tutorial.next"));
    // Stored as soon as next is pressed, before the guide has gone, so a restart in between
    // already finds it in the record.
    EXPECT_TRUE(SavedRecord().vadezizuzuTutorialOpened);
    Wait(0.6f);
    EXPECT_EQ(t()->tutorialState, State::Done);
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"Tutorial_18", "Tutorial_19"}));
}

}  // namespace
