// The scroll moves 0.1 of the texture a second, so one banner (a quarter) takes 2.5 seconds.
#include "ads/networks/banner_control.h"

#include "ads/ad_controller.h"
#include "platform/graphics/mesh_renderer.h"

void BannerControl::Start() {
    if (stayTime < 0.1f) stayTime = 10.0f;
    invokeRepeating(waitPeriod + 1.0f, 1.0f, [this] { tick(); }, "bannerTick");
}

void BannerControl::tick() {
    if (scrolling_) return;
    ++currentTime;
    if (static_cast<float>(currentTime) >= stayTime) scrolling_ = true;
}

void BannerControl::Update() {
    if (!scrolling_) return;
    const float target = static_cast<float>(currentPart) * 0.25f;
    currentOffset = std::min(target, currentOffset + 0.1f * Time::deltaTime);
    if (currentOffset >= target) {
        scrolling_ = false;
        currentTime = 0;
        ++currentPart;
        if (currentPart >= 5) {
            currentPart = 1;
            currentOffset = 0.0f;
        }
    }
    applyOffset();
}

void BannerControl::applyOffset() {
    if (auto* r = GetComponent<MeshRenderer>()) r->material().mainTextureOffset.y = currentOffset;
}

void CustomBannerScript::OnEnable() {
    GameObject* ui = GameObject::FindWithTag("UI");
    if (!ui) return;
    UI = Handle<GameObject>(ui);
    if (auto* c = ui->GetComponent<AdController>()) c->showNativeBannerAd();
}

void CustomBannerScript::OnDisable() {
    if (!gameObject()->activeSelf()) return;
    if (GameObject* ui = GameObject::FindWithTag("UI"))
        if (auto* c = ui->GetComponent<AdController>()) c->hideNativeBannerAd();
}
