// The scroll moves 0.1 of the texture a second, so one banner (a quarter) takes 2.5 seconds.
#include "ads/networks/banner_control.h"

#include "ads/ad_controller.h"
#include "content/paint.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/texture.h"
#include "platform/ui/ui_builders.h"
#include "game_state/tags.h"

void BannerControl::Start() {
    if (stayTime < 0.1f) stayTime = 10.0f;
    // Ticks once a second, the first one a second after waitPeriod. With waitPeriod 0 and stayTime
    // 5, the fifth tick comes at 5 seconds and starts the first scroll.
    invokeRepeating(waitPeriod + 1.0f, 1.0f, [this] { tick(); }, "bannerTick");
}

// Counts whole seconds of rest, so a stayTime of 2.5 ends on the third tick. Ticks during a scroll
// are not counted, and Update sets the count back to 0 when the scroll ends, so each stay is
// measured from a banner at rest.
void BannerControl::tick() {
    if (scrolling_) return;
    ++currentTime;
    if (static_cast<float>(currentTime) >= stayTime) scrolling_ = true;
}

void BannerControl::Update() {
    if (!scrolling_) return;
    // currentPart is the banner being scrolled to, counted from 1: part 1 ends at offset 0.25 and
    // part 4 at 1.0.
    const float target = static_cast<float>(currentPart) * 0.25f;
    // The cap makes the scroll land exactly on the quarter however long the frame was, so no error
    // builds up from banner to banner.
    currentOffset = std::min(target, currentOffset + 0.1f * Time::deltaTime);
    if (currentOffset >= target) {
        scrolling_ = false;
        currentTime = 0;
        ++currentPart;
        // After part 4 the offset is 1.0, which on a repeating texture shows the same picture as
        // 0. Going back to 0 here is therefore not visible, and it keeps the offset from growing.
        if (currentPart >= 5) {
            currentPart = 1;
            currentOffset = 0.0f;
        }
    }
    applyOffset();
}

// Serves a strip drawn by a mesh or by a UI texture; whichever component is absent is skipped.
void BannerControl::applyOffset() {
    if (auto* r = GetComponent<MeshRenderer>()) r->material().mainTextureOffset.y = currentOffset;
    if (auto* t = GetComponent<UITexture>()) t->uvOffset.y = currentOffset;
}

void CustomBannerScript::OnEnable() {
    GameObject* ui = GameObject::FindWithTag(Tags::kUi);
    if (!ui) return;
    UI = Handle<GameObject>(ui);
    if (auto* c = ui->GetComponent<AdController>()) c->showNativeBannerAd();
}

void CustomBannerScript::OnDisable() {
    // With the object's own active flag off, the controller is not asked to hide its banner. The
    // request is made when that flag is still on, as when a parent is what went inactive.
    if (!gameObject()->activeSelf()) return;
    if (GameObject* ui = GameObject::FindWithTag(Tags::kUi))
        if (auto* c = ui->GetComponent<AdController>()) c->hideNativeBannerAd();
}

namespace HouseBanner {
namespace {
struct Banner {
    const char* title;
    const char* line;
    uint32_t colour;
};
// Bottom quarter first: the strip scrolls upwards through the texture.
constexpr Banner kBanners[4] = {
    {"KNOCKOUT CUP", "EIGHT MATCHES - NO SECOND CHANCES", 0xc2410c},
    {"LEAGUE", "TEN TEAMS - NINE ROUNDS - ONE CHAMPION", 0x1d4ed8},
    {"WORLD MAP", "WIN YOUR WAY ACROSS EVERY CONTINENT", 0x15803d},
    {"STORY MODE", "FIVE STORIES TO PLAY THROUGH", 0x7e22ce},
};
}  // namespace

std::shared_ptr<Texture2D> makeTexture() {
    constexpr int w = 728, h = 90;
    auto t = std::make_shared<Texture2D>(w, h * 4, kTexture);
    // Repeats vertically, so the scroll past the fourth banner shows the first again.
    t->wrapMode = TextureWrap::Repeat;
    // The canvas is 728 by 360. Banner 0 starts at row 270 and banner 3 at row 0, so offset 0
    // shows banner 0 and each further 0.25 shows the next one.
    paint::Canvas c(*t);
    for (int i = 0; i < 4; ++i) {
        const Banner& b = kBanners[i];
        // Canvas rows run downwards: the bottom quarter is the first banner.
        const float top = static_cast<float>(h * (3 - i));
        const Color base = Color::hex(b.colour);
        // The darker fill covers the whole quarter; the rounded panel drawn over it is 4 pixels
        // smaller on each side, which leaves a border.
        c.rect(0, top, w, top + h, paint::mix(base, Color(0, 0, 0, 1), 0.35f));
        c.roundRect(4, top + 4, w - 4, top + h - 4, 12, base);
        c.circle(52, top + h / 2.0f, 30, Color::hex(0xf97316));
        c.line(22, top + h / 2.0f, 82, top + h / 2.0f, 3, Color::hex(0x431407));
        c.line(52, top + 15, 52, top + h - 15, 3, Color::hex(0x431407));
        c.text(b.title, 100, top + 14, 5.0f, Color(1, 1, 1, 1));
        c.text(b.line, 100, top + 58, 2.0f, Color(1, 1, 1, 0.85f));
        // Measuring the text first sets it flush right, with a 12 pixel margin.
        c.text("COURTVALE", w - 12 - paint::Canvas::textWidth("COURTVALE", 2.0f), top + 14, 2.0f, Color(1, 0.85f, 0.3f, 1));
    }
    t->Apply();
    return t;
}

// The vertical uvScale of 0.25 makes the strip show one banner of the four, which matches the
// quarter steps of BannerControl.
GameObject* build(GameObject* parent, Vector2 position, int depth) {
    GameObject* go = ui::makeObject(parent, kName, position);
    auto* strip = go->AddComponent<UITexture>();
    strip->texturePath = kTexture;
    strip->setSize({kWidth, kHeight});
    strip->depth = depth;
    strip->uvScale = {1.0f, 0.25f};
    // A menu is seldom open for long: each banner stays five seconds.
    go->AddComponent<BannerControl>()->stayTime = 5.0f;
    go->AddComponent<CustomBannerScript>();
    return go;
}
}  // namespace HouseBanner
