// The in-house rotating banner and the native banner panel.
#include "ads/networks/banner_control.h"

#include "ads/ads_fixture.h"
#include "platform/graphics/mesh_renderer.h"
#include "support/recording_ad_controller.h"

namespace {
TEST_F(AdsFixture, RotatingBannerStaysScrollsAndComesBackToTheFirst) {
    GameObject* go = GameObject::Create("Banner");
    auto* r = go->AddComponent<MeshRenderer>();
    auto* b = go->AddComponent<BannerControl>();
    b->stayTime = 0.0f;  // below 0.1: ten seconds
    b->waitPeriod = 2.0f;
    stepSeconds(11.9f);
    EXPECT_EQ(b->currentOffset, 0.0f) << "two seconds of waiting and ten of the first banner";
    EXPECT_EQ(b->stayTime, 10.0f);
    stepSeconds(2.8f);
    EXPECT_NEAR(b->currentOffset, 0.25f, 1e-4f);
    EXPECT_EQ(b->currentPart, 2);
    EXPECT_NEAR(r->material().mainTextureOffset.y, 0.25f, 1e-4f);
    // Three more banners, each ten counted seconds and 2.5 s of scrolling; after the fourth, back
    // to the first (the last scroll ends 50.5 s after the start).
    stepSeconds(36.5f);
    EXPECT_EQ(b->currentPart, 1);
    EXPECT_EQ(b->currentOffset, 0.0f);
    EXPECT_EQ(r->material().mainTextureOffset.y, 0.0f);
}

TEST_F(AdsFixture, CustomBannerAsksTheControllerOnlyWhenThereIsOne) {
    GameObject* panel = GameObject::Create("CustomBanner");
    panel->AddComponent<CustomBannerScript>();  // no "UI" object: nothing to ask
    GameObject* ui = GameObject::Create("UI");
    ui->tag = "UI";
    ui->AddComponent<RecordingAdController>();
    GameObject* second = GameObject::Create("CustomBanner2");
    auto* s = second->AddComponent<CustomBannerScript>();
    EXPECT_EQ(s->UI.get(), ui);
    EXPECT_EQ(panel->GetComponent<CustomBannerScript>()->UI.get(), nullptr);
}
}  // namespace
