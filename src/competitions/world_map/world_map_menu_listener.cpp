// The world map: continents open in a chain, countries one after another; a locked one may be bought or opened by a video.
#include "competitions/world_map/world_map_menu_listener.h"

#include "ads/ad_requests.h"
#include "ads/plugin_callback_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/tally_manager.h"
#include "competitions/world_map/world_map_rules.h"
#include "content/team_names.h"
#include "game_state/controller_script.h"
#include "content/world_map.h"
#include "game_state/game_constants.h"
#include "menu_kit/alert_dialog_manager.h"
#include "menu_kit/coins_alert_menu_listener.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
using G = GameConstants;
using WorldMapRules::countryKey;
using WorldMapRules::kChain;
// Each region's marker on its land (America, Africa, Oceania, Asia, Europe), its button under it;
// the continents' group sits at (-300, -120).
constexpr Vector2 kMarkers[] = {{-186, 196}, {373, 30}, {956, -140}, {737, 225}, {349, 245}};
// The map under the buttons: the sea and the regions' land, tinted by lock state.
constexpr Vector2 kMapSize{1700.0f, 663.0f}, kMapAt{0.0f, -70.0f};
// Starter gives the middle tint to the furthest open continent in the chain, the first to the
// other open ones and the grey to locked ones.
const Vector4 kOpenLand{0.36f, 0.74f, 0.42f, 1.0f}, kNextLand{0.98f, 0.78f, 0.28f, 1.0f}, kLockedLand{0.42f, 0.45f, 0.5f, 1.0f};

UITexture* mapPart(GameObject* screen, const std::string& name) {
    Transform* t = screen->transform().FindDeep(name);
    return t ? t->gameObject()->GetComponent<UITexture>() : nullptr;
}

// Shows the part of the map from (west, south) to (east, north) on the whole map's rectangle.
void frameMap(GameObject* screen, Vector2 sw, Vector2 ne) {
    // All six layers get the same offset and scale, so the land stays aligned with the sea at any
    // zoom.
    const Vector2 a = content::mapShare(sw), b = content::mapShare(ne);
    for (const char* name : {"MapSea", "MapLand_America", "MapLand_Africa", "MapLand_Asia", "MapLand_Oceania", "MapLand_Europe"})
        if (UITexture* t = mapPart(screen, name)) {
            t->uvOffset = a;
            t->uvScale = b - a;
        }
}

// The pins are hidden as well, because their positions were worked out for one region's zoomed
// window and would be wrong on the whole map.
void wholeMap(GameObject* screen) {
    frameMap(screen, {content::kMapWest, content::kMapSouth}, {content::kMapEast, content::kMapNorth});
    if (Transform* pins = screen->transform().FindDeep("CountryPins")) pins->gameObject()->SetActive(false);
}

// The reward receiver reaches the open map through this, without knowing the screen.
class WorldMapRedraw : public WorldMapView {
public:
    Handle<WorldMapMenuListener> map;
    void Starter() override {
        if (map) map->Starter();
    }
};

// A tween switched off halfway leaves the sprite in whatever tint it had reached, so the colour is
// put back to white.
void setGlow(GameObject* button, bool on) {
    if (!button) return;
    if (auto* t = button->GetComponent<TweenColor>()) t->setEnabled(on);
    if (!on)
        if (auto* s = button->GetComponent<UISprite>()) s->setColor({1, 1, 1, 1});
}
}  // namespace

// Both handles are set here, ahead of Start: one to this screen, the other to the redraw component
// through which outside code can run Starter again.
void WorldMapMenuListener::Awake() {
    MenuScreen::Awake();
    share = Handle<WorldMapMenuListener>(this);
    auto* redraw = gameObject()->AddComponent<WorldMapRedraw>();
    redraw->map = Handle<WorldMapMenuListener>(this);
    WorldMapView::share = Handle<WorldMapView>(redraw);
}

void WorldMapMenuListener::Start() {
    AnalyticConstants::InitalCalls();
    Starter();
    TallyManager::SendCustomEvent("worldmap:open");
}

// The purchase question's callback captures this screen, so the screen is unsubscribed from the
// dialog manager before it goes away.
void WorldMapMenuListener::OnDestroy() {
    AlertDialogManager::unsubscribe(this);
    MenuScreen::OnDestroy();
}

// The player's own team is no opponent: once its place is reached it counts as passed, and the
// country after it opens (the next continent and its first country after a continent's last).
void WorldMapMenuListener::passOwnTeam() {
    // Walking the chain forwards lets one pass carry on: a continent opened at the end of step c
    // is already open when step c + 1 tests it.
    for (size_t c = 0; c < kChain.size(); ++c) {
        const auto* teams = ControllerScript::teamsOfRegion(kChain[c]);
        if (!teams || !G::isItemUnlocked(kChain[c])) continue;
        for (size_t i = 0; i < teams->size(); ++i) {
            // Both conditions are needed: the team must be the user's own, and its place must
            // already be unlocked. Until then nothing after it opens.
            if ((*teams)[i] != G::mySelectedTeam || !G::isItemUnlocked(countryKey(kChain[c], static_cast<int>(i)))) continue;
            if (i + 1 < teams->size()) {
                // With the own team at America_2, reaching that place opens America_3 without a
                // match.
                G::unlockItem(countryKey(kChain[c], static_cast<int>(i) + 1));
            } else if (c + 1 < kChain.size()) {
                // Two keys are needed, since SelectContinent tests the continent's key and
                // SelectCountry the country's. If the own team is America's last, this opens
                // "Africa" and "Africa_0".
                G::unlockItem(kChain[c + 1]);
                G::unlockItem(countryKey(kChain[c + 1], 0));
            }
        }
    }
}

// Rebuilds the continent view from the stored unlocks, so it can be called again after a reward.
// The two unlocking steps come first because the tints, locks and marker below all read their
// result.
void WorldMapMenuListener::Starter() {
    WorldMapRules::openStart();
    passOwnTeam();
    wholeMap(gameObject());
    // Ends as the highest unlocked index in the chain: with America and Africa open it is 1.
    int next = -1;
    for (int i = 0; i < kContinents; ++i)
        if (G::isItemUnlocked(kChain[i])) next = i;
    for (int i = 0; i < kContinents; ++i)
        if (UITexture* land = mapPart(gameObject(), "MapLand_" + std::string(kChain[i])))
            land->setColor(i == next ? kNextLand : G::isItemUnlocked(kChain[i]) ? kOpenLand : kLockedLand);
    if (continentParent) continentParent->SetActive(true);
    if (countryList) countryList->SetActive(false);
    for (int i = 0; i < kContinents; ++i) {
        // Only the lock's handle is stored, so the button is reached as its parent; moving the
        // lock elsewhere in the hierarchy would break the glow and the sprite switch.
        GameObject* lock = continentLocks[i].get();
        Transform* parent = lock ? lock->transform().parent() : nullptr;
        GameObject* button = parent ? parent->gameObject() : nullptr;
        if (G::isItemUnlocked(kChain[i])) {
            if (lock) lock->SetActive(false);
            if (auto* s = button ? button->GetComponent<UISprite>() : nullptr) s->setEnabled(true);
            // The glow is handed on from one open continent to the next, so after the loop only
            // the last open one has it. This also clears the glow left by an earlier call.
            setGlow(glowing_.get(), false);
            setGlow(button, true);
            glowing_ = Handle<GameObject>(button);
            // Each open continent overwrites the position, which leaves the marker on the furthest
            // one.
            if (pointer) pointer->transform().setLocalPosition(Vector3(kMarkers[i].x, kMarkers[i].y, 0));
        } else {
            if (lock) lock->SetActive(true);
            if (auto* s = button ? button->GetComponent<UISprite>() : nullptr) s->setEnabled(false);
        }
    }
}

// Switches from the continents to one region's countries, and is also run again after a purchase
// to redraw them. A locked region only gets the message, and the view stays as it is.
void WorldMapMenuListener::SelectContinent(const std::string& continent) {
    if (watchVideoButtonSprite) watchVideoButtonSprite->SetActive(true);
    if (!G::isItemUnlocked(continent)) {
        AlertDialogManager::open(this, {.text = "win against all the team of current region to unlock me.", .closeButton = true}, {});
        return;
    }
    const auto* teams = ControllerScript::teamsOfRegion(continent);
    if (!teams) return;
    if (continentParent) continentParent->SetActive(false);
    // SelectCountry and offerCountry build their unlock keys from this value, so it has to match
    // the list being shown.
    G::selectedContinent = continent;
    showCountriesOnMap(continent, *teams);
    if (countryList) countryList->SetActive(true);
    // A region with more teams than buttons is cut to the buttons: 14 teams on 12 buttons give a
    // limit of 12. SelectCountry uses the same limit as its range check.
    limit = std::min(static_cast<int>(teams->size()), static_cast<int>(regionTeams.size()));
    for (int i = 0; i < static_cast<int>(regionTeams.size()); ++i) {
        GameObject* b = regionTeams[static_cast<size_t>(i)].get();
        if (!b) continue;
        // The user's own team gets no button, as it cannot be played against; the other buttons
        // keep their places, so button numbers still equal team positions. Buttons past the limit
        // are hidden without looking up a team.
        b->SetActive(i < limit && (*teams)[static_cast<size_t>(std::min(i, limit - 1))] != G::mySelectedTeam);
        if (i >= limit) continue;
        const std::string& name = (*teams)[static_cast<size_t>(i)];
        if (auto* s = b->GetComponent<UISprite>()) s->spriteName = name;
        if (auto* btn = b->GetComponent<UIButton>()) btn->normalSprite = btn->disabledSprite = name;
        if (Transform* l = b->transform().Find("Label"))
            if (auto* label = l->gameObject()->GetComponent<UILabel>()) label->setText(content::teamDisplayName(name));
    }
    // Goes upwards through the countries, so the last unlocked one decides where the arrow and the
    // video button end up. With countries 0 to 2 of 10 open, the arrow stands beside 2 and the
    // video button under 3.
    for (int i = 0; i < limit; ++i) {
        GameObject* lock = teamLocks[static_cast<size_t>(i)].get();
        if (G::isItemUnlocked(countryKey(continent, i))) {
            if (lock) lock->SetActive(false);
            if (teamPointer && regionTeams[static_cast<size_t>(i)]) {
                const Vector3 at = regionTeams[static_cast<size_t>(i)]->transform().localPosition();
                teamPointer->transform().setLocalPosition(at - Vector3(70, 0, 0));
            }
            // The zero-based position of the country after the last open one, which
            // watchVideoButton passes on to the ad request.
            currentUnlockCountry = i + 1;
            if (watchVideoButtonSprite) {
                // Once the region's last country is open there is nothing left to unlock, so the
                // button disappears.
                watchVideoButtonSprite->SetActive(i + 1 < limit);
                if (i + 1 < limit && regionTeams[static_cast<size_t>(i + 1)]) {
                    const Vector3 next = regionTeams[static_cast<size_t>(i + 1)]->transform().localPosition();
                    watchVideoButtonSprite->transform().setLocalPosition(next + Vector3(0, -150, 0));  // under its name
                }
            }
        } else if (lock) {
            lock->SetActive(true);
        }
    }
}

// Positions outside the shown list are ignored; limit starts at 0, so nothing can be picked before
// a continent has been opened. An open country goes on to the versus screen, a locked one to the
// purchase offer.
void WorldMapMenuListener::SelectCountry(int n) {
    if (n < 0 || n >= limit) return;
    const std::string key = countryKey(G::selectedContinent, n);
    if (!G::isItemUnlocked(key)) return offerCountry(n);
    TallyManager::SendCustomEvent("Continent", G::selectedContinent);
    TallyManager::SendCustomEvent("LevelNumber", std::to_string(n));
    TallyManager::SendCustomEvent("Country", key);
    ControllerScript::team2 = n;
    // Stored one higher than team2, because the versus set-up uses it directly as a strength row:
    // position 0 plays row 1, position 11 row 12.
    G::selectedCountry = n + 1;
    const auto* teams = ControllerScript::teamsOfRegion(G::selectedContinent);
    // The index is in range because limit never exceeds the size of the team list it was taken
    // from.
    ControllerScript::team2Name = teams ? (*teams)[static_cast<size_t>(n)] : "";
    goTo(MenuManager::state, ScreenPaths::kVersusMenu);
}

// A locked country may be bought: 50 coins through the question, the coins dialog on a shortfall.
void WorldMapMenuListener::offerCountry(int n) {
    constexpr int price = WorldMapRules::kCountryUnlockCoins;
    if (G::getCoins() < price) {
        // With 30 coins against a price of 50, the dialog is told that 20 are missing.
        G::neededCoins = price - G::getCoins();
        CoinsAlertMenuListener::open({.itemName = "Country", .itemCost = price});
        return;
    }
    // Copied into the callback, so the answer applies to the country that was asked about even if
    // selectedContinent has changed since.
    const std::string continent = G::selectedContinent;
    AlertDialogManager::open(this, {.text = "Unlock this country for " + std::to_string(price) + " coins?", .closeButton = true},
                             [this, continent, n] {
        // Opened before the coins are spent and the country is unlocked, so that one commit covers
        // both changes.
        PrefsBatch purchase;
        if (!G::spendCoins(price)) return;
        G::unlockItem(countryKey(continent, n));
        // The header and the country list are redrawn only when the commit succeeds.
        if (!purchase.commit()) return;
        kit::refreshHeaderBar();
        // Redraws the whole list, which removes the lock, recolours the pin and moves the arrow
        // and video button on.
        SelectContinent(continent);
    });
}

void WorldMapMenuListener::watchVideoButton() {
    // Set before the request, so the reward type is already in place when the video is asked for.
    G::rewardCurrentState = G::AdRewardStates::MapLevel;
    if (!AdRequests::requestCountryUnlock(currentUnlockCountry))
        Debug::LogWarning("No ad controller: the country's video cannot be shown");
}

void WorldMapMenuListener::backButtonClicked() {
    // Which group is active tells the two levels apart: from the continents, back leaves for the
    // main menu; from a country list it only returns to the continents.
    if (continentParent && continentParent->activeSelf()) {
        adMoment(AdConstants::States::OnMainMenu);
        goTo(MS::MAIN_MENU, ScreenPaths::kMainMenu);
        return;
    }
    for (auto& b : regionTeams)
        if (b) b->SetActive(false);
    if (countryList) countryList->SetActive(false);
    if (continentParent) continentParent->SetActive(true);
    wholeMap(gameObject());
}

// The open region's part of the map behind the country list, each country a pin where it lies:
// gold once open, grey while locked.
void WorldMapMenuListener::showCountriesOnMap(const std::string& continent, const std::vector<std::string>& teams) {
    // Gets one entry per team, even for a team without a known place, so that pin i and country
    // key i mean the same team.
    std::vector<Vector2> at;
    // Starts inside out, so the first place replaces both corners.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const std::string& t : teams) {
        Vector2 p;
        if (!content::countryPlace(t, p)) p = {0.0f, 0.0f};
        at.push_back(p);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (at.empty()) return;
    // Room round the pins, then the map's own shape (as wide against as high as the whole map).
    lo -= Vector2(8.0f);
    // The margin also keeps the window from having zero size when a region has a single place;
    // size is a divisor further down.
    hi += Vector2(8.0f);
    // The window is only ever widened or heightened about its middle, never cropped. If the aspect
    // were 2, a 20 by 40 box would become 80 by 40, and a 100 by 20 box 100 by 50.
    const float aspect = (content::kMapEast - content::kMapWest) / (content::kMapNorth - content::kMapSouth);
    Vector2 size = hi - lo, mid = (lo + hi) * 0.5f;
    if (size.x < size.y * aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    frameMap(gameObject(), mid - size * 0.5f, mid + size * 0.5f);
    Transform* pins = gameObject()->transform().FindDeep("CountryPins");
    if (!pins) return;
    pins->gameObject()->SetActive(true);
    // Runs over all the pins rather than the teams, so pins left over from a larger region are
    // hidden.
    for (int i = 0; i < kMaxCountries; ++i) {
        Transform* pin = pins->Find("Pin" + std::to_string(i));
        if (!pin) continue;
        const bool shown = i < static_cast<int>(at.size());
        pin->gameObject()->SetActive(shown);
        if (!shown) continue;
        // The place as a fraction of the window, 0 to 1 on both axes. Local positions count from
        // the map's centre, so 0.5 is taken off: a share of 0.75 across gives 0.25 * 1700 = 425 to
        // the right.
        const Vector2 share = (at[static_cast<size_t>(i)] - (mid - size * 0.5f)) / size;
        pin->setLocalPosition(Vector3((share.x - 0.5f) * kMapSize.x, (share.y - 0.5f) * kMapSize.y, 0.0f));
        if (auto* s = pin->gameObject()->GetComponent<UISprite>())
            s->setColor(G::isItemUnlocked(countryKey(continent, i)) ? Vector4(1.0f, 0.85f, 0.3f, 1.0f) : Vector4(0.6f, 0.62f, 0.66f, 1.0f));
    }
}

// Creates the widgets and hands them to the listener's handles. Names such as "MapSea", "Pin0" and
// "Label" are looked up again by the code above, so they must change in both places.
void buildWorldMapMenu(GameObject& root) {
    using L = WorldMapMenuListener;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kWorldMap, 72, kit::kTitleAt);
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, kit::kBackAt, kit::kBackSize);
    // The map: sea, then each region's land (outlines authored in content/world_map.cpp).
    s.texture("MapSea", "Map/Sea", kMapSize, kMapAt)->depth = static_cast<int>(Depth::Back);
    // Map parts, buttons and locks are created in chain order, the order in which Starter indexes
    // locks and markers.
    for (int i = 0; i < L::kContinents; ++i)
        s.texture("MapLand_" + std::string(kChain[static_cast<size_t>(i)]), "Map/" + std::string(kChain[static_cast<size_t>(i)]),
                  kMapSize, kMapAt)
            ->depth = static_cast<int>(Depth::Back);
    // Placed at the same point as the map textures, which makes a pin's local position an offset
    // from the map's centre.
    auto pins = s.inside(s.group("CountryPins", kMapAt));
    for (int i = 0; i < L::kMaxCountries; ++i) pins.sprite("Pin" + std::to_string(i), "Marker", {34, 34}, {0, 0}, Depth::Back);
    pins.parent()->SetActive(false);
    // Continents at their marker positions, each with its lock and a glow.
    auto continents = s.inside(s.group("Continents", {-300, -120}));
    l->continentParent = continents.parent();
    for (int i = 0; i < L::kContinents; ++i) {
        const std::string name = kChain[static_cast<size_t>(i)];
        // The name is captured by value, since the loop's string is gone by the time of a click.
        UIButton* b = continents.button(name, name, [l, name] { l->SelectContinent(name); }, kMarkers[i] + Vector2(0, -70),
                                        {260, 90}, "ButtonBlue");
        auto* glow = b->gameObject()->AddComponent<TweenColor>();
        glow->from = {1, 1, 1, 1};
        glow->to = {1, 0.9f, 0.3f, 1};
        glow->duration = 0.8f;
        glow->style = TweenStyle::PingPong;
        // Starts switched off; Starter turns it on for the furthest open continent.
        glow->setEnabled(false);
        l->continentLocks[static_cast<size_t>(i)] =
            continents.inside(b).sprite("Lock", "Lock", {50, 50}, {118, 0}, Depth::Caption)->gameObject();
    }
    l->pointer = continents.sprite("Pointer", "Marker", {60, 60}, kMarkers[0], Depth::Caption)->gameObject();
    // The countries of the open continent: three rows of four.
    auto countries = s.inside(s.group("Countries", {0, -40}));
    l->countryList = countries.parent();
    for (int i = 0; i < L::kMaxCountries; ++i) {
        // The remainder gives the column and the integer division the row: button 0 is at (-630,
        // 250), button 5 at (-210, -10) and button 11 at (630, -270).
        const Vector2 at{-630.0f + (i % 4) * 420.0f, 250.0f - (i / 4) * 260.0f};
        UIButton* b = countries.button(std::to_string(i), "", [l, i] { l->SelectCountry(i); }, at, {200, 130}, "White");
        // A dark plate under the name: white text alone is lost on the open land's gold.
        ui::makeSprite(b->gameObject(), "LabelBacking", "White", {230, 46}, {0, -90}, static_cast<int>(Depth::Text))
            ->setColor({0.04f, 0.07f, 0.14f, 1.0f});
        ui::makeLabel(b->gameObject(), "Label", "", 34, {0, -90}, static_cast<int>(Depth::Caption));
        // Locks and buttons are appended in the same pass, so index i in both lists belongs to the
        // same country.
        l->teamLocks.push_back(Handle<GameObject>(countries.inside(b).sprite("Lock", "Lock", {80, 80}, {0, 0}, Depth::Caption)->gameObject()));
        l->regionTeams.push_back(Handle<GameObject>(b->gameObject()));
    }
    l->teamPointer = countries.sprite("TeamPointer", "Arrow", {60, 60}, {0, 0}, Depth::Caption)->gameObject();
    l->watchVideoButtonSprite =
        countries.button("WatchVideoButton", Captions::kVideo, &L::watchVideoButton, {0, 0}, {180, 60}, "ButtonGreen")->gameObject();
    // Hidden until SelectContinent has filled in the teams; the arrow and the video button are
    // inside this group and are hidden with it.
    countries.parent()->SetActive(false);
}
