// The crash test: careers of every kind and quick matches played by the game in child processes,
// killed with SIGKILL at random moments and restarted on the same save folder.
//
//   crash_soak --game BIN --kills N [--seed S] [--max-delay SECONDS] [--work DIR] [--length 1..5]
//              [--kinds quick,knockout,ladder,league,worldmap,story,levelmap]
//
// After every kill (and every run that ends by itself) the folder's store must pass its integrity
// check and hold a state a player could have reached: the coins are the starting coins plus what
// the stored results paid minus what was spent, every stored result has its coins and no coins
// come without a result, and the competition's own record (the cup's next match, the league
// table, the story and level map) agrees with the results. A restarted career must go on from its
// last stored match. Exit code 0 when no check failed, 1 when one did, 2 for bad arguments.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "achievements/achievement_manager.h"
#include "competitions/level_map/level_map.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/story_mode_constants.h"
#include "game_state/tournament_team.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

extern char** environ;

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
// The careers: each plays in its own folder until it ends, then a fresh folder starts.
const std::vector<std::string> kKinds = {"quick", "knockout", "ladder", "league", "worldmap", "story", "levelmap"};
constexpr int kStartCoins = GameConstants::defaultCoins;

struct Options {
    std::string game;
    int kills = 0;
    uint64_t seed = 1;
    double maxDelay = 6.0;
    std::string work;
    int length = 1;
    std::vector<std::string> kinds = kKinds;
};

struct Tally {
    std::atomic<int> kills{0}, runs{0}, ended{0}, matches{0};
    std::atomic<int> mixed{0}, integrity{0}, continuation{0}, failedRuns{0};
};

std::mutex g_checkMutex;  // the store and the data folder are one per process
std::mutex g_printMutex;

void report(const std::string& text) {
    std::lock_guard lock(g_printMutex);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// What a folder's store says, read through the game's own code.
struct Stored {
    bool opened = false;
    std::string problem;  // the store failed its check or could not be opened
    int coins = kStartCoins, played = 0, won = 0, drawn = 0;
    int suddenDeathMatch = 1, suddenDeathWinner = 1, ladderRound = 0, leagueMatch = 0;
    bool tournamentUnlocked = false, worldcupUnlocked = false, wonCup = false, wonLeague = false;
    std::optional<tournamentTeam> userRecord;  // the user's line of the stored league table
    std::string tableProblem;                  // the table the store names cannot be had
    int storyLevelsWon = 0, levelsWithStars = 0, reachedLevel = 1;
};

Stored readStore(const std::string& folder) {
    std::lock_guard lock(g_checkMutex);
    Stored st;
    DataFolder::set(folder);
    StaticResets::resetAll();
    const bool existed = fs::exists(folder + "/prefs.db");
    const auto opened = PlayerPrefs::open(folder);
    if (!opened || opened.status == PlayerPrefs::Opened::Reset) {
        st.problem = opened.message.empty() ? "the store cannot be opened" : opened.message;
        PlayerPrefs::close();
        DataFolder::set("");
        return st;
    }
    st.opened = existed;
    using G = GameConstants;
    st.coins = G::getCoins();
    st.played = ControllerScript::totalNumberOfMatchesPlayed();
    st.won = ControllerScript::totalNumberOfMatchesWon();
    st.drawn = ControllerScript::totalNumberOfMatchesDrawn();
    st.suddenDeathMatch = PlayerPrefs::GetInt("SuddenDeathMatchNumber", 1);
    st.suddenDeathWinner = PlayerPrefs::GetInt("isSuddenMatchWinner", 1);
    st.ladderRound = PlayerPrefs::GetInt("knockoutMatchNumber", 0);
    st.leagueMatch = PlayerPrefs::GetInt("tournamentMatchNumber", 0);
    st.tournamentUnlocked = G::isTournamentUnlock();
    st.worldcupUnlocked = G::isWorldcupUnlocked();
    st.wonCup = AchievementManager::IsAchievementUnlock(AchievementManager::AchievementNames::WINKNOCKOUT);
    st.wonLeague = AchievementManager::IsAchievementUnlock(AchievementManager::AchievementNames::WINTOURNAMENT);
    if (PlayerPrefs::GetInt("tournamentSave", 0) == 1) {
        // As the next start reads it (a save cut short before its commit falls back to the kept table).
        std::optional<int> committed;
        if (PlayerPrefs::HasKey("tournamentTableStamp")) committed = PlayerPrefs::GetInt("tournamentTableStamp", 0);
        std::string why;
        if (auto table = GameStorage::Load(committed, why)) {
            for (const auto& t : *table)
                if (t.matchNumber == 10) st.userRecord = t;
        } else {
            st.tableProblem = "the league table the store names " + why;
        }
    }
    for (int s = 0; s < StoryModeConstants::kStories; ++s)
        for (int l = 0; l < StoryModeConstants::region_teamCounts[static_cast<size_t>(s)]; ++l)
            st.storyLevelsWon += StoryModeConstants::isLevelWon(s, l);
    for (int k = 1; k <= LevelMap::kLevels; ++k) st.levelsWithStars += LevelMap::stars(k) > 0;
    st.reachedLevel = LevelMap::reachedLevel();
    PlayerPrefs::close();
    DataFolder::set("");
    Debug::clear();
    return st;
}

// Empty when the stored state is one a player could have reached; else what is wrong.
std::string mixedState(const std::string& kind, const Stored& s) {
    const int wonOrDrawn = s.won + s.drawn;
    if (s.won < 0 || s.drawn < 0 || wonOrDrawn > s.played)
        return "counts do not add up: played " + std::to_string(s.played) + ", won " + std::to_string(s.won) +
               ", drawn " + std::to_string(s.drawn);
    int expected = kStartCoins;
    std::string record;  // the competition's own record, when it disagrees with the results
    auto check = [&](bool ok, const std::string& what) {
        if (!ok && record.empty()) record = what;
    };
    if (kind == "quick" || kind == "story" || kind == "levelmap") {
        expected += 20 * wonOrDrawn;
        if (kind == "story") check(s.storyLevelsWon == wonOrDrawn, "story levels won " + std::to_string(s.storyLevelsWon));
        if (kind == "levelmap")
            check(s.levelsWithStars == wonOrDrawn || s.levelsWithStars == wonOrDrawn + 1,
                  "levels with stars " + std::to_string(s.levelsWithStars));
    } else if (kind == "knockout") {
        expected += 20 * wonOrDrawn + (s.wonCup ? 150 : 0);
        check(s.suddenDeathMatch - 1 == wonOrDrawn, "the cup's next match is " + std::to_string(s.suddenDeathMatch));
        check(s.played == wonOrDrawn || s.suddenDeathWinner == 0, "a lost match without the elimination");
        check(s.wonCup == (wonOrDrawn >= 8), "the cup's title does not match its wins");
    } else if (kind == "ladder") {
        // The ladder's record is its round (it also moves the cup's match number, from whatever
        // the cup last loaded, so that number says nothing here).
        expected += 20 * wonOrDrawn + (wonOrDrawn >= 3 ? 150 : 0);
        check(wonOrDrawn >= 3 || s.ladderRound == wonOrDrawn, "the ladder's round is " + std::to_string(s.ladderRound));
    } else if (kind == "league") {
        if (!s.tableProblem.empty()) return s.tableProblem;
        const bool entered = s.tournamentUnlocked || s.played > 0;
        expected += (entered ? -120 : 0) + 20 * s.won + 10 * s.drawn + (s.wonLeague ? 200 : 0);
        if (s.played > 0 && s.played < 9) {
            check(s.leagueMatch == s.played, "the league's match number is " + std::to_string(s.leagueMatch));
            check(s.userRecord && s.userRecord->win == s.won && s.userRecord->draw == s.drawn &&
                      s.userRecord->lose == s.played - wonOrDrawn,
                  "the league table's record of the user disagrees");
        }
        check(!s.wonLeague || s.played == 9, "a league title before its ninth match");
    } else if (kind == "worldmap") {
        const bool entered = s.worldcupUnlocked || s.played > 0;
        expected += (entered ? -150 : 0) + 20 * wonOrDrawn;
    }
    if (s.coins != expected)
        return "coins " + std::to_string(s.coins) + ", the stored results say " + std::to_string(expected) + " (played " +
               std::to_string(s.played) + ", won " + std::to_string(s.won) + ", drawn " + std::to_string(s.drawn) + ")";
    return record;
}

// Whether the stored career has reached its end (a restart would begin another).
bool over(const std::string& kind, const Stored& s) {
    const int wonOrDrawn = s.won + s.drawn;
    if (kind == "league") return s.played >= 9;
    if (kind == "ladder") return wonOrDrawn >= 3 || s.played > wonOrDrawn;
    if (kind == "knockout") return s.suddenDeathMatch > 8 || s.suddenDeathWinner == 0;
    return false;
}

// The match a restarted career must play first, from the stored state; none when any will do.
std::optional<int> nextMatch(const std::string& kind, const Stored& s) {
    if (kind == "knockout") return s.suddenDeathWinner == 1 && s.suddenDeathMatch <= 8 ? std::optional(s.suddenDeathMatch) : std::nullopt;
    if (kind == "league") return s.played > 0 && s.played < 9 ? std::optional(s.leagueMatch + 1) : std::nullopt;
    if (kind == "levelmap") return s.played > 0 ? std::optional(s.reachedLevel) : std::nullopt;
    return std::nullopt;
}

std::vector<json> linesOf(const std::string& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) {
        auto j = json::parse(l, nullptr, false);
        if (!j.is_discarded() && j.is_object()) out.push_back(std::move(j));
    }
    return out;
}

// One career kind, run after run, until the kills are used up.
void soak(const Options& o, const std::string& kind, int worker, Tally& t) {
    std::mt19937_64 rng(o.seed * 7919 + static_cast<uint64_t>(worker));
    std::uniform_real_distribution<double> delay(0.05, o.maxDelay);
    int generation = 0, run = 0;
    std::string folder;
    auto freshFolder = [&] {
        folder = o.work + "/" + kind + "-" + std::to_string(++generation);
        fs::remove_all(folder);
        fs::create_directories(folder);
    };
    freshFolder();
    while (t.kills.load() < o.kills) {
        Stored before = readStore(folder);
        // A run killed after the career's last match but before its final line: started again,
        // the career would begin anew (a new league, a new ladder), which one folder's sums do not
        // cover, so the next run takes a fresh folder.
        if (over(kind, before)) {
            ++t.ended;
            freshFolder();
            before = readStore(folder);
        }
        const std::string out = folder + "/run-" + std::to_string(++run) + ".out";
        const std::string seed = std::to_string(o.seed + static_cast<uint64_t>(worker) * 100000 + static_cast<uint64_t>(run));
        std::vector<std::string> args = {o.game, "sim"};
        if (kind == "quick") args.insert(args.end(), {"--matches", "3"});
        else args.insert(args.end(), {"--career", kind});
        args.insert(args.end(), {"--seed", seed, "--length", std::to_string(o.length), "--data-dir", folder});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, (out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        int rc = 0;
        {
            // Not while another worker holds a store open: the new process would hold that
            // folder's lock with it until it starts the game, and that worker's game would find
            // its save data in use.
            std::lock_guard lock(g_checkMutex);
            rc = posix_spawn(&pid, o.game.c_str(), &fa, nullptr, argv.data(), environ);
        }
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) {
            report("crash-soak: cannot start " + o.game + ": " + std::strerror(rc));
            ++t.failedRuns;
            return;
        }
        ++t.runs;
        using Clock = std::chrono::steady_clock;
        auto until = Clock::now() + std::chrono::duration<double>(delay(rng));
        // Half the kills land at a random moment, the other half soon after a commit of the store
        // (the moments after a match ends, when a result without its coins would show).
        const bool afterCommit = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
        std::uniform_real_distribution<double> soon(0.0, 0.012);
        // The commit to follow: a run makes four at its start and two or more a match, those of a
        // match's end and its result screen a few milliseconds apart.
        int commitsLeft = std::uniform_int_distribution<int>(1, 10)(rng);
        struct stat was {};
        const std::string log = folder + "/prefs.db-wal";
        ::stat(log.c_str(), &was);
        int status = 0;
        bool killed = false;
        for (;;) {
            const pid_t w = ::waitpid(pid, &status, WNOHANG);
            if (w == pid) break;
            if (afterCommit) {
                struct stat now {};
                if (::stat(log.c_str(), &now) == 0 && (now.st_mtim.tv_nsec != was.st_mtim.tv_nsec ||
                                                        now.st_mtim.tv_sec != was.st_mtim.tv_sec || now.st_size != was.st_size)) {
                    was = now;
                    const auto at = Clock::now() + std::chrono::duration<double>(soon(rng));
                    if (--commitsLeft == 0 && at < until) until = at;
                }
            }
            if (Clock::now() >= until && t.kills.load() < o.kills) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                killed = true;
                ++t.kills;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(afterCommit ? 500 : 10000));
        }
        const auto lines = linesOf(out);
        int played = 0;
        bool finalLine = false, ended = false;
        for (const auto& l : lines) {
            if (l.value("final", false)) {
                finalLine = true;
                ended = l.value("ended", false);
            } else if (l.contains("score") || l.contains("coins_after")) {
                ++played;
            }
        }
        t.matches += played;
        // The first match of a restarted career is the one after its last stored match.
        if (const auto want = nextMatch(kind, before); want && !lines.empty() && !lines[0].value("final", false)) {
            const int got = kind == "levelmap" ? lines[0].value("level", -1) : lines[0].value("match", -1);
            if (got != *want) {
                ++t.continuation;
                report("crash-soak: " + kind + " " + folder + " run " + std::to_string(run) + ": went on with match " +
                       std::to_string(got) + ", the store's next is " + std::to_string(*want));
            }
        }
        const Stored after = readStore(folder);
        const std::string where = kind + " " + folder + " run " + std::to_string(run) + (killed ? " (killed)" : "");
        if (!after.problem.empty()) {
            ++t.integrity;
            report("crash-soak: INTEGRITY " + where + ": " + after.problem);
            freshFolder();
            continue;
        }
        if (const std::string m = mixedState(kind, after); !m.empty()) {
            ++t.mixed;
            report("crash-soak: MIXED STATE " + where + ": " + m);
            freshFolder();
            continue;
        }
        if (!killed) {
            const bool quickDone = kind == "quick" && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (quickDone) {
                if (after.played >= 12) freshFolder();
            } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && finalLine && ended) {
                ++t.ended;
                freshFolder();
            } else {
                ++t.failedRuns;
                std::ifstream err(out + ".err");
                std::string why((std::istreambuf_iterator<char>(err)), {});
                if (why.size() > 600) why = why.substr(why.size() - 600);
                report("crash-soak: RUN FAILED " + where + " (exit " +
                       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "): " + why);
                freshFolder();
            }
        }
    }
}

bool parse(int argc, char** argv, Options& o, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                why = a + " needs a value";
                return {};
            }
            return argv[++i];
        };
        try {
            if (a == "--game") o.game = value();
            else if (a == "--kills") o.kills = std::stoi(value());
            else if (a == "--seed") o.seed = std::stoull(value());
            else if (a == "--max-delay") o.maxDelay = std::stod(value());
            else if (a == "--work") o.work = value();
            else if (a == "--length") o.length = std::stoi(value());
            else if (a == "--kinds") {
                o.kinds.clear();
                std::string list = value();
                for (size_t p = 0; p <= list.size();) {
                    const size_t e = std::min(list.find(',', p), list.size());
                    const std::string k = list.substr(p, e - p);
                    if (std::find(kKinds.begin(), kKinds.end(), k) == kKinds.end()) {
                        why = "--kinds: unknown kind \"" + k + "\"";
                        return false;
                    }
                    o.kinds.push_back(k);
                    p = e + 1;
                }
            }
            else {
                why = "unknown option " + a;
                return false;
            }
        } catch (const std::exception&) {
            why = a + " needs a number";
            return false;
        }
        if (!why.empty()) return false;
    }
    if (o.game.empty() || !fs::exists(o.game)) why = "--game needs the game's binary";
    else if (o.kills < 1) why = "--kills needs a count of at least 1";
    else if (!(o.maxDelay > 0.05)) why = "--max-delay needs more than 0.05 seconds";
    else if (o.length < 1 || o.length > 5) why = "--length is 1 to 5";
    return why.empty();
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string why;
    if (!parse(argc, argv, o, why)) {
        std::fprintf(stderr, "crash-soak: %s\nusage: crash_soak --game BIN --kills N [--seed S] [--max-delay SECONDS] "
                             "[--work DIR] [--length 1..5] [--kinds K,K...]\n",
                     why.c_str());
        return 2;
    }
    Debug::setEcho(false);
    const bool ownWork = o.work.empty();
    if (ownWork) {
        char tmpl[] = "/tmp/courtvale-crash-soak-XXXXXX";
        if (!::mkdtemp(tmpl)) {
            std::perror("crash-soak: mkdtemp");
            return 2;
        }
        o.work = tmpl;
    }
    fs::create_directories(o.work);
    Tally t;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (size_t k = 0; k < o.kinds.size(); ++k) workers.emplace_back(soak, std::cref(o), o.kinds[k], static_cast<int>(k), std::ref(t));
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("crash-soak: %d kills over %d runs of %zu career kinds in %.0f s: %d matches reported, %d careers ended\n",
                t.kills.load(), t.runs.load(), o.kinds.size(), seconds, t.matches.load(), t.ended.load());
    std::printf("crash-soak: %d mixed states, %d integrity failures, %d careers not continued from their store, %d failed runs\n",
                t.mixed.load(), t.integrity.load(), t.continuation.load(), t.failedRuns.load());
    const bool ok = t.mixed == 0 && t.integrity == 0 && t.continuation == 0 && t.failedRuns == 0;
    if (ownWork && ok) fs::remove_all(o.work);
    else if (!ok) std::printf("crash-soak: the folders are kept in %s\n", o.work.c_str());
    return ok ? 0 : 1;
}
