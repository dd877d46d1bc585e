// The arena behind the main menu: the court and its crowd under the lamps, seen from a slowly
// circling camera. Built only where a window draws; headless runs make none of it.
#pragma once
#include "platform/core/core.h"

class Camera;

class MenuArena : public Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    Handle<GameObject> set_;
    Handle<GameObject> camera_;
    float angle_ = 35.0f;
};
