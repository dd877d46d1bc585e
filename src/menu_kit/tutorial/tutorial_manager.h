// "SubMenus/TutorialMenu": pages on the match controls that a next button steps through.
#pragma once
#include <vector>

#include "menu_kit/screen_kit.h"
#include "game_state/screen_paths.h"

class UILabel;

class TutorialManager : public MenuScreen {
public:
    std::vector<Handle<GameObject>> arrayOfTutorialItems;
    int indexOfTutorialItem = 0;
    Handle<GameObject> nextButton;
    Handle<UILabel> pageNumber;

    void Awake() override;
    void nextButtonClicked();
    // Leaves without marking the pages seen.
    void closeButtonClicked() { close(); }

    static constexpr const char* kPath = ScreenPaths::kTutorialMenu;

protected:
    void onBackKey() override { closeButtonClicked(); }

private:
    void showPageNumber();
};

void buildTutorialMenu(GameObject& root);
