// The match simulator: sets up each match as the versus screen would, lets the autopilot play it and reports it.
#include "app/run_sim.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "ads/ad_controller.h"
#include "ads/config/ad_load_plist_json_data.h"
#include "ads/config/ads.h"
#include "ads/plugin_callback_manager.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "competitions/versus_setup.h"
#include "content/content.h"
#include "match/autopilot.h"
#include "game_state/controller_script.h"
#include "game_state/game_stats_script.h"
#include "match/in_game_state.h"
#include "match/pause_menu_listener.h"
#include "match/player.h"
#include "match/sphere.h"
#include "match/summary_menu_manager.h"
#include "game_state/team_management_script.h"
#include "platform/animation/animation.h"
#include "platform/core/core.h"
#include "platform/device/analytics_service.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

namespace {
using GS = InGameState::GameState;

// A match's seconds of game time after which it counts as not finishing (the longest stored
// length plays about 35 minutes).
constexpr float kGiveUpSeconds = 1.5f * 3600.0f;

std::optional<GameMode> modeByName(const std::string& name) {
    for (int m = 0; m <= static_cast<int>(GameMode::STORY); ++m)
        if (name == GameModeManager::modeName(static_cast<GameMode>(m))) return static_cast<GameMode>(m);
    return std::nullopt;
}

// The opponent as the versus screen would set it: named, or drawn from a random region.
bool chooseOpponent(const std::string& wanted, std::string& error) {
    if (wanted.empty()) {
        if (VersusSetup::drawQuickMatchOpponent() > 0) return true;
        error = "no opponent could be drawn";
        return false;
    }
    if (VersusSetup::setOpponent(wanted)) return true;
    error = "unknown team \"" + wanted + "\"";
    return false;
}

void setUpMatch(const SimOptions& o, GameMode mode) {
    GameModeManager::mode = mode;
    GameConstants::loadMySelectedTeam();
    if (o.length > 0) ControllerScript::setGamePlayTimeFactor(o.length);
    // The versus screen reads the user's qualities for its bars; that is what sets the speed.
    TeamManagementScript::getMyTeamAccuracy();
    TeamManagementScript::getMyTeamQuickness();
    ControllerScript::difficultyState = ControllerScript::DifficultyState::EASY;
    const auto* teams = ControllerScript::teamsOfRegion(GameConstants::selectedContinent);
    const int maxRange = teams ? static_cast<int>(teams->size()) : 0;
    if (auto row = VersusSetup::rowForMode(mode, maxRange)) VersusSetup::loadStrengthRow(*row);
    if (o.defence) TeamManagementScript::ENEMY_DEFENCE_VALUE = *o.defence;
    if (o.accuracy) TeamManagementScript::ENEMY_ACCURACY_VALUE = *o.accuracy;
    if (o.quickness) TeamManagementScript::ENEMY_QUICKNESS_VALUE = *o.quickness;
    if (o.rounds) TeamManagementScript::NUMBER_OF_ROUNDS = static_cast<float>(*o.rounds);
    if (o.dunks) TeamManagementScript::MAP_DUNKS = *o.dunks;
    // The start button's placeholder until the match decides.
    ControllerScript::winningTeam = GameConstants::mySelectedTeam;
}

struct Side {
    int twos = 0, threes = 0, dunks = 0;
    int pendingDunks = 0;  // dunks that went in but are not counted on the board yet
};

// Watches one match from outside, frame by frame, and keeps its report.
class MatchWatch {
public:
    Side home, away;
    int throwIns = 0, kickoffs = 0, blocks = 0, errors = 0, summaries = 0, pauses = 0;
    long frames = 0;
    float maxStuck = 0.0f, maxIssueRun = 0.0f;
    std::map<std::string, int> errorTexts;

    void frame(InGameState& g, Sphere& ball, float dt) {
        ++frames;
        scores(g);
        states(g);
        blocksOf(g);
        menus();
        stuck(ball, dt);
        logLines(dt);
    }

private:
    int lastLocal_ = 0, lastVisiting_ = 0, lastUserDunks_ = -1, lastEnemyDunks_ = -1;
    GS lastState_ = GS::PLAYING;
    bool kickoffPending_ = false;
    std::vector<bool> blocking_;
    Handle<GameObject> lastSummary_, lastPause_;
    Vector3 anchor_{0.0f};
    float stuck_ = 0.0f, issueRun_ = 0.0f;

    static void award(Side& s, int points) {
        if (points == 3) ++s.threes;
        else if (points == 2 && s.pendingDunks > 0) {
            --s.pendingDunks;
            ++s.dunks;
        } else if (points == 2) ++s.twos;
    }

    void scores(InGameState& g) {
        // A dunk that goes in takes one from its side's dunks at once; its points come a second later.
        if (lastUserDunks_ >= 0 && g.totalPlayerDunks < lastUserDunks_) home.pendingDunks += lastUserDunks_ - g.totalPlayerDunks;
        if (lastEnemyDunks_ >= 0 && g.totalEnemyDunks < lastEnemyDunks_) away.pendingDunks += lastEnemyDunks_ - g.totalEnemyDunks;
        lastUserDunks_ = g.totalPlayerDunks;
        lastEnemyDunks_ = g.totalEnemyDunks;
        if (g.score_local != lastLocal_) award(home, g.score_local - lastLocal_);
        if (g.score_visiting != lastVisiting_) award(away, g.score_visiting - lastVisiting_);
        lastLocal_ = g.score_local;
        lastVisiting_ = g.score_visiting;
    }

    void states(InGameState& g) {
        if (g.state == GS::PREPARE_TO_KICK_OFF) kickoffPending_ = true;
        // Every throw-in, after a basket or a ball out, is aimed once in THROW_IN_CHASING.
        if (g.state == GS::THROW_IN_CHASING && lastState_ != GS::THROW_IN_CHASING) {
            if (kickoffPending_) ++kickoffs;
            else ++throwIns;
            kickoffPending_ = false;
        }
        lastState_ = g.state;
    }

private:
    void blocksOf(InGameState& g) {
        blocking_.resize(g.players.size(), false);
        for (size_t i = 0; i < g.players.size(); ++i) {
            Player* p = g.players[i] ? g.players[i]->GetComponent<Player>() : nullptr;
            const bool now = p && p->animation() && p->animation()->IsPlaying("block");
            if (now && !blocking_[i]) ++blocks;
            blocking_[i] = now;
        }
    }

    void menus() {
        // Both menus stop the game, so there is nothing to look for while it runs.
        if (Time::timeScale > 0.0f) return;
        if (auto* s = FindObjectOfType<SummaryMenuManager>(); s && lastSummary_.get() != s->gameObject()) {
            lastSummary_ = s->gameObject();
            ++summaries;
        }
        if (auto* p = FindObjectOfType<PauseMenuListener>(); p && lastPause_.get() != p->gameObject()) {
            lastPause_ = p->gameObject();
            ++pauses;
        }
    }

    void stuck(Sphere& ball, float dt) {
        if (!(Time::timeScale > 0.0f)) return;
        const Vector3 p = ball.transform().position();
        if (ball.owner || Vec3::distance(p, anchor_) > 0.1f) {
            anchor_ = p;
            stuck_ = 0.0f;
            return;
        }
        stuck_ += dt;
        maxStuck = std::max(maxStuck, stuck_);
    }

    void logLines(float unscaledDt) {
        bool issue = false;
        for (const LogLine& l : Debug::lines()) {
            if (l.level == LogLevel::Error) {
                ++errors;
                if (errorTexts.size() < 20) ++errorTexts[l.text];
            }
            if (l.text.rfind("Issue: ", 0) == 0) issue = true;
        }
        issueRun_ = issue ? issueRun_ + unscaledDt : 0.0f;
        maxIssueRun = std::max(maxIssueRun, issueRun_);
        // Each frame's lines are read once; the log does not grow over a long run.
        Debug::clear();
    }
};

double hundredths(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

nlohmann::ordered_json sideJson(const Side& s) {
    return {{"twos", s.twos}, {"threes", s.threes}, {"dunks", s.dunks}};
}

// Plays one match to its end; the report line, and whether it finished.
// The ad controller as the loading scene would leave it, without the loading scene's waits;
// returns where this match's lines begin in the analytics file.
uint64_t startAds() {
    if (auto a = Ads::parse(AdloadPlistJsonData::localDocument())) {
        AdsApply::AssignAdsKeys(*a);
        AdsApply::AssignAdsPriority(*a);
        AdsApply::AssignGameSpecs(*a);
        AdsApply::AssignAdsSpecs(*a);
    }
    // The simulator loads the match itself, and nobody answers the rating prompt.
    PlayerPrefs::SetInt("RATE_KEY", 0);
    if (GameObject* ui = Resources::Instantiate(AdController::kTemplate))
        if (auto* c = ui->GetComponent<AdController>()) c->cancelInvoke(AdController::kSceneAdvance);
    GameObject::Create("PluginCallBackManager")->AddComponent<PluginCallBackManager>();
    std::error_code ec;
    const auto size = std::filesystem::file_size(AnalyticsService::filePath(), ec);
    return ec ? 0 : size;
}

// The "Ads-Analysis" labels written to the analytics file from `from` on, counted by label.
nlohmann::ordered_json adLabelsSince(uint64_t from) {
    std::map<std::string, int> counts;
    std::ifstream in(AnalyticsService::filePath(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || e.value("event", "") != "Ads-Analysis" || !e["fields"].is_object()) continue;
        for (auto& [k, v] : e["fields"].items())
            if (v.is_string()) ++counts[v.get<std::string>()];
    }
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& [k, v] : counts) j[k] = v;
    return j;
}

bool playMatch(const SimOptions& o, GameMode mode, uint64_t seed, const RunOptions& run) {
    RunOptions r = run;
    r.seed = seed;
    r.seedGiven = true;
    prepareWorld(r);
    Debug::setEcho(false);
    Debug::clear();
    content::registerContent();

    std::string error;
    GameConstants::loadMySelectedTeam();
    if (!chooseOpponent(o.opponent, error)) {
        std::fprintf(stderr, "courtvale sim: %s\n", error.c_str());
        return false;
    }
    setUpMatch(o, mode);
    const int roundsInMatch = SummaryMenuManager::roundsInMatch();

    const uint64_t adsFrom = o.ads ? startAds() : 0;
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
    Autopilot* pilot = FindObjectOfType<Autopilot>();
    if (!pilot) pilot = Autopilot::attach();
    pilot->pauseEvery = o.pauseEvery;
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    Handle<InGameState> game(cam ? cam->GetComponent<InGameState>() : nullptr);
    GameObject* ballObj = GameObject::FindWithTag("Ball");
    Handle<Sphere> ball(ballObj ? ballObj->GetComponent<Sphere>() : nullptr);
    if (!game || !ball) {
        std::fprintf(stderr, "courtvale sim: the match scene has no match controller or ball\n");
        return false;
    }

    const float dt = 1.0f / static_cast<float>(run.fps > 0 ? run.fps : 60);
    MatchWatch watch;
    bool finished = false;
    int score[2] = {0, 0};
    const long maxSteps = static_cast<long>(2.0f * kGiveUpSeconds / dt);
    for (long stepNo = 0; stepNo < maxSteps && Time::time < kGiveUpSeconds && !Engine::get().quitRequested(); ++stepNo) {
        Engine::get().step(dt);
        if (!game || !ball) {
            // The scene was left: after the last round that is the way out of a match.
            finished = GameConstants::CURRENT_ROUND_NUMBER > roundsInMatch;
            break;
        }
        score[0] = game->score_local;
        score[1] = game->score_visiting;
        // The match is over once the last round's summary has been continued.
        const bool over = GameConstants::CURRENT_ROUND_NUMBER > roundsInMatch;
        if (!over) watch.frame(*game, *ball, Time::timeScale > 0.0f ? dt * Time::timeScale : 0.0f);
        else if (Time::timeScale > 0.0f || !FindObjectOfType<SummaryMenuManager>()) {
            watch.frame(*game, *ball, 0.0f);
            finished = true;
            break;
        } else {
            watch.frame(*game, *ball, 0.0f);
        }
    }

    const std::string home = GameConstants::mySelectedTeam, away = ControllerScript::team2Name;
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["mode"] = GameModeManager::modeName(mode);
    j["home"] = home;
    j["away"] = away;
    j["score"] = {score[0], score[1]};
    j["rounds"] = std::max(0, std::min(GameConstants::CURRENT_ROUND_NUMBER, roundsInMatch + 1) - 1);
    j["winner"] = score[0] > score[1] ? home : score[0] < score[1] ? away : std::string();
    j["frames"] = watch.frames;
    j["seconds"] = hundredths(Time::time);
    j["baskets"] = {{"home", sideJson(watch.home)}, {"away", sideJson(watch.away)}};
    j["throw_ins"] = watch.throwIns;
    j["kickoffs"] = watch.kickoffs;
    j["blocks"] = watch.blocks;
    j["errors"] = watch.errors;
    j["summaries"] = watch.summaries;
    j["pauses"] = watch.pauses;
    j["finished"] = finished;
    j["stuck_seconds"] = hundredths(watch.maxStuck);
    j["issue_seconds"] = hundredths(watch.maxIssueRun);
    if (o.ads) j["ads"] = adLabelsSince(adsFrom);
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
    for (const auto& [text, n] : watch.errorTexts) std::fprintf(stderr, "sim seed %llu: error x%d: %s\n",
                                                                 static_cast<unsigned long long>(seed), n, text.c_str());
    return finished;
}
}  // namespace

void addSimOptions(CLI::App& sim, SimOptions& o) {
    sim.add_option("--matches", o.matches, "Matches to play")->check(CLI::Range(1, 100000));
    sim.add_option("--length", o.length, "Stored match length, 1 (short) to 5 (long)")->check(CLI::Range(1, 5));
    sim.add_option("--mode", o.mode, "Game mode by name (QUICK_MATCH, KNOCKOUT, TOURNAMENT, ...)");
    sim.add_option("--opponent", o.opponent, "Opponent team name (drawn as the versus screen does if not given)");
    sim.add_option("--defence", o.defence, "Opponent defence (seconds a defender holds off)")->check(CLI::Range(0.0f, 20.0f));
    sim.add_option("--accuracy", o.accuracy, "Opponent accuracy")->check(CLI::Range(0.0f, 20.0f));
    sim.add_option("--quickness", o.quickness, "Opponent quickness")->check(CLI::Range(0.0f, 20.0f));
    sim.add_option("--rounds", o.rounds, "Rounds of a quick match")->check(CLI::Range(1, 4));
    sim.add_option("--dunks", o.dunks, "The user's dunks in a quick match")->check(CLI::Range(0, 100));
    sim.add_option("--pause-every", o.pauseEvery, "Open and resume the pause menu every SECONDS of play")
        ->check(CLI::Range(0.0f, 100000.0f));
    sim.add_flag("--ads", o.ads, "Play with the ad layer and report each match's ad labels (\"ads\")");
}

int runSim(const SimOptions& o, RunOptions run) {
    const auto mode = modeByName(o.mode);
    if (!mode || *mode == GameMode::NONE) {
        std::fprintf(stderr, "courtvale sim: unknown mode \"%s\"\n", o.mode.c_str());
        return 2;
    }
    // The training match has no opponents and no clock: it never ends by itself.
    if (*mode == GameMode::TRAINING) {
        std::fprintf(stderr, "courtvale sim: a TRAINING match has no clock and never ends; choose another mode\n");
        return 2;
    }
    // Without a data folder of their own, matches must not touch the player's saves.
    std::string tempDir;
    if (run.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "courtvale-sim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "courtvale sim: cannot make a temporary data folder\n");
            return 2;
        }
        tempDir = run.dataDir = pattern;
    }
    if (!o.opponent.empty()) {
        // Each match sets its opponent again in a fresh world; this only checks the name.
        if (!VersusSetup::setOpponent(o.opponent)) {
            std::fprintf(stderr, "courtvale sim: unknown team \"%s\"\n", o.opponent.c_str());
            return 2;
        }
    }
    if (!run.seedGiven) run.seed = 1;
    DataFolder::set(run.dataDir);
    if (!PlayerPrefs::isOpen()) PlayerPrefs::open(DataFolder::path());
    run.autopilot = true;

    int code = 0;
    for (int i = 0; i < o.matches; ++i) {
        // Each match in a temporary folder starts from a fresh install.
        if (!tempDir.empty()) PlayerPrefs::DeleteAll();
        if (!playMatch(o, *mode, run.seed + static_cast<uint64_t>(i), run)) code = 1;
    }
    Autopilot::enableForMatches(false);
    // The world goes before the engine's systems do at exit.
    Engine::get().reset();
    PlayerPrefs::Save();
    if (!tempDir.empty()) {
        PlayerPrefs::close();
        std::error_code ec;
        std::filesystem::remove_all(tempDir, ec);
    }
    return code;
}
