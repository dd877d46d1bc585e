// What the ad controller asks of every network's adapter: show an ad of a format, say whether a
// rewarded video is ready, and show or hide its banner. The networks themselves are listed once,
// in ads/networks/ad_networks.h; the ad codes that reach them in ads/ad_codes.h.
#pragma once
#include "ads/networks/simulated_ad_network.h"

class AdNetwork : public Behaviour {
public:
    // The network's letter, as the table, the settings ("A.rewarded.fill=0") and the overlays name it.
    virtual char letter() const = 0;
    // Shows an ad of `format` when one is ready (clearing AdConstants::showAd once it is shown);
    // a format the network does not serve does nothing, so the chain goes on.
    virtual void showAd(AdFormat format) = 0;
    virtual bool rewardedReady() const = 0;
    // The controller's banner numbers that name this network are in its table row.
    virtual void showBanner() {}
    virtual void hideBanner() {}
};
