// The team and kit screens, the two-team logo picker and the stadium shield picker.
#include "team/team_selection_menu_listener.h"

#include <cmath>

#include "content/team_names.h"
#include "analytics/tally_manager.h"
#include "content/content.h"
#include "content/player_rig.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/menu_manager.h"
#include "game_state/tutor_guide_hooks.h"
#include "match/presentation/arena_decor.h"
#include "menu_kit/alert_dialog_manager.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "team/team_choice.h"
#include "game_state/screen_paths.h"
#include "game_state/tags.h"
#include "content/captions.h"

namespace {
using Step = TutorGuideHooks::TutorGuideState;

// Turns the preview player slowly, in real time (a paused game still shows the kit turning).
class KitSpin : public Behaviour {
public:
    float degreesPerSecond = 35.0f;
    void Update() override {
        // The remainder keeps the angle below 360, so it does not lose precision as it grows. At
        // 35 degrees a second a full turn takes a little over ten seconds.
        angle_ = std::fmod(angle_ + degreesPerSecond * Time::unscaledDeltaTime, 360.0f);
        transform().setRotation(Quat::euler(0.0f, angle_, 0.0f));
    }

private:
    float angle_ = 180.0f;  // facing the camera first
};

}  // namespace

// The team and kit screen.

void TeamSelectionMenuListener::Start() {
    buttonIndex = GameConstants::getMyUniform();
    // Without a button this reloads the stored kit and hides the tick. The preview material does
    // not exist yet, so only the number label changes here; showKit runs again after buildPreview
    // to put the texture on the player.
    UniformButton(nullptr);
    buildPreview();
    showKit();

    GameConstants::loadMySelectedTeam();
    // Keeps the team the screen opened with. The slider and the logo picker write straight into
    // mySelectedTeam, so this copy is what tells nextButtonClicked whether the team changed and
    // what a failed change returns to.
    prevSelectedTeam = GameConstants::mySelectedTeam;
    arrayOfTeamLogo = ControllerScript::getArrayOfTeams();
    if (GameConstants::mySelectedTeam.empty()) {
        // Stored as the club it is, so the loaded team is the one shown.
        GameConstants::mySelectedTeam = "MVK";
        std::string region;
        int index = 0;
        if (TeamChoice::locate("MVK", region, index)) GameConstants::saveMySelectedTeam(region, index);
        // Taken again because the first copy was empty; otherwise Next would ask about a team
        // change the player did not make.
        prevSelectedTeam = GameConstants::mySelectedTeam;
    }
    TutorGuideHooks::step(Step::SELECT_COUNTRY);
    const std::string shown = GameConstants::mySelectedTeam.empty() ? arrayOfTeamLogo.front() : GameConstants::mySelectedTeam;
    if (team1Logo) team1Logo->spriteName = shown;
    if (teamName) teamName->setText(shown);
}

void TeamSelectionMenuListener::OnDestroy() {
    // The dialog's confirm callback holds this screen's pointer, so it has to be dropped before
    // the screen goes.
    AlertDialogManager::unsubscribe(this);
    // The preview stage is created without a parent, so it does not go away with the screen's own
    // objects. Its camera, light and player are its children and go with it.
    if (preview) Destroy(preview.get());
    MenuScreen::OnDestroy();
}

void TeamSelectionMenuListener::buildPreview() {
    if (preview) return;
    myUniform = std::make_shared<Material>();
    myUniform->name = "MyUniform";
    GameObject* stage = GameObject::Create("KitPreview");
    preview = stage;
    // Framed so the player stands in the screen's left third, head to shoes.
    GameObject* cam = GameObject::Create("KitPreviewCamera", stage);
    cam->transform().setPosition({-4.3f, 2.5f, 6.5f});
    // Position and target share x and y, so the camera looks straight along z. The player is moved
    // off centre by the sideways shift of 4.3, not by turning the view.
    cam->transform().LookAt(Vector3(-4.3f, 2.5f, 0.0f));
    auto* c = cam->AddComponent<Camera>();
    c->backgroundColor = Color::hex(0x1b2a44);
    GameObject* light = GameObject::Create("KitPreviewLight", stage);
    light->transform().setForward(Vec3::normalized(Vector3(-0.3f, -0.6f, -1.0f)));
    light->AddComponent<Light>();
    GameObject* player = GameObject::Create("KitPlayer", stage);
    PlayerRig::Look look;
    // Shirt and shorts share the one material kept in myUniform, so showKit recolours both by
    // changing its texture, without rebuilding the player.
    look.shirt = look.shorts = myUniform;
    look.skin = PlayerRig::skinTone(0);
    PlayerRig::build(*player, look);
    PlayerRig::hideFirstChildRenderer(*player);
    player->AddComponent<KitSpin>();
}

void TeamSelectionMenuListener::showKit() {
    const std::string path = kUniformPath + std::to_string(buttonIndex);
    if (myUniform) myUniform->setMainTexture(path);
    if (uniformNo) uniformNo->setText(std::to_string(buttonIndex));
}

void TeamSelectionMenuListener::UniformButton(GameObject* button) {
    if (button) {
        // The kit number is the button's object name, so "7" picks kit 7. A name that is no number
        // gives 0 and is ignored, as is a number above kKits.
        const int n = TeamChoice::numberInName(button->name);
        if (n < 1 || n > kKits) return;
        buttonIndex = n;
        if (current) {
            current->SetActive(true);
            // One tick serves all the kits: it becomes a child of the pressed button and is then
            // centred on it.
            current->transform().SetParent(&button->transform(), false);
            current->transform().setLocalPosition(Vector3(0, 0, 0));
        }
    } else {
        if (current) current->SetActive(false);
        buttonIndex = GameConstants::getMyUniform();
    }
    showKit();
    // The kit is handed over at once, without waiting for Next or a confirmation as the team does.
    GameConstants::setMyUniformTexture(buttonIndex);
}

void TeamSelectionMenuListener::UniformUpButton() {
    // Wraps from the last kit to 1, and the >= also brings a stored number above the range back to
    // 1. The tick is hidden below because the arrows do not move it to the new kit's button.
    buttonIndex = buttonIndex >= kKits ? 1 : buttonIndex + 1;
    if (current) current->SetActive(false);
    showKit();
    GameConstants::setMyUniformTexture(buttonIndex);
}

void TeamSelectionMenuListener::UniformDownButton() {
    buttonIndex = buttonIndex <= 1 ? kKits : buttonIndex - 1;
    if (current) current->SetActive(false);
    showKit();
    GameConstants::setMyUniformTexture(buttonIndex);
}

void TeamSelectionMenuListener::sliderFlagButtonClicked(GameObject* flag) {
    if (!flag || leaving()) return;
    if (team1Logo) team1Logo->spriteName = flag->name;
    if (teamName) teamName->setText(content::teamDisplayName(flag->name));
    // This is still just a pick in memory; the region and index are stored after the player
    // confirms. The flag's object name must be the team's exact name, as flagSlider makes it, or
    // locate will not find it later.
    GameConstants::mySelectedTeam = flag->name;
}

void TeamSelectionMenuListener::backButtonClicked() {
    if (!leaveOnce()) return;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    open(ScreenPaths::kMainMenu);
    close();
}

void TeamSelectionMenuListener::nextButtonClicked() {
    if (leaving()) return;
    // An unchanged team leaves without a question, so no competition is reset.
    if (GameConstants::mySelectedTeam == prevSelectedTeam) return backButtonClicked();
    const std::string question = "Play as " + content::teamDisplayName(GameConstants::mySelectedTeam) +
                                 "?\nYour knockout, league and world cup progress starts again.";
    AlertDialogManager::open(this, {.text = question, .closeButton = true}, [this] { AlertDialogConfirmButtonClicked(); });
}

void TeamSelectionMenuListener::AlertDialogConfirmButtonClicked() {
    // Checked again because the answer comes later than the question, and the screen may have
    // started to leave meanwhile.
    if (leaving()) return;
    std::string region;
    int index = 0;
    // The team is looked up before anything is stored or reset, so an unknown name costs no
    // progress and just restores the old pick.
    if (!TeamChoice::locate(GameConstants::mySelectedTeam, region, index)) {
        Debug::LogWarningf("Team {} is in no region; the team stays {}", GameConstants::mySelectedTeam, prevSelectedTeam);
        GameConstants::mySelectedTeam = prevSelectedTeam;
        return;
    }
    GameConstants::saveMySelectedTeam(region, index);
    TallyManager::SendCustomEvent("teamSelectionMenu:changeTeam:" + GameConstants::mySelectedTeam);
    TeamChoice::resetCompetitions();
    PlayerPrefs::Save();
    OpenSelectionMenu();
}

void TeamSelectionMenuListener::OpenSelectionMenu() {
    if (!leaveOnce()) return;
    open(ScreenPaths::kMainMenu);
    TeamChoice::refreshHeader();
    // Has to be copied before the next line overwrites the state.
    MenuManager::previousState = MenuManager::state;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    TutorGuideHooks::step(Step::QUICK_MATCH);
    close();
}

// The logo picker.

void TeamSelectionManager::Start() {
    follow();
    if (team2Logo) team2Logo->spriteName = arrayOfTeamLogo.size() > 1 ? arrayOfTeamLogo[static_cast<size_t>(indexOfTeam2)] : "";
}

void TeamSelectionManager::follow() {
    const int L = static_cast<int>(arrayOfTeamLogo.size());
    // A pair of different teams needs at least two entries; it also keeps the remainders below
    // from dividing by zero.
    if (L < 2) return;
    // The indices follow the teams shown elsewhere (the slider, the last opponent).
    for (int i = 0; i < L; ++i) {
        // A name that is not in the list leaves its index as it was, and a name listed twice takes
        // the last position.
        if (arrayOfTeamLogo[static_cast<size_t>(i)] == GameConstants::mySelectedTeam) indexOfTeam1 = i;
        if (arrayOfTeamLogo[static_cast<size_t>(i)] == ControllerScript::team2Name) indexOfTeam2 = i;
    }
    // In C++ the remainder of a negative number is negative, so L is added and the remainder taken
    // again: with ten teams, -1 becomes 9.
    indexOfTeam1 = ((indexOfTeam1 % L) + L) % L;
    indexOfTeam2 = ((indexOfTeam2 % L) + L) % L;
    // The first side keeps its team and the rival moves to the next one, wrapping from the last to
    // the first.
    if (indexOfTeam2 == indexOfTeam1) indexOfTeam2 = (indexOfTeam1 + 1) % L;
}

void TeamSelectionManager::selectNextTeam(int team) {
    const int L = static_cast<int>(arrayOfTeamLogo.size());
    if (L < 2) return;
    follow();
    Debug::Logf("idnex{}  {}", indexOfTeam1, indexOfTeam2);
    // A reference, so stepping it changes the member that show reads afterwards.
    int& mine = team == 1 ? indexOfTeam1 : indexOfTeam2;
    const int other = team == 1 ? indexOfTeam2 : indexOfTeam1;
    mine = (mine + 1) % L;
    // Steps over the other side's team. With ten teams, the first side at 3 and the rival at 4,
    // next lands on 4 and goes on to 5.
    if (mine == other) mine = (mine + 1) % L;
    Debug::Logf("idnex2{}  {}", indexOfTeam1, indexOfTeam2);
    show(team, false);
}

void TeamSelectionManager::selectPreviousTeam(int team) {
    const int L = static_cast<int>(arrayOfTeamLogo.size());
    if (L < 2) return;
    follow();
    int& mine = team == 1 ? indexOfTeam1 : indexOfTeam2;
    const int other = team == 1 ? indexOfTeam2 : indexOfTeam1;
    // Adding L first keeps the index from going negative. With ten teams, from 0 with the other
    // side at 9, this gives 9 and the next line moves on to 8.
    mine = (mine - 1 + L) % L;
    if (mine == other) mine = (mine - 1 + L) % L;
    show(team, true);
}

void TeamSelectionManager::show(int team, bool bounce) {
    const bool first = team == 1;
    const std::string& name = arrayOfTeamLogo[static_cast<size_t>(first ? indexOfTeam1 : indexOfTeam2)];
    UISprite* logo = first ? team1Logo.get() : team2Logo.get();
    if (first) {
        // The new name must be written back, here or to team2Name: follow runs before each step
        // and would otherwise set the index back to the old team.
        GameConstants::mySelectedTeam = name;
        if (onTeam1Changed) onTeam1Changed(name);
    } else {
        ControllerScript::team2Name = name;
    }
    // The choice is already stored by now, so a missing logo just skips the animation.
    if (!logo) return;
    logo->spriteName = name;
    TweenParams p;
    p.duration = 0.05f;
    if (bounce) p.easing = "easeOutBounce";
    logo->transform().setLocalScale(Vec3::zero);
    Tween::scaleTo(logo->gameObject(), Vec3::one, p);
}

// The shield picker.

void ChooseTeam::Start() {
    // The side's name doubles as its preference key. If the other side has not started yet, its
    // Selected is still empty and finds no clash, so the side that starts second is the one that
    // gives way.
    if (Selected.empty()) Selected = PlayerPrefs::GetString(localOrVisit, SetShield::defaultShield(localOrVisit));
    // A save that holds the same shield for both sides keeps the home one and gives the visitors another.
    if (other && other->Selected == Selected)
        for (auto& s : shields)
            if (s && s->nameTeam != Selected) {
                Selected = s->nameTeam;
                break;
            }
    mark();
}

bool ChooseTeam::pick(ShieldMenu* shield) {
    if (!shield) return false;
    // A shield held by the other side is refused, and both picks stay as they are.
    if (other && other->Selected == shield->nameTeam) return false;
    Selected = shield->nameTeam;
    mark();
    return true;
}

void ChooseTeam::store() const {
    // The Play button calls this for both sides; Back and Next do not, so picks made before
    // leaving that way are not written.
    PlayerPrefs::SetString(localOrVisit, Selected);
    PlayerPrefs::Save();
}

void ChooseTeam::mark() {
    paint();
    // Repaints the other side too, since the shield greyed out there has changed. It calls paint
    // rather than mark, or the two sides would call each other without end.
    if (other && other.get() != this) other->paint();
}

void ChooseTeam::paint() {
    for (auto& s : shields) {
        if (!s) continue;
        // The picked shield is drawn whole, the others dimmed; the other side's shield is greyed out.
        const bool taken = other && other->Selected == s->nameTeam;
        if (auto* w = s->gameObject()->GetComponent<UISprite>())
            w->setColor(s->nameTeam == Selected ? Vector4(1, 1, 1, 1)
                                                : taken ? Vector4(0.3f, 0.3f, 0.3f, 0.6f) : Vector4(0.75f, 0.75f, 0.75f, 1));
        // The tick is found by its object name, which has to stay the one given in
        // buildTeamSelectMenu.
        if (Transform* t = s->transform().Find("Selected")) t->gameObject()->SetActive(s->nameTeam == Selected);
    }
}

// The screens.

namespace {
using L = TeamSelectionMenuListener;

// The panel right of the preview; the player shows through on the left.
constexpr float kPanelLeft = -420.0f;

// Binds a button whose handler takes the button's own object.
void bindSelf(UIButton* b, L* l, void (L::*handler)(GameObject*)) {
    // The button is held by handle, so a press after its object is gone does nothing.
    b->onClick.add(l, [l, handler, h = Handle<GameObject>(b->gameObject())] {
        if (h) (l->*handler)(h.get());
    });
}

ScreenBuilder<L> frame(GameObject& root, Caption title) {
    auto s = ScreenBuilder<L>::screen(root);
    // Touches never reach what is below, though the left of the screen shows the 3D player.
    ui::addTouchTarget(s.group("TouchGuard"), {UIRoot::referenceWidth, UIRoot::referenceHeight});
    // From kPanelLeft to the right edge is half the screen plus 420. Placing the centre half that
    // width from kPanelLeft makes the panel end exactly at the edge.
    const float w = UIRoot::referenceWidth / 2.0f - kPanelLeft;
    s.sprite("PanelBack", "Panel", {w, 970}, {kPanelLeft + w / 2.0f, -55});
    s.label("Title", title, 60, {-690, 380});
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, {-690, -440}, {220, 90});
    return s;
}

void kitArrows(ScreenBuilder<L>& s, L* l, Vector2 at) {
    s.label("KitCaption", Captions::kKit, 44, at + Vector2(-260, 0));
    s.button("UniformDown", "<", &L::UniformDownButton, at + Vector2(-120, 0), {90, 90});
    l->uniformNo = s.label("UniformNo", "1", 56, at);
    s.button("UniformUp", ">", &L::UniformUpButton, at + Vector2(120, 0), {90, 90});
}

void flagSlider(ScreenBuilder<L>& s, L* l, Vector2 at) {
    auto bar = s.inside(s.sprite("SliderBG", "ButtonDisabled", {1340, 110}, at, Depth::Widget));
    const auto teams = ControllerScript::getArrayOfTeams();
    for (size_t i = 0; i < teams.size(); ++i) {
        // Centres the row on the bar: twelve teams run from -605 to 605, which with icons 100 wide
        // takes 1310 of the bar's 1340. A thirteenth would stick out at both ends.
        const float x = (static_cast<float>(i) - (static_cast<float>(teams.size()) - 1) / 2.0f) * 110.0f;
        bindSelf(bar.iconButton(teams[i], teams[i], {100, 70}, {x, 0}), l, &L::sliderFlagButtonClicked);
    }
}

void teamShown(ScreenBuilder<L>& s, L* l, Vector2 at) {
    l->team1Logo = s.sprite("Team1Logo", "", {150, 100}, at + Vector2(-120, 0), Depth::Widget);
    l->teamName = s.label("TeamName", "", 48, at + Vector2(120, 0));
}
}  // namespace

void buildTeamKitMenu(GameObject& root) {
    auto s = frame(root, Captions::kTeamKit);
    L* l = s.listener();
    kitArrows(s, l, {270, 360});
    auto kits = s.inside(s.group("Kits", {270, 130}));
    for (int k = 1; k <= L::kKits; ++k) {
        // Six kits to a row, from -500 to 500: kit 1 is top left, kit 6 top right and kit 7 starts
        // the lower row. There are two rows, so kits past 12 would cover earlier ones.
        const Vector2 at{(static_cast<float>((k - 1) % 6) - 2.5f) * 200.0f, (k - 1) < 6 ? 70.0f : -90.0f};
        UIButton* b = kits.iconButton(std::to_string(k), "Panel", {170, 140}, at);
        kits.inside(b).texture("Kit", L::kUniformPath + std::to_string(k), {150, 120}, {0, 0});
        bindSelf(b, l, &L::UniformButton);
    }
    // Sits in the middle of the group until a kit is pressed; Start hides it before that.
    l->current = kits.sprite("Current", "tick", {56, 56}, {0, 0}, Depth::Caption)->gameObject();
    s.label("SliderCaption", Captions::kPlayAsAClub, 36, {270, -90});
    flagSlider(s, l, {270, -170});
    teamShown(s, l, {270, -310});
    s.button("NextButton", Captions::kNext, &L::nextButtonClicked, {760, -440}, {240, 90}, "ButtonGreen");
}

void buildTeamSelectMenu(GameObject& root) {
    auto s = frame(root, Captions::kYourTeam);
    L* l = s.listener();
    kitArrows(s, l, {270, 370});
    s.label("SliderCaption", Captions::kPlayAsAClub, 36, {270, 290});
    flagSlider(s, l, {270, 215});
    l->teamName = s.label("TeamName", "", 44, {-20, 160});

    // The next match's pair of logos: the user's club and a rival, never the same one.
    auto pair = s.inside(s.group("LogoPicker", {270, 90}));
    auto* picker = pair.parent()->AddComponent<TeamSelectionManager>();
    // At least two teams are needed, as the two logos below take entries 0 and 1 directly.
    picker->arrayOfTeamLogo = ControllerScript::getArrayOfTeams();
    auto arrow = [&](const char* name, const char* caption, Vector2 at, int team, bool next) {
        // The click handler outlives this function, so it copies the picker, side and direction
        // instead of referring to locals.
        UIButton* b = pair.button(name, caption, [picker, team, next] {
            if (next) picker->selectNextTeam(team);
            else picker->selectPreviousTeam(team);
        }, at, {70, 80});
        return Handle<UISprite>(b->gameObject()->GetComponent<UISprite>());
    };
    picker->arrowDown1 = arrow("ArrowDown1", "<", {-560, -90}, 1, false);
    picker->team1Logo = pair.sprite("Team1PickLogo", picker->arrayOfTeamLogo[0], {130, 90}, {-440, -90}, Depth::Widget);
    picker->arrowUp1 = arrow("ArrowUp1", ">", {-320, -90}, 1, true);
    pair.label("Versus", Captions::kVs, 44, {-200, -90});
    picker->arrowDown2 = arrow("ArrowDown2", "<", {-80, -90}, 2, false);
    picker->team2Logo = pair.sprite("Team2PickLogo", picker->arrayOfTeamLogo[1], {130, 90}, {40, -90}, Depth::Widget);
    picker->arrowUp2 = arrow("ArrowUp2", ">", {160, -90}, 2, true);
    // The picker's first side is the screen's team: the slider and the arrows move the same pick.
    l->team1Logo = picker->team1Logo;
    // The label belongs to the screen, so the picker reaches it through a handle that may be empty
    // by the time a team changes.
    picker->onTeam1Changed = [h = Handle<L>(l)](const std::string& team) {
        if (h && h->teamName) h->teamName->setText(team);
    };

    // The stadium's two shields: the home side's and the visitors'.
    ChooseTeam* sides[2] = {nullptr, nullptr};
    const char* keys[2] = {"Local", "Visiting"};
    const Caption captions[2] = {Captions::kHome, Captions::kAway};
    for (int side = 0; side < 2; ++side) {
        auto row = s.inside(s.group(std::string("Shields") + keys[side], {300, -130.0f - 140.0f * side}));
        row.label("Caption", captions[side], 40, {-560, 0});
        auto* chooser = row.parent()->AddComponent<ChooseTeam>();
        chooser->localOrVisit = keys[side];
        sides[side] = chooser;
        const auto& names = content::shieldNames();
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string sprite = "Textures/Shield_" + names[i];
            UIButton* b = row.iconButton(names[i], sprite, {90, 105}, {-420.0f + static_cast<float>(i) * 115.0f, 0});
            auto* shield = b->gameObject()->AddComponent<ShieldMenu>();
            shield->nameTeam = names[i];
            chooser->shields.emplace_back(shield);
            row.inside(b).sprite("Selected", "tick", {40, 40}, {35, -40}, Depth::Caption);
            b->onClick.add(chooser, [chooser, h = Handle<ShieldMenu>(shield)] {
                if (h) chooser->pick(h.get());
            });
        }
    }
    // Linked after the loop because the first side is built before the second exists. The clash
    // check, the refusal in pick and the grey marking all depend on this link.
    sides[0]->other = Handle<ChooseTeam>(sides[1]);
    sides[1]->other = Handle<ChooseTeam>(sides[0]);

    // The array of sides is copied into the handler, since the local one is gone when the button
    // is pressed. Both shields are stored before the versus screen opens.
    UIButton* play = s.button("btnPlay", Captions::kPlay, [l, sides] {
        if (l->leaving()) return;
        for (ChooseTeam* c : sides) c->store();
        l->goTo(MenuManager::MenuState::VERSUS_MENU, ScreenPaths::kVersusMenu);
    }, {500, -440}, {240, 90}, "ButtonGreen");
    play->gameObject()->tag = Tags::kPlaybutton;
    s.button("NextButton", Captions::kNext, &L::nextButtonClicked, {780, -440}, {240, 90});
}
