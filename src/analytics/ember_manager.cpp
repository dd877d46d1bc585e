// The dependency check runs on a worker thread; its result is taken on the main loop, which only
// switches collection on and logs.
#include "analytics/ember_manager.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/device/analytics_service.h"
#include "platform/storage/data_folder.h"

namespace {
// The service needs a writable data folder for its event file.
EmberManager::DependencyStatus defaultCheck(std::string folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return EmberManager::DependencyStatus::UnavailableInvalid;
    const std::string probe = folder + "/.analytics-probe";
    { std::ofstream(probe) << "ok"; }
    const bool ok = std::filesystem::exists(probe, ec);
    std::filesystem::remove(probe, ec);
    return ok ? EmberManager::DependencyStatus::Available : EmberManager::DependencyStatus::UnavailableOther;
}
}  // namespace

const char* EmberManager::statusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void EmberManager::Start() {
    auto check = checkDependencies;
    const std::string folder = DataFolder::path();
    pending_ = std::async(std::launch::async, [check, folder] { return check ? check() : defaultCheck(folder); });
}

void EmberManager::Update() {
    if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const DependencyStatus s = pending_.get();
    AnalyticsService::setCollectionEnabled(true);
    if (s != DependencyStatus::Available) Debug::LogErrorf("Could not resolve all Ember dependencies: {}", statusName(s));
}
