// The records screen.
#include "menus/leaders_menu.h"

#include <algorithm>

#include "achievements/achievement_manager.h"
#include "game_state/controller_script.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
void show(const Handle<UILabel>& l, const std::string& text) {
    if (l) l->setText(text);
}
// A damaged store's negative counter reads as none.
std::string count(int n) { return std::to_string(std::max(0, n)); }
}  // namespace

// The counters are read once, when the screen opens. With a stored best run of 4 and a current run
// of 6 the screen shows 6; a stored count of -3 shows 0.
void LeadersMenuListener::Start() {
    const int played = ControllerScript::totalNumberOfMatchesPlayed();
    const int won = ControllerScript::totalNumberOfMatchesWon();
    show(matches, count(played));
    show(wins, count(won));
    // The current run counts too: it may be the best one yet.
    show(bestStreak, count(std::max(PlayerPrefs::GetInt(AchievementManager::kBestWinStreakKey, 0),
                                    AchievementManager::getWinStreak())));
    show(titles, count(PlayerPrefs::GetInt(Records::kTitlesKey, 0)));
    show(bestLeague, Records::placeName(PlayerPrefs::GetInt(Records::kBestLeagueKey, 0)));
}

// No previousState is written here, so the value set when the records were opened stays.
void LeadersMenuListener::backButtonClicked() { goTo(MenuManager::MenuState::MAIN_MENU, ScreenPaths::kMainMenu); }

void buildLeadersMenu(GameObject& root) {
    using L = LeadersMenuListener;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kYourRecords, 72, kit::kTitleAt);
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, kit::kBackAt, kit::kBackSize);
    auto p = s.inside(s.sprite("Records", "Panel", {1100, 620}, {0, -60}));
    // Each row names the listener's handle through a pointer to member, so one loop can build and
    // bind them all. A new record needs a row here and a matching show call in Start.
    const struct {
        const char* name;
        Caption caption;
        Handle<UILabel> L::*field;
    } rows[] = {{"Matches", Captions::kMatchesPlayed, &L::matches},
                {"Wins", Captions::kMatchesWon, &L::wins},
                {"BestStreak", Captions::kBestRunOfWins, &L::bestStreak},
                {"Titles", Captions::kTitlesWon, &L::titles},
                {"BestLeague", Captions::kBestLeagueFinish, &L::bestLeague}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The rows step down by 110 from 220: the five land at 220, 110, 0, -110 and -220, centred
        // in the panel.
        auto row = p.inside(p.group(rows[i].name, {0, 220.0f - 110.0f * static_cast<float>(i)}));
        UILabel* caption = row.label("Caption", rows[i].caption, 44, {-180, 0});
        caption->alignment = TextAlignment::Left;
        caption->setWidth(560);
        // Set again after alignment and width, so this is the last word on where the caption sits.
        caption->transform().setLocalPosition({-180, 0, 0});
        UILabel* value = row.label("Value", "0", 52, {360, 0});
        value->alignment = TextAlignment::Right;
        value->setWidth(200);
        // Binds the value label to the row's field. Its "0" stays until Start writes the real
        // figure.
        l->*(rows[i].field) = Handle<UILabel>(value);
    }
}
