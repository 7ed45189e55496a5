/*
 * Runs a league in which the town climbs past generated rivals as its population grows, and
 * rewards first place with a new league. The last row belongs to the town and the others to rivals
 * in falling order of population; a row keeps its array index when its place changes.
 * UpdatePlayerRow and CheckIfFirstPlace detect progress, an offer routine shows the reward, and
 * its callback leads through RequestNewRank to GenerateNewRank. state_ goes from Playing to
 * RewardOffered to Advancing and back, and keeps these steps from overlapping. rankRowsData,
 * rankIndex and the town's place are what gets saved through GameControler.
 */
#include "town/rank_panel.h"

#include <algorithm>
#include <numeric>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/text/localization.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "services/play_services.h"
#include "town/dynamic_filled_image.h"
#include "town/game_controler.h"
#include "town/nick_name_picker.h"
#include "town/panels/localized_text.h"
#include "town/panels/reward_panel.h"
#include "town/popup_manager.h"
#include "town/rank_avatars.h"
#include "town/rank_panel_row.h"
#include "town/rank_panel_view.h"
#include "town/top_panel.h"
#include "tutorials/tutorial.h"

using namespace brindle;
using State = Tutorial::TutorialState;

namespace {
constexpr const char* kRankNames[] = {"TOP TINY TOWNS", "TOP SMALL TOWNS", "TOP MEDIUM CITIES",
                                      "TOP LARGE CITIES", "TOP MEGA CITIES"};

// The title as keys and plain pieces, so it follows a change of language while shown.
std::vector<LocalizedText::Part> RankNameParts(int32_t n) {
    // A negative league has no title. Leagues 0 to 4 use the names above, and later ones number
    // the last name: 5 gives TOP MEGA CITIES 2, since 5 - 3 = 2, and 6 gives 3.
    if (n < 0) return {};
    if (n < 5) return {LocalizedText::Key(kRankNames[n])};
    return {LocalizedText::Key(kRankNames[4]), LocalizedText::Plain(" " + std::to_string(n - 3))};
}

AudioManager* Audio() {
    return AudioManager::Find();
}
}  // namespace

// ---- set-up --------------------------------------------------------------------------------

void RankPanel::Awake() {
    if (!view) view = FindObjectOfType<RankPanelView>(true);
    if (RankPanelView* v = view.get()) {
        v->rankPanel = this;
        rows = v->rows;
        rankName = v->rankName;
        exitButton = v->exitButton;
        progressFill = v->progressFill;
    }
    // Taken after the view's rows have been copied in; before that the last entry need not be the
    // row on screen.
    playerRow = rows[kRows - 1];
    RankAvatars::Register();
    // The avatars have to be loaded before the nicknames, because their number is passed to the
    // picker's Load.
    if (avatars.empty()) avatars = RankAvatars::All();
    if (!nicknamePicker) {
        std::string error;
        nicknamePicker =
            NickNamePicker::Load(NickNamePicker::DefaultPath(), static_cast<int32_t>(avatars.size()), error);
        if (!nicknamePicker) {
            Log::Error("The ranking's nicknames: " + error);
            // A failed load is logged and replaced by a picker without a file, so the ranking
            // still opens.
            nicknamePicker = std::make_shared<NickNamePicker>("");
        }
    }
    if (Button* b = exitButton.get()) b->onClick.Connect(*this, [this] { HidePanel(); });
}

int32_t RankPanel::playerPlace() const {
    RankPanelRow* p = playerRow.get();
    // Without a row the town counts as last, the place it has at the start of a league.
    return p ? p->place : kRows;
}

std::string RankPanel::PlayerName() const {
    GameControler* gc = TownPanel::Controller();
    const std::string name = gc ? gc->LocalizedCityName() : "";
    // Before the city has a name the row still says whose it is.
    return name.empty() ? Localization::Instance().Get("YOU") : name;
}

// Builds a league from the bottom up: the last entry is the town with its real population, and
// each rival has a little more than the one below. Nothing is shown or saved here.
std::array<std::array<int32_t, 2>, RankPanel::kRows> RankPanel::MakeLeague(int32_t population) const {
    GameControler* gc = TownPanel::Controller();
    const int32_t level = gc && gc->assets() ? gc->EconomyDesignData().GetLevel(population) : 1;
    // The pool holds at least kRows numbers, so a draw never meets an empty pool, and a drawn
    // number is removed, so no two rows share an avatar.
    std::vector<int32_t> pool(std::max<size_t>(avatars.size(), kRows));
    std::iota(pool.begin(), pool.end(), 0);
    std::array<std::array<int32_t, 2>, kRows> data{};
    for (int32_t i = kRows - 1; i >= 0; --i) {
        // The upper bound is exclusive, as the draw of k as an index requires, so a is 1 or 2.
        const int32_t a = Random::Range(1, 3);
        const int32_t k = Random::Range(0, static_cast<int32_t>(pool.size()));
        const int32_t avatar = pool[static_cast<size_t>(k)];
        // With a population of 100, level 4 and draws of 1 and then 2, the rivals above the town
        // get 104 and 112. The last row is handled first because it has no entry below it to read.
        const int32_t people = i == kRows - 1 ? population : data[static_cast<size_t>(i) + 1][1] + level * a;
        data[static_cast<size_t>(i)] = {avatar, people};
        pool.erase(pool.begin() + k);
    }
    return data;
}

// position is the index into rows and rankRowsData, while place is the rank shown. The two part
// once the town has passed a rival.
void RankPanel::SetupRow(int32_t position, int32_t place, int32_t y, bool player, int32_t population) {
    RankPanelRow* row = rows[static_cast<size_t>(position)].get();
    if (!row) return;
    const int32_t avatar = rankRowsData[static_cast<size_t>(position)][0];
    // A rival's nickname is looked up by its avatar number; rankRowsData holds no names.
    const std::string name = player           ? PlayerName()
                             : nicknamePicker ? nicknamePicker->GiveNickName(avatar)
                                              : "";
    row->Setup(name, place, population, avatar, y, player);
}

// Starts a fresh league with the town at the bottom. LoadRows also falls back to this when the
// stored data cannot be used.
void RankPanel::SetupRows(int32_t index) {
    rankIndex = std::max(0, index);
    GameControler* gc = TownPanel::Controller();
    rankRowsData = MakeLeague(gc ? gc->Population() : 0);
    for (int32_t i = 0; i < kRows; ++i)
        SetupRow(i, i + 1, yPositions[static_cast<size_t>(i)], i == kRows - 1,
                 rankRowsData[static_cast<size_t>(i)][1]);
    firstPlacePopulation = rankRowsData[0][1];
    // SaveRank takes the place from the town's row, so it comes after the rows have been set up.
    SaveRank();
    ShowTitle(true);
    // The very first league, index 0, appears without the row-by-row reveal.
    if (rankIndex > 0) rowsReveal_ = StartRoutine(ShowRows());
}

void RankPanel::LoadRows(const std::vector<Row>& data, int32_t playerPos, int32_t index) {
    // The stored data is checked completely before it is used, and the first problem found ends
    // the check. Nothing of the panel's own data has been changed by then, so the fallback starts
    // from a clean state.
    std::string problem;
    if (data.size() != static_cast<size_t>(kRows))
        problem = Format("it has {0} rows", data.size());
    else if (playerPos < 1 || playerPos > kRows)
        problem = Format("the town's place is {0}", playerPos);
    for (size_t i = 0; problem.empty() && i < data.size(); ++i) {
        const Row& r = data[i];
        if (!r || r->size() < 2)
            problem = Format("row {0} is empty", i + 1);
        else if ((*r)[0] < 0 || (*r)[0] >= static_cast<int32_t>(avatars.size()) || (*r)[1] < 0)
            problem = Format("row {0} holds avatar {1} with {2} citizens", i + 1, (*r)[0], (*r)[1]);
    }
    if (!problem.empty()) {
        Log::Warning("The stored ranking cannot be shown (" + problem + "); a new league starts");
        SetupRows(index);
        return;
    }
    rankIndex = std::max(0, index);
    for (size_t i = 0; i < data.size(); ++i) rankRowsData[i] = {(*data[i])[0], (*data[i])[1]};
    // The rivals keep the order they were made in; the ones the town has passed stand one
    // place lower, just below it, as the moves left them.
    for (int32_t i = 0; i < kRows - 1; ++i) {
        // With the town in place 3, rivals 0 and 1 keep places 1 and 2, while rival 2 gets place
        // 4, one below its first place.
        const int32_t place = i + 1 < playerPos ? i + 1 : i + 2;
        SetupRow(i, place, yPositions[static_cast<size_t>(i)], false,
                 rankRowsData[static_cast<size_t>(i)][1]);
        // SetupRow was given the row's original position; only rivals that were passed are then
        // put one slot lower.
        if (RankPanelRow* row = rows[static_cast<size_t>(i)].get(); row && place != i + 1)
            row->PlaceAt(yPositions[static_cast<size_t>(place) - 1]);
    }
    GameControler* gc = TownPanel::Controller();
    // The town's row shows the current population, which can have changed since the ranking was
    // saved. The stored number is used only without a controller.
    SetupRow(kRows - 1, playerPos, yPositions[kRows - 1], true,
             gc ? gc->Population() : rankRowsData[kRows - 1][1]);
    if (RankPanelRow* p = playerRow.get()) p->PlaceAt(yPositions[static_cast<size_t>(playerPos) - 1]);
    firstPlacePopulation = rankRowsData[0][1];
    ShowTitle(false);
}

// Changes and saves the data only. The rows on screen still show the old league until DisplayRows
// is called.
void RankPanel::CreateData(int32_t newRankIndex) {
    GameControler* gc = TownPanel::Controller();
    rankRowsData = MakeLeague(gc ? gc->Population() : 0);
    rankIndex = std::max(0, newRankIndex);
    firstPlacePopulation = rankRowsData[0][1];
    // The new league is stored whole at once, with the town at the bottom, so closing the app
    // while its rows are still being shown cannot leave a league half old and half new.
    std::vector<Row> stored;
    for (const auto& r : rankRowsData) stored.emplace_back(std::vector<int32_t>{r[0], r[1]});
    // The place is given as kRows and not through SaveRank, because the town's row still holds its
    // place in the league just won.
    if (gc) gc->SaveRanking(stored, kRows, rankIndex);
}

void RankPanel::DisplayRows(bool showEffects) {
    for (int32_t i = 0; i < kRows; ++i)
        SetupRow(i, i + 1, yPositions[static_cast<size_t>(i)], i == kRows - 1,
                 rankRowsData[static_cast<size_t>(i)][1]);
    firstPlacePopulation = rankRowsData[0][1];
    ShowTitle(showEffects);
    if (showEffects) {
        // The reveal sets the progress bar itself once the rows are hidden, so ShowProgress is
        // called here only in the other branch.
        rowsReveal_ = StartRoutine(ShowRows());
    } else {
        for (auto& r : rows)
            if (RankPanelRow* row = r.get()) row->transform().SetLocalScale(1.0f);
        ShowProgress();
    }
    SaveRank();
}

void RankPanel::SaveRank() {
    GameControler* gc = TownPanel::Controller();
    if (!gc) return;
    std::vector<Row> stored;
    for (const auto& r : rankRowsData) stored.emplace_back(std::vector<int32_t>{r[0], r[1]});
    // The rivals are stored in the order they were made, whatever the town has passed; the
    // separate place is what lets LoadRows rebuild the positions.
    gc->SaveRanking(stored, playerPlace(), rankIndex);
}

std::optional<std::string> RankPanel::GetRankName(int32_t rankNum) {
    // No value for a negative league. The text is put together in the current language at the time
    // of the call and does not follow a later change.
    if (rankNum < 0) return std::nullopt;
    std::string out;
    auto& loc = Localization::Instance();
    for (const auto& part : RankNameParts(rankNum)) out += part.localize ? loc.Get(part.text) : part.text;
    return out;
}

void RankPanel::ShowTitle(bool effects) {
    Text* title = rankName.get();
    if (!title) return;
    const int32_t index = rankIndex;
    // The index is copied and the text held by Ref, because with effects this runs only after the
    // shrink, when the title may be gone.
    auto write = [index, t = Ref<Text>(title)] {
        if (Text* x = t.get()) LocalizedText::Compose(x, RankNameParts(index));
    };
    Node* n = &title->node();
    Tween::KillAll(*n);
    if (!effects) {
        write();
        n->transform().SetLocalScale(1.0f);
        return;
    }
    Sequence::Create(this)
        .Append(Tween::Scale(n, 0.0f, 0.3f))
        .AppendCallback([write, index] {
            write();
            if (index > 0)
                if (AudioManager* a = Audio()) a->PlayNewRank();
        })
        .Append(Tween::Scale(n, 1.0f, 0.3f));
}

void RankPanel::ShowProgress() {
    // Last place fills 1/kRows of the bar and first place all of it, so the bar is never empty.
    if (DynamicFilledImage* f = progressFill.get())
        f->SetFill(static_cast<float>(kRows + 1 - playerPlace()) / static_cast<float>(kRows));
}

brindle::Routine RankPanel::ShowRows() {
    // All rows start at scale 0, then grow one by one from the bottom: the town's row first, the
    // leader's last.
    for (auto& r : rows)
        if (RankPanelRow* row = r.get()) row->transform().SetLocalScale(0.0f);
    co_await Wait(0.1);
    ShowProgress();
    for (int32_t i = kRows - 1; i >= 0; --i) {
        co_await Wait(0.1);
        if (AudioManager* a = Audio()) a->PlayRankPop();
        if (RankPanelRow* row = rows[static_cast<size_t>(i)].get())
            Tween::Scale(&row->node(), 1.0f, 0.5f).SetEase(Ease::OutBack).SetOwner(*this);
    }
    // Gives the last row its 0.5 s to finish growing before the exit button comes back.
    co_await Wait(0.5);
    AfterReward();
}

void RankPanel::AfterReward() {
    // The button is switched on only with the view open; the bottom panel is released in either
    // case.
    if (Button* b = exitButton.get()) b->node().SetActive(ViewOpen());
    if (GameControler* gc = TownPanel::Controller()) gc->blockBottomPanel = false;
}

// ---- showing -------------------------------------------------------------------------------

bool RankPanel::ViewOpen() const {
    RankPanelView* v = view.get();
    return v && v->isOpen();
}

bool RankPanel::TownFree() const {
    GameControler* gc = TownPanel::Controller();
    // Free means no panel, minigame or popup in the way and the tutorial finished. ShowPanelExtra
    // waits for this before it opens the ranking by itself.
    return gc && !gc->panelIsActive && !gc->minigameRunning() && !TownPanel::AnyPopupOpen() &&
           TownPanel::TutorialState() == State::Done;
}

void RankPanel::OpenView() {
    RankPanelView* v = view.get();
    GameControler* gc = TownPanel::Controller();
    if (!v || !gc) return;
    v->Open();
    gc->ShowBlackPanel();
}

void RankPanel::ShowPanel() {
    const State s = TownPanel::TutorialState();
    if (s != State::Done && s != State::RankPanel) return;
    GameControler* gc = TownPanel::Controller();
    if (!gc || ViewOpen()) return;
    // The other popups are put away first. HideAllPanels also clears panelIsActive, which OnShown
    // sets to true, so the two must not change places.
    if (PopupManager* p = gc->popupManager.get()) p->HideAllPanels();
    OpenView();
    if (s == State::RankPanel) {
        gc->blockBottomPanel = true;
        if (Tutorial* t = gc->tutorial.get()) t->AfterOpeningRankPanel();
    }
    // Offers the reward again when the town is already first, for instance after an earlier offer
    // was put away. LeagueWon refuses if an offer is already running.
    if (playerPlace() == 1) LeagueWon();
}

void RankPanel::OnShown() {
    GameControler* gc = TownPanel::Controller();
    if (!gc) return;
    if (TopPanel* t = gc->topPanel.get()) t->HideForMinigame();
    // While a league ends, only the reward's buttons lead on.
    if (Button* b = exitButton.get()) b->node().SetActive(state_ == League::Playing);
    gc->panelIsActive = true;
    gc->processInput = false;
    UpdatePlayerCityName();
    // This can move the town up and so start the league's end at once, if its population grew
    // while the ranking was closed.
    UpdatePlayerRow();
    if (Text* t = rankName.get()) t->node().transform().SetLocalScale(1.0f);
    // During a reveal the rows are meant to be at scale 0 until their turn, so they are brought to
    // full size only when ShowRows is not running.
    if (!Engine::Current().routines().IsRunning(rowsReveal_))
        for (auto& r : rows)
            if (RankPanelRow* row = r.get()) row->transform().SetLocalScale(1.0f);
    ShowProgress();
}

void RankPanel::OnHidden() {
    GameControler* gc = TownPanel::Controller();
    if (!gc) return;
    // While AnyPopupOpen still finds a popup, the town stays held and its input off.
    if (!TownPanel::AnyPopupOpen(view.get())) {
        gc->panelIsActive = false;
        gc->processInput = true;
    }
    if (Button* b = exitButton.get()) b->node().SetActive(false);
    gc->blockBottomPanel = false;
    if (TopPanel* t = gc->topPanel.get()) t->ShowAfterMinigame();
    // Put away before its reward was taken: the reward is offered again at the next check.
    if (state_ == League::RewardOffered && !inOfferSetup_) ResetOffer();
}

void RankPanel::HidePanel() {
    GameControler* gc = TownPanel::Controller();
    // Closing is refused while a reward is offered or a new league is being made.
    if (!gc || !ViewOpen() || state_ != League::Playing) return;
    TownPanel::PlayClick();
    if (Button* b = exitButton.get()) b->node().SetActive(false);
    if (TopPanel* t = gc->topPanel.get()) t->ShowAfterMinigame();
    gc->HideBlackPanel();
    if (RankPanelView* v = view.get()) v->Close();
    if (TownPanel::TutorialState() == State::RankPanel) {
        gc->blockBottomPanel = false;
        StartRoutine(EndingAfterRanking());
    }
}

brindle::Routine RankPanel::EndingAfterRanking() {
    co_await Wait(0.1);
    GameControler* gc = TownPanel::Controller();
    Tutorial* t = gc ? gc->tutorial.get() : nullptr;
    // Without a tutorial the stage is not saved either.
    if (!t) co_return;
    t->Ending();
    gc->SaveTutorialStage(8);
}

void RankPanel::UpdatePlayerCityName() {
    if (RankPanelRow* p = playerRow.get())
        if (Text* t = p->usernameTxt.get()) t->SetText(PlayerName());
}

// ---- climbing ------------------------------------------------------------------------------

void RankPanel::UpdatePlayerRow() {
    RankPanelRow* p = playerRow.get();
    GameControler* gc = TownPanel::Controller();
    if (!p || !gc) return;
    // The new number has to be in the row before the comparison below, which reads it from there.
    p->UpdateNumOfPeople(gc->Population());
    if (p->place <= 1) return;
    // Place p has its rival above at index p - 2: a town in place 4 looks at rows[2], which stands
    // in place 3.
    RankPanelRow* above = rows[static_cast<size_t>(p->place) - 2].get();
    // An equal population is not enough to pass.
    if (above && above->numOfPeople < p->numOfPeople) MovePlayer();
}

void RankPanel::MovePlayer() {
    RankPanelRow* p = playerRow.get();
    if (!p) return;
    std::optional<int32_t> target;
    // The rivals above the town stand in their own places; each one passed moves one down.
    for (int32_t i = p->place - 2; i >= 0; --i) {
        RankPanelRow* r = rows[static_cast<size_t>(i)].get();
        RankPanelRow* below = rows[static_cast<size_t>(i) + 1].get();
        // Climbs as far as the population allows in one go. From place 5 with 130 citizens and
        // rivals of 120, 128 and 135 above, it passes the first two, stops at the third and takes
        // the position of rows[2].
        if (!r || !below || r->numOfPeople >= p->numOfPeople) break;
        target = r->myPosition;
        r->MoveTo(below->myPosition);
    }
    // No rival was passed, so nothing moves and nothing is saved.
    if (!target) return;
    p->MoveTo(*target);
    // The bar, the win check and the save all read the place from the town's row, so they follow
    // its move.
    ShowProgress();
    if (p->place == 1) LeagueWon();
    SaveRank();
}

// Detects the win from the population alone, without moving a row, so it also works while the
// ranking is closed.
void RankPanel::CheckIfFirstPlace(int32_t population) {
    if (state_ != League::Playing || !view) return;
    // The guide's steps are not interrupted; the check comes again after the next building.
    if (TownPanel::TutorialState() != State::Done) return;
    if (population <= firstPlacePopulation) return;
    // Set before the routine starts, so a second building finished meanwhile cannot start a second
    // offer.
    state_ = League::RewardOffered;
    offer_ = StartRoutine(ShowPanelExtra());
}

void RankPanel::LeagueWon() {
    // The counterpart of CheckIfFirstPlace for a win found by way of the rows; it goes straight to
    // the reward and does not open the view.
    if (state_ != League::Playing || TownPanel::TutorialState() != State::Done) return;
    state_ = League::RewardOffered;
    offer_ = StartRoutine(StartNewRankMagic());
}

brindle::Routine RankPanel::ShowPanelExtra() {
    if (Button* b = exitButton.get()) b->node().SetActive(false);
    co_await Wait(0.5);
    // Whatever the player has open (an offer, a minigame) is finished first.
    if (!ViewOpen()) co_await Until([this] { return ViewOpen() || TownFree(); });
    if (!ViewOpen()) {
        GameControler* gc = TownPanel::Controller();
        // HideAllPanels can lead to OnHidden, which would take the offer back and stop the very
        // routine that is running here. The flag holds that off until the view is open.
        inOfferSetup_ = true;
        if (PopupManager* p = gc ? gc->popupManager.get() : nullptr) p->HideAllPanels();
        OpenView();
        inOfferSetup_ = false;
    }
    // Awaited and not started on its own, so it stays part of the routine held in offer_ that
    // ResetOffer stops.
    co_await StartNewRankMagic();
}

brindle::Routine RankPanel::StartNewRankMagic() {
    GameControler* gc = TownPanel::Controller();
    if (gc) gc->blockBottomPanel = true;
    if (Button* b = exitButton.get()) b->node().SetActive(false);
    co_await Wait(1.0);
    // Looked up again, since the town may have changed during the wait.
    gc = TownPanel::Controller();
    if (Tutorial* t = gc ? gc->tutorial.get() : nullptr) t->NewRank();
    PopupManager* popups = gc ? gc->popupManager.get() : nullptr;
    if (!popups) {
        ResetOffer();
        co_return;
    }
    // The reward can be taken much later, so the callback holds a Ref and does nothing if the
    // ranking is gone.
    Ref<RankPanel> self(this);
    popups->ShowRewardPanel(reward, [self] {
        if (RankPanel* r = self.get()) r->RequestNewRank();
    });
    // Set only after the reward panel has been shown. If it were set before the wait, Update would
    // find the panel closed and withdraw the offer.
    rewardShown_ = true;
}

void RankPanel::Update() {
    if (state_ != League::RewardOffered || !rewardShown_) return;
    GameControler* gc = TownPanel::Controller();
    PopupManager* popups = gc ? gc->popupManager.get() : nullptr;
    RewardPanel* panel = popups ? popups->Panel<RewardPanel>(popups->rewardPanel) : nullptr;
    // The reward was put away without being taken (another popup hid it): offered again later.
    if (!panel || !panel->isOpen()) ResetOffer();
}

// Takes an offer back without losing it: in Playing, the next CheckIfFirstPlace or opening of the
// ranking can offer the reward again. The exit button and bottom panel are given back too.
void RankPanel::ResetOffer() {
    StopRoutine(offer_);
    offer_ = {};
    state_ = League::Playing;
    rewardShown_ = false;
    AfterReward();
}

void RankPanel::RequestNewRank() {
    // A second tap on the reward is ignored, so one win advances the ranking by one league.
    if (state_ == League::Advancing) return;
    state_ = League::Advancing;
    // Stops Update from treating the closing reward panel as an offer that was put away.
    rewardShown_ = false;
    offer_ = {};
    StartRoutine(GenerateNewRank());
}

brindle::Routine RankPanel::GenerateNewRank() {
    GameControler* gc = TownPanel::Controller();
    if (gc) gc->blockBottomPanel = true;
    if (Button* b = exitButton.get()) b->node().SetActive(false);
    // Kept because CreateData raises rankIndex, and the achievement below depends on the league
    // just left.
    const int32_t previous = rankIndex;
    CreateData(previous + 1);
    if (gc) {
        // Given on the step from league 3 to league 4, the first with the mega cities title; later
        // steps do not repeat it.
        if (previous == 3)
            if (PlayServices* p = gc->playServices.get()) p->AchievementTopMegaCitiesRanking();
        if (Analytics* a = gc->analytics.get()) a->LogLeaderboardRankAdvanced(previous + 1);
    }
    co_await Wait(0.5);
    // The old rows shrink from the top down, the opposite of the reveal.
    for (int32_t i = 0; i < kRows; ++i) {
        co_await Wait(0.1);
        if (AudioManager* a = Audio()) a->PlayRankPop();
        if (RankPanelRow* row = rows[static_cast<size_t>(i)].get())
            Tween::Scale(&row->node(), 0.0f, 0.3f).SetOwner(*this);
    }
    // Longer than the 0.3 s shrink, so the last old row is gone before the new data is written
    // into the rows.
    co_await Wait(0.5);
    DisplayRows(true);
    // Playing resumes while the reveal still runs; the exit button stays hidden until ShowRows
    // reaches AfterReward.
    state_ = League::Playing;
}
