// The ad configuration document as a record: every key a string field (two arrays of strings),
// parsed leniently (a key that is missing or of the wrong kind keeps its default) and written back
// in the document's key order.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct Ads {
    std::string appLink, accountLink, promotedAppLink;
    std::string Extras_key =
        "0 = off, 1 = network B interstitial, 2 = network B video, 3 = network C video, 4 = network C rewarded";
    std::string adAfterPlay = "0";
    std::string TimetoDelayAdinSeconds = "10";
    std::string shouldbanneradshowinmatch = "1";
    std::string mainmenucount = "1", gameovercount = "1", pausemenucount = "1", onbecomeactivecount = "1",
                onplayingcount = "1";
    std::string adsSwitch = "1";
    std::string alphaAppID, alphaBanner, alphaStatic, alphaVideo, alphaRewarded, alphaNative;
    std::string charlie_app_id;
    std::string echoAppID = "cv-echo-sdk-key-0000000000000000000000000000000000000000000000000000000000000000000000";
    std::string deltaAppID;
    std::string bravoAppID = "100000000000001";
    std::string bravoBanner = "100000000000001_200000000000001";
    std::string bravoInterstitial = "100000000000001_200000000000002";
    std::string bravoRewarded = "100000000000001_200000000000003";
    std::vector<std::string> crossPromoArray{"", "", "", ""};
    std::vector<std::string> crossPromoVideoAd{"", "", "videoFile.mp4"};
    std::string onBecomeActive = "0";
    std::string onGameover = "6+5+1+2+3+21";
    std::string onHalfSummaryMenu = "6+5+1+2+3+21";
    std::string onMainMenu = "1+2+3+21";
    std::string onPauseMenu = "1+2+3+21";
    std::string onPlaying = "0";
    std::string onRewarded = "9+12+8+10+20";
    std::string onMoreGames = "1";

    // The shipped document is about 1.4 kB; a text past this is refused whole, unparsed.
    static constexpr size_t kMaxDocumentBytes = 64 * 1024;
    // None when the text is not a JSON object (or is longer than kMaxDocumentBytes); problems with
    // single keys are logged and skipped.
    static std::optional<Ads> parse(const std::string& text);
    // Compact JSON in the document's key order.
    std::string toJson() const;
    // Line breaks between tokens only: two after every "{" and ",", two before every "}".
    static std::string readable(const std::string& compactJson);

    // Every key of the document, in order, with its text (arrays as JSON).
    std::vector<std::pair<std::string, std::string>> fields() const;
    // Sets one key from text (arrays as JSON); false for an unknown key or a malformed array.
    bool set(const std::string& key, const std::string& value);
};

// The apply steps: the record's values into AdConstants.
namespace AdsApply {
void AssignAdsKeys(const Ads& a);
void AssignAdsPriority(const Ads& a);
void AssignGameSpecs(const Ads& a);
void AssignAdsSpecs(const Ads& a);
// A count: the integer when it parses and is at least 1, else 0.
int count(const std::string& text);
// A decimal integer, or none (logged by the caller).
std::optional<int> integer(const std::string& text);
}  // namespace AdsApply
