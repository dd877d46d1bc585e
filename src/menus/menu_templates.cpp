// The templates of the main screens: main menu, mode selection, header bar, settings, loading panel.
#include "menus/menu_templates.h"

#include "ads/networks/banner_control.h"
#include "ads/promotion/open_url_on_button_click.h"
#include "menus/header_bar_listener.h"
#include "menus/main_menu_listener.h"
#include "menus/menu_scene.h"
#include "menus/settings_menu_listener.h"
#include "platform/tween/tween_components.h"

namespace {
// Positions in these templates are offsets from the centre of the parent, with y growing upwards,
// so this is the upper left.
constexpr Vector2 kBack{-780, 330};
constexpr Vector2 kSmall{200, 90};

// Buttons that only open web pages are hidden while the device is offline.
void onlineOnly(UIButton* b) { b->gameObject()->AddComponent<CheckIfInternet>(); }

// Cell (col, row) of a grid of `cols` columns centred on `origin`.
Vector2 cell(int col, int row, int cols, Vector2 spacing, Vector2 origin) {
    // Columns are centred on the origin, but rows start at it and run downwards. With 2 columns,
    // spacing {580, 116} and origin {0, 185}, cell (0, 0) lands at (-290, 185) and cell (1, 3) at
    // (290, -163). With 1 column the offset is zero, so the item sits on the origin's x.
    return {origin.x + (col - (cols - 1) * 0.5f) * spacing.x, origin.y - row * spacing.y};
}
}  // namespace

// Builds the main menu on the given root. ScreenBuilder supplies the listener that the buttons
// call, and the objects that the listener changes later are stored in its handles.
void buildMainMenu(GameObject& root) {
    using M = MainMenuListener;
    // MenuArena looks for the main menu through Tags::kMainMenu, so this string and that constant
    // have to agree.
    root.tag = "MainMenu";
    auto s = ScreenBuilder<M>::screen(root);
    kit::addBackdrop(root);
    // The arena shows through behind the buttons.
    if (Transform* back = root.transform().Find("Backdrop"))
        if (auto* sp = back->gameObject()->GetComponent<UISprite>()) sp->setColor({0.55f, 0.62f, 0.8f, 0.45f});
    M* m = s.listener();
    s.label("Title", "COURTVALE", 96, {0, 330});
    // Fades in once a team is chosen; without one the settings button pulses instead.
    UISprite* group = s.sprite("MainButtons", "", {1200, 560}, {0, 20});
    auto* fade = group->gameObject()->AddComponent<TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.5f;
    // Disabled at build time, so that opening the screen does not start the fade by itself.
    fade->setEnabled(false);
    m->mainButtons = group->gameObject();
    // Everything built through b is placed relative to the group, whose centre is at y 20, so the
    // first button row at 185 appears at 205 on the screen.
    auto b = s.inside(group);
    // The steps exceed the button size by 40 across and 16 down, which are the gaps between
    // buttons. Change size and step together, or the buttons overlap.
    const Vector2 big{540, 100}, step{580, 116}, top{0, 185};
    // Each button with its icon at its left end, all in one style.
    auto withIcon = [&](UIButton* button, const char* icon) {
        // Measured from the button's centre: -270 + 52 = -218. The 72 wide icon then starts 16
        // inside the button's left edge.
        b.inside(button).sprite("Icon", icon, {72, 72}, {-big.x * 0.5f + 52.0f, 2.0f}, Depth::Caption);
    };
    withIcon(b.button("CareerButton", "CAREER", &M::OpenCareerModeClicked, cell(0, 0, 2, step, top), big, "ButtonGreen"), "IconCareer");
    withIcon(b.button("Quick Mode", "QUICK GAME", &M::OpenQuickGame, cell(1, 0, 2, step, top), big, "ButtonGreen"), "IconQuick");
    withIcon(b.button("StoryButton", "STORY", &M::StoryModeButtonClicked, cell(0, 1, 2, step, top), big), "IconStory");
    withIcon(b.button("MapButton", "LEVEL MAP", &M::MapModeButtonClicked, cell(1, 1, 2, step, top), big), "IconMap");
    withIcon(b.button("TrainingButton", "TRAINING", &M::OpenTraningMatch, cell(0, 2, 2, step, top), big), "IconTraining");
    withIcon(b.button("KitButton", "TEAM KIT", &M::kitSelectionMenu, cell(1, 2, 2, step, top), big), "IconKit");
    withIcon(b.button("StadiumButton", "STADIUM", &M::openStadiumSelectionMenu, cell(0, 3, 2, step, top), big), "IconStadium");
    withIcon(b.button("AchievementsButton", "ACHIEVEMENTS", &M::openPlayersAchievementMenu, cell(1, 3, 2, step, top), big), "IconAchievements");
    withIcon(b.button("TeamButton", "TEAM", &M::openTeamUpgrades, cell(0, 4, 2, step, top), big), "IconTeam");
    auto row = s.inside(s.group("SmallButtons", {0, -400}));
    const Vector2 small{205, 80};
    // Eight columns of 218 put slot 0 at x -763 and slot 7 at 763, with 13 between buttons 205
    // wide. The 8 has to follow the number of buttons in the row, or the row is no longer centred.
    auto slot = [](int i) { return cell(i, 0, 8, {218, 0}, {0, 0}); };
    UIButton* settings = row.button("SettingsButton", "SETTINGS", &M::SettingsButtonClicked, slot(0), small);
    // Once enabled it swings between normal size and 1.15 times that, back and forth, until it is
    // disabled again.
    auto* pulse = settings->gameObject()->AddComponent<TweenScale>();
    pulse->from = Vec3::one;
    pulse->to = Vector3(1.15f);
    pulse->duration = 0.6f;
    pulse->style = TweenStyle::PingPong;
    pulse->setEnabled(false);
    m->settingButton = settings->gameObject();
    UIButton* more = row.button("MoreGamesButton", "MORE GAMES", &M::MoreGamesButtonClicked, slot(1), small);
    onlineOnly(more);
    m->moreGamesButton = more->gameObject();
    onlineOnly(row.button("SocialButton", "SOCIAL", &M::SocialButtonClicked, slot(2), small));
    onlineOnly(row.button("RateUsButton", "RATE US", &M::RateUsButtonClicked, slot(3), small));
    row.button("RateUsDialogButton", "FEEDBACK", &M::RateUsDialog, slot(4), small);
    row.button("LeaderboardButton", "LEADERS", &M::LeaderboardButtonClicked, slot(5), small);
    onlineOnly(row.button("VideosButton", "VIDEOS", &M::youtubeChannelButtonClicked, slot(6), small));
    // The last argument only picks the artwork; the button is wired to its handler like its
    // neighbours.
    row.button("ClearDataButton", "CLEAR DATA", &M::clearPreferences, slot(7), small, "ButtonDisabled");
    // The hand is a child of the screen, not of the small button row, so only the x of slot 0
    // carries over: -763 + 90 = -673. Its y of -320 is in screen terms, 80 above the row's centre
    // at -400. Moving the row means moving the hand too.
    m->hand = s.sprite("Hand", "Hand", {110, 110}, slot(0) + Vector2(90, -320), Depth::Caption)->gameObject();
    s.button("ResetTutorialButton", "RESET TUTORIAL", &M::deleteTutorialKey, {780, 330}, {300, 70}, "ButtonDisabled");
    // Under the small buttons, at the bottom edge.
    HouseBanner::build(&root, {0, -492}, static_cast<int>(Depth::Widget));
}

// Builds the mode selection. Its listener derives from MainMenuListener, so a button here can also
// be bound to an inherited handler, as TRAINING is.
void buildSelectionMenu(GameObject& root) {
    using S = SelectionMenuListener;
    auto s = ScreenBuilder<S>::screen(root);
    kit::addBackdrop(root);
    S* m = s.listener();
    s.button("BackButton", "BACK", &S::BackButtonClicked, kBack, kSmall);
    UISprite* items = s.sprite("MenuItems", "Panel", {1300, 640}, {0, -20});
    m->menuItemsWidget = items->gameObject();
    auto p = s.inside(items);
    p.label("Title", "CHOOSE A MODE", 72, {0, 250});
    const Vector2 size{560, 105}, step{600, 125}, top{0, 140};
    // The odd spelling matters: OpenQuickGame also exists on this listener, inherited from the
    // main menu, and would bind a different handler.
    p.button("QuickMatchButton", "QUICK MATCH", &S::OpenQucikGame, cell(0, 0, 2, step, top), size, "ButtonGreen");
    p.button("KnockoutButton", "KNOCKOUT CUP", &S::OpenKnockout, cell(1, 0, 2, step, top), size, "ButtonGreen");
    // Opentournament is the public click handler; the private openTournament differs from it only
    // in one capital.
    UIButton* t = p.button("TournamentButton", "TOURNAMENT", &S::Opentournament, cell(0, 1, 2, step, top), size, "ButtonBlue");
    UIButton* w = p.button("WorldCupButton", "WORLD CUP", &S::OpenWorldCup, cell(1, 1, 2, step, top), size, "ButtonBlue");
    // The three-round ladder of league clubs.
    p.button("LadderButton", "CLUB LADDER", &S::OpenKnockoutLadder, cell(0, 2, 2, step, top), size, "ButtonGreen");
    p.button("TrainingButton", "TRAINING", &S::OpenTraningMatch, cell(1, 2, 2, step, top), size);
    // A grid of one column centres this button under the pairs, at (0, -235).
    onlineOnly(p.button("RateUsButton", "RATE US", &S::OpenRateUsDialog, cell(0, 3, 1, step, top), size));
    // The locks are children of their buttons, near the right end: 230 + 35 = 265 of a half width
    // of 280. This function makes both icons and leaves it to the listener to show or hide them.
    m->lockIconTournament = p.inside(t).sprite("Lock", "Lock", {70, 70}, {230, 0}, Depth::Caption)->gameObject();
    m->lockIconWorldcup = p.inside(w).sprite("Lock", "Lock", {70, 70}, {230, 0}, Depth::Caption)->gameObject();
}

// The header is instantiated by buildMenuScene beside the current panel, not opened as one. That
// is why it prepares its root and adds its listener by hand, with the header look in place of the
// screen or dialog set-up.
void buildHeaderMenu(GameObject& root) {
    using H = HeaderBarListener;
    root.tag = HeaderBarListener::kTag;
    kit::makeRoot(root);
    ScreenBuilder<H> s(&root, root.AddComponent<H>(), Look::header());
    H* h = s.listener();
    // The bar spans y 430 to 540. The touch target below repeats its size, so both have to change
    // together.
    UISprite* bar = s.sprite("Bar", "Panel", {1920, 110}, {0, 485});
    // The bar keeps touches off the screen under it.
    ui::addTouchTarget(bar->gameObject(), {1920, 110});
    auto b = s.inside(bar);
    const Vector2 icon{90, 90};
    b.button("HomeButton", "HOME", &H::homeButtonClicked, {-890, 0}, {110, 80});
    h->teamFlag = b.sprite("TeamFlag", "", {120, 80}, {-760, 0}, Depth::HeaderWidget);
    h->NameLabel = b.input("NameLabel", {330, 80}, {-530, 0}, HeaderBarListener::kNameLimit);
    h->NameLabel->defaultText = "YOUR NAME";
    h->saveName = b.sprite("SaveName", "MOre", {60, 60}, {-330, 0}, Depth::HeaderWidget);
    b.label("LevelCaption", "LEVEL", 34, {-210, 0});
    // The level, achievements and coins labels start with stand-by texts and are kept on the
    // listener so it can rewrite them; the fixed caption and icons beside them are not kept.
    h->levelLabel = b.label("LevelLabel", "1", 44, {-120, 0});
    b.sprite("AchievementsIcon", "activeStar", {60, 60}, {0, 0}, Depth::HeaderWidget);
    h->achievementsLabel = b.label("AchievementsLabel", "0 of 10", 40, {120, 0});
    b.sprite("CoinIcon", "Coin", {60, 60}, {290, 0}, Depth::HeaderWidget);
    h->coinsLabel = b.label("CoinsLabel", "0", 44, {390, 0});
    b.button("SettingsButton", "SET", &H::SettingsButtonClicked, {560, 0}, icon);
    onlineOnly(b.button("MoreGamesButton", "MORE", &H::MoreGamesButtonClicked, {670, 0}, icon));
    onlineOnly(b.button("SocialButton", "FB", &H::SocialButtonClicked, {780, 0}, icon));
    b.button("RateUsButton", "RATE", &H::RateUsButtonClicked, {890, 0}, icon);
}

// Built as a dialog: toggles fill the left column, the team and the reset buttons the right one.
// Each toggle is stored on the listener next to the handler it calls.
void buildSettingsMenu(GameObject& root) {
    using L = SettingsMenuListener;
    auto s = ScreenBuilder<L>::dialog(root);
    L* m = s.listener();
    auto p = s.inside(s.panel("Panel", {1400, 860}, {0, -20}));
    p.label("Title", "SETTINGS", 72, {0, 350});
    // Row 0 is at y 200 and each further row 115 lower, so row 4 ends up at -260.
    auto rowAt = [](int i) { return Vector2(-330, 200 - 115.0f * i); };
    m->musicStatus = p.toggle("SoundRow", "SOUND", &L::MusicStatus, rowAt(0));
    m->replayCastStatus = p.toggle("ReplayCastRow", "REPLAYS", &L::ReplayCastStatus, rowAt(1));
    m->autoReplayStatus = p.toggle("AutoReplayRow", "AUTO REPLAY", &L::AutoReplayCastReplayStatus, rowAt(2));
    m->shareStatus = p.toggle("ShareRow", "SHARING", &L::socialShareStatus, rowAt(3));
    m->graphicsStatus = p.toggle("GraphicsRow", "HIGH GRAPHICS", &L::GraphicsStatus, rowAt(4));
    m->selectedTeam = p.sprite("SelectedTeam", "with question mark", {180, 120}, {330, 200}, Depth::PanelWidget)->gameObject();
    p.button("ChangeTeam", "CHANGE TEAM", &L::ChangeTeam, {330, 60}, {400, 100}, "ButtonGreen");
    // It spans x 510 to 610 and so touches the right end of the CHANGE TEAM button, which ends at
    // 530. Move the two together.
    m->hand = p.sprite("Hand", "Hand", {100, 100}, {560, 60}, Depth::PanelCaption)->gameObject();
    p.button("ResetKnockoutButton", "RESET KNOCKOUT", &L::ResetKnockout, {330, -60}, {400, 90});
    p.button("ResetTournamentButton", "RESET TOURNAMENT", &L::ResetTournament, {330, -170}, {400, 90});
    p.button("TutorialButton", "HOW TO PLAY", &L::OpenTutorial, {330, -280}, {400, 90});
    // The panel's corner is at (700, 430), which puts the button's centre 50 in from both edges.
    p.iconButton("CloseButton", "IconCross", {90, 90}, &L::CloseDialog, {650, 380});
}

// Covers the screen during a scene change. It sets up its root by hand to use the overlay look.
void buildLoadingMenu(GameObject& root) {
    using L = LoadingMenuManager;
    kit::makeRoot(root);
    ScreenBuilder<L> s(&root, root.AddComponent<L>(), Look::overlay());
    UISprite* back = s.sprite("Backdrop", "Panel", {UIRoot::referenceWidth, UIRoot::referenceHeight}, {0, 0});
    // As large as the backdrop, so presses do not reach what lies beneath while loading.
    ui::addTouchTarget(back->gameObject(), {UIRoot::referenceWidth, UIRoot::referenceHeight});
    s.listener()->clipart = s.sprite("Clipart", "Play", {200, 200}, {0, 60}, Depth::OverlayBack)->gameObject();
    s.label("Label", "LOADING...", 64, {0, -120});
}
