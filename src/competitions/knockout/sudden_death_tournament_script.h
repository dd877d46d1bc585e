// "Menus/SuddenDeathTournament": the knockout cup's bracket of eight American teams, its status and the next match.
#pragma once
#include <array>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;
class UISprite;

class SuddenDeathTournamentScript : public MenuScreen {
public:
    static constexpr int kSlots = 8;
    // Slot k is match k + 1; each slot's first child is its frame (it pulses for the next match),
    // its "Lock" child the cover over a match not yet reached.
    std::array<Handle<UISprite>, kSlots> flags;
    std::array<Handle<GameObject>, kSlots> locked;
    std::array<Handle<UILabel>, kSlots> playerNames;
    Handle<UILabel> message;
    Handle<UILabel> totalKOTeamsLabel;
    Handle<GameObject> cup;
    Handle<GameObject> nextBtn;

    void Start() override;
    void OnDestroy() override;
    void nextButtonClicked();
    void backButtonClicked();
    // The reset dialog's OK: the cup back to match 1 with the user in, and the main menu.
    void AlertDialogConfirmButtonClicked();

    static constexpr const char* kPath = ScreenPaths::kSuddenDeathTournament;

protected:
    void onBackKey() override { backButtonClicked(); }

private:
    int matchNumber_ = 1;
    bool stillIn_ = true;
};

void buildSuddenDeathTournament(GameObject& root);
