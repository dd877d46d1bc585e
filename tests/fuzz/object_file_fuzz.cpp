// Fuzz target: object-file bytes through the decoder and a record type with every kind of field.
//
// Whatever the bytes, decoding returns records or a reason, never crashes; records that convert
// are written again and must decode to the same values.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/log.h"
#include "platform/storage/object_file.h"

namespace {
struct Player {
    std::string PlayerName;
    int ShirtNumber = 0;
    float Physical = 0.0f;
    bool Starter = false;
};
void to_json(nlohmann::json& j, const Player& p) {
    j = {{"PlayerName", p.PlayerName}, {"ShirtNumber", p.ShirtNumber}, {"Physical", p.Physical}, {"Starter", p.Starter}};
}
void from_json(const nlohmann::json& j, Player& p) {
    ObjectFile::field(j, "PlayerName", p.PlayerName);
    ObjectFile::field(j, "ShirtNumber", p.ShirtNumber);
    ObjectFile::field(j, "Physical", p.Physical);
    ObjectFile::field(j, "Starter", p.Starter);
}

bool same(const std::vector<Player>& a, const std::vector<Player>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].PlayerName != b[i].PlayerName || a[i].ShirtNumber != b[i].ShirtNumber ||
            a[i].Physical != b[i].Physical || a[i].Starter != b[i].Starter)
            return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto arr = ObjectFile::decode(std::span<const uint8_t>(data, size), "TeamManagement", 1, why);
    if (!arr) return 0;
    auto players = ObjectFile::records<Player>(*arr, why);
    if (!players) return 0;
    nlohmann::json again = nlohmann::json::array();
    for (const Player& p : *players) again.push_back(p);
    nlohmann::json doc = {{"type", "TeamManagement"}, {"version", 1}, {"records", again}};
    std::vector<uint8_t> bytes = {'C', 'V', 'O', 'B'};
    nlohmann::json::to_cbor(doc, bytes);
    auto back = ObjectFile::decode(bytes, "TeamManagement", 1, why);
    if (!back) std::abort();  // what was read must be readable once written
    auto players2 = ObjectFile::records<Player>(*back, why);
    if (!players2 || !same(*players, *players2)) std::abort();
    return 0;
}
