// Receives the ad controller's events: pays rewards, opens the no-video dialog, advances the scene.
#pragma once
#include <string>

#include "ads/ad_event.h"
#include "platform/core/core.h"
#include "game_state/screen_paths.h"

// Screens of higher tiers that redraw after a reward implement these; the receiver finds them
// without knowing the screens.
class HeaderBarView : public Behaviour {
public:
    // Redraws the coin balance (on the object tagged "HeaderMenu").
    virtual void updateTeam() = 0;
    // Redraws the level and the achievement count.
    virtual void updateAchievements() = 0;
};
class WorldMapView : public Behaviour {
public:
    // The world map screen's shared instance, set while it is open.
    static inline Handle<WorldMapView> share;
    virtual void Starter() = 0;
};

class PluginCallBackManager : public Behaviour {
public:
    static constexpr const char* kNoVideoDialog = ScreenPaths::kNoVideoAlertDialog;
    // The country a MapLevel reward unlocks (the world map's watch-video button sets it).
    static inline int cLevel = 0;
    // One receiver for the whole run: a second would pay every reward twice.
    static inline Handle<PluginCallBackManager> instance;
    std::string noVideoDialog = kNoVideoDialog;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GaveReward();
    void NoRewardedVideo();
    void LoadScene();

    static void resetStatics() {
        cLevel = 0;
        instance.reset();
    }

private:
    AdEvent::Id reward_ = 0, noVideo_ = 0, load_ = 0;
    bool subscribed_ = false;
};

// The smaller receiver: the scene advance alone.
class SceneLoadingScript : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    AdEvent::Id load_ = 0;
};
