// The rating dialog: stars, a threshold of three, and the store page for those who liked the game.
#pragma once
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "game_state/screen_paths.h"

class UISprite;
class UILabel;
class UIButton;

class NativeAndroidRateDialogListener : public Behaviour {
public:
    static constexpr const char* kTemplate = "NativeAndroidRateDialogMenu";
    // Stars named "0" to "4" from the left; a press on star 3 or more leads to the store.
    static constexpr int kStoreThreshold = 3;

    std::vector<Handle<UISprite>> stars;
    std::string activeStar = "StarOn", passiveStar = "StarOff";
    int index = -1;
    Handle<GameObject> initialPanel, finalPanel;
    Handle<UILabel> description;
    Handle<UIButton> submitButton;

    void Start() override;
    void starsClicked(GameObject* star);
    void submitBtnClicked();
    void rateInStoreClicked();
    void laterBtnClicked();

    static void registerTemplate();
};

// The short notice shown where the store rates itself: pauses the game until OK.
class IOSRateMenuSupportManager : public Behaviour {
public:
    static constexpr const char* kTemplate = ScreenPaths::kRateNotice;
    void Start() override;
    void okButtonCLicked();
    static void registerTemplate();
};
