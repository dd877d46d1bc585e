// Fuzz target: ad configuration documents through the record and the apply steps.
//
// Whatever the bytes, reading gives a record or nothing, applying a record never fails, and a
// record written in the readable layout reads back to the same fields.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ads/ad_constants.h"
#include "ads/config/ads.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Debug::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto a = Ads::parse(text);
    if (!a) return 0;
    AdConstants::resetStatics();
    AdsApply::AssignAdsKeys(*a);
    AdsApply::AssignAdsPriority(*a);
    AdsApply::AssignGameSpecs(*a);
    AdsApply::AssignAdsSpecs(*a);
    // Counts are never negative; the more-games choice is one digit.
    if (AdConstants::mainmenucount < 0 || AdConstants::gameovercount < 0 || AdConstants::moreGamesPreferenceItem < 0 ||
        AdConstants::moreGamesPreferenceItem > 9)
        std::abort();
    auto back = Ads::parse(Ads::readable(a->toJson()));
    if (!back) std::abort();
    // Invalid UTF-8 is replaced on writing; everything else must survive.
    auto again = Ads::parse(Ads::readable(back->toJson()));
    if (!again || again->fields() != back->fields()) std::abort();
    return 0;
}
