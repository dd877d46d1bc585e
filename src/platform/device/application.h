// The application as the device sees it: identifier, version, opening addresses, quit, installed apps.
#pragma once
#include <string>
#include <vector>

class Application {
public:
    // "com.courtvale.basketball" unless set.
    static std::string identifier();
    static void setIdentifier(const std::string& id);
    static std::string version();

    // Opens an http(s) or "market://" address in the user's browser or store; anything else is
    // refused with a warning. Returns whether the address was accepted.
    static bool OpenURL(const std::string& url);
    // Also accepts addresses of this scheme ("fb://"), an app link named by a setting.
    static void allowScheme(const std::string& scheme);
    // Off by default: addresses are only recorded (headless runs, tests). The windowed game
    // turns it on to hand them to xdg-open.
    static void setLaunchBrowser(bool on);
    static const std::string& lastOpenedURL();
    static const std::vector<std::string>& openedURLs();

    static void Quit();

    // Package names of the apps installed on the device: set by the front end or a test, else
    // the comma-separated list in COURTVALE_INSTALLED_PACKAGES; empty by default.
    static std::vector<std::string> installedPackages();
    static void setInstalledPackages(std::vector<std::string> names);
    static bool isPackageInstalled(const std::string& name);

    // The persistent data folder (see DataFolder).
    static std::string persistentDataPath();
};
