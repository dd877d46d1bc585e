// The tool normalises counts and the more-games digit as it loads, as the game would read them.
#include "ads/config/pell_ads_manager.h"

#include "ads/config/ad_load_plist_json_data.h"
#include "platform/core/log.h"
#include "platform/storage/files.h"

namespace {
// Keeps the configuration twice: as the record adsObject and as an ordered list of key and text
// pairs, which is what gets edited. Loading parses a document into the record and copies it out to
// the list, setField changes only the list, and saving pushes the list back into the record before
// writing the file. The mail attaches the file at androidPath, so edits reach it only after
// saveValues.
bool isCount(const std::string& k) {
    return k == "mainmenucount" || k == "gameovercount" || k == "pausemenucount" || k == "onbecomeactivecount" ||
           k == "onplayingcount";
}
}  // namespace

PellAdsManager::PellAdsManager() {
    Ads defaults;
    defaults.TimetoDelayAdinSeconds = "8";
    defaults.echoAppID = "none";
    defaults.deltaAppID = "none";
    fields = defaults.fields();
}

bool PellAdsManager::loadValues(const std::string& document) {
    auto a = Ads::parse(document.empty() ? AdloadPlistJsonData::localDocument() : document);
    if (!a) return false;
    adsObject = *a;
    fields = adsObject.fields();
    for (auto& [k, v] : fields) {
        // Only the list is normalised; adsObject keeps the parsed text until saveValues. A count
        // of "-2" becomes "0", as does one that is no integer.
        if (isCount(k)) v = std::to_string(AdsApply::count(v));
        else if (k == "onMoreGames") v = v.substr(0, 1);
    }
    return true;
}

bool PellAdsManager::setField(const std::string& key, const std::string& value) {
    for (auto& [k, v] : fields)
        if (k == key) {
            Ads probe;
            // The trial on a throwaway record rejects bad text before either the list or adsObject
            // has changed.
            if (!probe.set(key, value)) return false;  // a malformed array
            v = value;
            return true;
        }
    return false;
}

const std::string* PellAdsManager::field(const std::string& key) const {
    for (auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

bool PellAdsManager::saveValues() {
    for (auto& [k, v] : fields) adsObject.set(k, v);
    json = Ads::readable(adsObject.toJson());
    Debug::Log("JSON Saved:\n" + json);
    return Files::writeText(androidPath, json);
}

SmtpResult PellAdsManager::message(const SmtpSettings& server) {
    MailMessage m;
    m.to = recieverEmail;
    m.subject = emailSubject + " [" + gameBitbubketId + "]";
    m.body = std::string("Please find the attach json file for my game: ") + kProductName;
    m.attachmentPath = androidPath;
    SmtpResult r = Smtp::send(server, m);
    if (r.ok) Debug::Log("success");
    return r;
}
