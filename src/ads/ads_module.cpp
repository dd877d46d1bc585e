// Everything of the ads and analytics tier that the game set-up registers, in one place.
#include "ads/ads_module.h"

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "ads/config/ad_load_plist_json_data.h"
#include "ads/networks/ad_networks.h"
#include "ads/networks/banner_control.h"
#include "ads/networks/charlie_ad_listener.h"
#include "ads/networks/delta_ad_manager.h"
#include "ads/networks/simulated_ad_network.h"
#include "ads/no_video_alert_dialog_manager.h"
#include "ads/plugin_callback_manager.h"
#include "ads/promotion/ui_load_texture.h"
#include "ads/promotion/video_downloader.h"
#include "analytics/analytics_manager.h"
#include "analytics/ember_manager.h"
#include "analytics/tally_manager.h"
#include "content/paint.h"
#include "platform/core/statics.h"
#include "platform/device/android_native_constants.h"
#include "platform/device/social_sdk_manager.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui_builders.h"
#include "game_state/pref_keys.h"
#include "game_state/tags.h"

namespace {
void buildAdController(GameObject& root) {
    root.tag = Tags::kUi;
    root.AddComponent<UIRoot>();
    // The networks read the settings as they are created.
    AdNetworkSettings::apply(PlayerPrefs::GetString(PrefKeys::kAdNetworks, ""));
    auto* c = root.AddComponent<AdController>();
    for (const AdNetworkEntry& n : adNetworks()) n.add(root);
    // The older network D adapter: the controller never asks it for ads; it keeps its own loads.
    root.AddComponent<DeltaAdListener>();
    c->bannerCanvas = Handle<GameObject>(ui::makeObject(&root, "BannerCanvas"));
    UILoadTexture::build(&root);
    VideoDownloader::build(&root);
}

void registerStars() {
    // The builder lambda keeps the bare `name` pointer, so a name passed here has to outlive the
    // registration; string literals do.
    auto star = [](const char* name, bool lit) {
        Sprites::add(name, [name, lit] {
            auto t = std::make_shared<Texture2D>(64, 64, std::string("Sprites/") + name);
            t->wrapMode = TextureWrap::Clamp;
            paint::Canvas c(*t);
            // Five points, drawn as strokes between every second tip.
            Vector2 tips[5];
            for (int i = 0; i < 5; ++i) {
                // Tips lie 72 degrees apart from straight up: tip 0 is at (32, 61). A radius of 29
                // leaves 3 pixels to the edge, which is half the width of the lit star's 6 pixel
                // stroke.
                const float a = glm::radians(90.0f + 72.0f * i);
                tips[i] = {32 + 29 * std::cos(a), 32 + 29 * std::sin(a)};
            }
            const Color col = lit ? Color(1.0f, 0.8f, 0.15f, 1.0f) : Color(0.55f, 0.58f, 0.65f, 1.0f);
            // The strokes enclose a pentagon whose corners lie about 11 pixels from the centre, so
            // a radius of 12 reaches just past them.
            if (lit) c.circle(32, 32, 12, col);
            for (int i = 0; i < 5; ++i) {
                // Stepping by two joins tips 0-2, 1-3, 2-4, 3-0 and 4-1, which together make one
                // closed five-pointed star.
                const Vector2 a = tips[i], b = tips[(i + 2) % 5];
                c.line(a.x, a.y, b.x, b.y, lit ? 6.0f : 4.0f, col);
            }
            t->Apply();
            return Sprite::Create(t, name);
        });
    };
    star("StarOn", true);
    star("StarOff", false);
}
}  // namespace

void registerAds() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::registerTemplate(AdController::kTemplate, buildAdController);
    NoVideoAlertDialogManager::registerTemplate();
    registerStars();
    Resources::registerAsset<Texture2D>(HouseBanner::kTexture, HouseBanner::makeTexture);
    StaticResets::add(&AdConstants::resetStatics);
    StaticResets::add(&AdController::resetStatics);
    StaticResets::add(&PluginCallBackManager::resetStatics);
    StaticResets::add(&AdloadPlistJsonData::resetStatics);
    StaticResets::add(&UILoadTexture::resetStatics);
    StaticResets::add(&VideoDownloader::resetStatics);
    StaticResets::add(&AdNetworkSettings::restoreDefaults);
    StaticResets::add(&CharlieAdListener::resetStatics);
    StaticResets::add(&AnalyticsManager::resetStatics);
    StaticResets::add(&AnalyticConstants::resetStatics);
    StaticResets::add(&EmberManager::resetStatics);
    StaticResets::add(&TallyManager::resetStatics);
    StaticResets::add(&AndroidNativeConstants::resetStatics);
    StaticResets::add(&SocialSdk::resetStatics);
}
