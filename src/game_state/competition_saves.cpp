// Save, load and reset of the three-round ladder and the league tournament, each a single commit.
#include <algorithm>

#include "game_state/competition_saves.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "platform/core/log.h"
#include "platform/core/player_notices.h"
#include "platform/storage/player_prefs.h"
#include "game_state/pref_keys.h"

namespace {
// The stamp of the table file the store's league flags belong to.

std::optional<int> committedStamp() {
    // A missing stamp is kept apart from a stamp of 0: saving then starts counting at 1, and
    // GameStorage is told that no table was committed.
    if (!PlayerPrefs::HasKey(PrefKeys::kTournamentTableStamp)) return std::nullopt;
    return PlayerPrefs::GetInt(PrefKeys::kTournamentTableStamp, 0);
}
}  // namespace

void ProgressStore::SaveKnockoutStaticVariablesValue() {
    // Fewer than two clubs is not a ladder worth keeping; returning here leaves an earlier save
    // untouched.
    if (Progress::knockoutPlayingTeams.size() < 2) return;
    PlayerPrefs::SetInt(PrefKeys::kKnockoutSave, 1);
    // Every slot is written, also those past the end of the list, so that no club of an earlier
    // ladder survives in the store.
    for (int i = 0; i < Economy::knockoutTotalMatches; ++i)
        PlayerPrefs::SetString(PrefKeys::kKnockoutPlayingTeams + std::to_string(i),
                               i < static_cast<int>(Progress::knockoutPlayingTeams.size()) ? Progress::knockoutPlayingTeams[i] : "");
    PlayerPrefs::SetInt(PrefKeys::kKnockoutMatchNumber, Progress::knockoutMatchNumber);
    PlayerPrefs::Save();
}

void ProgressStore::LoadKnockoutStaticVariablesValue() {
    Progress::knockoutMatchNumber = PlayerPrefs::GetInt(PrefKeys::kKnockoutMatchNumber, 0);
    Progress::knockoutSave = PlayerPrefs::GetInt(PrefKeys::kKnockoutSave, 0);
    // Without a saved ladder the flag and the match number have already been taken from the store,
    // but the team list stays as it was.
    if (Progress::knockoutSave != 1) return;
    Progress::knockoutPlayingTeams.clear();
    // One bad value is enough: the round must lie in the ladder's range and each name must be
    // among LeagueTeams. Once false, it stays false through the loop.
    bool sound = Progress::knockoutMatchNumber >= 0 && Progress::knockoutMatchNumber < Economy::knockoutTotalMatches;
    for (int i = 0; i < Economy::knockoutTotalMatches; ++i) {
        std::string name = PlayerPrefs::GetString(PrefKeys::kKnockoutPlayingTeams + std::to_string(i), "");
        const auto& clubs = ControllerScript::LeagueTeams;
        sound = sound && std::find(clubs.begin(), clubs.end(), name) != clubs.end();
        Progress::knockoutPlayingTeams.push_back(std::move(name));
    }
    if (!sound) {
        // A ladder without its three clubs cannot be played on: a new one is drawn.
        Debug::LogWarningf("Saved knockout ladder (round {}) is incomplete; a new ladder starts", Progress::knockoutMatchNumber);
        KnockoutQuitAndResetStaticVariables();
        // The reset zeroes the match number in the store only, so the loaded one, possibly out of
        // range, is cleared here.
        Progress::knockoutMatchNumber = 0;
    }
}

void ProgressStore::KnockoutQuitAndResetStaticVariables() {
    Progress::knockoutPlayingTeams.clear();
    Progress::knockoutSave = 0;
    PlayerPrefs::SetInt(PrefKeys::kKnockoutSave, 0);
    PlayerPrefs::SetInt(PrefKeys::kKnockoutMatchNumber, 0);
    PlayerPrefs::Save();
}

bool ProgressStore::SavetournamentStaticVariablesValue() {
    if (Progress::tournamentPlayingTeams.size() <= 1) return false;
    const auto committed = committedStamp();
    // Each save takes the next stamp, so 7 is followed by 8. The remainder makes 1000000000 wrap
    // to 1, which keeps the sum within a 32-bit int.
    const int stamp = committed ? (*committed % 1000000000) + 1 : 1;
    // The file first: until the store names its stamp, the previous table is the run.
    if (!GameStorage::Save(Progress::tournamentPlayingTeams, stamp, committed)) {
        Debug::LogError("League table could not be written; the tournament keeps its last save");
        return false;
    }
    // The flag, the match number and the stamp belong together: the stamp is what ties this match
    // number to the table just written.
    PlayerPrefs::SetInt(PrefKeys::kTournamentSave, 1);
    PlayerPrefs::SetInt(PrefKeys::kTournamentMatchNumber, Progress::tournamentMatchNumber);
    PlayerPrefs::SetInt(PrefKeys::kTournamentTableStamp, stamp);
    return PlayerPrefs::Save();
}

void ProgressStore::LoadtournamentStaticVariablesValue() {
    Progress::tournamentSave = PlayerPrefs::GetInt(PrefKeys::kTournamentSave, 0);
    if (Progress::tournamentSave != 1) return;
    Progress::tournamentPlayingTeams.clear();
    Progress::tournamentMatchNumber = PlayerPrefs::GetInt(PrefKeys::kTournamentMatchNumber, 0);
    std::string why;
    if (auto table = GameStorage::Load(committedStamp(), why)) {
        Progress::tournamentPlayingTeams = std::move(*table);
        return;
    }
    // An empty result means there was no file to keep, which decides between the two texts of the
    // notice below.
    const std::string kept = GameStorage::KeepDamaged();
    Debug::LogWarning("Saved tournament table " + why + "; the tournament starts afresh" +
                      (kept.empty() ? std::string() : " (the file is kept as " + kept + ")"));
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is taken;
    // "saves/old.dat" gives "old.dat".
    const std::string name = kept.substr(kept.rfind('/') + 1);
    PlayerNotices::post(kept.empty() ? "Your league table could not be found and a new league starts."
                                     : "Your league table could not be read and a new league starts. The old file is kept as " +
                                           name + ".");
    // Cleared in memory and in the store, or the next load would find the flag set and try the
    // same table again. The stamp is left alone, so the next save counts on from it.
    Progress::tournamentSave = 0;
    Progress::tournamentMatchNumber = 0;
    PlayerPrefs::SetInt(PrefKeys::kTournamentSave, 0);
    PlayerPrefs::SetInt(PrefKeys::kTournamentMatchNumber, 0);
    PlayerPrefs::Save();
}

void ProgressStore::tournamentQuitAndResetStaticVariables() {
    Progress::tournamentPlayingTeams.clear();
    Progress::tournamentMatchNumber = 0;
    Progress::tournamentSave = 0;
    PlayerPrefs::SetInt(PrefKeys::kTournamentSave, 0);
    PlayerPrefs::SetInt(PrefKeys::kTournamentMatchNumber, 0);
    // Locking saves the store: one commit for the reset.
    LockTournament();
}

void MatchSettlement::settle(int own, int other) {
    // A batch already open holds the match's statistics, so it is joined and not begun anew.
    if (!PlayerPrefs::inBatch()) PlayerPrefs::beginBatch();
    Settled s;
    s.valid = true;
    s.mode = GameModeManager::mode;
    s.own = own;
    s.other = other;
    s.outcome = own > other ? Outcome::Won : own == other ? Outcome::Drawn : Outcome::Lost;
    // With no settler installed the result counts as recorded, with no coins or prize.
    const bool recorded = settler ? settler(s) : true;
    // One commit: the statistics the match set, the coins and the progress.
    const bool committed = PlayerPrefs::endBatch(recorded);
    s.stored = recorded && committed;
    if (!s.stored) {
        // The settler changes the holders in memory before the commit is known to succeed, so a
        // failure has to put them back.
        if (s.undo) s.undo();
        // A reason given by the settler is kept; this one serves a failed commit.
        if (s.error.empty()) s.error = "The save data could not be written";
        Debug::LogError("Match result not stored (" + s.error + "); nothing was paid");
        // Clears what was not paid or won, while the score and the outcome stay for the result
        // screen.
        s.coins = 0;
        s.prize = 0;
        s.title.clear();
        s.leagueLost = false;
    }
    // The undo belongs to this commit alone; dropping it keeps its captured state from living on
    // in `last`.
    s.undo = nullptr;
    last = std::move(s);
}

MatchSettlement::Settled MatchSettlement::take(int own, int other) {
    // After a take `last` is no longer valid, so a second call would settle again and run the
    // settler once more: call it once per result and keep the copy.
    if (!last.valid) settle(own, other);
    Settled s = last;
    last.valid = false;
    return s;
}
