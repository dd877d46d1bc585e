// The ladder screen: a draw of three clubs on a fresh ladder, the round's title, the covers off the rounds reached.
#include "competitions/knockout/knockout_levels_menu_manager.h"

#include <algorithm>

#include "competitions/knockout/knockout_rules.h"
#include "competitions/versus/versus_setup.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
using G = GameConstants;
}  // namespace

// Shows the knockout ladder and leads on to the next match. The builder makes the widgets and
// stores them in the listener's handles; Start then fills them from the saved ladder state in
// GameConstants. The next button hands the round's club to VersusSetup before it opens the stadium
// selection.
void KnockoutLevelsMenuManager::Awake() {
    MenuScreen::Awake();
    if (menuItemsWidget) MenuManager::setVisibleAnimated(menuItemsWidget.get());
}

void KnockoutLevelsMenuManager::Start() {
    // Must come first: the draw and the round below both depend on the loaded values.
    G::LoadKnockoutStaticVariablesValue();
    // Draws only when no match is played and no clubs are stored, so reopening the screen keeps
    // the same opponents.
    if (G::knockoutMatchNumber == 0 && G::knockoutPlayingTeams.empty())
        G::knockoutPlayingTeams = KnockoutRules::drawLadder(G::mySelectedTeam);
    // A match number at or past the total shows the last round instead of indexing beyond the
    // flags.
    const int round = std::clamp(G::knockoutMatchNumber, 0, G::knockoutTotalMatches - 1);
    if (titleLabel) {
        titleLabel->setText(KnockoutRules::ladderTitle(round));
        TweenParams p;
        p.duration = 0.7f;
        p.easing = "easeOutBounce";
        // The title starts at twice its width and height and bounces down to its normal size.
        Tween::scaleFrom(titleLabel->gameObject(), Vector3(2.0f, 2.0f, 1.0f), p);
    }
    for (int i = 0; i < 3; ++i) {
        if (!flags[i]) continue;
        // The stored list may hold fewer than three clubs; a flag without one keeps its sprite.
        if (i < static_cast<int>(G::knockoutPlayingTeams.size())) flags[i]->spriteName = G::knockoutPlayingTeams[i];
        // In round 1 the covers of flags 0 and 1 go and flag 2 stays covered. The child count
        // guards GetChild(0) on a flag without a cover.
        if (i <= round && flags[i]->transform().childCount() > 0)
            Destroy(flags[i]->transform().GetChild(0)->gameObject());
    }
    // Only x changes, so the arrow keeps its height and moves under the current round's flag.
    if (arrow && flags[round]) {
        Vector3 p = arrow->transform().localPosition();
        p.x = flags[round]->transform().localPosition().x;
        arrow->transform().setLocalPosition(p);
    }
}

void KnockoutLevelsMenuManager::nextButtonClicked() {
    const int round = std::clamp(G::knockoutMatchNumber, 0, G::knockoutTotalMatches - 1);
    // Without a club for this round there is no opponent to set, so the click does nothing.
    if (round >= static_cast<int>(G::knockoutPlayingTeams.size())) return;
    VersusSetup::setOpponent(G::knockoutPlayingTeams[static_cast<size_t>(round)]);
    goTo(MS::STADIUM_SELECTION_MENU, ScreenPaths::kStadiumSelectMenu);
}

void KnockoutLevelsMenuManager::backButtonClicked() { goTo(MS::SELECTION_MENU, ScreenPaths::kSelectionMenu); }

void buildKnockoutLevelsMenu(GameObject& root) {
    using L = KnockoutLevelsMenuManager;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, {-780, 330}, {200, 90});
    UISprite* items = s.sprite("MenuItems", "Panel", {1400, 640}, {0, -20});
    l->menuItemsWidget = items->gameObject();
    auto p = s.inside(items);
    l->titleLabel = p.label("Title", Captions::kFirstRound, 72, {0, 240});
    for (int i = 0; i < 3; ++i) {
        // The flags' centres lie at x = -450, 0 and 450.
        UISprite* flag = p.sprite("Round" + std::to_string(i), "", {240, 160}, {-450.0f + i * 450.0f, 30}, Depth::Widget);
        // The cover has to stay the flag's first child, since Start destroys child 0 to uncover a
        // round.
        p.inside(flag).sprite("Cover", "Lock", {240, 160}, {0, 0}, Depth::Caption);
        l->flags[i] = flag;
    }
    // Placed under the first flag, which is already right for round 0.
    l->arrow = p.sprite("Arrow", "Arrow", {80, 80}, {-450, -120}, Depth::Caption)->gameObject();
    p.button("NextButton", Captions::kNext, &L::nextButtonClicked, {0, -240}, {300, 100}, "ButtonGreen");
}
