// Banner helpers: the in-house rotating banner (four banners stacked in one texture, scrolled one
// after another) and the panel that asks the controller for its native banner.
#pragma once
#include <memory>

#include "platform/core/core.h"

class Texture2D;

class BannerControl : public Behaviour {
public:
    float stayTime = 10.0f;   // seconds each banner stays; below 0.1 means 10
    float waitPeriod = 0.0f;  // seconds before the rotation starts
    int currentTime = 0;
    int currentPart = 1;
    float currentOffset = 0.0f;

    void Start() override;
    void Update() override;

private:
    void tick();
    void applyOffset();
    bool scrolling_ = false;
};

class CustomBannerScript : public Behaviour {
public:
    Handle<GameObject> UI;
    void OnEnable() override;
    void OnDisable() override;
};

// The in-house banner strip of the menus: four banners of the game's own modes in one repeating
// texture, turned by a BannerControl, on a panel that asks the controller for its native banner.
namespace HouseBanner {
inline constexpr const char* kTexture = "Textures/HouseBanners";
inline constexpr const char* kName = "HouseBanner";
// The strip's size in UI units (the standard banner's 728 x 90).
inline constexpr float kWidth = 728.0f, kHeight = 90.0f;
std::shared_ptr<Texture2D> makeTexture();
GameObject* build(GameObject* parent, Vector2 position, int depth);
}  // namespace HouseBanner
