// Banner helpers: the in-house rotating banner (four banners stacked in one texture, scrolled one
// after another) and the panel that asks the controller for its native banner.
#pragma once
#include "platform/core/core.h"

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
