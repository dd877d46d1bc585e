// The ad codes of the configuration's chains ("6+5+1+2+3+21"): what each code asks for. A network
// code names a network of ads/networks/ad_networks.h and a format; the others are the
// controller's own. A code not in the table does nothing.
#pragma once
#include "ads/networks/simulated_ad_network.h"

enum class AdCodeAction {
    Network,     // the network's ad of the format
    Off,         // counts "OFF", the chain goes on
    NoReward,    // an open rewarded request ends unpaid ("NO REWARD AVAILABLE")
    NoAds,       // counts "NO-ADS-" and whether the device is online
    PromoImage,  // the cross-promotion picture, when loaded
    PromoVideo,  // the cross-promotion video, when loaded; ends the chain either way
};

struct AdCode {
    int code;
    AdCodeAction action;
    char network = 0;
    AdFormat format = AdFormat::Interstitial;
};

inline constexpr AdCode kAdCodes[] = {
    {0, AdCodeAction::Off},
    {1, AdCodeAction::Network, 'A', AdFormat::Interstitial},
    {2, AdCodeAction::Network, 'B', AdFormat::Interstitial},
    {3, AdCodeAction::Network, 'D', AdFormat::Interstitial},
    {4, AdCodeAction::Network, 'E', AdFormat::Interstitial},
    {5, AdCodeAction::Network, 'A', AdFormat::Video},
    {6, AdCodeAction::Network, 'C', AdFormat::Video},
    {7, AdCodeAction::Network, 'D', AdFormat::Offerwall},
    {8, AdCodeAction::Network, 'E', AdFormat::Rewarded},
    {9, AdCodeAction::Network, 'C', AdFormat::Rewarded},
    {10, AdCodeAction::Network, 'A', AdFormat::Rewarded},
    {11, AdCodeAction::Network, 'B', AdFormat::Rewarded},
    {12, AdCodeAction::Network, 'D', AdFormat::Rewarded},
    {20, AdCodeAction::NoReward},
    {21, AdCodeAction::NoAds},
    {25, AdCodeAction::PromoImage},
    {26, AdCodeAction::PromoVideo},
};

// The table's row for `code`, or none.
constexpr const AdCode* findAdCode(int code) {
    for (const AdCode& c : kAdCodes)
        if (c.code == code) return &c;
    return nullptr;
}
