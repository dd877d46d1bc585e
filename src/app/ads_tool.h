// `courtvale ads-tool load|save|mail`: the ad configuration's authoring tool on the command line.
#pragma once
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct AdsToolOptions {
    std::string action;      // load, save or mail
    std::string jsonFile;    // the document to start from; the bundled local copy when empty
    std::vector<std::string> sets;  // KEY=VALUE
    std::string out = "TEST_ANDROID_JSON.json";
    std::string settingsFile;       // mail settings; the environment otherwise
    std::string to;
};

void addAdsToolOptions(CLI::App& tool, AdsToolOptions& o);
// Exit code: 0 done, 1 failed (the reason on stderr), 2 bad use.
int runAdsTool(const AdsToolOptions& o);
