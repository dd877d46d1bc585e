// The achievements screen and the notice of an earned achievement.
#include "menus/player_achievements_menu.h"

#include <fmt/format.h>

#include <cmath>

#include "analytics/tally_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "menu_kit/alert_dialog_manager.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
using Names = AchievementManager::AchievementNames;

// Positions are in the screen's layout units, measured from its centre, with y growing upwards.
constexpr Vector2 kTitle{0, 330};
constexpr Vector2 kBack{-780, 330};
constexpr Vector2 kSmallButton{200, 90};
constexpr float kRowsX = -420.0f;
constexpr float kFirstRowY = 230.0f;
// Rows are 56 high, so a step of 62 leaves a gap of 6 between them.
constexpr float kRowStep = 62.0f;
constexpr float kSideX = 480.0f;
constexpr Vector2 kBarSize{560, 40};
constexpr Vector2 kBarAt{kSideX, -190};
constexpr const char* kHelpText =
    "Progress tracker lets you find out your over all progress. * 1 Star rewarded when your win percentage is 30%. "
    "** 2 Stars are rewarded for 50%.  *** 3 Stars for 100%";
constexpr const char* kMenuScene = "MainMenuScene";

// The loops below count from 0 to kAchievementCount - 1, so the enum's values must cover that
// range without gaps.
Names nameAt(int i) { return static_cast<Names>(i); }

void setText(const Handle<UILabel>& l, const std::string& text) {
    if (l) l->setText(text);
}
}  // namespace

// Builds the static layout and hands the listener the labels, icons and bar that its Start() and
// Update() fill in later. The texts set here are only starting values, so a widget that changes at
// run time must also be stored in the listener.
void buildPlayerAchievementsMenu(GameObject& root) {
    using L = AchievementsMenuListener;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kAchievements, 72, kTitle);
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, kBack, kSmallButton);
    auto* audio = root.AddComponent<AudioSource>();
    // The source stays silent until Update() plays the tick through it.
    audio->playOnAwake = false;

    GameObject* items = s.group("MenuItems");
    // Awake() animates this group as a whole. The title and the back button are outside it and so
    // don't take part.
    l->menuItemsWidget = items;
    auto in = s.inside(items);
    for (int i = 0; i < AchievementManager::kAchievementCount; ++i) {
        const Names a = nameAt(i);
        // Rows carry the achievement's name, so a check can name the row it reads.
        UISprite* row = in.sprite(AchievementManager::nameOf(a), "Panel", {820, 56}, {kRowsX, kFirstRowY - kRowStep * i});
        auto r = in.inside(row);
        r.label("Title", AchievementManager::titleOf(a), 34, {-60, 0});
        // Slot i belongs to the achievement nameAt(i), the same pairing achievementsStatus()
        // relies on. The cross is the locked look until that method swaps the sprite.
        l->achievementsStatusArrary[i] = r.sprite("Status", "IconCross", {48, 48}, {350, 0}, Depth::Widget)->gameObject();
    }

    in.label("LevelCaption", Captions::kLevel, 40, {kSideX, 250});
    l->levelLabel = in.label("LevelLabel", "1", 80, {kSideX, 180});
    in.label("AchievementsCaption", Captions::kAchievements, 40, {kSideX, 100});
    l->achievementsLabel = in.label("AchievementsLabel", Captions::kN0Of10, 56, {kSideX, 45});
    in.label("PlayedCaption", Captions::kPlayed, 34, {kSideX - 140, -30});
    l->totalMatchesPlayed = in.label("TotalMatchesPlayed", "0", 48, {kSideX - 140, -80});
    in.label("WonCaption", Captions::kWon, 34, {kSideX + 140, -30});
    l->totalMatchesWon = in.label("TotalMatchesWon", "0", 48, {kSideX + 140, -80});

    // The bar draws its fill only; the track behind it shows how far it can go.
    in.sprite("BarTrack", "White", kBarSize, kBarAt)->setColor({0.35f, 0.37f, 0.45f, 1.0f});
    // The bar works in fractions from 0 to 1, while winPercentage runs from 0 to 100.
    UIProgressBar* bar = ui::makeProgressBar(items, "ProgressSlider", "White", kBarSize, kBarAt, 0.0f,
                                             static_cast<int>(Depth::Widget));
    if (bar->fill) bar->fill->setColor({0.2f, 0.8f, 0.3f, 1.0f});
    l->progressSlider = bar;
    // The stars are art on the bar at 30 %, 50 % and 100 %.
    for (float at : {0.3f, 0.5f, 1.0f})
        in.sprite(fmt::format("Star{}", static_cast<int>(at * 100)), "activeStar", {44, 44},
                  {kBarAt.x - kBarSize.x / 2 + kBarSize.x * at, kBarAt.y + 42}, Depth::Caption);
    l->percentageSliderLabel = in.label("PercentageSliderLabel", "0%", 40, {kSideX, -250});
    in.button("HelpButton", "?", &L::progressBarHelpButton, {kBarAt.x + kBarSize.x / 2 + 70, kBarAt.y}, {80, 80});
    // Left empty here: CheckLevelIncreaseMessageStatus() either writes the message or hides the
    // label.
    l->increaseLevel = in.text("IncreaseLevel", "", 34, {kSideX, -330}, 760);
}

void AchievementsMenuListener::Awake() {
    MenuScreen::Awake();
    if (menuItemsWidget) MenuManager::setVisibleAnimated(menuItemsWidget.get());
}

// Settles what may change on opening first, then shows the totals. The percentage is only computed
// here; Update() moves the bar towards it.
void AchievementsMenuListener::Start() {
    source_ = Handle<AudioSource>(GetComponent<AudioSource>());
    progressIncreaseSound = Resources::Load<AudioClip>("tick");

    // Has to come before the count, the level and the icons are read, since it may unlock an
    // achievement that they should already include.
    CheckEarnCoinsAchievementStatus();
    CheckLevelIncreaseMessageStatus();
    setText(achievementsLabel, std::to_string(AchievementManager::getTotalNumberOfAchievementsUnlocked()) + " of 10");
    setText(levelLabel, std::to_string(AchievementManager::getPlayerLevel()));
    achievementsStatus();

    // Read once, so the fill uses the setting as it was when the screen opened.
    isSoundEnabled = ControllerScript::isSoundOn();
    if (progressSlider) progressSlider->setValue(0.0f);

    const int won = ControllerScript::totalNumberOfMatchesWon();
    const int played = ControllerScript::totalNumberOfMatchesPlayed();
    // With no matches played the division below would be by zero. A target of 0 also means
    // Update() finds the bar already there on its first frame.
    if (played <= 0) {
        winPercentage = 0.0f;
        setText(totalMatchesPlayed, "0");
        setText(totalMatchesWon, "0");
        setText(percentageSliderLabel, "0%");
    } else {
        // The casts keep the fraction: 3 wins in 8 matches give 37.5, where integer division would
        // give 0.
        winPercentage = static_cast<float>(won) / static_cast<float>(played) * 100.0f;
        Debug::Log(fmt::format("winPercentage {}", winPercentage));
        setText(totalMatchesWon, std::to_string(won));
        setText(totalMatchesPlayed, std::to_string(played));
    }
}

// Moves the bar one fixed step per frame until it reaches the win percentage, with the label
// following the bar and not the final figure.
void AchievementsMenuListener::Update() {
    MenuScreen::Update();
    if (!progressSlider) return;
    if (progressSlider->value() < winPercentage / 100.0f) {
        if (isSoundEnabled && source_ && progressIncreaseSound) source_->PlayOneShot(progressIncreaseSound);
        // The step is per frame, not per second: 37.5 % takes about 75 frames, so the fill runs
        // faster at a higher frame rate. The last step may pass the target by less than one step.
        const float v = progressSlider->value() + kFillPerFrame;
        progressSlider->setValue(v);
        // The cast drops the fraction, so a bar at 0.128 reads 12%.
        setText(percentageSliderLabel, std::to_string(static_cast<int>(progressSlider->value() * 100.0f)) + "%");
    } else if (source_) {
        // Arrived: the fill sound stops for good.
        Destroy(source_.get());
        // Clearing the handle makes this branch run just once, as it is entered only while source_
        // is set.
        source_.reset();
    }
}

// The coin achievement is checked when this screen opens, against the current balance. Exactly
// 1000 coins is enough, and an achievement already unlocked returns before the event could be sent
// again.
void AchievementsMenuListener::CheckEarnCoinsAchievementStatus() {
    if (AchievementManager::IsAchievementUnlock(Names::EARN1000COINS) || GameConstants::getCoins() < kCoinsAchievement) return;
    AchievementManager::UnlockAchievement(Names::EARN1000COINS);
    TallyManager::SendCustomEvent("Unlock:EarnCoins");
}

void AchievementsMenuListener::CheckLevelIncreaseMessageStatus() {
    if (!increaseLevel) return;
    // The message belongs to a player who has unlocked every achievement; until then the label is
    // switched off.
    if (AchievementManager::getTotalNumberOfAchievementsUnlocked() < AchievementManager::kAchievementCount) {
        increaseLevel->gameObject()->SetActive(false);
        return;
    }
    increaseLevel->setText("Win " + std::to_string(GameConstants::matchesNeedToUpgradeLevel) +
                           " more matches to increase the level");
}

// Sets every row's icon from the stored unlock state, skipping a row whose icon is gone.
void AchievementsMenuListener::achievementsStatus() {
    for (int i = 0; i < AchievementManager::kAchievementCount; ++i) {
        GameObject* icon = achievementsStatusArrary[i].get();
        UISprite* sprite = icon ? icon->GetComponent<UISprite>() : nullptr;
        if (sprite) sprite->spriteName = AchievementManager::IsAchievementUnlock(nameAt(i)) ? "IconTick" : "IconCross";
    }
}

void AchievementsMenuListener::progressBarHelpButton() {
    AlertDialogManager::show({.text = kHelpText});
}

// Reached from the button and, through onBackKey(), from the back key.
void AchievementsMenuListener::backButtonClicked() {
    adMoment(AdConstants::States::OnMainMenu);
    goTo(MS::MAIN_MENU, ScreenPaths::kMainMenu);
}

// The notice.

void buildAchievementDialog(GameObject& root) {
    using D = AchievementDialogManager;
    kit::makeRoot(root);
    auto* d = root.AddComponent<D>();
    ScreenBuilder<D> s(&root, d, Look::overlay());
    // A corner under the header, clear of the screens' titles and buttons.
    UIButton* bg = s.iconButton("Background", "Panel", {560, 120}, &D::OpenAchievementMenu, anchored(Anchor::TopRight, {-330, -210}));
    // Puts the card behind its star and texts, which use OverlayText.
    bg->gameObject()->GetComponent<UISprite>()->depth = static_cast<int>(Depth::OverlayBack);
    d->background = bg->gameObject();
    // The same object serves twice: grow() scales it as the background, and Start() may disable
    // its collider as the button.
    d->openButton = bg->gameObject();
    auto in = s.inside(bg);
    in.sprite("Star", "activeStar", {70, 70}, {-220, 0}, Depth::OverlayText);
    in.label("Caption", Captions::kAchievementUnlocked, 30, {30, 28}, Depth::OverlayText);
    d->title = in.label("Title", "", 34, {30, -22}, Depth::OverlayText);
}

// Keeps to one notice at a time: an existing one is reused, otherwise a new one is made from the
// template.
void AchievementDialogManager::show(AchievementManager::AchievementNames a) {
    // Done first, so the header is refreshed even if the notice can't be created.
    kit::refreshHeaderAchievements();
    AchievementDialogManager* d = FindObjectOfType<AchievementDialogManager>();
    if (!d) {
        GameObject* go = Resources::Instantiate(kPath);
        d = go ? go->GetComponent<AchievementDialogManager>() : nullptr;
        if (!d) return;
    } else {
        // Start() has already run on this notice, so the growth must be started by hand. A new
        // notice gets it from its own Start().
        d->grow();
    }
    // The new title replaces the previous one.
    if (d->title) d->title->setText(AchievementManager::titleOf(a));
}

void AchievementDialogManager::Start() {
    // A tap opens the achievements screen in the menus only; over a match it shows and goes.
    if (openButton && SceneManager::activeSceneName() != kMenuScene)
        if (auto* c = openButton->GetComponent<BoxCollider>()) c->setEnabled(false);
    grow();
    // With a background, the two-second growth closes the notice first. Without one grow() starts
    // no tween, and this three-second wait is what closes it.
    StartCoroutine(Hold());
}

void AchievementDialogManager::grow() {
    if (!background) return;
    TweenParams p;
    p.duration = kGrowSeconds;
    // A paused match would otherwise hold the growth, and with it the closing.
    p.ignoreTimeScale = true;
    // A tap can destroy the notice while the tween is running. The callback therefore tests a
    // handle and doesn't use a bare this.
    Handle<AchievementDialogManager> self(this);
    p.onComplete = [self] {
        if (self) self->CloseDialog();
    };
    Tween::scaleFrom(background.get(), Vec3::zero, p);
}

Routine AchievementDialogManager::Hold() {
    co_await WaitForSecondsRealtime(3.0f);
    CloseDialog();
}

void AchievementDialogManager::CloseDialog() { Destroy(gameObject()); }

void AchievementDialogManager::OpenAchievementMenu() {
    // Must be saved before the next line overwrites the state.
    MenuManager::previousState = MenuManager::state;
    MenuManager::state = MS::ACHIEVEMENT_MENU;
    if (!Resources::Instantiate(AchievementsMenuListener::kPath))
        Debug::LogWarning(std::string("No template at \"") + AchievementsMenuListener::kPath + "\"");
    CloseDialog();
}
