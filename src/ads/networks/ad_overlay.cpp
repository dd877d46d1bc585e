// The overlay lives across scene changes until it closes, so an ad shown as a scene ends still
// reports its end to its network.
#include "ads/networks/ad_overlay.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/ui/ui_builders.h"
#include "content/captions.h"

namespace {
Handle<AdOverlay>& currentSlot() {
    static Handle<AdOverlay> h;
    return h;
}
int promotionIndex = 0;
constexpr int kDepth = 200;
// The close button sits in the card's top-right corner, clear of the header bar's buttons.
constexpr Vector2 kClose{530, 300};
}  // namespace

std::string AdOverlay::promotionText() {
    static const char* texts[] = {
        "KNOCKOUT CUP\nEight matches. No second chances.",
        "LEAGUE\nTen teams, nine rounds, one champion.",
        "WORLD MAP\nWin your way across every continent.",
        "STORY MODE\nFive stories to play through.",
    };
    // Turns through the modes without the game's random source.
    return texts[promotionIndex++ % 4];
}

AdOverlay* AdOverlay::current() { return currentSlot().get(); }

AdOverlay* AdOverlay::open(char network, const std::string& formatName, float duration, float closeAfter,
                           Component* owner, std::function<void(bool)> closed) {
    GameObject* root = ui::makeRoot("AdOverlay");
    DontDestroyOnLoad(root);
    // The shade takes every touch, so nothing behind the ad can be pressed.
    UISprite* shade = ui::makeSprite(root, "Shade", "White", {1920, 1080}, {0, 0}, kDepth);
    shade->setColor({0.02f, 0.03f, 0.08f, 0.92f});
    ui::addTouchTarget(shade->gameObject(), {1920, 1080});
    GameObject* card = ui::makeSprite(root, "Card", "Panel", {1200, 700}, {0, 20}, kDepth + 1)->gameObject();
    // A solid backing in the card's colour, so nothing behind shows through the ad.
    ui::makeSprite(card, "Backing", "White", {1172, 672}, {0, 0}, kDepth)->setColor({0.06f, 0.09f, 0.16f, 1.0f});
    ui::makeLabel(card, "Title", Captions::text(Captions::kCourtvale), 110, {0, 220}, kDepth + 2);
    ui::makeLabel(card, "Promotion", promotionText(), 52, {0, 20}, kDepth + 2);
    ui::makeLabel(card, "Sponsor", std::string("Ad by network ") + network + " - " + formatName, 30, {0, -290},
                  kDepth + 2);
    AdOverlay* o = root->AddComponent<AdOverlay>();
    o->duration = std::max(0.0f, duration);
    o->closeAfter = std::clamp(closeAfter, 0.0f, o->duration);
    o->owner_ = Handle<Component>(owner);
    o->closed_ = std::move(closed);
    o->countdown_ = Handle<UILabel>(ui::makeLabel(root, "Countdown", "", 44, kClose, kDepth + 3));
    UIButton* close = ui::makeButton(root, "CloseButton", "Circle", {110, 110}, kClose,
                                     [h = Handle<AdOverlay>(o)] {
                                         if (AdOverlay* self = h.get()) self->closeButtonClicked();
                                     },
                                     kDepth + 3);
    close->gameObject()->GetComponent<UISprite>()->setColor({0.25f, 0.27f, 0.33f, 1.0f});
    ui::makeLabel(close->gameObject(), "Label", "X", 56, {0, 0}, kDepth + 4);
    close->gameObject()->SetActive(false);
    o->closeButton_ = Handle<GameObject>(close->gameObject());
    currentSlot() = Handle<AdOverlay>(o);
    // The ad takes every key while it shows (the shade takes every touch): Escape closes it and
    // reaches nothing behind it.
    Input::setKeysTaken(true);
    o->Update();
    return o;
}

void AdOverlay::Update() {
    if (done_) return;
    elapsed += Time::unscaledDeltaTime;
    if (Input::GetKeyDownOfTaker(KeyCode::Escape)) closeButtonClicked();
    if (done_) return;
    const bool closable = elapsed >= closeAfter;
    if (GameObject* b = closeButton_.get()) b->SetActive(closable);
    if (UILabel* c = countdown_.get()) {
        const int left = static_cast<int>(std::ceil(std::max(0.0f, closeAfter - elapsed)));
        c->setText(closable ? "" : std::to_string(left));
    }
    if (elapsed >= duration + autoCloseAfterEnd) finish();
}

void AdOverlay::closeButtonClicked() {
    if (elapsed >= closeAfter) finish();
}

void AdOverlay::finish() {
    if (done_) return;
    done_ = true;
    Input::setKeysTaken(false);
    const bool full = ranToEnd();
    Destroy(gameObject());
    if (currentSlot().get() == this) currentSlot().reset();
    auto cb = std::move(closed_);
    if (cb && owner_) cb(full);
}

void AdOverlay::OnDestroy() {
    // An overlay dropped with its world (a reset) gives the keys back too.
    if (!done_ && currentSlot().get() == this) Input::setKeysTaken(false);
}

GameObject* AdOverlay::makeBanner(char network, const std::string& label) {
    GameObject* root = ui::makeRoot("AdBanner");
    DontDestroyOnLoad(root);
    UISprite* strip = ui::makeSprite(root, "Strip", "White", {kBannerW, kBannerH}, {kBannerX, kBannerY}, 150);
    strip->setColor({0.95f, 0.78f, 0.15f, 0.95f});
    ui::makeLabel(strip->gameObject(), "Label", label.empty() ? "COURTVALE - try the LEAGUE" : label, 34, {0, 12}, 151);
    ui::makeLabel(strip->gameObject(), "Sponsor", std::string("Ad by network ") + network, 22, {0, -30}, 151);
    return root;
}
