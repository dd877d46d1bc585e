// "Menus/PlayerLineUpMenu": the line-up screen. Three panels replace each other: the five starters
// with the team average, the five substitutes, and one substitute's skills with the swap and the
// skill pack. After a match the starters tire when it opens; leaving it in the match scene opens
// the mode's result screen, in the menu scene the versus screen again.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game_state/team_management.h"
#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;
class UISprite;
class UIProgressBar;

// One slot of the starters or the substitutes: its object's name is the squad index.
struct SquadSlot {
    Handle<GameObject> root;
    Handle<UILabel> number, name, average, team;
    Handle<UISprite> flag, condition;
    Handle<UIProgressBar> bar;
    Handle<GameObject> hint;
};

class PlayerLineUpManager : public MenuScreen {
public:
    Handle<GameObject> lineUpManager, PlayerSwapManager, PlayerSkillManager;
    Handle<GameObject> TeamManager;
    std::array<SquadSlot, 5> players;
    Handle<UIProgressBar> AverageTeamSkills;
    Handle<UILabel> AverageTeamSkillsLabel;
    Handle<UILabel> managerAdvice;
    Handle<GameObject> teamShowcase;
    std::array<std::string, 10> playerListTeamArray, playerListTeamNumArray;
    struct {
        std::vector<TeamManagement> listPlayers;
    } tournament1;
    float skillAverage = 0.0f;
    int avalaibleSubs = 0;
    static inline int playerToSubstitute = 0;

    void Start() override;

    void OnGameRefresh();
    void selectedSubPlayer(GameObject* slot);
    void BackButtonClicked();
    void ResponseToTeamManager();
    void DowngradeTiredPack();
    // The advice line, as a key of its own (a translation shows when there is one).
    void showAdvice(const std::string& text);

    static PlayerLineUpManager* instance();
    static constexpr const char* kPath = ScreenPaths::kPlayerLineUpMenu;
    static void resetStatics() { playerToSubstitute = 0; }

protected:
    void onBackKey() override { BackButtonClicked(); }

private:
    void loadPlayerList();
    void showPanel(GameObject* panel);
};

class SubstitutePlayersList : public Behaviour {
public:
    std::array<SquadSlot, 5> subPlayers;
    static inline int subPlayerClicked = 5;

    void Start() override { OnGameRefresh(); }
    void OnGameRefresh();
    void selectedSubPlayer(GameObject* slot);
    static void resetStatics() { subPlayerClicked = 5; }
};

class PlayerSkillsManager : public Behaviour {
public:
    SquadSlot subPlayers;
    Handle<GameObject> buyButton, upgradeButton, pointer, logo;
    Handle<UIProgressBar> agression, dribling, physical, ballControl;
    std::vector<TeamManagement> scratch;

    void SetupValues();
    void substitutePlayer();
    void upgradePack();

private:
    bool swapping_ = false;
};

// Fills a slot with one squad player: number, name, flag, bar and percentage.
void showSquadSlot(SquadSlot& slot, const TeamManagement& p, const std::string& team);

void buildPlayerLineUpMenu(GameObject& root);
