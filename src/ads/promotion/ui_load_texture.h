// The image ad of the game's own cross-promotion: a picture, an icon and a title, downloaded once
// into the data folder and shown from there by ad code 25.
#pragma once
#include <memory>
#include <string>

#include "platform/core/core.h"

class UITexture;
class UILabel;
class Texture2D;

class UILoadTexture : public Behaviour {
public:
    static inline Handle<UILoadTexture> instance;
    // The well-known address of the connection probe (a setting); empty: no probe, no download.
    static inline std::string probeAddress;

    Handle<GameObject> crossAdWidget;
    Handle<UITexture> crossPromoTexture, crossIconTexture;
    Handle<UILabel> gameNameTitle;
    std::string url, iconUrl;
    bool showAdImmediatelyAfterLoad = false;
    bool isPromoLoaded = false, isIconLoaded = false, isAdLoaded = false;
    bool internetPossiblyAvailable = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void showCrossPromoStaticAd();
    void openUrl();
    void exitCrossPromotion();
    void LoadSprite(const std::string& path);
    void LoadIcon(const std::string& path);

    // Builds the panel under `parent`.
    static UILoadTexture* build(GameObject* parent);
    static void resetStatics() {
        instance.reset();
        probeAddress.clear();
    }

private:
    void download();
    void downloadIcon();
    static void status(const std::string& s);
    static void loadInto(const std::string& path, UITexture* widget);
};
