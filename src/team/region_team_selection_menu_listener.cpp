// The region map: the stored team's region first, any region on a touch, and a team stored on a touch.
#include "team/region_team_selection_menu_listener.h"

#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/menu_manager.h"
#include "game_state/tutor_guide_hooks.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"
#include "team/team_choice.h"
#include "content/captions.h"

namespace {
// `name` is the button's object name and its caption, and also the key by which SelectContinent()
// looks up the teams; it must match the region names ControllerScript uses.
struct RegionSpot {
    const char* name;
    Vector2 at;
    Vector2 size;
};
// A rough world: the Americas left, Europe and Africa in the middle, Asia and Oceania right, the
// two leagues below the Americas.
constexpr RegionSpot kSpots[] = {
    {"America", {-600, 30}, {280, 160}}, {"Europe", {-120, 95}, {240, 90}},   {"Africa", {-120, -45}, {240, 120}},
    {"Asia", {280, 60}, {300, 140}},     {"Oceania", {600, -70}, {240, 110}}, {"League", {-600, -125}, {280, 70}},
    {"League2", {-330, -150}, {240, 70}},
};
// Offset of the frame from the centre of the America button; the other regions use no offset.
constexpr Vector2 kAmericaIndicator{-1.69f, 32.6f};
constexpr Vector2 kEntrySize{200, 130};

// Entry j's place on the panel: two rows of six.
Vector2 entryAt(int j) { return {-550.0f + static_cast<float>(j % 6) * 220.0f, 60.0f - static_cast<float>(j / 6) * 190.0f}; }
}  // namespace

// Opens on the stored team's region with its list already filled. The region frame stays hidden
// until a region is touched.
void RegionTeamSelectionMenuListener::Start() {
    GameConstants::loadMySelectedTeam();
    if (current) current->SetActive(false);
    if (currentContinentIndicator) currentContinentIndicator->SetActive(false);
    if (continentParent) continentParent->SetActive(true);
    // Makes the stored region the one shown, which setCurrentTeamIndicator() requires before it
    // marks an entry.
    GameConstants::selectedContinent = ControllerScript::myRegion;
    Debug::Log(ControllerScript::myRegion);
    fill(ControllerScript::myRegion);
    invoke(0.01f, [this] { setCurrentTeamIndicator(); }, "setCurrentTeamIndicator");
    TutorGuideHooks::step(TutorGuideHooks::TutorGuideState::SELECT_COUNTRY);
}

// Reuses the same entries for every region. With 8 teams, entries 0 to 7 are shown, 8 to 11 are
// hidden and `limit` becomes 8. An unknown region has no list: everything is hidden and `limit` is
// 0, so SelectCountry() accepts nothing.
void RegionTeamSelectionMenuListener::fill(const std::string& region) {
    const auto* teams = ControllerScript::teamsOfRegion(region);
    const int n = teams ? static_cast<int>(teams->size()) : 0;
    for (int j = 0; j < static_cast<int>(regions.size()); ++j) {
        GameObject* entry = regions[static_cast<size_t>(j)].get();
        if (!entry) continue;
        entry->SetActive(j < n);
        if (j >= n) continue;
        const std::string& team = (*teams)[static_cast<size_t>(j)];
        // The team name is also the name of its sprite.
        if (auto* s = entry->GetComponent<UISprite>()) s->spriteName = team;
        // Both states get the same picture, so an entry looks the same when its button is
        // disabled.
        if (auto* b = entry->GetComponent<UIButton>()) b->normalSprite = b->disabledSprite = team;
        if (Transform* l = entry->transform().Find("Label"))
            if (auto* label = l->gameObject()->GetComponent<UILabel>()) label->setText(team);
    }
    limit = n;
}

void RegionTeamSelectionMenuListener::setCurrentTeamIndicator() {
    GameConstants::loadMySelectedTeam();
    if (!current) return;
    // The marker sits on the user's team when its region is the one shown.
    GameObject* entry = nullptr;
    // `team1` counts from 0, as do the entries; the range check keeps an unset or too large value
    // from indexing past them.
    if (GameConstants::selectedContinent == ControllerScript::myRegion && ControllerScript::team1 >= 0 &&
        ControllerScript::team1 < static_cast<int>(regions.size()))
        entry = regions[static_cast<size_t>(ControllerScript::team1)].get();
    current->SetActive(entry != nullptr);
    if (entry) {
        // The marker becomes a child of the entry, so the position below is relative to that
        // entry.
        current->transform().SetParent(&entry->transform(), false);
        current->transform().setLocalPosition(Vector3(70, 45, 0));
    }
    TeamChoice::refreshHeader();
}

void RegionTeamSelectionMenuListener::SelectContinent(GameObject* continent) {
    // After a team is picked the screen is only waiting to leave, so further touches are ignored
    // here and in SelectCountry().
    if (!continent || picked_) return;
    for (auto& e : regions)
        if (e) e->SetActive(false);
    // The marker may hang on an entry that is about to show another region's team.
    if (current) current->SetActive(false);
    if (currentContinentIndicator) currentContinentIndicator->SetActive(true);
    // Kept for SelectCountry(), which stores the team under this region.
    GameConstants::selectedContinent = continent->name;
    if (countryList) countryList->SetActive(true);
    if (currentContinentIndicator) {
        currentContinentIndicator->transform().SetParent(&continent->transform(), false);
        const Vector2 at = continent->name == "America" ? kAmericaIndicator : Vector2(0, 0);
        currentContinentIndicator->transform().setLocalPosition(Vector3(at.x, at.y, 0));
        // A frame a little larger than the region's button.
        auto* frame = currentContinentIndicator->GetComponent<UISprite>();
        // The extra 36 gives a rim of 18 on each side: a 280 x 160 button gets a 316 x 196 frame.
        auto* button = continent->GetComponent<UISprite>();
        if (frame && button) frame->setSize(button->size() + Vector2(36, 36));
    }
    fill(continent->name);
}

void RegionTeamSelectionMenuListener::SelectCountry(GameObject* country) {
    if (!country || picked_) return;
    // Entries are named from "1", so 0 can stand for a name without a number; numbers above
    // `limit` belong to entries the region does not fill.
    const int n = TeamChoice::numberInName(country->name);
    if (n == 0 || n > limit) return;
    picked_ = true;
    // Taken before the save, because loading afterwards replaces mySelectedTeam and the two are
    // compared to see whether the team changed.
    const std::string before = GameConstants::mySelectedTeam;
    GameConstants::selectedCountry = n;
    // Entry "3" is stored as index 2, matching the zero-based `team1`.
    GameConstants::saveMySelectedTeam(GameConstants::selectedContinent, n - 1);
    GameConstants::loadMySelectedTeam();
    // A league or cup in progress belongs to the team that played it.
    if (!before.empty() && before != GameConstants::mySelectedTeam) TeamChoice::resetCompetitions();
    else PlayerPrefs::Save();
    // The tick moves after 0.1 s and the screen leaves after 0.5 s, so the player sees the choice
    // marked for a moment.
    invoke(0.1f, [this] { setCurrentTeamIndicator(); }, "setCurrentTeamIndicator");
    invoke(kLeaveAfter, [this] { backButtonClicked(); }, "backButtonClicked");
}

void RegionTeamSelectionMenuListener::backButtonClicked() {
    // Back can be pressed while the delayed call from SelectCountry() is still pending; only the
    // first of the two goes on.
    if (!leaveOnce()) return;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    TeamChoice::openAfterTeamChoice();
    // Comes after the next screen is opened, so that step still runs with the first-time state in
    // place.
    if (ControllerScript::isPlayingFirstTime()) ControllerScript::playedFirstTime();
    close();
}

void buildRegionTeamSelectionMenu(GameObject& root) {
    using L = RegionTeamSelectionMenuListener;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kChooseYourTeam, 56, {0, 385});
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, {-780, 385}, {200, 70});

    auto map = s.inside(s.sprite("ContinentParent", "Panel", {1700, 340}, {0, 180}));
    l->continentParent = map.parent();
    for (const RegionSpot& r : kSpots) {
        UIButton* b = map.button(r.name, r.name, [] {}, r.at, r.size, "ButtonBlue");
        GameObject* go = b->gameObject();
        // The handler needs the button's own object, which exists only once the button is made;
        // the empty one passed above is therefore replaced.
        b->onClick.clear();
        b->onClick.add(l, [l, h = Handle<GameObject>(go)] {
            if (h) l->SelectContinent(h.get());
        });
    }
    // A frame around the region shown; behind the region's button.
    l->currentContinentIndicator =
        map.sprite("CurrentContinentIndicator", "ButtonGreen", {340, 210}, {0, 0}, Depth::Back)->gameObject();

    auto list = s.inside(s.sprite("CountryList", "Panel", {1400, 520}, {0, -265}));
    l->countryList = list.parent();
    list.label("Hint", Captions::kPickYourTeam, 40, {0, 220});
    // Six entries to a row: j = 7 is the second in the lower row, at x = -550 + 220 = -330 and y =
    // 60 - 190 = -130.
    for (int j = 0; j < L::kEntries; ++j) {
        UIButton* b = list.iconButton(std::to_string(j + 1), "", kEntrySize, entryAt(j));
        GameObject* go = b->gameObject();
        b->onClick.add(l, [l, h = Handle<GameObject>(go)] {
            if (h) l->SelectCountry(h.get());
        });
        // fill() finds this child by the name "Label", so the two must stay the same.
        list.inside(go).label("Label", "", 30, {0, -85}, Depth::Caption);
        // Added in number order, so entry "n" is regions[n - 1]; fill() and the marker both rely
        // on that.
        l->regions.emplace_back(go);
    }
    l->current = list.sprite("Current", "tick", {60, 60}, {0, 0}, Depth::Caption)->gameObject();
}
