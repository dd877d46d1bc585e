// The store and social pages and the installed-app check. The addresses are settings: the store's
// web address, the social network's package id, its app link and its web page.
#pragma once
#include <string>

class AndroidNativeConstants {
public:
    static constexpr const char* kStoreAddress = "https://play.google.com";
    static constexpr const char* kSocialPackage = "com.facebook.katana";
    static constexpr const char* kSocialAppLink = "fb://page/courtvale";
    static constexpr const char* kSocialWebPage = "https://www.facebook.com/";
    static inline std::string storeAddress = kStoreAddress;
    static inline std::string socialPackage = kSocialPackage;
    static inline std::string socialAppLink = kSocialAppLink;
    static inline std::string socialWebPage = kSocialWebPage;

    // Takes the addresses from the preferences "StoreAddress", "SocialPackage", "SocialAppLink"
    // and "SocialWebPage" where they are set. A value that is not of its kind (an http(s)
    // address, a plain package id, an app link) is logged and the built-in one stays.
    static void loadSettings();

    // The game's own store page, built on first use.
    static const std::string& ratepopubUrl();
    // The store's app-details page of `package`; empty when the id is not a plain package id.
    static std::string storePage(const std::string& package);
    // Opens it; false when refused.
    static bool openStorePage(const std::string& package);
    static bool CheckPackageAppIsPresent(const std::string& package);
    // The social network's app when it is installed, else its web page.
    static void OpenSocialPage();

    static void resetStatics();
};
