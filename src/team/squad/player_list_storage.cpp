// The squad file and the squad's rules.
#include "team/squad/player_list_storage.h"

#include <filesystem>

#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "platform/core/core.h"
#include "platform/core/player_notices.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/storage/object_file.h"

// Turns the squad between memory, JSON and its file, and holds the rules that make, tire and
// improve players. The shared state is GameConstants::teamPlayerList: plistLoad fills it,
// Squad::loadPlayerList replaces it when it is too short, and startersAverage reads it. A fresh
// squad lives in memory until some caller passes it to plistSave. tired and packed return changed
// copies, so a caller has to put the result back in the list and save it.
void to_json(nlohmann::json& j, const TeamManagement& p) {
    j = {{"PlayerName", p.PlayerName},
         {"ShirtNumber", p.ShirtNumber},
         {"Aggression", p.Aggression},
         {"Dribling", p.Dribling},
         {"Physical", p.Physical},
         {"BallControl", p.BallControl}};
}

void from_json(const nlohmann::json& j, TeamManagement& p) {
    // The keys have to match those in to_json letter for letter; renaming one on a single side
    // cuts the link to files already written.
    ObjectFile::field(j, "PlayerName", p.PlayerName);
    ObjectFile::field(j, "ShirtNumber", p.ShirtNumber);
    ObjectFile::field(j, "Aggression", p.Aggression);
    ObjectFile::field(j, "Dribling", p.Dribling);
    ObjectFile::field(j, "Physical", p.Physical);
    ObjectFile::field(j, "BallControl", p.BallControl);
}

namespace {
// "PlayerListInfo.dat.damaged", then "-2", "-3" ... so an older damaged file is never replaced.
std::string setAside(const std::string& file) {
    // With an error_code, exists and rename report failure instead of throwing. The exists test
    // matters because a rename may replace a file already at the target. An empty result means the
    // rename failed or all 999 names are taken.
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string to = file + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (std::filesystem::exists(to, ec)) continue;
        std::filesystem::rename(file, to, ec);
        return ec ? std::string() : to;
    }
    return {};
}
}  // namespace

std::string PlayerListStorage::path() {
    auto p = DataFolder::file(kFileName);
    return p ? *p : std::string();
}

bool PlayerListStorage::plistSave(const std::vector<TeamManagement>& list) {
    const std::string file = path();
    if (file.empty() || !ObjectFile::save(file, kRecordType, kVersion, list)) {
        Debug::LogError("The squad could not be saved");
        return false;
    }
    return true;
}

bool PlayerListStorage::plistLoad() {
    const std::string file = path();
    // A folder or a link in the file's place is no squad either: set aside like a damaged file,
    // or no save could ever replace it.
    if (file.empty() || Files::kind(file) == Files::Kind::Missing) return false;
    if (auto list = ObjectFile::load<TeamManagement>(file, kRecordType, kVersion)) {
        // The shared list changes only here, after a successful load; each false return leaves it
        // as it was.
        GameConstants::teamPlayerList = std::move(*list);
        return true;
    }
    // Unreadable: keep it where the next save cannot reach it, and say so.
    const std::string kept = setAside(file);
    if (kept.empty()) {
        Debug::LogError("The squad file is damaged and cannot be moved aside; it stays as it is");
    } else {
        const std::string name = std::filesystem::path(kept).filename().string();
        Debug::LogWarning("The squad file is damaged; kept as " + name);
        PlayerNotices::post("Your squad could not be read and a new one was made. The old file is kept as " + name + ".");
    }
    return false;
}

namespace Squad {
std::vector<TeamManagement> fresh() {
    std::vector<TeamManagement> out;
    const auto& names = ControllerScript::getArrayOfPlayers;
    const auto& nums = ControllerScript::getNumberOfPlayers;
    auto roll = [](int a, int b) { return static_cast<float>(Random::RangeInclusive(a, b)); };
    for (int k = 0; k < kStarters; ++k) {
        // One roll per declarator fixes the order of the random draws, which function arguments
        // would not. A starter's four skills add up to 150 to 226 and a substitute's to 215 to
        // 256, so the ranges overlap a little. Both name lists need at least kSize entries, as
        // they are indexed directly.
        const float ag = roll(30, 49), dr = roll(40, 59), ph = roll(40, 59), bc = roll(40, 59);
        out.emplace_back(nums[k], names[k], ag, dr, ph, bc);
    }
    for (int k = kStarters; k < kSize; ++k) {
        const float ag = roll(50, 59), dr = roll(50, 59), ph = roll(60, 69), bc = roll(55, 69);
        out.emplace_back(nums[k], names[k], ag, dr, ph, bc);
    }
    return out;
}

void loadPlayerList() {
    // The size test below decides, not this result: after a failed load, ten players already in
    // memory stay in use.
    PlayerListStorage::plistLoad();
    // A file of fewer than ten is no squad the screens can show: start a fresh one.
    if (GameConstants::teamPlayerList.size() < static_cast<size_t>(kSize)) {
        if (!GameConstants::teamPlayerList.empty())
            Debug::LogWarningf("The squad holds {} players, not {}; a new squad is made", GameConstants::teamPlayerList.size(), kSize);
        GameConstants::teamPlayerList = fresh();
    }
}

TeamManagement tired(const TeamManagement& p) {
    // A skill of 40 drops to 35 and then stays there, since 35 is under the floor; 39 is left
    // alone.
    auto down = [](float s) { return s >= kTiredFloor ? s - kTiredLoss : s; };
    return {p.ShirtNumber, p.PlayerName, down(p.Aggression), down(p.Dribling), down(p.Physical), down(p.BallControl)};
}

TeamManagement packed(const TeamManagement& p) {
    // A skill of 90 becomes 100 and one of 91 stays, so a pack cannot lift a skill past 100.
    auto up = [](float s) { return s <= kPackCeiling ? s + kPackGain : s; };
    return {p.ShirtNumber, p.PlayerName, up(p.Aggression), up(p.Dribling), up(p.Physical), up(p.BallControl)};
}

bool packRefused(const TeamManagement& p) {
    // This is the opposite of the test in packed for all four skills, so the two must change
    // together. A single skill at 90 is enough for a pack to be accepted.
    return p.Aggression > kPackCeiling && p.Dribling > kPackCeiling && p.Physical > kPackCeiling &&
           p.BallControl > kPackCeiling;
}

float startersAverage() {
    const auto& list = GameConstants::teamPlayerList;
    // A shorter list would be read past its end below.
    if (list.size() < static_cast<size_t>(kStarters)) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < kStarters; ++i) sum += list[i].average();
    return sum / kStarters;
}
}  // namespace Squad
