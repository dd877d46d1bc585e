// The versus screen: opponent strength by mode, both sides' bars, difficulty, match length, start and back.
#include "competitions/versus/versus_menu_listener.h"

#include <cmath>
#include <fmt/format.h>

#include "ads/ad_requests.h"
#include "content/team_names.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/story_mode_constants.h"
#include "game_state/team_management_script.h"
#include "game_state/tutor_guide_hooks.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
using DS = ControllerScript::DifficultyState;

constexpr Vector2 kBarSize{360, 26};
constexpr Vector2 kSmallButton{200, 90};

// A value as a percentage with no decimals.
std::string percent(float v) { return fmt::format("{:.0f}%", std::isfinite(v) ? v : 0.0f); }

// The bar takes a fraction and the label a percentage, so callers pass both: 0.75 with 75 shows
// three quarters and "75%".
void setBar(const Handle<UIProgressBar>& bar, const Handle<UILabel>& label, float value, float shown) {
    if (bar) bar->setValue(value);
    if (label) label->setText(percent(shown));
}

// A caption, a bar on a dark back and its percentage label.
template <class B>
void statRow(B& s, const std::string& name, Caption caption, Vector2 at, Handle<UIProgressBar>& bar,
             Handle<UILabel>& label) {
    s.label(name + "Caption", caption, 30, {at.x, at.y + 30});
    s.sprite(name + "Back", "White", kBarSize, at)->setColor({0.1f, 0.1f, 0.15f, 0.8f});
    bar = ui::makeProgressBar(s.parent(), name, "ButtonGreen", kBarSize, at, 0.0f, static_cast<int>(Depth::Widget));
    label = s.label(name + "Label", "0%", 30, {at.x + 240, at.y});
}
}  // namespace

// The order matters: the opponent's row is loaded into the TeamManagementScript values, copied to
// row_ while still unshifted, and only then passed through setDifficulty. Taking the copy later
// would make a shifted row the base for the next choice.
void VersusMenuListener::Start() {
    // The menu tutorial's quick match leads here, to the upgrades behind the '+'.
    if (TutorGuideHooks::isAt(TutorGuideHooks::TutorGuideState::QUICK_MATCH))
        TutorGuideHooks::step(TutorGuideHooks::TutorGuideState::EDIT_PLAYER);
    ControllerScript::difficultyState = DS::EASY;
    // The flag is static, so the hint stays hidden on later visits too, until resetStatics.
    if (hand) hand->SetActive(!hasClickedHand);
    showPlayerSide();

    const GameMode mode = GameModeManager::mode;
    rowLoaded_ = false;
    switch (mode) {
        case GameMode::QUICK_MATCH:
            // The size of the drawn region doubles as the row index: a region of 8 teams plays row
            // 8. A failed draw returns 0 and maxRange keeps its earlier value, at first 3.
            if (const int n = VersusSetup::drawQuickMatchOpponent(); n > 0) maxRange = n;
            rowLoaded_ = true;
            VersusSetup::loadStrengthRow(maxRange);
            if (Rank) Rank->SetActive(false);
            break;
        case GameMode::KNOCKOUT:
        case GameMode::TOURNAMENT:
        case GameMode::WORLDMAP:
        case GameMode::STORY:
            // An index outside the table keeps the previous match's values, which are shown.
            rowLoaded_ = true;
            // maxRange has no effect in these modes; the row comes from the match, country or
            // level number. Knockout match 1, for example, loads row |10 - 1| = 9.
            if (auto row = VersusSetup::rowForMode(mode, maxRange)) VersusSetup::loadStrengthRow(*row);
            break;
        // With rowLoaded_ still false, the opponent's bars stay at zero and the difficulty buttons
        // leave the strength values alone.
        default: break;
    }
    // The unshifted base that every later difficulty choice starts from.
    row_ = VersusSetup::currentStrength();
    if (rowLoaded_) showOpponentSide();
    if (OpponentRank)
        OpponentRank->setText(mode == GameMode::QUICK_MATCH ? "Rank: " + std::to_string(GameConstants::MapLevelNo) : "");
    showTeams();
    showLength(ControllerScript::getGamePlayTimeFactor());
    // EASY adds no shift, so the loaded values stay as they are; the call also sets the difficulty
    // text and places the marker.
    setDifficulty(DS::EASY);
}

void VersusMenuListener::showTeams() {
    if (team1Name) team1Name->setText(content::teamDisplayName(GameConstants::mySelectedTeam));
    if (team1Flag) team1Flag->spriteName = GameConstants::mySelectedTeam;
    if (team2Name) team2Name->setText(content::teamDisplayName(ControllerScript::team2Name));
    if (team2Flag) team2Flag->spriteName = ControllerScript::team2Name;
}

// The values in TeamManagementScript must be a freshly loaded row, because they become the new
// base. If they already carried a NORMAL shift, it would be added twice: accuracy 4 would go to
// 6.5 and then to 9. The difficulty chosen earlier is kept and applied to the new row.
void VersusMenuListener::opponentChanged() {
    row_ = VersusSetup::currentStrength();
    rowLoaded_ = true;
    showTeams();
    setDifficulty(ControllerScript::difficultyState);
}

void VersusMenuListener::showPlayerSide() {
    const int played = ControllerScript::totalNumberOfMatchesPlayed();
    const int won = ControllerScript::totalNumberOfMatchesWon();
    const float ratio = played > 0 ? static_cast<float>(won) / static_cast<float>(played) : 0.0f;
    setBar(playerWinRatio, playerWinRatioLabel, ratio, ratio * 100.0f);
    GameConstants::getPerformance();
    const float accuracy = TeamManagementScript::getMyTeamAccuracy();
    const float quickness = TeamManagementScript::getMyTeamQuickness();
    setBar(playerAccuracy, playerAccuracyLabel, accuracy / 100.0f, accuracy);
    // The same share of the fastest as the opponent's bar and the upgrades screen show.
    setBar(playerQuickness, playerQuicknessLabel, quickness * 12.85f / 100.0f, quickness * 12.85f);
}

// Reads the current values, so it must run after a row is loaded or a difficulty applied.
void VersusMenuListener::showOpponentSide() {
    const float defence = TeamManagementScript::ENEMY_DEFENCE_VALUE;
    const float accuracy = TeamManagementScript::ENEMY_ACCURACY_VALUE;
    const float quickness = TeamManagementScript::ENEMY_QUICKNESS_VALUE;
    // A lower defence value means a stronger opponent, so the scale is turned round: 2 shows as
    // 80% and 6 as 40%.
    setBar(opponentDefense, opponentDefenseLabel, (100.0f - defence * 10.0f) / 100.0f, 100.0f - defence * 10.0f);
    setBar(opponentAccuracy, opponentAccuracyLabel, accuracy / 10.0f, accuracy * 10.0f);
    // The factor brings quickness close to the accuracy scale: 7 gives 89.95, shown as 90%, the
    // same as accuracy 9.
    setBar(opponentQuickness, opponentQuicknessLabel, quickness * 12.85f / 100.0f, quickness * 12.85f);
}

void VersusMenuListener::setDifficulty(DS d) {
    ControllerScript::difficultyState = d;
    // The choice acts on the loaded row only: with no row there is nothing of the opponent's to change.
    if (rowLoaded_) {
        // Starts from row_, not from the values now in force, so choices do not add up and going
        // from HARD back to EASY restores the loaded row.
        VersusSetup::applyDifficulty(row_, d);
        showOpponentSide();
    }
    if (difficultyLabel) difficultyLabel->setText(VersusSetup::difficultyText(d));
    if (difficultyMarker) {
        // Indexed by the enum's value, so the order must follow DifficultyState, and the names
        // must match the buttons created in buildVersusMenu.
        const char* names[] = {"EasyButton", "NormalButton", "HardButton"};
        // Marker and buttons share one parent, so their local positions can be compared: EASY at
        // (-300, 0) puts the marker at (-300, -70).
        if (Transform* b = transform().root()->FindDeep(names[static_cast<int>(d)]))
            difficultyMarker->transform().setLocalPosition(b->localPosition() + Vector3(0, -70, 0));
    }
}

void VersusMenuListener::easyButtonClicked() { setDifficulty(DS::EASY); }
void VersusMenuListener::mormalButtonClicked() { setDifficulty(DS::NORMAL); }
void VersusMenuListener::hardButtonClicked() { setDifficulty(DS::HARD); }

// The label is read back as the current length, so the arrows step from the number the user sees.
int VersusMenuListener::shownLength() const {
    GameObject* go = GameObject::FindWithTag(kTimeLabelTag);
    UILabel* l = go ? go->GetComponent<UILabel>() : nullptr;
    if (l) {
        try {
            size_t used = 0;
            const int n = std::stoi(l->text(), &used);
            // The whole text must be a number: "3" is accepted, while "3 min" stops after one
            // character and falls through to the stored length. Empty or overflowing text makes
            // stoi throw, with the same outcome.
            if (used == l->text().size()) return n;
        } catch (const std::exception&) {
        }
    }
    return ControllerScript::getGamePlayTimeFactor();
}

void VersusMenuListener::showLength(int length) {
    if (GameObject* go = GameObject::FindWithTag(kTimeLabelTag))
        if (auto* l = go->GetComponent<UILabel>()) l->setText(std::to_string(length));
}

void VersusMenuListener::LeftArrowClick() {
    const int n = shownLength();
    // The lowest length is 1: from 2 it still steps down, from 1 the press does nothing.
    if (n < 2) return;
    ControllerScript::setGamePlayTimeFactor(n - 1);
    showLength(n - 1);
}

void VersusMenuListener::RightArrowClick() {
    const int n = shownLength();
    // The highest length is 5: from 4 it still steps up, from 5 the press does nothing.
    if (n > 4) return;
    ControllerScript::setGamePlayTimeFactor(n + 1);
    showLength(n + 1);
}

void VersusMenuListener::TeamUpgradeButton() {
    if (!leaveOnce()) return;
    MenuManager::state = MS::VERSUS_MENU;
    GameConstants::managerAdvice = "Make a line-up of best five by substituting fresh players";
    open(ScreenPaths::kPlayerLineUpMenu);
    hasClickedHand = true;
    close();
}

void VersusMenuListener::upgradeButtonClicked() {
    if (!leaveOnce()) return;
    // The upgrades' OK comes back here.
    MenuManager::state = MS::VERSUS_MENU;
    open(ScreenPaths::kTeamUpgradationMenu);
    close();
}

// A press that leaveOnce refuses neither requests an ad nor loads the match scene.
void VersusMenuListener::startMatchButtonClicked() {
    if (!leaveOnce()) return;
    AdRequests::request(AdConstants::States::OnPlaying);
    // A placeholder until the match decides.
    ControllerScript::winningTeam = GameConstants::mySelectedTeam;
    MenuManager::state = MS::HUD_MENU;
    close();
    ControllerScript::LoadGamePlayScene();
}

void VersusMenuListener::backButtonClicked() {
    using MS = MenuManager::MenuState;
    // Back to the screen the match was picked on, with the menu state of that screen, so a later
    // return to the menus (after training, a reset tutorial) opens where the player now is.
    MS state = MS::MAIN_MENU;
    const char* path = nullptr;
    switch (GameModeManager::mode) {
        case GameMode::QUICK_MATCH: path = ScreenPaths::kMainMenu; break;
        case GameMode::KNOCKOUT:
            // The three-round ladder plays in the knockout mode too; its matches come back in VERSUS_MENU.
            if (MenuManager::state == MS::VERSUS_MENU) {
                state = MS::VERSUS_MENU;
                path = ScreenPaths::kKnockoutLevelsMenu;
            } else {
                state = MS::KNOCKOUT_MENU;
                path = ScreenPaths::kSuddenDeathTournament;
            }
            break;
        case GameMode::WORLDMAP: state = MS::SELECTION_MENU; path = ScreenPaths::kWorldMapMenu; break;
        case GameMode::TOURNAMENT: state = MS::TOURNAMENT_MENU; path = ScreenPaths::kTournamentLevelsMenu; break;
        case GameMode::STORY:
            // A level-map match goes back to the level map, a story level to its story.
            state = MS::STORY_MENU;
            path = StoryModeConstants::playingMapLevel > 0 ? ScreenPaths::kMapMenu : ScreenPaths::kSubStoryMenu;
            if (StoryModeConstants::playingMapLevel > 0) state = MS::MAP_MENU;
            break;
        default: break;
    }
    if (!path) {
        // No competition to go back to: the main menu rather than a screen with no way out.
        Debug::LogWarning("Versus screen: no way back for this mode; the main menu opens");
        path = ScreenPaths::kMainMenu;
    }
    if (!leaveOnce()) return;
    MenuManager::state = state;
    open(path);
    close();
}

void buildVersusMenu(GameObject& root) {
    using L = VersusMenuListener;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kVersus, 72, {0, 360});
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, {-780, 360}, kSmallButton);

    // The user's side on the left, the opponent on the right.
    auto left = s.inside(s.group("PlayerSide", {-520, 80}));
    l->team1Flag = left.sprite("team1Flag", "Panel", {200, 130}, {0, 170}, Depth::Widget);
    l->team1Name = left.label("team1Name", "", 48, {0, 70});
    statRow(left, "playerAccuracy", Captions::kAccuracy, {-60, -20}, l->playerAccuracy, l->playerAccuracyLabel);
    statRow(left, "playerQuickness", Captions::kQuickness, {-60, -110}, l->playerQuickness, l->playerQuicknessLabel);
    statRow(left, "playerWinRatio", Captions::kWinRatio, {-60, -200}, l->playerWinRatio, l->playerWinRatioLabel);
    // The team upgrades, for the qualities shown above it.
    left.button("AddWidget", "+", &L::upgradeButtonClicked, {330, -65}, {90, 90}, "ButtonGreen");

    s.label("Vs", Captions::kVs, 96, {0, 180});
    auto right = s.inside(s.group("OpponentSide", {520, 80}));
    l->team2Flag = right.sprite("team2Flag", "Panel", {200, 130}, {0, 170}, Depth::Widget);
    l->team2Name = right.label("team2Name", "", 48, {0, 70});
    statRow(right, "opponentDefense", Captions::kDefence, {-60, -20}, l->opponentDefense, l->opponentDefenseLabel);
    statRow(right, "opponentAccuracy", Captions::kAccuracy, {-60, -110}, l->opponentAccuracy, l->opponentAccuracyLabel);
    statRow(right, "opponentQuickness", Captions::kQuickness, {-60, -200}, l->opponentQuickness, l->opponentQuicknessLabel);
    GameObject* rank = right.group("Rank", {0, -280});
    l->Rank = rank;
    l->OpponentRank = right.inside(rank).label("OpponentRank", "", 32, {0, 0});

    // Difficulty.
    auto diff = s.inside(s.group("Difficulty", {0, -230}));
    diff.label("Caption", Captions::kDifficulty, 32, {-560, 0});
    diff.button("EasyButton", Captions::kEasy, &L::easyButtonClicked, {-300, 0}, {220, 80});
    diff.button("NormalButton", Captions::kNormal, &L::mormalButtonClicked, {-50, 0}, {220, 80});
    diff.button("HardButton", Captions::kHard, &L::hardButtonClicked, {200, 0}, {220, 80});
    l->difficultyMarker = diff.sprite("Selected", "Tick", {50, 50}, {-300, -70}, Depth::Caption)->gameObject();
    l->difficultyLabel = diff.label("DifficultyLabel", Captions::kEasy, 30, {0, -110});

    // Match length.
    auto len = s.inside(s.group("Length", {-520, -440}));
    len.label("Caption", Captions::kMatchLength, 32, {0, 70});
    // Its own sprite: the window draws a widget's sprite unmirrored, so a flipped "Arrow" pointed right.
    len.iconButton("LeftArrow", "ArrowLeft", {90, 90}, &L::LeftArrowClick, {-130, 0});
    GameObject* time = len.group("time");
    l->time = time;
    UILabel* timeLabel = len.inside(time).label("Label", "3", 56, {0, 0});
    timeLabel->gameObject()->tag = L::kTimeLabelTag;
    len.iconButton("RightArrow", "Arrow", {90, 90}, &L::RightArrowClick, {130, 0});

    // The line-up shortcut with its hint, and the start.
    s.button("TeamUpgradeButton", Captions::kLineUp, &L::TeamUpgradeButton, {250, -440}, {300, 100});
    l->hand = s.sprite("hand", "Hand", {90, 90}, {250, -350}, Depth::Caption)->gameObject();
    s.button("StartMatchButton", Captions::kPlay, &L::startMatchButtonClicked, {680, -440}, {340, 120}, "ButtonGreen");
}
