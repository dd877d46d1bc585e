// The SDK's callbacks run on the main loop; the hide callback pauses the game while it is covered.
#include "platform/device/social_sdk_manager.h"

namespace {
struct State {
    bool initialised = false;
    bool fails = false;
    int activations = 0;
    bool pendingInit = false;
    std::function<void()> onInit;
    std::function<void(bool)> onHide;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

bool SocialSdk::IsInitialized() { return st().initialised; }

// Only stores the callbacks and marks the request; SocialSdkManager::Update completes it. A second
// call before then replaces both callbacks.
void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    st().onInit = std::move(onInitComplete);
    st().onHide = std::move(onHideUnity);
    st().pendingInit = true;
}

void SocialSdk::ActivateApp() { ++st().activations; }
int SocialSdk::activations() { return st().activations; }
void SocialSdk::setInitialiseFails(bool fails) { st().fails = fails; }

void SocialSdk::reportGameShown(bool shown) {
    // The callback outlives initialisation and may be called many times; before Init there is none
    // and the report is dropped.
    if (st().onHide) st().onHide(shown);
}

void SocialSdk::resetStatics() { st() = State{}; }

// An SDK initialised earlier is just activated again; otherwise activation waits for the callback,
// which runs from Update.
void SocialSdkManager::Awake() {
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        return;
    }
    SocialSdk::Init(
        [] {
            if (SocialSdk::IsInitialized()) SocialSdk::ActivateApp();
            else Debug::Log("Failed to Initialize the Social SDK");
        },
        [](bool isGameShown) { Time::timeScale = isGameShown ? 1.0f : 0.0f; });
}

void SocialSdkManager::Update() {
    State& s = st();
    if (!s.pendingInit) return;
    // Cleared so that one Init is completed once, not on every frame.
    s.pendingInit = false;
    // Must be set before onInit runs, since the callback reads IsInitialized to choose between
    // activating and logging the failure.
    s.initialised = !s.fails;
    if (s.onInit) s.onInit();
}
