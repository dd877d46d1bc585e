// Package ids go into addresses only when they are plain ids (letters, digits, '.', '_', '-').
#include "platform/device/android_native_constants.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/log.h"
#include "platform/device/application.h"

namespace {
std::optional<std::string>& cachedRateUrl() {
    static std::optional<std::string> u;
    return u;
}

bool plainPackage(const std::string& p) {
    return !p.empty() && p.size() <= 255 && std::all_of(p.begin(), p.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}
}  // namespace

std::string AndroidNativeConstants::storePage(const std::string& package) {
    if (!plainPackage(package)) {
        Debug::LogWarning("not a package id: \"" + package + "\"");
        return {};
    }
    return storeAddress + "/store/apps/details?id=" + package;
}

bool AndroidNativeConstants::openStorePage(const std::string& package) {
    const std::string url = storePage(package);
    return !url.empty() && Application::OpenURL(url);
}

const std::string& AndroidNativeConstants::ratepopubUrl() {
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

void AndroidNativeConstants::resetStatics() { cachedRateUrl().reset(); }
