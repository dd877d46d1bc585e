// The store and social pages and the installed-app check. The addresses are settings: the store's
// web address, the social network's package id, its app link and its web page.
#pragma once
#include <string>

class AndroidNativeConstants {
public:
    static inline std::string storeAddress = "https://play.google.com";
    static inline std::string socialPackage = "com.facebook.katana";
    static inline std::string socialAppLink = "fb://page/courtvale";
    static inline std::string socialWebPage = "https://www.facebook.com/";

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
