// A downloaded video is stored only when it decodes; a stored one that no longer decodes is
// dropped, so the next launch downloads it again.
#include "ads/config/loggable_address.h"
#include "ads/promotion/video_downloader.h"

#include <filesystem>

#include "ads/ad_constants.h"
#include "ads/networks/ad_overlay.h"
#include "ads/promotion/promotion_files.h"
#include "analytics/analytics_manager.h"
#include "platform/device/android_native_constants.h"
#include "platform/graphics/texture.h"
#include "platform/net/web_request.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui_builders.h"
#include "platform/video/video_player.h"
#include "game_state/pref_keys.h"

namespace {
// Builds the promotion's video panel and decides at start whether there is a stored file to play
// or one to fetch. build() wires the widgets, Awake finds the player, and Start either marks the
// stored file as loaded or begins a download, whose bytes go through stored(). Playback runs from
// playVideo() to PlayVideo(), and a finished video, a player error and the close button all end in
// disableAd(). The flag isAdLoaded gates playback and becomes true only in Start, for a file that
// has just passed the decode probe.
std::optional<std::string> videoFile() { return PromotionFiles::path(AdConstants::crossPromoVideoAd[2], "videoFile.mp4"); }
void status(const std::string& s) { AnalyticsManager::Instance()->crossPromotionAnalysis(s); }
// The game's sound setting (the match session's key).
bool soundOn() { return PlayerPrefs::GetInt(PrefKeys::kSoundEnabled, 1) == 1; }
}  // namespace

VideoDownloader* VideoDownloader::build(GameObject* parent) {
    GameObject* holder = ui::makeObject(parent, "VideoAd");
    auto* v = holder->AddComponent<VideoDownloader>();
    GameObject* panel = ui::makeObject(holder, "VideoAdWidget");
    UISprite* shade = ui::makeSprite(panel, "Shade", "White", {1920, 1080}, {0, 0}, 185);
    shade->setColor({0.0f, 0.0f, 0.0f, 0.95f});
    ui::addTouchTarget(shade->gameObject(), {1920, 1080});
    GameObject* screen = ui::makeObject(panel, "VideoScreen", {0, 40});
    auto* tex = screen->AddComponent<UITexture>();
    tex->setSize({1280, 720});
    tex->depth = 186;
    v->videoTexture = Handle<UITexture>(tex);
    UIButton* store = ui::makeButton(panel, "StoreButton", "ButtonGreen", {420, 110}, {0, -410}, [v] { v->downloadGame(); }, 187);
    ui::makeLabel(store->gameObject(), "Label", "GET IT NOW", 48, {0, 0}, 188);
    UIButton* close = ui::makeButton(panel, "CloseButton", "Circle", {110, 110}, {860, 470}, [v] { v->disableAd(); }, 187);
    close->gameObject()->GetComponent<UISprite>()->setColor({0.25f, 0.27f, 0.33f, 0.95f});
    ui::makeLabel(close->gameObject(), "Label", "X", 56, {0, 0}, 188);
    // The counter label and the player hang under the holder rather than the panel, so hiding the
    // panel does not deactivate them. That is why disableAd() stops the player itself.
    v->loadingTimeText = Handle<UILabel>(ui::makeLabel(holder, "LoadingTime", "", 1, {0, 0}, 0));
    GameObject* playerGo = GameObject::Create("VideoPlayer", holder);
    playerGo->AddComponent<VideoPlayer>();
    v->VideoPlayerGO = Handle<GameObject>(playerGo);
    v->videoAdWidget = Handle<GameObject>(panel);
    return v;
}

void VideoDownloader::Awake() {
    instance = Handle<VideoDownloader>(this);
    // VideoPlayerGO must be set by the time this runs. Without a player, PlayVideo() returns early
    // and disableAd() only hides the panel.
    if (GameObject* go = VideoPlayerGO.get()) player_ = Handle<VideoPlayer>(go->GetComponent<VideoPlayer>());
}

void VideoDownloader::OnDestroy() {
    // A newer instance may have registered itself already, and its handle must survive the
    // destruction of an older one.
    if (instance.get() == this) instance.reset();
}

void VideoDownloader::Start() {
    if (GameObject* w = videoAdWidget.get()) w->SetActive(false);
    auto file = videoFile();
    // With no usable path there is nothing to look for and nowhere to store a download, so the
    // panel just stays hidden.
    if (!file) return;
    if (Files::exists(*file)) {
        std::string err;
        if (VideoFile::probe(*file, &err)) {
            // Set before playVideo(), which returns at once while this is false.
            isAdLoaded = true;
            if (showAdImmediatelyAfterLoad) playVideo();
            return;
        }
        Debug::LogWarning("stored promotion video " + *file + " does not decode (" + err + "); downloading it again");
        Files::remove(*file);
    }
    const std::string address = AdConstants::crossPromoVideoAd[0];
    if (!PromotionFiles::downloadable(address)) {
        // An empty address means no video is configured and passes silently; only an address that
        // was given and refused is logged.
        if (!address.empty()) Debug::LogWarning("promotion video not downloaded (only http and https): " + AdsLog::address(address));
        return;
    }
    // Counts whole seconds while the request runs: after three seconds the label reads 3. The name
    // is what lets the completion callback cancel it.
    invokeRepeating(1.0f, 1.0f, [this] {
        ++loadTimer;
        if (UILabel* l = loadingTimeText.get()) l->setText(std::to_string(loadTimer));
    }, "downloadTick");
    // The path is copied into the callback because the local `file` is gone by the time the
    // request completes.
    WebRequest::getLimited(address, this, PromotionFiles::kMaxDownloadBytes, [this, path = *file](const WebResult& r) {
        cancelInvoke("downloadTick");
        // Marks the request as finished, whether or not it succeeded; a failed download sets it
        // too.
        isDownloaded = true;
        if (!r.ok) {
            Debug::LogWarning("promotion video download failed: " + r.error);
        } else {
            stored(r.bytes, path);
        }
        // Played from the next launch on.
        isAdLoaded = false;
    }, 120.0f);
}

// Writes and probes the bytes under a side name, videoFile.mp4.part for videoFile.mp4, and renames
// only after the probe passes. Start therefore never finds a half-written file under the final
// name. A failed write is thrown so that it shares the clean-up below with a failed rename; every
// failure removes the side file and leaves the final path untouched.
void VideoDownloader::stored(const std::vector<uint8_t>& bytes, const std::string& path) {
    const std::string part = path + ".part";
    try {
        if (!Files::writeBytes(part, bytes)) throw std::runtime_error("cannot write " + part);
        std::string err;
        if (!VideoFile::probe(part, &err)) {
            Files::remove(part);
            Debug::LogWarning("downloaded promotion video does not decode (" + err + "); not stored");
            return;
        }
        std::filesystem::rename(part, path);
    } catch (const std::exception& e) {
        Files::remove(part);
        Debug::LogWarning(std::string("Exception in Native Ad: ") + e.what());
    }
}

void VideoDownloader::playVideo() {
    // The second test skips the advert when the promoted app, the same id that downloadGame()
    // opens in the store, is already on the device.
    if (!isAdLoaded || AdConstants::checkPackageAppIsPresent(AdConstants::crossPromoVideoAd[1])) return;
    if (GameObject* w = videoAdWidget.get()) w->SetActive(true);
    // The fallback name must match the one in videoFile(), or playback would look for a different
    // file from the one Start probed. The leading slash is needed because PlayVideo() appends the
    // name directly to the folder.
    PlayVideo("/" + (AdConstants::crossPromoVideoAd[2].empty() ? std::string("videoFile.mp4") : AdConstants::crossPromoVideoAd[2]));
    status("VIDEO-PLAYED");
}

void VideoDownloader::PlayVideo(const std::string& fileName) {
    if (PlayerPrefs::GetInt(PrefKeys::kVideoClicked, 0) != 0) return;
    VideoPlayer* p = player_.get();
    if (!p) return;
    const auto dir = PromotionFiles::folder();
    if (!dir) return;
    p->url = *dir + fileName;
    p->playSound = soundOn();
    if (UITexture* t = videoTexture.get()) {
        // The 2 by 2 texture is only a starting surface, made once and kept for replays. The
        // widget and the player share it, so what the player decodes into it shows in the panel.
        if (!t->mainTexture) t->mainTexture = std::make_shared<Texture2D>(2, 2, "PromotionVideo");
        p->targetTexture = t->mainTexture;
    }
    p->loopPointReached = [this] {
        // The finished video leaves its panel (headless at once, the window after a moment).
        if (AdOverlay::autoCloseAfterEnd <= 0.0f) disableAd();
        else invoke(AdOverlay::autoCloseAfterEnd, [this] { disableAd(); }, {}, true);
    };
    p->errorReceived = [this](const std::string&) { disableAd(); };
    p->Play();
}

void VideoDownloader::downloadGame() {
    AndroidNativeConstants::openStorePage(AdConstants::crossPromoVideoAd[1]);
    status("VIDEO-CLICKED");
    // The test comes before the increment, so the counts seen are 0, 1, 2 and the third press of
    // the session stores the flag. From then on PlayVideo() returns before starting the player, in
    // later sessions too.
    if (clickCount == 2) {
        PlayerPrefs::SetInt(PrefKeys::kVideoClicked, 1);
        PlayerPrefs::Save();
    }
    ++clickCount;
}

void VideoDownloader::disableAd() {
    if (VideoPlayer* p = player_.get()) p->Stop();
    if (GameObject* w = videoAdWidget.get()) w->SetActive(false);
}
