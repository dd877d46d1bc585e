// The loading scene's configuration loader: the online document with 11 seconds of patience, or
// the bundled local copy; applied half a second later, then the ad controller is created.
#pragma once
#include <optional>
#include <string>

#include "ads/config/ads.h"
#include "platform/core/core.h"
#include "platform/net/web_request.h"

class AdloadPlistJsonData : public Behaviour {
public:
    static constexpr const char* kLocalDocument = "Json/androidJson";
    // Where the online document is (the --ads-config-url option, else the "AdsConfigUrl"
    // preference); empty means the local copy only, so a default start never waits on a network.
    static inline std::string onlineAddress;

    std::string jsonfile = kLocalDocument;
    std::string androidLinkJson;
    bool isLocalJson = true;
    Ads adsObject;
    std::string adstate;
    bool waitForInternet = false;
    int loadingTime = 10;
    int loadTimer = 0;
    int waitForSceneLoad = 2;

    void Start() override;
    void OnDestroy() override;

    void loadfromJson(const std::string& json);
    void KeysAssignment();
    void PreGameDialogs();

    // The bundled document's text.
    static std::string localDocument();
    // Builds the loading scene: this loader and the receiver of the controller's events.
    static void buildLoadingScene();
    static void resetStatics() { onlineAddress.clear(); }

private:
    void startFetch();
    void fetchFinished(const WebResult& r);
    void tick();
    void applyLocal();

    WebRequestId request_ = 0;
    bool applied_ = false;
    bool answered_ = false;
};
