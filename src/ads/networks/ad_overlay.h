// The full-screen ad of our own networks: a promotion card for the game's modes, a countdown and
// a close button that shows once the ad may be closed. It closes itself when the ad has run to
// its end (at once headless; the window gives the player a few seconds to press close).
#pragma once
#include <functional>
#include <string>

#include "platform/core/core.h"

class UILabel;

class AdOverlay : public Behaviour {
public:
    // Seconds the finished ad stays up before closing itself; the window sets it, headless is 0.
    static inline float autoCloseAfterEnd = 0.0f;

    // Opens an overlay; `closed(ranToEnd)` runs once when it closes, unless `owner` is gone.
    static AdOverlay* open(char network, const std::string& formatName, float duration, float closeAfter,
                           Component* owner, std::function<void(bool)> closed);
    // The overlay on screen, or none.
    static AdOverlay* current();
    // Strip at the bottom between the stick and the action buttons, where it covers no HUD button.
    static GameObject* makeBanner(char network, const std::string& label);
    // The banner's rectangle in UI units (centre origin), for layout checks.
    static constexpr float kBannerX = -50.0f, kBannerY = -490.0f, kBannerW = 640.0f, kBannerH = 100.0f;

    float duration = 5.0f;
    float closeAfter = 2.0f;
    float elapsed = 0.0f;

    // Escape closes the ad once it may be closed, and reaches nothing else.
    void Update() override;
    void OnDestroy() override;
    // The close button's handler.
    void closeButtonClicked();
    bool ranToEnd() const { return elapsed >= duration; }

private:
    void finish();
    static std::string promotionText();

    Handle<Component> owner_;
    std::function<void(bool)> closed_;
    Handle<UILabel> countdown_;
    Handle<GameObject> closeButton_;
    bool done_ = false;
};
