// The authoring tool's record: the local document in editable fields, written back in a readable
// layout and mailed to the people who publish it.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ads/config/ads.h"
#include "platform/net/smtp.h"

class PellAdsManager {
public:
    Ads adsObject;
    std::string json;
    std::string androidPath = "TEST_ANDROID_JSON.json";
    std::string pellAdVersion = "2026-12-24: chains, counts and network keys of the first release";
    std::string recieverEmail;
    std::string emailSubject = "Ads Json";
    std::string gameBitbubketId = "f_pell_ads";
    // One text a key of the document, in its order ("adsSwitch" and the rest).
    std::vector<std::pair<std::string, std::string>> fields;

    PellAdsManager();
    // Parses `document` (the local copy when empty) into the record and the fields; false when it
    // is not a JSON object (the fields keep their values).
    bool loadValues(const std::string& document = {});
    // Sets one field; false for an unknown key.
    bool setField(const std::string& key, const std::string& value);
    const std::string* field(const std::string& key) const;
    // Fields into the record, the record to `androidPath`; false when it cannot be written.
    bool saveValues();
    // Mails `androidPath` to `recieverEmail`.
    SmtpResult message(const SmtpSettings& server);

    static constexpr const char* kProductName = "Courtvale";
};
