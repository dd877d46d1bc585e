// The analytics service: custom events (a name and string fields) appended as JSON lines to
// "analytics.jsonl" in the data folder, rotated to "analytics.1.jsonl" past a size limit.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class AnalyticsService {
public:
    using Fields = std::map<std::string, std::string>;
    // Receives every event as well as the file (tests, the simulator's counters).
    using Listener = std::function<void(const std::string& name, const Fields& fields)>;

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRotatedName = "analytics.1.jsonl";
    static constexpr uint64_t kDefaultRotateBytes = 1024 * 1024;

    static void customEvent(const std::string& name, const Fields& fields);

    // Off: nothing is written or heard (the --analytics-off option, the "AnalyticsOff" setting).
    static void setEnabled(bool on);
    static bool enabled();
    // The second service's collection switch (see EmberManager); events are kept either way.
    static void setCollectionEnabled(bool on);
    static bool collectionEnabled();
    static void setRotateBytes(uint64_t bytes);
    static int addListener(Listener l);
    static void removeListener(int id);
    // The file the next event goes to.
    static std::string filePath();
};
