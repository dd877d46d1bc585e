// "Menus/TeamKitMenu" and "Menus/TeamSelectMenu": a kit of twelve on a turning player, a team from
// the slider of club flags, the team change confirmed through the alert dialog; and the two
// pickers of a pair (two teams, or the two sides' stadium shields) that never show one entry twice.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menu_kit/screen_kit.h"

class Material;
class UILabel;
class UISprite;

class TeamSelectionMenuListener : public MenuScreen {
public:
    Handle<UISprite> team1Logo;
    std::vector<std::string> arrayOfTeamLogo;
    std::string prevSelectedTeam;
    Handle<UILabel> teamName;
    Handle<UILabel> uniformNo;
    int buttonIndex = 1;
    std::shared_ptr<Material> myUniform;
    Handle<GameObject> current;
    // The turning player that wears the kit (its own root, outside the screen's UI).
    Handle<GameObject> preview;

    void Start() override;
    void OnDestroy() override;

    void UniformButton(GameObject* button);
    void UniformUpButton();
    void UniformDownButton();
    void sliderFlagButtonClicked(GameObject* flag);
    void backButtonClicked();
    // Asks first when the slider picked another team; otherwise leaves like back.
    void nextButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void AlertDialogCancelButtonClicked() { OpenSelectionMenu(); }
    void OpenSelectionMenu();

    static constexpr int kKits = 12;
    static constexpr const char* kUniformPath = "Textures/Uniform/";

protected:
    void onBackKey() override { backButtonClicked(); }

private:
    void showKit();
    void buildPreview();
};

// The two-team logo picker: arrows step each side through the list, skipping the other side's entry.
class TeamSelectionManager : public Behaviour {
public:
    static inline Handle<TeamSelectionManager> mInstance;  // never set, as the resources have it
    std::vector<std::string> arrayOfTeamLogo;
    int indexOfTeam1 = 0;
    int indexOfTeam2 = 1;
    Handle<UISprite> team1Logo, team2Logo;
    Handle<UISprite> arrowUp1, arrowDown1, arrowUp2, arrowDown2;

    // Told the user's team after each step of the first side.
    std::function<void(const std::string&)> onTeam1Changed;

    void Start() override;
    void selectNextTeam(int team);
    void selectPreviousTeam(int team);
    const std::vector<std::string>& getArrayOfTeams() const { return arrayOfTeamLogo; }
    static void resetStatics() { mInstance.reset(); }

private:
    void show(int team, bool bounce);
    void follow();
};

// The shield picker of one side: a touch on a shield selects it, the play button stores it.
class ShieldMenu : public Behaviour {
public:
    std::string nameTeam;
};
class ChooseTeam : public Behaviour {
public:
    std::shared_ptr<Material> normalMaterial, selectMaterial;  // kept for the look of a 3D picker
    std::vector<Handle<ShieldMenu>> shields;
    std::string Selected;
    std::string localOrVisit = "Local";
    // The other side's picker: its shield cannot be picked here too.
    Handle<ChooseTeam> other;

    void Start() override;
    // A shield was touched; false (and nothing changes) for the other side's shield.
    bool pick(ShieldMenu* shield);
    // The play button: stores the pick under `localOrVisit`.
    void store() const;

    // Redraws which shields are picked and taken.
    void paint();

private:
    void mark();
};

void buildTeamKitMenu(GameObject& root);
void buildTeamSelectMenu(GameObject& root);
