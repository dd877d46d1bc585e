// The one call a screen makes at an ad moment. It hands the moment to the controller on the object
// tagged "UI"; without a controller (a run that went straight to
// a match or a script) nothing happens. The controller alone decides what is shown.
//
//   AdRequests::request(AdConstants::States::OnPlaying);         // the versus screen's start button
//   AdRequests::request(AdConstants::States::OnMainMenu);        // a back button to the main menu
//   AdRequests::requestRewarded(GameConstants::AdRewardStates::Insufficient);  // "watch video"
//   AdRequests::requestCountryUnlock(position);  // the world map's "watch video" for a country
//   AdRequests::showBanner(1); AdRequests::hideBanner(1);
#pragma once
#include "ads/ad_constants.h"
#include "game_state/game_constants.h"

namespace AdRequests {
// Returns whether a controller received the request.
bool request(AdConstants::States state);
// Sets what the reward pays for, then requests OnRewarded.
bool requestRewarded(GameConstants::AdRewardStates reward);
// The world map's watch-video button: a watched video unlocks the country at `country` of the
// selected continent (the map redraws through WorldMapView::share).
bool requestCountryUnlock(int country);
// The main menu's moment: OnBecomeActive at its first start after launch, OnMainMenu afterwards.
bool mainMenuOpened();
void showBanner(int banner);
void hideBanner(int banner);
}  // namespace AdRequests
