// Package ids go into addresses only when they are plain ids (letters, digits, '.', '_', '-').
#include "platform/device/android_native_constants.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/storage/player_prefs.h"

namespace {
// An empty optional means the address has not been built yet, which differs from a built but empty
// one.
std::optional<std::string>& cachedRateUrl() {
    static std::optional<std::string> u;
    return u;
}

// The cast to unsigned char matters: isalnum is undefined for a negative char, which bytes above
// 0x7f can be.
bool plainPackage(const std::string& p) {
    return !p.empty() && p.size() <= 255 && std::all_of(p.begin(), p.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}
// Refuses the space (0x20) along with control characters; bytes from 0x80 up pass.
bool plainText(const std::string& s) {
    return !s.empty() && s.size() <= 2048 &&
           std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

bool webAddress(const std::string& s) {
    return plainText(s) && (s.starts_with("https://") || s.starts_with("http://")) && s.find("://") + 3 < s.size();
}

// "scheme://rest" with a plain scheme that is not a web one.
bool appLink(const std::string& s) {
    const size_t sep = s.find("://");
    if (!plainText(s) || sep == std::string::npos || sep == 0 || sep + 3 >= s.size()) return false;
    const std::string scheme = s.substr(0, sep);
    return scheme != "http" && scheme != "https" && scheme != "file" && scheme != "javascript" &&
           std::all_of(scheme.begin(), scheme.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
           });
}

// Writes to the field only after the value has passed its check, so a missing or refused
// preference leaves it as it was, and the warning can print the value that stays.
void setting(const char* key, std::string& field, bool (*valid)(const std::string&), const char* kind) {
    if (!PlayerPrefs::HasKey(key)) return;
    std::string v = PlayerPrefs::GetString(key, "");
    if (!valid(v)) {
        Debug::LogWarningf("The preference {} is not {}; the built-in \"{}\" stays", key, kind, field);
        return;
    }
    field = std::move(v);
}
}  // namespace

void AndroidNativeConstants::loadSettings() {
    setting("StoreAddress", storeAddress, webAddress, "an http(s) address");
    // The store page's path follows the address.
    while (storeAddress.ends_with('/')) storeAddress.pop_back();
    setting("SocialPackage", socialPackage, plainPackage, "a package id");
    setting("SocialAppLink", socialAppLink, appLink, "an app link");
    setting("SocialWebPage", socialWebPage, webAddress, "an http(s) address");
    // The cached page was built from the previous store address, so it has to be built again.
    cachedRateUrl().reset();
}

std::string AndroidNativeConstants::storePage(const std::string& package) {
    if (!plainPackage(package)) {
        Debug::LogWarning("not a package id: \"" + package + "\"");
        return {};
    }
    // The check above admits no character that would need escaping in a query, so the id is joined
    // as it is.
    return storeAddress + "/store/apps/details?id=" + package;
}

bool AndroidNativeConstants::openStorePage(const std::string& package) {
    const std::string url = storePage(package);
    return !url.empty() && Application::OpenURL(url);
}

const std::string& AndroidNativeConstants::ratepopubUrl() {
    // The result is kept even when storePage refuses the identifier and returns an empty string;
    // loadSettings and resetStatics clear it.
    if (!cachedRateUrl()) cachedRateUrl() = storePage(Application::identifier());
    return *cachedRateUrl();
}

bool AndroidNativeConstants::CheckPackageAppIsPresent(const std::string& package) {
    for (const std::string& p : Application::installedPackages())
        if (p == package) return true;
    return false;
}

void AndroidNativeConstants::OpenSocialPage() {
    if (CheckPackageAppIsPresent(socialPackage)) {
        Application::allowScheme(socialAppLink.substr(0, socialAppLink.find("://") + 3));
        Application::OpenURL(socialAppLink);
    } else {
        Application::OpenURL(socialWebPage);
    }
}

void AndroidNativeConstants::resetStatics() {
    cachedRateUrl().reset();
    storeAddress = kStoreAddress;
    socialPackage = kSocialPackage;
    socialAppLink = kSocialAppLink;
    socialWebPage = kSocialWebPage;
}
