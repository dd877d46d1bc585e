// "Menus/RegionTeamSelectionMenu": a map of the seven regions, then a team from the region's list.
#pragma once
#include <string>
#include <vector>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class RegionTeamSelectionMenuListener : public MenuScreen {
public:
    Handle<GameObject> continentParent;
    Handle<GameObject> current;
    Handle<GameObject> currentContinentIndicator;
    Handle<GameObject> countryList;
    std::vector<Handle<GameObject>> regions;  // the team entries "1", "2", ... in order
    int limit = 0;

    void Start() override;
    void SelectContinent(GameObject* continent);
    void SelectCountry(GameObject* country);
    void backButtonClicked();
    void setCurrentTeamIndicator();

    static constexpr const char* kPath = ScreenPaths::kRegionTeamSelectionMenu;
    // Entries the panel has: the longest region lists twelve teams.
    static constexpr int kEntries = 12;
    static constexpr float kLeaveAfter = 0.5f;

protected:
    void onBackKey() override { backButtonClicked(); }

private:
    void fill(const std::string& region);
    bool picked_ = false;
};

void buildRegionTeamSelectionMenu(GameObject& root);
