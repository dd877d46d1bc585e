// The ad networks the controller's object carries, in the order they are added: their letter,
// how the adapter is added, and the controller's banner numbers each one shows. A new network is
// one row here and one AdNetwork class.
#pragma once
#include <array>
#include <span>

class AdNetwork;
class GameObject;

struct AdNetworkEntry {
    char letter;
    AdNetwork* (*add)(GameObject& root);
    std::array<int, 2> banners;  // the banner numbers ShowBannerAd/HideBannerAd route here; 0 is none
};

std::span<const AdNetworkEntry> adNetworks();
// The row of network `letter`, or none.
const AdNetworkEntry* adNetwork(char letter);
// The row whose banners include `banner`, or none.
const AdNetworkEntry* adNetworkForBanner(int banner);
