// Reading, writing and applying the ad configuration. A fault in the document never stops
// start-up: the field keeps its default and the log says which key was wrong.
#include "ads/config/ads.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "ads/ad_constants.h"
#include "platform/core/log.h"

namespace {
using ojson = nlohmann::ordered_json;

// The record's string fields in the document's order.
template <class R, class F>
void eachString(R& a, F&& f) {
    // One list serves parse, toJson, fields and set, so a field added here is read, written,
    // listed and editable at once. The names must match the document's keys letter for letter. R
    // is a const record when writing and a plain one when reading.
    f("appLink", a.appLink);
    f("accountLink", a.accountLink);
    f("promotedAppLink", a.promotedAppLink);
    f("Extras_key", a.Extras_key);
    f("adAfterPlay", a.adAfterPlay);
    f("TimetoDelayAdinSeconds", a.TimetoDelayAdinSeconds);
    f("shouldbanneradshowinmatch", a.shouldbanneradshowinmatch);
    f("mainmenucount", a.mainmenucount);
    f("gameovercount", a.gameovercount);
    f("pausemenucount", a.pausemenucount);
    f("onbecomeactivecount", a.onbecomeactivecount);
    f("onplayingcount", a.onplayingcount);
    f("adsSwitch", a.adsSwitch);
    f("alphaAppID", a.alphaAppID);
    f("alphaBanner", a.alphaBanner);
    f("alphaStatic", a.alphaStatic);
    f("alphaVideo", a.alphaVideo);
    f("alphaRewarded", a.alphaRewarded);
    f("alphaNative", a.alphaNative);
    f("charlie_app_id", a.charlie_app_id);
    f("echoAppID", a.echoAppID);
    f("deltaAppID", a.deltaAppID);
    f("bravoAppID", a.bravoAppID);
    f("bravoBanner", a.bravoBanner);
    f("bravoInterstitial", a.bravoInterstitial);
    f("bravoRewarded", a.bravoRewarded);
}

// Kept apart from the strings because its callback receives a vector, which parse, fields and set
// treat differently.
template <class R, class F>
void eachArray(R& a, F&& f) {
    f("crossPromoArray", a.crossPromoArray);
    f("crossPromoVideoAd", a.crossPromoVideoAd);
}

// Chains are plain strings too, but listing them separately puts them after the arrays in the
// written document.
template <class R, class F>
void eachChain(R& a, F&& f) {
    f("onBecomeActive", a.onBecomeActive);
    f("onGameover", a.onGameover);
    f("onHalfSummaryMenu", a.onHalfSummaryMenu);
    f("onMainMenu", a.onMainMenu);
    f("onPauseMenu", a.onPauseMenu);
    f("onPlaying", a.onPlaying);
    f("onRewarded", a.onRewarded);
    f("onMoreGames", a.onMoreGames);
}

// Numbers and booleans are taken as their text; anything else is a fault.
std::optional<std::string> asText(const ojson& v) {
    if (v.is_string()) return v.get<std::string>();
    // A document may say 2 or "2" for a count, and true works like "1". Fractions, null, arrays
    // and objects fall through to none.
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_boolean()) return std::string(v.get<bool>() ? "1" : "0");
    return std::nullopt;
}

std::optional<std::vector<std::string>> asTexts(const ojson& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const ojson& e : v) {
        auto t = asText(e);
        // An unfit element becomes an empty string instead of being dropped, because the entries
        // are known by position: ["a", null, "b"] must keep "b" in the third place.
        out.push_back(t ? *t : std::string());
    }
    return out;
}

void badKey(const std::string& key) { Debug::LogWarning("ad configuration: \"" + key + "\" has the wrong kind of value; kept its default"); }

ojson toObject(const Ads& a) {
    // An ordered object keeps keys as they were inserted, so the text follows the order of the
    // lists above.
    ojson j = ojson::object();
    auto put = [&](const char* k, const auto& v) { j[k] = v; };
    eachString(a, put);
    eachArray(a, put);
    eachChain(a, put);
    return j;
}
}  // namespace

std::optional<Ads> Ads::parse(const std::string& text) {
    if (text.size() > kMaxDocumentBytes) {
        Debug::LogWarning("ad configuration of " + std::to_string(text.size()) + " bytes refused (at most " +
                          std::to_string(kMaxDocumentBytes) + ")");
        return std::nullopt;
    }
    ojson j = ojson::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Ads a;
    auto text1 = [&](const char* k, std::string& field) {
        auto it = j.find(k);
        if (it == j.end()) return;
        if (auto t = asText(*it)) field = *t;
        else badKey(k);
    };
    eachString(a, text1);
    eachChain(a, text1);
    eachArray(a, [&](const char* k, std::vector<std::string>& field) {
        auto it = j.find(k);
        if (it == j.end()) return;
        if (auto t = asTexts(*it)) field = *t;
        else badKey(k);
    });
    return a;
}

// Written on one line, with non-ASCII characters left as they are. The replace handler puts a
// substitute character for invalid UTF-8, where the default would throw.
std::string Ads::toJson() const { return toObject(*this).dump(-1, ' ', false, ojson::error_handler_t::replace); }

// Spreads JSON text out for reading: a blank line follows each { and each comma and precedes each
// }. Characters inside strings are copied unchanged, so the comma in "x,y" causes no break, but
// commas between array entries do.
std::string Ads::readable(const std::string& json) {
    std::string out;
    out.reserve(json.size() * 2);
    bool inString = false, escaped = false;
    for (char c : json) {
        if (inString) {
            out += c;
            // The character after a backslash is used up here, so \" does not end the string, and
            // in \\" the second backslash does not shield the quote.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '}') out += "\n\n";
        out += c;
        if (c == '{' || c == ',') out += "\n\n";
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> Ads::fields() const {
    std::vector<std::pair<std::string, std::string>> out;
    auto s = [&](const char* k, const std::string& v) { out.emplace_back(k, v); };
    eachString(*this, s);
    // Arrays are listed as JSON text, the same form that set() takes back.
    eachArray(*this, [&](const char* k, const std::vector<std::string>& v) { out.emplace_back(k, ojson(v).dump()); });
    eachChain(*this, s);
    return out;
}

// Returns false for an unknown key and for an array value that cannot be used; in both cases the
// record is unchanged.
bool Ads::set(const std::string& key, const std::string& value) {
    bool found = false, ok = true;
    auto s = [&](const char* k, std::string& f) {
        if (key != k) return;
        found = true;
        // Text is stored as given. Whether a number field really holds a number shows only when
        // AssignAdsSpecs converts it.
        f = value;
    };
    eachString(*this, s);
    eachChain(*this, s);
    eachArray(*this, [&](const char* k, std::vector<std::string>& f) {
        if (key != k) return;
        found = true;
        // Text that does not parse gives a discarded value, which is no array, so asTexts returns
        // none and the old entries stay.
        auto t = asTexts(ojson::parse(value, nullptr, false));
        if (t) f = *t;
        else ok = false;
    });
    return found && ok;
}

namespace AdsApply {
// The whole text has to be a number: "10", "+5" and "-3" pass, while "", "5s", "2.5", " 5" and
// values beyond int give none.
std::optional<int> integer(const std::string& text) {
    int v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (b == e || ec != std::errc() || p != e) return std::nullopt;
    return v;
}

// Unlike integerInto, a bad text does not keep the old value: "2" gives 2, but "0", "-1" and "abc"
// all give 0, which ChangeState takes as no ads for that moment.
int count(const std::string& text) {
    auto v = integer(text);
    return v && *v >= 1 ? *v : 0;
}

namespace {
template <size_t N>
void copySlots(std::array<std::string, N>& slots, const std::vector<std::string>& given, const char* key) {
    // Missing slots keep what the holder has; extra ones are ignored.
    if (given.size() > N) Debug::LogWarningf("ad configuration: \"{}\" has {} entries, expected {}", key, given.size(), N);
    // An entry that is present but empty still overwrites its slot.
    for (size_t i = 0; i < N && i < given.size(); ++i) slots[i] = given[i];
}

// Keeps the holder's present value on a bad text, so a typing error in the document does not turn
// into 0, which would mean off for adsSwitch.
void integerInto(int& field, const std::string& text, const char* key) {
    if (auto v = integer(text)) field = *v;
    else Debug::LogWarningf("ad configuration: \"{}\" is not a whole number (\"{}\"); kept {}", key, text, field);
}
}  // namespace

// Strings are copied without a check, so an empty one in the record also replaces the test unit
// the holder started with.
void AssignAdsKeys(const Ads& a) {
    AdConstants::alphaAppID = a.alphaAppID;
    AdConstants::alphaBanner = a.alphaBanner;
    AdConstants::alphaStatic = a.alphaStatic;
    AdConstants::alphaVideo = a.alphaVideo;
    AdConstants::alphaRewarded = a.alphaRewarded;
    AdConstants::alphaNative = a.alphaNative;
    AdConstants::charlieAppID = a.charlie_app_id;
    // The document has no keys for these three, so they are set back to the fixed names.
    AdConstants::charlieVideoID = AdConstants::kCharlieVideo;
    AdConstants::charlieRewardedVideoID = AdConstants::kCharlieRewarded;
    AdConstants::charlieBannerID = AdConstants::kCharlieBanner;
    AdConstants::echoAppID = a.echoAppID;
    AdConstants::deltaAppID = a.deltaAppID;
    AdConstants::bravoAppID = a.bravoAppID;
    AdConstants::bravoBannerID = a.bravoBanner;
    AdConstants::bravoInterstitial = a.bravoInterstitial;
    AdConstants::bravoRewardedID = a.bravoRewarded;
    copySlots(AdConstants::crossPromoArray, a.crossPromoArray, "crossPromoArray");
    copySlots(AdConstants::crossPromoVideoAd, a.crossPromoVideoAd, "crossPromoVideoAd");
}

// Chains are stored as text. A bad token in them is noticed only when DecideandCallAd walks the
// chain.
void AssignAdsPriority(const Ads& a) {
    AdConstants::onBecomeActiveValues = a.onBecomeActive;
    AdConstants::onGameoverValues = a.onGameover;
    AdConstants::onHalfSummaryMenuValues = a.onHalfSummaryMenu;
    AdConstants::onMainMenuValues = a.onMainMenu;
    AdConstants::onPauseValues = a.onPauseMenu;
    AdConstants::onPlayingValues = a.onPlaying;
    AdConstants::onRewardedValues = a.onRewarded;
    // Only the first character counts: "1" and "12" both give 1. The test for empty text has to
    // come first, before that character is read.
    if (!a.onMoreGames.empty() && a.onMoreGames[0] >= '0' && a.onMoreGames[0] <= '9')
        AdConstants::moreGamesPreferenceItem = a.onMoreGames[0] - '0';
    else
        Debug::LogWarningf("ad configuration: \"onMoreGames\" does not start with a digit (\"{}\"); kept {}",
                           a.onMoreGames, AdConstants::moreGamesPreferenceItem);
}

void AssignGameSpecs(const Ads& a) {
    AdConstants::packageName = a.appLink;
    // ShowMoreGames opens this link for preference 1 and the promoted game's link for preference
    // 2.
    AdConstants::developerAccountLink = a.accountLink;
    AdConstants::promotedGameLink = a.promotedAppLink;
}

void AssignAdsSpecs(const Ads& a) {
    // A value of 0 makes ChangeState return before it does anything else.
    integerInto(AdConstants::adSwitch, a.adsSwitch, "adsSwitch");
    // Any value but 0 holds back the counted moments until a game-over or half-summary request
    // sets it to 0.
    integerInto(AdConstants::adAfterPlay, a.adAfterPlay, "adAfterPlay");
    // Read as a whole number although the field is a float: "10" gives 10 seconds, while "2.5" is
    // refused and the old delay stays.
    if (auto v = integer(a.TimetoDelayAdinSeconds)) AdConstants::timeToDelayAds = static_cast<float>(*v);
    else Debug::LogWarningf("ad configuration: \"TimetoDelayAdinSeconds\" is not a whole number (\"{}\"); kept {}",
                            a.TimetoDelayAdinSeconds, AdConstants::timeToDelayAds);
    integerInto(AdConstants::shouldBannerShowInMatch, a.shouldbanneradshowinmatch, "shouldbanneradshowinmatch");
    // Only the limits are set here; the local counters of requests already made are left as they
    // are.
    AdConstants::mainmenucount = count(a.mainmenucount);
    AdConstants::gameovercount = count(a.gameovercount);
    AdConstants::pausemenucount = count(a.pausemenucount);
    AdConstants::onbecomeactivecount = count(a.onbecomeactivecount);
    AdConstants::onplayingcount = count(a.onplayingcount);
}
}  // namespace AdsApply
