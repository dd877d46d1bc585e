// The rating dialog, the store and social pages, and the social SDK's start-up.
#include "menu_kit/native_android_rate_dialog_listener.h"

#include "ads/ads_fixture.h"
#include "platform/device/android_native_constants.h"
#include "platform/device/application.h"
#include "platform/device/social_sdk_manager.h"

namespace {
// Checks the rating dialog from star to store, the addresses used for the store and social pages,
// and the start of the social SDK. The dialog tests open a real copy from its template and find
// its parts by name, so they press the same buttons a player would. The address tests change
// static settings and the installed packages, then read the last opened URL. Dialog and SDK both
// stop the game through the shared Time::timeScale, so each test checks that it returns to 1.
class RateDialog : public AdsFixture {
protected:
    // The package name is set first because the store link is built from it. The step lets the new
    // dialog run a frame before its parts are used.
    NativeAndroidRateDialogListener* open() {
        AdConstants::packageName = "com.courtvale.basketball";
        GameObject* root = Resources::Instantiate(NativeAndroidRateDialogListener::kTemplate);
        EXPECT_NE(root, nullptr);
        step();
        return root->GetComponent<NativeAndroidRateDialogListener>();
    }
    // Looks the dialog up afresh on each call, under the "(Clone)" name an instantiated copy gets.
    // Once the dialog has closed the result is null, which click reports as a failure.
    GameObject* part(const char* path) {
        GameObject* root = GameObject::Find("NativeAndroidRateDialogMenu(Clone)");
        return root ? root->transform().FindDeep(path)->gameObject() : nullptr;
    }
};

TEST_F(RateDialog, ThreeStarsOrFewerCloseFourOrMoreLeadToTheStore) {
    struct Case {
        const char* star;
        bool toStore;
    };
    // The star objects are numbered from zero, so "2" is the third star and "3" the fourth. Three
    // stars therefore close the dialog on submit, and four lead on to the store panel.
    for (Case c : {Case{"2", false}, Case{"3", true}, Case{"0", false}, Case{"4", true}}) {
        NativeAndroidRateDialogListener* d = open();
        EXPECT_EQ(Time::timeScale, 0.0f);
        // Nothing can be submitted until a star has been chosen.
        EXPECT_FALSE(d->submitButton->isEnabled());
        click(part(c.star));
        // Choosing a star lights it and those before it, so the fourth star is on only for choices
        // "3" and "4". Comparing the names as strings works because each is a single digit.
        EXPECT_EQ(d->stars[3]->spriteName, std::string(c.star) >= "3" ? "StarOn" : "StarOff") << c.star;
        EXPECT_EQ(d->stars[0]->spriteName, "StarOn");
        click(part("SubmitButton"));
        if (!c.toStore) {
            EXPECT_EQ(GameObject::Find("NativeAndroidRateDialogMenu(Clone)"), nullptr) << c.star;
            EXPECT_EQ(Time::timeScale, 1.0f);
            continue;
        }
        EXPECT_EQ(d->description->text(), "RATE GAME IN PLAY STORE");
        EXPECT_TRUE(d->finalPanel->activeSelf());
        // Stars pressed now change nothing.
        d->starsClicked(part("0"));
        EXPECT_EQ(d->index, std::stoi(c.star));
        // Leaving by the later button must start time again too, or the next round would open its
        // dialog in a stopped game.
        click(part("LaterButton"));
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
    // Neither a low rating nor putting it off ends the prompting; only the visit to the store in
    // the next test does.
    EXPECT_TRUE(AdConstants::shouldDisplayRateMenu());
}

TEST_F(RateDialog, RatingInTheStoreEndsThePromptForGood) {
    // The controller is needed for PromptRateMenu at the end; no ad has to be ready for it.
    AdController* ad = makeController("*.*.fill=0");
    NativeAndroidRateDialogListener* d = open();
    d->starsClicked(part("4"));
    d->submitBtnClicked();
    click(part("RateInStoreButton"));
    EXPECT_EQ(Application::lastOpenedURL(),
              AndroidNativeConstants::storeAddress + "/store/apps/details?id=com.courtvale.basketball");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(AdConstants::shouldDisplayRateMenu());
    bool rated = false;
    // Searches the full event list, because labels keeps only the "Ads-Analysis" values.
    for (auto& [n, f] : events) rated |= n == "Rate" && f == AnalyticsService::Fields{{"status", "Visited Store"}};
    EXPECT_TRUE(rated);
    step();
    // Asking again must open nothing, since the store visit has switched shouldDisplayRateMenu
    // off.
    ad->PromptRateMenu();
    step();
    EXPECT_EQ(GameObject::Find("NativeAndroidRateDialogMenu(Clone)"), nullptr);
}

TEST_F(AdsFixture, StoreAndSocialPagesOpenOnlyPlainAddresses) {
    EXPECT_EQ(AndroidNativeConstants::storePage("com.example.game"),
              AndroidNativeConstants::storeAddress + "/store/apps/details?id=com.example.game");
    // Each name would damage the address: an empty one names no game, a space or line break splits
    // it, "&" would add a second query parameter and "/" does not belong in a package name. The
    // result is an empty string, not a repaired address.
    for (const char* bad : {"", "a b", "x&y=1", "com.example/../x", "a\nb"})
        EXPECT_EQ(AndroidNativeConstants::storePage(bad), "") << bad;

    // The choice depends on the installed packages: without the social app its web page opens, and
    // with it the app's own link.
    Application::setInstalledPackages({});
    AndroidNativeConstants::OpenSocialPage();
    EXPECT_EQ(Application::lastOpenedURL(), AndroidNativeConstants::socialWebPage);
    Application::setInstalledPackages({AndroidNativeConstants::socialPackage});
    AndroidNativeConstants::OpenSocialPage();
    EXPECT_EQ(Application::lastOpenedURL(), AndroidNativeConstants::socialAppLink);
    EXPECT_TRUE(AdConstants::checkPackageAppIsPresent(AndroidNativeConstants::socialPackage));
    EXPECT_FALSE(AdConstants::checkPackageAppIsPresent("com.other"));
    // Other app schemes stay refused.
    EXPECT_FALSE(Application::OpenURL("intent://x"));
}

// The store and social addresses are settings; one that is not of its kind leaves the built-in one.
TEST_F(AdsFixture, StoreAndSocialAddressesComeFromThePreferencesWhenSound) {
    // The trailing slash is deliberate: the expected page has a single slash before "store", so
    // loading has to drop this one.
    PlayerPrefs::SetString("StoreAddress", "https://store.example.org/");
    PlayerPrefs::SetString("SocialPackage", "org.example.social");
    PlayerPrefs::SetString("SocialAppLink", "exsocial://profile/courtvale");
    PlayerPrefs::SetString("SocialWebPage", "https://social.example.org/courtvale");
    AndroidNativeConstants::loadSettings();
    EXPECT_EQ(AndroidNativeConstants::ratepopubUrl(),
              "https://store.example.org/store/apps/details?id=" + Application::identifier());
    Application::setInstalledPackages({});
    AndroidNativeConstants::OpenSocialPage();
    EXPECT_EQ(Application::lastOpenedURL(), "https://social.example.org/courtvale");
    Application::setInstalledPackages({"org.example.social"});
    AndroidNativeConstants::OpenSocialPage();
    EXPECT_EQ(Application::lastOpenedURL(), "exsocial://profile/courtvale");

    // Brings back the built-in addresses, so the values accepted above cannot be mistaken for a
    // result of the second half.
    AndroidNativeConstants::resetStatics();
    // Each kind of address has its own rule. The store and web pages refuse other schemes, while
    // the app link refuses both a file and an ordinary https address. A value that is present but
    // empty is refused as well.
    const std::pair<const char*, const char*> bad[] = {{"StoreAddress", "javascript:alert(1)"},
                                                        {"StoreAddress", "https://store.example.org/a b"},
                                                        {"SocialPackage", "org.example/../x"},
                                                        {"SocialAppLink", "file:///etc/passwd"},
                                                        {"SocialAppLink", "https://not.an.app/link"},
                                                        {"SocialWebPage", "exsocial://x"},
                                                        {"SocialWebPage", ""}};
    for (const auto& [key, value] : bad) {
        SCOPED_TRACE(std::string(key) + " = " + value);
        // Leaves one bad key per round, so the complaint and the fallback can only come from that
        // key.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(key, value);
        // Several keys appear more than once in the table, so a complaint left from an earlier
        // round would satisfy the check.
        Debug::clear();
        AndroidNativeConstants::loadSettings();
        EXPECT_TRUE(Debug::contains(std::string("The preference ") + key + " is not"));
        // All four are compared each round, to show that one bad value disturbs none of the
        // others.
        EXPECT_EQ(AndroidNativeConstants::storeAddress, AndroidNativeConstants::kStoreAddress);
        EXPECT_EQ(AndroidNativeConstants::socialPackage, AndroidNativeConstants::kSocialPackage);
        EXPECT_EQ(AndroidNativeConstants::socialAppLink, AndroidNativeConstants::kSocialAppLink);
        EXPECT_EQ(AndroidNativeConstants::socialWebPage, AndroidNativeConstants::kSocialWebPage);
    }
}

TEST_F(AdsFixture, SocialSdkStartsOnceAndPausesWhileItCoversTheGame) {
    GameObject::Create("Social")->AddComponent<SocialSdkManager>();
    step();
    EXPECT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(SocialSdk::activations(), 1);
    SocialSdk::reportGameShown(false);
    EXPECT_EQ(Time::timeScale, 0.0f);
    SocialSdk::reportGameShown(true);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The SDK is already initialised, so this component activates the app at once and the count
    // reaches 2 without a step.
    GameObject::Create("Again")->AddComponent<SocialSdkManager>();
    EXPECT_EQ(SocialSdk::activations(), 2) << "an initialised SDK only activates the app";

    // The reset makes the SDK uninitialised again; otherwise the new component would only activate
    // it and never reach the failure. The failure is switched on after the reset and before the
    // component exists.
    SocialSdk::resetStatics();
    SocialSdk::setInitialiseFails(true);
    GameObject::Create("Failing")->AddComponent<SocialSdkManager>();
    step();
    EXPECT_TRUE(Debug::contains("Failed to Initialize the Social SDK"));
}
}  // namespace
