// The social network's SDK start-up: initialise once, activate the app, pause while hidden.
#pragma once
#include <functional>

#include "platform/core/core.h"

// The SDK as the game sees it (an in-process stand-in on the desktop).
class SocialSdk {
public:
    static bool IsInitialized();
    // Completes on the next frame: initialised unless `setInitialiseFails` was set.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
    static void ActivateApp();
    static int activations();
    static void setInitialiseFails(bool fails);
    // The SDK's own screen covering or uncovering the game.
    static void reportGameShown(bool shown);
    static void resetStatics();
};

class SocialSdkManager : public Behaviour {
public:
    void Awake() override;
    void Update() override;
};
