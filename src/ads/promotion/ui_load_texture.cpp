// Media are decoded before they are stored, so a broken download never counts as downloaded.
#include "ads/config/loggable_address.h"
#include "ads/promotion/ui_load_texture.h"

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "ads/promotion/promotion_files.h"
#include "analytics/analytics_manager.h"
#include "platform/device/android_native_constants.h"
#include "platform/graphics/image_decode.h"
#include "platform/graphics/texture.h"
#include "platform/net/web_request.h"
#include "platform/storage/files.h"
#include "platform/ui/ui_builders.h"

namespace {
// Shows a panel promoting another app, with media taken from disk or downloaded. Start uses a
// stored picture if there is one; otherwise it probes the connection, fetches the picture and then
// the icon, each step starting from the callback of the one before. AdConstants::crossPromoArray
// drives it: 0 picture address, 1 package id, 2 picture file, 3 title, 4 icon address, 5 icon
// file. showCrossPromoStaticAd does nothing until isAdLoaded is set.
std::optional<std::string> pictureFile() { return PromotionFiles::path(AdConstants::crossPromoArray[2], "image.png"); }
std::optional<std::string> iconFile() { return PromotionFiles::path(AdConstants::crossPromoArray[5], "icon.png"); }

// Returns null when the bytes do not decode, with the reason in `err`, so callers can test the
// pointer alone.
std::shared_ptr<Texture2D> decoded(std::span<const uint8_t> bytes, std::string& err) {
    auto tex = std::make_shared<Texture2D>(900, 900, "CrossPromotion");
    tex->filterMode = FilterMode::Trilinear;
    if (!decodeImage(bytes, *tex, &err)) return nullptr;
    return tex;
}
}  // namespace

void UILoadTexture::status(const std::string& s) { AnalyticsManager::Instance()->crossPromotionAnalysis(s); }

// The component sits on the holder and all visible parts on a child panel, so hiding the panel
// leaves the component's own object active for its timer and downloads.
UILoadTexture* UILoadTexture::build(GameObject* parent) {
    GameObject* holder = ui::makeObject(parent, "CrossPromotion");
    auto* p = holder->AddComponent<UILoadTexture>();
    GameObject* panel = ui::makeObject(holder, "CrossAdWidget");
    UISprite* shade = ui::makeSprite(panel, "Shade", "White", {1920, 1080}, {0, 0}, 180);
    shade->setColor({0.02f, 0.03f, 0.08f, 0.9f});
    ui::addTouchTarget(shade->gameObject(), {1920, 1080});
    // Makes an empty picture widget at depth 182, above the shade at 180; its texture comes later
    // from a download or from loadInto.
    auto texture = [&](const char* name, Vector2 size, Vector2 pos) {
        GameObject* go = ui::makeObject(panel, name, pos);
        auto* t = go->AddComponent<UITexture>();
        t->setSize(size);
        t->depth = 182;
        return t;
    };
    p->crossPromoTexture = Handle<UITexture>(texture("Picture", {900, 600}, {0, 80}));
    p->crossIconTexture = Handle<UITexture>(texture("Icon", {140, 140}, {-380, -320}));
    p->gameNameTitle = Handle<UILabel>(ui::makeLabel(panel, "Title", "", 56, {0, -320}, 182));
    UIButton* install = ui::makeButton(panel, "InstallButton", "ButtonGreen", {360, 110}, {330, -320}, [p] { p->openUrl(); }, 182);
    ui::makeLabel(install->gameObject(), "Label", "INSTALL", 48, {0, 0}, 183);
    UIButton* close = ui::makeButton(panel, "CloseButton", "Circle", {110, 110}, {860, 470},
                                     [p] { p->exitCrossPromotion(); }, 182);
    close->gameObject()->GetComponent<UISprite>()->setColor({0.25f, 0.27f, 0.33f, 0.95f});
    ui::makeLabel(close->gameObject(), "Label", "X", 56, {0, 0}, 183);
    p->crossAdWidget = Handle<GameObject>(panel);
    return p;
}

void UILoadTexture::Awake() {
    if (UITexture* t = crossPromoTexture.get()) t->mainTexture.reset();
    if (GameObject* w = crossAdWidget.get()) w->SetActive(false);
    // The latest panel to wake takes over `instance`, which is why OnDestroy clears it only while
    // it still points to this one.
    instance = Handle<UILoadTexture>(this);
    url = AdConstants::crossPromoArray[0];
    iconUrl = AdConstants::crossPromoArray[4];
}

void UILoadTexture::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void UILoadTexture::Start() {
    auto picture = pictureFile();
    if (!picture) return;  // a refused name: the panel never shows
    if (Files::exists(*picture)) {
        // The picture file alone is enough here; if the icon file is missing, loadInto simply
        // leaves the icon widget as it is.
        isAdLoaded = true;
        if (showAdImmediatelyAfterLoad) showCrossPromoStaticAd();
        return;
    }
    auto offline = [this] {
        internetPossiblyAvailable = false;
        status("NO-INTERNET");
    };
    // A probe address that is not http or https counts as being offline, and no request is made.
    if (!PromotionFiles::downloadable(probeAddress)) {
        offline();
        return;
    }
    WebRequest::get(probeAddress, this, [this, offline](const WebResult& r) {
        if (!r.ok) {
            offline();
            return;
        }
        internetPossiblyAvailable = true;
        status("INTERNET-AVAILABLE");
        invoke(0.2f, [this] { download(); });
    }, 10.0f);
}

void UILoadTexture::download() {
    if (!internetPossiblyAvailable) {
        status("NO-INTERNET");
        return;
    }
    // Read again rather than kept from Awake, so a configuration that arrived in between is used.
    url = AdConstants::crossPromoArray[0];
    iconUrl = AdConstants::crossPromoArray[4];
    if (url.empty()) {
        status("NO-URL");
        return;
    }
    auto file = pictureFile();
    if (!file) return;
    if (!PromotionFiles::downloadable(url)) {
        Debug::LogWarning("promotion picture not downloaded (only http and https): " + AdsLog::address(url));
        return;
    }
    // The path is copied into the callback, so a file name that changes during the download does
    // not move the write.
    WebRequest::getLimited(url, this, PromotionFiles::kMaxDownloadBytes, [this, path = *file](const WebResult& r) {
        // Starts as the request's error and is passed on to the decoder, so the one warning below
        // serves both kinds of failure.
        std::string err = r.error;
        auto tex = r.ok ? decoded(r.bytes, err) : nullptr;
        if (!tex) {
            Debug::LogWarning("promotion picture download failed: " + err);
            return;
        }
        if (UITexture* t = crossPromoTexture.get()) t->mainTexture = tex;
        isPromoLoaded = true;
        if (UILabel* l = gameNameTitle.get()) l->setText(AdConstants::crossPromoArray[3]);
        // A failed write costs only the stored copy: the texture is already in the widget, and
        // loadInto keeps it when the file is missing.
        if (!Files::writeBytes(path, r.bytes)) Debug::LogWarning("promotion picture not stored: " + path);
        status("TEXTURE-LOADED");
        // The icon follows the picture, so isPromoLoaded is already true when the icon's callback
        // combines the two flags.
        downloadIcon();
    });
}

void UILoadTexture::downloadIcon() {
    auto file = iconFile();
    if (!file || !PromotionFiles::downloadable(iconUrl)) {
        if (file) Debug::LogWarning("promotion icon not downloaded (only http and https): " + AdsLog::address(iconUrl));
        return;
    }
    WebRequest::getLimited(iconUrl, this, PromotionFiles::kMaxDownloadBytes, [this, path = *file](const WebResult& r) {
        std::string err = r.error;
        auto tex = r.ok ? decoded(r.bytes, err) : nullptr;
        if (!tex) {
            Debug::LogWarning("promotion icon download failed: " + err);
            return;
        }
        if (UITexture* t = crossIconTexture.get()) t->mainTexture = tex;
        isIconLoaded = true;
        if (!Files::writeBytes(path, r.bytes)) Debug::LogWarning("promotion icon not stored: " + path);
        status("ICON-LOADED");
        // Reached only with a decoded icon. If the icon fails, isAdLoaded is not raised by this
        // download, even though the picture arrived.
        isAdLoaded = isPromoLoaded && isIconLoaded;
    });
}

void UILoadTexture::showCrossPromoStaticAd() {
    // An app that the check reports as present on the device is not promoted.
    if (!isAdLoaded || AdConstants::checkPackageAppIsPresent(AdConstants::crossPromoArray[1])) return;
    if (GameObject* w = crossAdWidget.get()) w->SetActive(true);
    if (UILabel* l = gameNameTitle.get()) l->setText(AdConstants::crossPromoArray[3]);
    auto picture = pictureFile();
    auto icon = iconFile();
    // A refused file name becomes an empty path, for which loadInto logs and returns.
    LoadSprite(picture ? *picture : "");
    LoadIcon(icon ? *icon : "");
    if (AdController* c = AdController::instance.get()) c->HideBannerAd(1);
    status("SHOWN");
    AdConstants::showAd = false;
}

void UILoadTexture::loadInto(const std::string& path, UITexture* widget) {
    if (path.empty()) {
        Debug::Log("erro");
        return;
    }
    if (!Files::exists(path)) return;
    std::string err;
    // The stored file is read under the same size limit as the download.
    auto bytes = Files::readBytes(path, {PromotionFiles::kMaxDownloadBytes, false}, &err);
    auto tex = bytes ? decoded(*bytes, err) : nullptr;
    if (!tex) {
        Debug::LogWarning("stored promotion image " + path + " does not decode: " + err);
        return;
    }
    // Replaced only after a successful decode, so a damaged file leaves the widget's current
    // texture in place.
    if (widget) widget->mainTexture = tex;
}

void UILoadTexture::LoadSprite(const std::string& path) { loadInto(path, crossPromoTexture.get()); }
void UILoadTexture::LoadIcon(const std::string& path) { loadInto(path, crossIconTexture.get()); }

// Opening the store page leaves the panel up; the close button is what hides it.
void UILoadTexture::openUrl() {
    AndroidNativeConstants::openStorePage(AdConstants::crossPromoArray[1]);
    status("CLICKED");
}

void UILoadTexture::exitCrossPromotion() {
    status("EXIT");
    // Hidden rather than destroyed, and isAdLoaded stays set, so showCrossPromoStaticAd can bring
    // the panel back.
    if (GameObject* w = crossAdWidget.get()) w->SetActive(false);
}
