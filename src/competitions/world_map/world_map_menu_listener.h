// "Menus/WorldMapMenu": the campaign's five continents and, inside one, its countries with their locks.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UISprite;

class WorldMapMenuListener : public MenuScreen {
public:
    static constexpr int kContinents = 5;
    static constexpr int kMaxCountries = 12;
    Handle<GameObject> continentParent;
    // In chain order; each lock's parent is its continent button (sprite and glow).
    std::array<Handle<GameObject>, kContinents> continentLocks;
    Handle<GameObject> pointer;
    Handle<GameObject> countryList;
    // Button i is named with the number i.
    std::vector<Handle<GameObject>> regionTeams;
    std::vector<Handle<GameObject>> teamLocks;
    Handle<GameObject> teamPointer;
    Handle<GameObject> watchVideoButtonSprite;
    int limit = 0;
    // The country a watched video unlocks.
    static inline int currentUnlockCountry = 0;
    static inline Handle<WorldMapMenuListener> share;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The continent view: every unlocked continent open, the last one glowing with the marker.
    void Starter();
    // The own team's place, once reached, counts as passed.
    static void passOwnTeam();
    void SelectContinent(const std::string& continent);
    void SelectCountry(int position);
    void watchVideoButton();
    void backButtonClicked();
    void showCountriesOnMap(const std::string& continent, const std::vector<std::string>& teams);

    static constexpr const char* kPath = ScreenPaths::kWorldMapMenu;
    static void resetStatics() {
        currentUnlockCountry = 0;
        share.reset();
    }

protected:
    void onBackKey() override { backButtonClicked(); }

private:
    void offerCountry(int position);
    Handle<GameObject> glowing_;
};

void buildWorldMapMenu(GameObject& root);
