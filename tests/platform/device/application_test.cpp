// Device services: opening addresses safely, installed apps, quit and the screen.
#include "platform/device/application.h"

#include <cstdlib>

#include "platform/device/screen.h"
#include "support/scene_fixture.h"

class Device : public SceneFixture {};

TEST_F(Device, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // Web and market schemes pass, in upper case too, but need something after the slashes. A
    // space is accepted, a line break is not.
    std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=com.courtvale.basketball", true},
        {"HTTP://example.com/a b", true},
        {"market://details?id=com.courtvale.basketball", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"--help", false},
        {"https://example.com/\n--x", false},
        {"", false},
    };
    for (auto& c : cases) {
        // A refused address must leave the last opened one as it was, so that value is noted
        // before each call.
        std::string before = Application::lastOpenedURL();
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
        EXPECT_EQ(Application::lastOpenedURL(), c.accepted ? c.url : before) << c.url;
    }
    // One entry for each of the three accepted rows; refused ones are not recorded.
    EXPECT_EQ(Application::openedURLs().size(), 3u);
    StaticResets::resetAll();
    EXPECT_TRUE(Application::openedURLs().empty());
}

TEST_F(Device, InstalledPackagesFromSettingOrEnvironment) {
    // Clears a value inherited from the shell that runs the tests, which would break the empty
    // case.
    unsetenv("COURTVALE_INSTALLED_PACKAGES");
    EXPECT_TRUE(Application::installedPackages().empty());
    EXPECT_FALSE(Application::isPackageInstalled("com.social.app"));
    // Entries are split at commas and trimmed, and the blank one between the two names is dropped.
    setenv("COURTVALE_INSTALLED_PACKAGES", " com.social.app, ,org.other ", 1);
    EXPECT_EQ(Application::installedPackages(), (std::vector<std::string>{"com.social.app", "org.other"}));
    EXPECT_TRUE(Application::isPackageInstalled("com.social.app"));
    EXPECT_FALSE(Application::isPackageInstalled("com.social"));
    // The list set in code wins over the variable, which still names org.other here.
    Application::setInstalledPackages({"only.this"});
    EXPECT_FALSE(Application::isPackageInstalled("org.other"));
    unsetenv("COURTVALE_INSTALLED_PACKAGES");
}

TEST_F(Device, IdentityQuitAndScreen) {
    EXPECT_EQ(Application::identifier(), "com.courtvale.basketball");
    EXPECT_EQ(Application::version(), COURTVALE_VERSION);
    EXPECT_FALSE(Engine::get().quitRequested());
    // Quit raises a flag on the engine rather than ending the process, so the test can go on.
    Application::Quit();
    EXPECT_TRUE(Engine::get().quitRequested());
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_FLOAT_EQ(Screen::dpi(), 160.0f);
    Screen::setSize(0, 700);  // nonsense from a front end is ignored
    EXPECT_EQ(Screen::width(), 1920);
    Screen::setSize(1280, 720);
    Screen::sleepTimeout = Screen::NeverSleep;
    EXPECT_TRUE(Screen::keepAwake());
    // The size and the sleep setting are static and would otherwise leak into later tests.
    StaticResets::resetAll();
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_FALSE(Screen::keepAwake());
}
