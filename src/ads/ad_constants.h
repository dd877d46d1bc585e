// The ad holder: the state the next request acts on, the configuration applied at launch, the counters.
#pragma once
#include <array>
#include <string>

struct AdConstants {
    enum class States : int {
        OnGameOver = 0,
        OnPlaying = 1,
        OnBecomeActive = 2,
        OnPause = 3,
        OnMainMenu = 4,
        OnMoreGames = 5,
        OnHalfSummaryMenu = 6,
        Default = 7,
        OnRewarded = 8,
    };

    // Network test units and placement names the holder starts with (the configuration replaces
    // the units; the three placements of network C are fixed).
    static constexpr const char* kAlphaTestBanner = "alpha-test/banner";
    static constexpr const char* kAlphaTestStatic = "alpha-test/interstitial";
    static constexpr const char* kAlphaTestVideo = "alpha-test/video";
    static constexpr const char* kAlphaTestRewarded = "alpha-test/rewarded";
    static constexpr const char* kAlphaTestNative = "alpha-test/native";
    static constexpr const char* kCharlieGame = "3705121";
    static constexpr const char* kCharlieVideo = "video";
    static constexpr const char* kCharlieRewarded = "rewardedVideo";
    static constexpr const char* kCharlieBanner = "banner";

    static inline bool isInternetConnected = false;
    static inline std::string alphaAppID;
    static inline std::string alphaBanner = kAlphaTestBanner, alphaStatic = kAlphaTestStatic,
                              alphaVideo = kAlphaTestVideo, alphaRewarded = kAlphaTestRewarded,
                              alphaNative = kAlphaTestNative;
    static inline std::string charlieAppID = kCharlieGame, charlieVideoID = kCharlieVideo,
                              charlieRewardedVideoID = kCharlieRewarded, charlieBannerID = kCharlieBanner;
    static inline std::string bravoAppID, bravoBannerID, bravoInterstitial, bravoRewardedID;
    static inline std::string echoAppID, deltaAppID;
    static inline std::string packageName;
    static inline int adAfterPlay = 0;
    static inline int mainmenucount_local = 0, gameovercount_local = 0, pausemenucount_local = 0,
                      onbecomeactivecount_local = 0, onplayingcount_local = 0;
    static inline int mainmenucount = 0, gameovercount = 0, pausemenucount = 0, onbecomeactivecount = 0,
                      onplayingcount = 0;
    static inline float timeToDelayAds = 5.0f;
    static inline int moreGamesPreferenceItem = 0;
    static inline std::string promotedGameLink, developerAccountLink;
    static inline bool isfirstTime = true;
    static inline bool showAd = false;
    static inline bool isRewardedAd = false;
    static inline std::string onBecomeActiveValues, onMainMenuValues, onPlayingValues, onPauseValues,
        onHalfSummaryMenuValues, onGameoverValues, onRewardedValues;
    static inline int adSwitch = 1;
    static inline int shouldBannerShowInMatch = 1;
    // Image ad: picture address, package, picture file, title, icon address, icon file.
    static inline std::array<std::string, 6> crossPromoArray{"", "", "image.png", "", "", "icon.png"};
    // Video ad: video address, package, video file.
    static inline std::array<std::string, 3> crossPromoVideoAd{"", "", "videoFile.mp4"};

    // True while "RATE_KEY" (default 1) is 1.
    static bool shouldDisplayRateMenu();
    // The user went to the store to rate: no more prompts, and banner 1 goes.
    static void userHasRatedApp();
    // Whether the device lists `package` among its installed apps.
    static bool checkPackageAppIsPresent(const std::string& package);

    static const char* stateName(States s);
    static void resetStatics();
};
