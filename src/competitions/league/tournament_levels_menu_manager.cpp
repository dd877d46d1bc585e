// The league screen: a new draw when no run is saved, the table in its order, the next club without a result.
#include "competitions/league/tournament_levels_menu_manager.h"

#include "competitions/league/league_rules.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
using G = GameConstants;
// These are both the heading cells' names and the row labels' names. Start finds the labels by the
// same words, so a change here must be made there too.
constexpr const char* kCounts[] = {"Wins", "Losses", "Draws", "Points"};

// A row without that child, or a child without a label, is left alone.
void setText(GameObject* row, const char* child, const std::string& text) {
    if (Transform* t = row->transform().Find(child))
        if (auto* l = t->gameObject()->GetComponent<UILabel>()) l->setText(text);
}
}  // namespace

// The continent is set here, ahead of Start, and the panel's entrance animation begins.
void TournamentLevelsMenuManager::Awake() {
    MenuScreen::Awake();
    G::selectedContinent = "League";
    if (menuItemsWidget) MenuManager::setVisibleAnimated(menuItemsWidget.get());
}

// Order matters: the saved run is loaded first, a table is drawn only if the load left none, and
// only then are the rows filled from it.
void TournamentLevelsMenuManager::Start() {
    G::LoadtournamentStaticVariablesValue();
    // The stored number counts from 0, so 0 is shown as match 1.
    if (matchTitleLabel)
        matchTitleLabel->setText("MATCH " + std::to_string(G::tournamentMatchNumber + 1) + " OF " +
                                 std::to_string(G::tournamentTotalMatches));
    // Both conditions are needed: a table already drawn before the first match is kept, and a run
    // in progress is not replaced by a new draw.
    if (G::tournamentMatchNumber == 0 && G::tournamentPlayingTeams.empty())
        G::tournamentPlayingTeams = LeagueRules::drawLeague(G::mySelectedTeam);
    for (size_t i = 0; i < tournamentTeamsRankingArray.size(); ++i) {
        GameObject* row = tournamentTeamsRankingArray[i].get();
        if (!row) continue;
        // Rows beyond the table are hidden and skipped, which also keeps the index below inside
        // the table.
        const bool shown = i < G::tournamentPlayingTeams.size();
        row->SetActive(shown);
        if (!shown) continue;
        const tournamentTeam& t = G::tournamentPlayingTeams[i];
        // The team's name doubles as the name of its flag sprite.
        if (Transform* f = row->transform().Find("Flag"))
            if (auto* s = f->gameObject()->GetComponent<UISprite>()) s->spriteName = t.name;
        setText(row, "Name", t.name);
        setText(row, "Wins", std::to_string(t.win));
        setText(row, "Losses", std::to_string(t.lose));
        setText(row, "Draws", std::to_string(t.draw));
        setText(row, "Points", std::to_string(t.pointss));
        // Only the user's own row keeps its highlight strip.
        if (Transform* m = row->transform().Find("Mine")) m->gameObject()->SetActive(t.name == G::mySelectedTeam);
    }
    // Marks the club whose slot is the current match number. nextButtonClicked does not use this
    // mark; it goes by results already recorded.
    LeagueRules::markPlaying(G::tournamentPlayingTeams, G::tournamentMatchNumber);
}

// Picks the first club in table order without a result against the user and hands it to the versus
// screen through the statics. With no club left it logs a warning and stays here.
void TournamentLevelsMenuManager::nextButtonClicked() {
    const tournamentTeam* next = LeagueRules::nextOpponent(G::tournamentPlayingTeams, G::mySelectedTeam);
    if (!next) {
        Debug::LogWarning("Every club of the league has played the user; no match left");
        return;
    }
    // The club counts as played once its result is recorded, so backing out offers it again.
    G::tournamentOppenentTeam = next->name;
    ControllerScript::team2Name = next->name;
    const auto& clubs = ControllerScript::LeagueTeams;
    // The name alone is not enough: team2 is the club's index in LeagueTeams, so it is looked up
    // by name.
    for (size_t i = 0; i < clubs.size(); ++i)
        if (clubs[i] == next->name) ControllerScript::team2 = static_cast<int>(i);
    goTo(MS::VERSUS_MENU, ScreenPaths::kVersusMenu);
}

void TournamentLevelsMenuManager::backButtonClicked() { goTo(MS::SELECTION_MENU, ScreenPaths::kSelectionMenu); }

// Builds the panel, heading and rows that Awake and Start work on; child names and the order of
// the rows are what tie the two together.
void buildTournamentLevelsMenu(GameObject& root) {
    using L = TournamentLevelsMenuManager;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, {-780, 330}, {200, 90});
    UISprite* items = s.sprite("MenuItems", "Panel", {1200, 820}, {0, -40});
    // The panel that Awake animates; the table and the next button are its children.
    l->menuItemsWidget = items->gameObject();
    auto p = s.inside(items);
    // This caption only holds the place until Start writes the current match number.
    l->matchTitleLabel = p.label("MatchTitle", Captions::kMatch1Of9, 56, {0, 360});
    // Shared by the heading and the rows, so each count stands under its own title.
    const float cols[] = {120, 260, 400, 540};
    auto head = p.inside(p.group("Heading", {0, 290}));
    head.label("Team", Captions::kTeam, 32, {-300, 0});
    for (int c = 0; c < 4; ++c) head.label(kCounts[c], c == 0 ? "W" : c == 1 ? "L" : c == 2 ? "D" : "PTS", 32, {cols[c], 0});
    // Rows step down by 56: row 0 is at y = 250, row 9 at 250 - 504 = -254. The strip 54 high
    // there ends at -281, above the button's top edge at -325.
    for (int i = 0; i < L::kRows; ++i) {
        // The table reads from the top: row 0 (the bottom of the points order) first.
        auto row = p.inside(p.group("Row" + std::to_string(i), {0, 250.0f - i * 56.0f}));
        // Drawn at the back so the flag and texts stay readable over it.
        row.sprite("Mine", "White", {1100, 54}, {0, 0}, Depth::Back)->setColor({1, 1, 1, 0.15f});
        row.sprite("Flag", "", {70, 46}, {-500, 0}, Depth::Widget);
        row.label("Name", "", 34, {-300, 0});
        for (int c = 0; c < 4; ++c) row.label(kCounts[c], "0", 34, {cols[c], 0});
        // Pushed in row order, because Start pairs entry i with record i of the table.
        l->tournamentTeamsRankingArray.push_back(Handle<GameObject>(row.parent()));
    }
    // Below the last row, so it covers none of the table.
    p.button("NextButton", Captions::kNext, &L::nextButtonClicked, {420, -370}, {300, 90}, "ButtonGreen");
}
