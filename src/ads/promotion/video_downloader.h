// The video ad of the cross-promotion: downloaded once into the data folder, played from the next
// launch on by ad code 26, decoded into the panel's texture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/core.h"

class UILabel;
class UITexture;
class VideoPlayer;

class VideoDownloader : public Behaviour {
public:
    static inline Handle<VideoDownloader> instance;
    // Store-link presses in this session.
    static inline int clickCount = 0;

    Handle<GameObject> videoAdWidget;
    Handle<GameObject> VideoPlayerGO;
    Handle<UILabel> loadingTimeText;
    Handle<UITexture> videoTexture;
    int loadingTime = 10;
    int loadTimer = 0;
    bool isDownloaded = false;
    bool isAdLoaded = false;
    bool showAdImmediatelyAfterLoad = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void playVideo();
    void downloadGame();
    void disableAd();
    void PlayVideo(const std::string& fileName);
    VideoPlayer* player() const { return player_.get(); }

    static VideoDownloader* build(GameObject* parent);
    static void resetStatics() {
        instance.reset();
        clickCount = 0;
    }

private:
    void stored(const std::vector<uint8_t>& bytes, const std::string& path);
    Handle<VideoPlayer> player_;
};
