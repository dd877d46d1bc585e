// A watched video pays 20 coins, or unlocks the world-map country the user chose.
#include "ads/plugin_callback_manager.h"

#include "ads/ad_controller.h"
#include "game_state/game_constants.h"
#include "game_state/tags.h"

namespace {
// Acts on AdController's events: pays a reward, opens the no-video dialog or loads the scene that
// follows the active one. Awake must claim `instance` before OnEnable subscribes, and OnDisable
// undoes the subscriptions. GameConstants::rewardCurrentState decides whether a reward unlocks a
// country or adds coins.
void loadNext() { SceneManager::LoadSceneAsync(SceneManager::activeSceneIndex() + 1); }
}  // namespace

void PluginCallBackManager::Awake() {
    if (!claimSingleInstance(instance, this)) return;
    DontDestroyOnLoad(gameObject());
}

void PluginCallBackManager::OnDestroy() {
    // A duplicate that never held the claim must not clear the handle of the receiver that does.
    if (instance.get() == this) instance.reset();
}

void PluginCallBackManager::OnEnable() {
    // A duplicate stays unsubscribed, and subscribed_ prevents a second round whose ids would
    // overwrite those needed to unsubscribe.
    if (instance.get() != this || subscribed_) return;
    subscribed_ = true;
    reward_ = AdController::gaveRewardMethod.subscribe([this] { GaveReward(); });
    noVideo_ = AdController::noRewardedVideoMethod.subscribe([this] { NoRewardedVideo(); });
    load_ = AdController::loadNextScene.subscribe([this] { LoadScene(); });
}

void PluginCallBackManager::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    AdController::gaveRewardMethod.unsubscribe(reward_);
    AdController::noRewardedVideoMethod.unsubscribe(noVideo_);
    AdController::loadNextScene.unsubscribe(load_);
}

void PluginCallBackManager::GaveReward() {
    Debug::Log("Gave Rewards");
    using R = GameConstants::AdRewardStates;
    if (GameConstants::rewardCurrentState == R::MapLevel) {
        // With a selectedContinent of "Asia" and cLevel 3, the item is "Asia_3".
        GameConstants::unlockItem(GameConstants::selectedContinent + "_" + std::to_string(cLevel));
        // Without this reset the next reward would unlock the country again instead of paying
        // coins.
        GameConstants::rewardCurrentState = R::Insufficient;
        if (WorldMapView* map = WorldMapView::share.get()) map->Starter();
        return;
    }
    GameConstants::updateCoins(GameConstants::getCoins() + GameConstants::coinsForRewardedVideo);
    // The coins are already added; a scene without a header has nothing to redraw.
    if (GameObject* header = GameObject::FindWithTag(Tags::kHeaderMenu))
        if (auto* bar = header->GetComponent<HeaderBarView>()) bar->updateTeam();
}

void PluginCallBackManager::NoRewardedVideo() {
    Debug::Log("No Rewards");
    if (GameObject::FindWithTag(Tags::kNoAdsAlert)) return;
    if (!Resources::Instantiate(noVideoDialog)) Debug::LogWarningf("No template at \"{}\"", noVideoDialog);
}

void PluginCallBackManager::LoadScene() {
    Debug::Log("Scene Loading");
    loadNext();
}

void SceneLoadingScript::OnEnable() { load_ = AdController::loadNextScene.subscribe(loadNext); }
void SceneLoadingScript::OnDisable() { AdController::loadNextScene.unsubscribe(load_); }
