// The line-up screen: starters and team average, substitutes, one substitute's skills, swap and skill pack.
#include "team/squad/player_line_up_manager.h"

#include <fmt/format.h>

#include "ads/plugin_callback_manager.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/tags.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "menu_kit/toast_dialog_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui.h"
#include "team/squad/player_list_storage.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;

// BackButtonClicked() compares the active scene with this name to tell a line-up opened during a
// match from one opened in the menus.
constexpr const char* kMatchScene = "Basket_Match";
constexpr Vector2 kSlotSize{1400, 110};
constexpr Vector2 kBarSize{300, 24};

std::string percentOf(float v) { return fmt::format("{:.0f}%", v); }

// Slots are named by their squad index, and this reads it back. A missing slot or a name that does
// not start with a number gives -1, which the callers' range checks turn away.
int indexOf(const GameObject* slot) {
    if (!slot) return -1;
    try {
        return std::stoi(slot->name);
    } catch (const std::exception&) {
        return -1;
    }
}

void refreshHeader() {
    if (GameObject* h = GameObject::FindWithTag(Tags::kHeaderMenu))
        if (auto* v = h->GetComponent<HeaderBarView>()) v->updateTeam();
}

// These two live on panels that are switched off for much of the time, hence the `true`: the
// search must find them there too.
SubstitutePlayersList* substitutes() { return FindObjectOfType<SubstitutePlayersList>(true); }
PlayerSkillsManager* skills() { return FindObjectOfType<PlayerSkillsManager>(true); }
}  // namespace

// Each part is optional, because the slots differ: starters have no team label, substitutes no
// condition or hint, and the card on the skills panel no bar. The average runs to 100 while the
// bar runs to 1, so 72 fills it to 0.72.
void showSquadSlot(SquadSlot& slot, const TeamManagement& p, const std::string& team) {
    const float avg = p.average();
    if (slot.number) slot.number->setText(p.ShirtNumber);
    if (slot.name) slot.name->setText(p.PlayerName);
    if (slot.flag) slot.flag->spriteName = team;
    if (slot.bar) slot.bar->setValue(avg / 100.0f);
    if (slot.average) slot.average->setText(percentOf(avg));
    if (slot.team) slot.team->setText(team);
}

PlayerLineUpManager* PlayerLineUpManager::instance() { return FindObjectOfType<PlayerLineUpManager>(); }

void PlayerLineUpManager::Start() {
    OnGameRefresh();
    showAdvice(GameConstants::managerAdvice);
    // The showcase is hidden while this screen is open; the handle is kept because
    // BackButtonClicked() has to switch it on again.
    if (GameObject* t = GameObject::FindWithTag(Tags::kTeams)) {
        teamShowcase = t;
        t->SetActive(false);
    }
    showPanel(lineUpManager.get());
}

void PlayerLineUpManager::showAdvice(const std::string& text) {
    if (!managerAdvice) return;
    // The text is its own key: a translation shows when the language has one.
    managerAdvice->setText(text);
    // Setting the key can leave the label empty when there is no translation; the check below then
    // puts the plain text back.
    managerAdvice->setLocalizationKey(text);
    if (managerAdvice->text().empty()) managerAdvice->setText(text);
}

void PlayerLineUpManager::loadPlayerList() {
    for (int k = 0; k < 10; ++k) {
        playerListTeamArray[k] = ControllerScript::getArrayOfPlayers[k];
        playerListTeamNumArray[k] = ControllerScript::getNumberOfPlayers[k];
    }
    Squad::loadPlayerList();
}

// Reloads the squad, redraws the starters, works out the team's performance and saves. The other
// steps of this screen call it after they change the squad. The list must hold at least
// Squad::kSize players once loaded, since the copy below takes that many.
void PlayerLineUpManager::OnGameRefresh() {
    loadPlayerList();
    const auto& list = GameConstants::teamPlayerList;
    tournament1.listPlayers.assign(list.begin(), list.begin() + Squad::kSize);
    GameConstants::loadMySelectedTeam();
    for (int i = 0; i < Squad::kStarters; ++i) {
        SquadSlot& slot = players[i];
        const float v = list[i].average() / 100.0f;
        showSquadSlot(slot, list[i], GameConstants::mySelectedTeam);
        skillAverage += v / 10.0f;
        // Strictly below half: an average of 50 still shows the battery, 49 shows the alert.
        const bool tiredOut = v < 0.5f;
        if (tiredOut) ++avalaibleSubs;
        if (slot.condition) slot.condition->spriteName = tiredOut ? "alert" : "battery";
        // At most the first three tired starters get the hint.
        if (slot.hint) slot.hint->SetActive(tiredOut && avalaibleSubs <= 3);
    }
    // Each starter added a tenth of its 0 to 1 average, and the factor 10 undoes that. Five
    // starters at 70 add 0.07 each, 0.35 in all: 0.35 / 5 * 10 = 0.7 for the bar, and the label's
    // factor of 1000 gives 70%.
    const float t = skillAverage / 5.0f * 10.0f;
    if (AverageTeamSkills) AverageTeamSkills->setValue(t);
    // Stored before setPerformance() is called, so that call finds the new value.
    GameConstants::PLAYER_PERFORMANCE_VALUE = t;
    GameConstants::setPerformance();
    if (AverageTeamSkillsLabel) AverageTeamSkillsLabel->setText(percentOf(skillAverage / 5.0f * 1000.0f));
    // Both totals are members that the loop adds to, so they must be back at zero before the next
    // refresh or the average and the hint count would grow each time.
    skillAverage = 0.0f;
    avalaibleSubs = 0;
    PlayerListStorage::plistSave(GameConstants::teamPlayerList);
    GameConstants::unlockPlayers();
    // A one-time request. The refresh that DowngradeTiredPack() asks for runs later, when the flag
    // is already cleared; otherwise every refresh would tire the team again.
    if (ControllerScript::isTeamTired) {
        DowngradeTiredPack();
        ControllerScript::isTeamTired = false;
    }
}

// Only the starters lose condition; the substitutes keep their values. The result is saved before
// the delayed refresh, because that refresh loads the squad again.
void PlayerLineUpManager::DowngradeTiredPack() {
    auto& list = GameConstants::teamPlayerList;
    for (int i = 0; i < Squad::kStarters && i < static_cast<int>(list.size()); ++i) list[i] = Squad::tired(list[i]);
    PlayerListStorage::plistSave(list);
    invoke(0.001f, [this] {
        OnGameRefresh();
        // The substitutes are redrawn after the line-up refresh has finished with the shared list.
        invoke(0.021f, [] {
            if (auto* s = substitutes()) s->OnGameRefresh();
        });
    });
}

// Shows one of the three panels and hides the other two. The panel passed must be one of them, or
// all three end up hidden.
void PlayerLineUpManager::showPanel(GameObject* panel) {
    for (GameObject* p : {lineUpManager.get(), PlayerSwapManager.get(), PlayerSkillManager.get()})
        if (p) p->SetActive(p == panel);
}

void PlayerLineUpManager::selectedSubPlayer(GameObject* slot) {
    const int i = indexOf(slot);
    if (i < 0 || i >= Squad::kStarters) return;
    // Remembered for PlayerSkillsManager::substitutePlayer(), which swaps this starter with the
    // substitute chosen on the next panel.
    playerToSubstitute = i;
    showPanel(PlayerSwapManager.get());
}

void PlayerLineUpManager::ResponseToTeamManager() {
    if (TeamManager) TeamManager->SetActive(false);
}

// Goes back one step at a time: skills to substitutes, substitutes to line-up, and from the
// line-up out of the screen. Where it leaves to depends on whether a match scene is active.
void PlayerLineUpManager::BackButtonClicked() {
    if (teamShowcase) teamShowcase->SetActive(true);
    const bool lineUpShown = lineUpManager && lineUpManager->activeSelf();
    if (lineUpShown) {
        // Asked only when really leaving, so stepping back between the panels does not use up the
        // single leave.
        if (!leaveOnce()) return;
        // Leaves with the saved squad and the team performance up to date.
        OnGameRefresh();
        if (auto* s = substitutes()) s->OnGameRefresh();
        if (SceneManager::activeSceneName() != kMatchScene) {
            open(ScreenPaths::kVersusMenu);
            close();
            return;
        }
        // Stays null for a mode without a result screen, which then takes the same way out as a
        // screen that fails to open.
        const char* path = nullptr;
        switch (GameModeManager::mode) {
            case GameMode::QUICK_MATCH:
            case GameMode::WORLDMAP:
            case GameMode::STORY: path = ScreenPaths::kMatchEndMenuQuick; break;
            case GameMode::KNOCKOUT: path = ScreenPaths::kMatchEndMenuKnockout; break;
            case GameMode::TOURNAMENT: path = ScreenPaths::kMatchEndMenuTournament; break;
            default: break;
        }
        if (GameObject* h = GameObject::FindWithTag(Tags::kHeaderMenu)) Destroy(h);
        if (!path || !open(path)) {
            // No result screen to go on to: the menus, rather than an empty court with no way out.
            Debug::LogWarning(std::string("No result screen for mode ") + GameModeManager::modeName(GameModeManager::mode) +
                              "; back to the menus");
            kit::resumeTime();
            leaveForMenu(MS::MAIN_MENU);
            return;
        }
        close();
        return;
    }
    if (auto* s = substitutes()) s->OnGameRefresh();
    // The two panels are tested in turn with `else`, so one press never goes back two steps.
    if (PlayerSwapManager && PlayerSwapManager->activeSelf()) showPanel(lineUpManager.get());
    else if (PlayerSkillManager && PlayerSkillManager->activeSelf()) showPanel(PlayerSwapManager.get());
}

// Row k shows squad index Squad::kStarters + k, so row 0 is the first player after the starters.
void SubstitutePlayersList::OnGameRefresh() {
    Squad::loadPlayerList();
    GameConstants::loadMySelectedTeam();
    const auto& list = GameConstants::teamPlayerList;
    for (int k = 0; k < 5; ++k) showSquadSlot(subPlayers[k], list[Squad::kStarters + k], GameConstants::mySelectedTeam);
}

void SubstitutePlayersList::selectedSubPlayer(GameObject* slot) {
    // The name holds the index in the whole squad and not the row, so a starter's index is turned
    // away here.
    const int i = indexOf(slot);
    if (i < Squad::kStarters || i >= Squad::kSize) return;
    subPlayerClicked = i;
    if (auto* m = PlayerLineUpManager::instance())
        for (GameObject* p : {m->lineUpManager.get(), m->PlayerSwapManager.get(), m->PlayerSkillManager.get()})
            if (p) p->SetActive(p == m->PlayerSkillManager.get());
    // Filled in after subPlayerClicked is set, since SetupValues() reads the player from there.
    if (auto* k = skills()) k->SetupValues();
}

// Redraws the card, the four bars and the buttons for the chosen substitute. An index outside the
// squad leaves the panel as it was.
void PlayerSkillsManager::SetupValues() {
    const auto& list = GameConstants::teamPlayerList;
    const int i = SubstitutePlayersList::subPlayerClicked;
    if (i < 0 || i >= static_cast<int>(list.size())) return;
    if (buyButton) buyButton->SetActive(true);
    const TeamManagement& p = list[i];
    showSquadSlot(subPlayers, p, GameConstants::mySelectedTeam);
    // The flag is what substitutePlayer() animates as the sign that the swap took place.
    if (subPlayers.flag) logo = subPlayers.flag->gameObject();
    // One skill below 90 is enough to keep the pack on offer: 95, 95, 95 and 89 still show the
    // button.
    const bool allHigh = p.Aggression >= 90 && p.Dribling >= 90 && p.Physical >= 90 && p.BallControl >= 90;
    if (upgradeButton) upgradeButton->SetActive(!allHigh);
    const float a = p.Aggression / 100.0f, d = p.Dribling / 100.0f, ph = p.Physical / 100.0f, b = p.BallControl / 100.0f;
    if (agression) agression->setValue(a);
    if (dribling) dribling->setValue(d);
    if (physical) physical->setValue(ph);
    if (ballControl) ballControl->setValue(b);
    // The hand above the pack button appears for a weak player: skills of 50, 60, 60 and 60
    // average 0.575, below 0.6, so it shows.
    if (pointer) pointer->SetActive((a + d + ph + b) / 4.0f < 0.6f);
}

// A player's place in the list decides whether he starts, so exchanging two entries is the whole
// substitution. The list is changed and saved at once; the panels and the message follow in timed
// steps.
void PlayerSkillsManager::substitutePlayer() {
    // One swap at a time: a second tap before the panels switch would swap the two back.
    if (swapping_) return;
    auto& list = GameConstants::teamPlayerList;
    const int a = PlayerLineUpManager::playerToSubstitute, b = SubstitutePlayersList::subPlayerClicked;
    // Either choice may be missing or out of date; nothing is touched unless both are valid squad
    // indices.
    if (a < 0 || b < 0 || a >= static_cast<int>(list.size()) || b >= static_cast<int>(list.size())) return;
    swapping_ = true;
    scratch.assign(list.begin(), list.end());
    std::swap(scratch[a], scratch[b]);
    list = scratch;
    PlayerListStorage::plistSave(list);
    if (logo) {
        TweenParams p;
        p.duration = 0.5f;
        p.easing = "easeinoutbounce";
        p.ignoreTimeScale = true;
        Tween::scaleFrom(logo.get(), Vector3(0.0f), p);
    }
    // Waits for the 0.5 s animation to end, then refreshes the line-up, 0.1 s later the
    // substitutes and the panels, and 0.1 s after that the message: 0.9 s in all.
    invoke(0.7f, [this] {
        // Looked up again in each step, because the screen may have closed in the meantime.
        auto* m = PlayerLineUpManager::instance();
        if (m) m->OnGameRefresh();
        invoke(0.1f, [this] {
            auto* m = PlayerLineUpManager::instance();
            if (auto* s = substitutes()) s->OnGameRefresh();
            if (m)
                for (GameObject* p : {m->lineUpManager.get(), m->PlayerSwapManager.get(), m->PlayerSkillManager.get()})
                    if (p) p->SetActive(p == m->lineUpManager.get());
            invoke(0.1f, [this] {
                // Released only after the panels have switched back, when the swap button is out
                // of reach.
                swapping_ = false;
                if (auto* m = PlayerLineUpManager::instance()) {
                    m->showAdvice("substitution successfull");
                    if (m->TeamManager) m->TeamManager->SetActive(true);
                }
            });
        });
    });
}

void PlayerSkillsManager::upgradePack() {
    const int coins = GameConstants::getCoins();
    // A balance equal to the price is enough to buy.
    if (coins < Squad::kPackPrice) {
        // The dialog takes the price and works out what is missing from the balance itself.
        GameConstants::neededCoins = Squad::kPackPrice - coins;
        CoinsAlertMenuListener::open({.itemName = "Player Skills", .itemCost = Squad::kPackPrice});
        return;
    }
    auto& list = GameConstants::teamPlayerList;
    const int i = SubstitutePlayersList::subPlayerClicked;
    if (i < 0 || i >= static_cast<int>(list.size())) return;
    // A player the pack is refused for ends the purchase here, before anything is saved or
    // charged.
    if (Squad::packRefused(list[i])) return;
    // The squad and the coins live in two files: store the pack first and charge only once it is
    // stored, so a squad that cannot be written costs nothing and a kill between the two writes
    // can never take the coins without the pack.
    std::vector<TeamManagement> withPack = list;
    // Only the copy gets the pack, so a failed save leaves the squad in memory the same as the one
    // stored.
    withPack[i] = Squad::packed(list[i]);
    if (!PlayerListStorage::plistSave(withPack)) {
        ToastDialogManager::open("The squad could not be saved, so the skill pack was not bought and no coins were spent.");
        return;
    }
    list = std::move(withPack);
    GameConstants::spendCoins(Squad::kPackPrice);
    // After the coins are spent, so the header is not redrawn with the old state.
    refreshHeader();
    SetupValues();
    if (GameObject* fx = Resources::Instantiate("Effects/CashExplode")) fx->transform().setPosition({0.0f, -0.89f, -0.55f});
    invoke(0.1f, [this] {
        if (auto* m = PlayerLineUpManager::instance()) m->OnGameRefresh();
        invoke(0.1f, [this] {
            if (auto* s = substitutes()) s->OnGameRefresh();
            // The refreshes before this load the squad again, so the card is drawn once more from
            // the reloaded player.
            invoke(0.1f, [this] { SetupValues(); });
        });
    });
}

namespace {
// A squad slot: a button named by the squad index, with number, name, flag, bar and percentage.
template <class B, class H>
SquadSlot makeSlot(B& s, int index, Vector2 at, H onTap, bool starter) {
    SquadSlot slot;
    // The squad index becomes the object's name, which indexOf() turns back into a number on a
    // tap.
    UIButton* b = s.button(std::to_string(index), "", onTap, at, kSlotSize, "Panel");
    slot.root = b->gameObject();
    auto in = s.inside(b);
    slot.flag = in.sprite("Flag", "Panel", {90, 60}, {-620, 0}, Depth::Caption);
    slot.number = in.label("Number", "", 36, {-500, 0}, Depth::Caption);
    slot.name = in.label("Name", "", 36, {-300, 0}, Depth::Caption);
    in.sprite("BarBack", "White", kBarSize, {80, 0}, Depth::Caption)->setColor({0.1f, 0.1f, 0.15f, 0.8f});
    // Same size and place as the dark sprite above, which shows through as the unfilled part.
    slot.bar = ui::makeProgressBar(b->gameObject(), "Bar", "ButtonGreen", kBarSize, {80, 0}, 0.0f,
                                   static_cast<int>(Depth::Caption));
    slot.average = in.label("Average", "", 34, {320, 0}, Depth::Caption);
    // Starters get the condition icon and the hint that OnGameRefresh() sets; substitutes get a
    // team label instead.
    if (starter) {
        slot.condition = in.sprite("Condition", "battery", {60, 60}, {460, 0}, Depth::Caption);
        slot.hint = in.label("Hint", Captions::kSubstitute, 28, {600, 0}, Depth::Caption)->gameObject();
    } else {
        slot.team = in.label("Team", "", 30, {560, 0}, Depth::Caption);
    }
    return slot;
}
}  // namespace

// Builds all three panels at once and stores their parts in the components. The panels share one
// area of the screen, and showPanel() decides which is seen.
void buildPlayerLineUpMenu(GameObject& root) {
    using L = PlayerLineUpManager;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kLineUp, 72, {0, 380});
    s.button("BackButton", Captions::kBack, &L::BackButtonClicked, {-780, 380}, {200, 90});
    l->managerAdvice = s.text("managerAdvice", "", 34, {0, 295}, 1400);

    // The starters and the team average.
    GameObject* lineUp = s.group("LineUp");
    l->lineUpManager = lineUp;
    auto lu = s.inside(lineUp);
    for (int i = 0; i < Squad::kStarters; ++i) {
        Handle<L> h(l);
        // Rows are 120 apart and 110 high, which leaves a gap of 10. The tap handler looks the
        // slot up through `h` when it is tapped, because the slot is not yet stored while
        // makeSlot() runs.
        l->players[i] = makeSlot(lu, i, {0, 200.0f - i * 120.0f},
                                 [h, i] {
                                     if (h)
                                         if (GameObject* slot = h->players[i].root.get()) h->selectedSubPlayer(slot);
                                 },
                                 true);
    }
    lu.label("AverageCaption", Captions::kTeamAverage, 36, {-300, -420});
    lu.sprite("AverageBack", "White", {500, 30}, {100, -420})->setColor({0.1f, 0.1f, 0.15f, 0.8f});
    l->AverageTeamSkills = ui::makeProgressBar(lineUp, "AverageTeamSkills", "ButtonGreen", {500, 30}, {100, -420}, 0.0f,
                                               static_cast<int>(Depth::Widget));
    l->AverageTeamSkillsLabel =
        ui::makeLabel(l->AverageTeamSkills->gameObject(), "Label", "0%", 34, {320, 0}, static_cast<int>(Depth::Text));

    // The substitutes.
    GameObject* subsPanel = s.group("Substitutes");
    l->PlayerSwapManager = subsPanel;
    // A component of its own on the panel, so the taps go to it and not to the screen's listener.
    auto* subs = subsPanel->AddComponent<SubstitutePlayersList>();
    auto sp = s.inside(subsPanel);
    // Between the advice and the first substitute, so it prints over neither.
    sp.label("Caption", Captions::kChooseASubstitute, 36, {0, 248});
    for (int k = 0; k < 5; ++k) {
        Handle<SubstitutePlayersList> h(subs);
        // The name carries the squad index while the handler uses the row k; selectedSubPlayer()
        // gets the index from the name.
        subs->subPlayers[k] = makeSlot(sp, Squad::kStarters + k, {0, 170.0f - k * 125.0f},
                                       [h, k] {
                                           if (h)
                                               if (GameObject* slot = h->subPlayers[k].root.get()) h->selectedSubPlayer(slot);
                                           },
                                       false);
    }

    // One substitute's skills, the swap and the pack.
    GameObject* skillsPanel = s.group("Skills");
    l->PlayerSkillManager = skillsPanel;
    auto* sk = skillsPanel->AddComponent<PlayerSkillsManager>();
    Handle<PlayerSkillsManager> hs(sk);
    auto kp = s.inside(skillsPanel);
    GameObject* card = kp.group("Card", {0, 230});
    auto cd = kp.inside(card);
    // The card is laid out by hand and fills only part of a SquadSlot; showSquadSlot() skips the
    // rest.
    sk->subPlayers.flag = cd.sprite("Flag", "Panel", {120, 80}, {-500, 0}, Depth::Widget);
    sk->subPlayers.number = cd.label("Number", "", 40, {-330, 0});
    sk->subPlayers.name = cd.label("Name", "", 40, {-120, 0});
    sk->subPlayers.average = cd.label("Average", "", 40, {150, 0});
    sk->subPlayers.team = cd.label("Team", "", 34, {380, 0});
    // The three arrays run in the same order, so a skill added or moved in one must be changed in
    // all of them.
    const Caption captions[] = {Captions::kAggression, Captions::kDribbling, Captions::kPhysical, Captions::kBallControl};
    Handle<UIProgressBar>* bars[] = {&sk->agression, &sk->dribling, &sk->physical, &sk->ballControl};
    const char* names[] = {"agression", "dribling", "physical", "ballControl"};
    for (int k = 0; k < 4; ++k) {
        // The four rows lie at y = 90, 10, -70 and -150, above the buttons at -300.
        const Vector2 at{100, 90.0f - k * 80.0f};
        kp.label(std::string(names[k]) + "Caption", captions[k], 34, {-330, at.y});
        kp.sprite(std::string(names[k]) + "Back", "White", {500, 30}, at)->setColor({0.1f, 0.1f, 0.15f, 0.8f});
        *bars[k] = ui::makeProgressBar(skillsPanel, names[k], "ButtonGreen", {500, 30}, at, 0.0f, static_cast<int>(Depth::Widget));
    }
    // The listener of this builder is the line-up manager, so the skills component is reached
    // through a handle, checked on each tap.
    sk->buyButton = kp.button("SwapButton", Captions::kSwapIn, [hs] { if (hs) hs->substitutePlayer(); }, {-250, -300}, {360, 100})
                        ->gameObject();
    sk->upgradeButton =
        kp.button("PackButton", Captions::kSkillPack20, [hs] { if (hs) hs->upgradePack(); }, {250, -300}, {400, 100}, "ButtonGreen")
            ->gameObject();
    sk->pointer = kp.sprite("pointer", "Hand", {80, 80}, {250, -200}, Depth::Caption)->gameObject();

    // The confirmation after a swap.
    GameObject* confirm = s.group("TeamManager", {0, -480});
    l->TeamManager = confirm;
    auto cf = s.inside(confirm);
    cf.label("Text", Captions::kSubstitutionDone, 34, {-200, 0});
    cf.button("OkButton", Captions::kOk, &L::ResponseToTeamManager, {250, 0}, {180, 80});
    // Start() shows the line-up panel. The confirmation is not one of showPanel()'s three, so it
    // stays hidden until substitutePlayer() switches it on.
    confirm->SetActive(false);
    subsPanel->SetActive(false);
    skillsPanel->SetActive(false);
}
