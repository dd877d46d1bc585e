/*
 * Holds the one constant table of ad networks and looks its rows up by letter or by banner number,
 * handing out pointers into the table itself. Each row's add function puts that network's adapter
 * on a game object, so a caller needs no concrete adapter type. A lookup without a match gives
 * null.
 */
#include "ads/networks/ad_networks.h"

#include <algorithm>

#include "ads/networks/alpha_ad_listener.h"
#include "ads/networks/bravo_ad_listener.h"
#include "ads/networks/charlie_ad_listener.h"
#include "ads/networks/delta_ad_manager.h"
#include "ads/networks/echo_ad_listener.h"

namespace {
template <class N>
AdNetwork* add(GameObject& root) {
    return root.AddComponent<N>();
}

constexpr AdNetworkEntry kNetworks[] = {
    {AlphaAdListener::kLetter, add<AlphaAdListener>, {1, 0}},
    {BravoAdListener::kLetter, add<BravoAdListener>, {0, 0}},
    {CharlieAdListener::kLetter, add<CharlieAdListener>, {2, 0}},
    {DeltaAdManager::kLetter, add<DeltaAdManager>, {3, 4}},
    {EchoAdListener::kLetter, add<EchoAdListener>, {0, 0}},
};
}  // namespace

std::span<const AdNetworkEntry> adNetworks() { return kNetworks; }

const AdNetworkEntry* adNetwork(char letter) {
    for (const AdNetworkEntry& e : kNetworks)
        if (e.letter == letter) return &e;
    return nullptr;
}

const AdNetworkEntry* adNetworkForBanner(int banner) {
    // 0 pads the rows that have fewer than two banners, so without this test banner 0 would match
    // Alpha's {1, 0}. Banner 4 finds Delta's {3, 4}.
    if (banner == 0) return nullptr;
    for (const AdNetworkEntry& e : kNetworks)
        if (std::find(e.banners.begin(), e.banners.end(), banner) != e.banners.end()) return &e;
    return nullptr;
}
