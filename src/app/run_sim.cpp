// The match simulator: sets up each match as the versus screen would, lets the autopilot play it and reports it.
#include "app/run_sim.h"

#include "app/screen_driver.h"
#include "app/sim_data_folder.h"
#include "app/sim_workers.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <fstream>
#include <map>

#include "app/cli_checks.h"
#include "app/run_career.h"
#include "ads/ad_controller.h"
#include "ads/config/ad_load_plist_json_data.h"
#include "ads/config/ads.h"
#include "ads/plugin_callback_manager.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "competitions/versus/versus_setup.h"
#include "competitions/versus/versus_menu_listener.h"
#include "content/content.h"
#include "match/autopilot/autopilot.h"
#include "game_state/controller_script.h"
#include "game_state/game_stats_script.h"
#include "match/state/in_game_state.h"
#include "match/state/match_events.h"
#include "match/panels/pause_menu_listener.h"
#include "match/players/player.h"
#include "platform/animation/animation.h"
#include "match/ball_and_hoops/sphere.h"
#include "match/panels/summary_menu_manager.h"
#include "game_state/team_management_script.h"
#include "platform/core/core.h"
#include "platform/device/analytics_service.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"
#include "team/squad/player_list_storage.h"
#include "menu_kit/screen_kit.h"
#include "game_state/pref_keys.h"
#include "game_state/tags.h"

namespace {
// A match's seconds of game time after which it counts as not finishing (the longest stored
// length plays about 35 minutes).
constexpr float kGiveUpSeconds = 1.5f * 3600.0f;
// The shortest --pause-every that still lets a match end: each visit holds play for about half
// a second, and well under a second of play between visits stretches the longest match past
// the give-up time.
constexpr double kMinPauseEvery = 1.0;
// A side that keeps the ball this long without a shot, a basket or a steal ending it is stuck:
// the longest possessions of sound play last a few seconds.
constexpr float kStuckPossession = 30.0f;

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

// "REGION:INDEX" into its parts; false for a region outside the seven or an index outside its list.
bool parseTeam(const std::string& text, std::string& region, int& index, std::string& error) {
    const size_t colon = text.rfind(':');
    region = text.substr(0, colon);
    const auto* teams = colon == std::string::npos ? nullptr : ControllerScript::teamsOfRegion(region);
    if (!teams) {
        error = "--team \"" + text + "\": give REGION:INDEX with a region of America, Africa, Asia, Oceania, Europe, League, League2";
        return false;
    }
    const std::string digits = text.substr(colon + 1);
    char* end = nullptr;
    const long n = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || n < 0 || n >= static_cast<long>(teams->size())) {
        error = "--team \"" + text + "\": " + region + " has teams 0 to " + std::to_string(teams->size() - 1);
        return false;
    }
    index = static_cast<int>(n);
    return true;
}

// The user's choices, stored as the team and upgrade screens store them, so the match reads them as in the game.
void storeUserChoices(const SimOptions& o) {
    std::string region, error;
    int index = 0;
    if (!o.team.empty() && parseTeam(o.team, region, index, error)) GameConstants::saveMySelectedTeam(region, index);
    if (o.kit) GameConstants::setMyUniformTexture(*o.kit);
    if (o.myAccuracy) TeamManagementScript::setMyTeamAccuracy(*o.myAccuracy);
    if (o.myQuickness) TeamManagementScript::setMyTeamQuickness(*o.myQuickness);
    PlayerPrefs::Save();
}

const char* difficultyName(ControllerScript::DifficultyState d) {
    switch (d) {
        case ControllerScript::DifficultyState::NORMAL: return "normal";
        case ControllerScript::DifficultyState::HARD: return "hard";
        default: return "easy";
    }
}

// Watches one match from outside, frame by frame: menus, a ball that lies still, error lines.
class MatchWatch {
public:
    int errors = 0, summaries = 0, pauses = 0;
    long frames = 0;
    float maxStuck = 0.0f, maxIssueRun = 0.0f;
    std::map<std::string, int> errorTexts;

    // The longest possession so far (seconds), and the side and round it was in.
    float longestPossession = 0.0f;
    MatchEvents::Team longestSide = MatchEvents::Team::None;
    int longestRound = 0;

    void frame(Sphere& ball, float dt) {
        ++frames;
        menus();
        stuck(ball, dt);
        if (const float p = MatchEvents::possessionNowSeconds(); p > longestPossession) {
            if (longestPossession <= kStuckPossession && p > kStuckPossession) stuckPlay = describePlay(ball);
            longestPossession = p;
            longestSide = MatchEvents::possessionNow();
            longestRound = std::max(1, GameConstants::CURRENT_ROUND_NUMBER);
        }
        logLines(dt);
    }

    bool possessionStuck() const { return longestPossession > kStuckPossession; }
    // The state of play when a possession first ran past the stuck limit.
    std::string stuckPlay;

    // The match state, the ball and every player's state and place, for a stuck match's report.
    static std::string describePlay(Sphere& ball) {
        const Vector3 b = ball.transform().position();
        std::string out = fmt::format("ball ({:.1f}, {:.1f}, {:.1f}) held by {}", b.x, b.y, b.z,
                                      ball.owner ? ball.owner->name : std::string("nobody"));
        if (InGameState* g = ball.inGame.get()) {
            out += fmt::format(", match state {}, thrower {}, receiver {}, computer throw-in wait {:.2f}", static_cast<int>(g->state),
                               g->candidateToThrowIn ? g->candidateToThrowIn->name : std::string("none"),
                               g->candidateToMove ? g->candidateToMove->name : std::string("none"), g->timeToSaqueOponent);
            for (const auto* list : {&g->players, &g->oponents})
                for (const auto& h : *list)
                    if (Player* p = playerOf(h.get())) {
                        const Vector3 q = h->transform().position();
                        out += fmt::format("; {} state {} at ({:.1f}, {:.1f})", h->name, static_cast<int>(p->state), q.x, q.z);
                        if (Animation* a = p->animation())
                            for (AnimationState* st : a->states())
                                if (st->enabled) out += fmt::format(" [{} {:.2f} w{:.2f} x{:.2f}]", st->name, st->normalizedTime(), st->weight, st->speed);
                    }
        }
        return out;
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

private:
    Handle<GameObject> lastSummary_, lastPause_;
    KeptComponents<SummaryMenuManager> summaries_;
    KeptComponents<PauseMenuListener> pauses_;
    Vector3 anchor_{0.0f};
    float stuck_ = 0.0f, issueRun_ = 0.0f;

    void menus() {
        // Both menus stop the game, so there is nothing to look for while it runs.
        if (Time::timeScale > 0.0f) return;
        if (auto* s = summaries_.first(); s && lastSummary_.get() != s->gameObject()) {
            lastSummary_ = s->gameObject();
            ++summaries;
        }
        if (auto* p = pauses_.first(); p && lastPause_.get() != p->gameObject()) {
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
};

double hundredths(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

double thousandths(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

float median(std::vector<float> v) {
    if (v.empty()) return 0.0f;
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    if (v.size() % 2) return v[mid];
    const float hi = v[mid];
    return 0.5f * (hi + *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid)));
}

// The figures of a whole run, gathered from its match lines.
class SimSummary {
public:
    void add(const nlohmann::ordered_json& m) {
        ++matches_;
        if (!m.value("finished", false)) return;
        ++finished_;
        const int h = m["score"][0], a = m["score"][1];
        points_[0] += h;
        points_[1] += a;
        if (h > a) ++wins_;
        else if (h == a) ++draws_;
        else ++losses_;
        if (h == 0) ++scoreless_[0];
        if (a == 0) ++scoreless_[1];
        steals_[0] += m["steals"]["home"].get<int>();
        steals_[1] += m["steals"]["away"].get<int>();
        possessions_[0] += m["possessions"]["home"].get<int>();
        possessions_[1] += m["possessions"]["away"].get<int>();
        medians_.push_back(m["possession_median"]["home"].get<float>());
        longest_ = std::max({longest_, m["longest_possession"]["home"].get<float>(), m["longest_possession"]["away"].get<float>()});
        stuck_ = std::max(stuck_, m["stuck_seconds"].get<float>());
        stuckMatches_ += m.value("stuck", false);
        pilot_ = m.value("pilot", "");
        difficulty_ = m.value("difficulty", "");
    }
    // One match's output as a worker printed it: its first line is the report.
    void addText(const std::string& text) {
        auto j = nlohmann::ordered_json::parse(text.substr(0, text.find('\n')), nullptr, false);
        if (j.is_discarded()) {
            ++matches_;
            return;
        }
        add(j);
    }
    void print() const {
        const double n = std::max(1, finished_);
        auto ratio = [](int a, int b) { return b > 0 ? std::round(1000.0 * a / b) / 1000.0 : 0.0; };
        nlohmann::ordered_json s;
        s["matches"] = matches_;
        s["finished"] = finished_;
        s["pilot"] = pilot_;
        s["difficulty"] = difficulty_;
        s["points"] = {{"home", std::round(10.0 * points_[0] / n) / 10.0}, {"away", std::round(10.0 * points_[1] / n) / 10.0}};
        // A side's possessions that ended in a steal by the other side.
        s["lost_per_possession"] = {{"home", ratio(steals_[1], possessions_[0])}, {"away", ratio(steals_[0], possessions_[1])}};
        s["median_possession_home"] = hundredths(median(medians_));
        s["wins"] = wins_;
        s["draws"] = draws_;
        s["losses"] = losses_;
        s["scoreless"] = {{"home", scoreless_[0]}, {"away", scoreless_[1]}};
        s["longest_possession"] = hundredths(longest_);
        s["stuck_seconds_max"] = hundredths(stuck_);
        s["stuck_matches"] = stuckMatches_;
        std::printf("%s\n", nlohmann::ordered_json{{"summary", s}}.dump().c_str());
        std::fflush(stdout);
    }

private:
    int matches_ = 0, finished_ = 0, wins_ = 0, draws_ = 0, losses_ = 0, stuckMatches_ = 0;
    long points_[2] = {0, 0};
    int steals_[2] = {0, 0}, possessions_[2] = {0, 0}, scoreless_[2] = {0, 0};
    std::vector<float> medians_;
    float longest_ = 0.0f, stuck_ = 0.0f;
    std::string pilot_, difficulty_;
};
// The run's summary while one is asked for (in the process that prints the lines).
SimSummary* g_summary = nullptr;

using Team = MatchEvents::Team;

// What the event record says about one side: its baskets by kind and its possessions.
nlohmann::ordered_json basketsJson(Team side) {
    int twos = 0, threes = 0, dunks = 0;
    for (const MatchEvents::Event& e : MatchEvents::events()) {
        if (e.kind != MatchEvents::Kind::Basket || e.side != side) continue;
        if (e.dunk) ++dunks;
        else if (e.points == 3) ++threes;
        else ++twos;
    }
    return {{"twos", twos}, {"threes", threes}, {"dunks", dunks}};
}

int countOf(MatchEvents::Kind k) {
    int n = 0;
    for (const MatchEvents::Event& e : MatchEvents::events()) n += e.kind == k;
    return n;
}

// One event as a JSON line of its own; fields that mean nothing for its kind are left out.
nlohmann::ordered_json eventJson(const MatchEvents::Event& e, uint64_t seed) {
    using K = MatchEvents::Kind;
    nlohmann::ordered_json j;
    j["event"] = MatchEvents::kindName(e.kind);
    j["seed"] = seed;
    j["time"] = hundredths(e.time);
    j["round"] = e.round;
    if (e.side != Team::None) j["side"] = MatchEvents::teamName(e.side);
    switch (e.kind) {
        case K::Basket:
        case K::Shot:
            j["shooter"] = e.player;
            j["distance"] = thousandths(e.distance);
            if (e.kind == K::Basket) j["points"] = e.points;
            j["dunk"] = e.dunk;
            if (e.kind == K::Basket) j["score"] = {e.scoreHome, e.scoreAway};
            break;
        case K::Pass:
            j["player"] = e.player;
            j["to"] = e.other;
            break;
        case K::Steal:
            j["player"] = e.player;
            j["from"] = e.other;
            break;
        case K::RoundEnd: j["score"] = {e.scoreHome, e.scoreAway}; break;
        default: j["player"] = e.player; break;
    }
    return j;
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
    PlayerPrefs::SetInt(PrefKeys::kRate, 0);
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

// The menus the sim presses through; their frames count in the match's watch.
class MenuRun : public ScreenDriver {
public:
    MenuRun(MatchWatch& watch, float dt) : ScreenDriver(dt), watch_(watch) {}

protected:
    void afterFrame() override {
        watch_.logLines(dt());
        ++watch_.frames;
    }

private:
    MatchWatch& watch_;
};

const char* const kDifficultyButtons[3] = {"Difficulty/EasyButton", "Difficulty/NormalButton", "Difficulty/HardButton"};

bool playMatch(const SimOptions& o, GameMode mode, uint64_t seed, const RunOptions& run) {
    RunOptions r = run;
    r.seed = seed;
    r.seedGiven = true;
    r.headless = true;
    prepareWorld(r);
    Autopilot::usePilot(o.pilot);
    Debug::setEcho(false);
    Debug::clear();
    content::registerContent();

    // The user's choices stored as the screens store them; a returning player with that team,
    // so the menu scene opens the main menu.
    storeUserChoices(o);
    ControllerScript::playedFirstTime();
    // The first-run welcome and the menu tutorial were seen long ago.
    PlayerPrefs::SetInt(PrefKeys::kTeamBuilt, 1);
    PlayerPrefs::SetInt(PrefKeys::kTutorialGuide, 1);
    if (o.length > 0) ControllerScript::setGamePlayTimeFactor(o.length);
    const int coinsBefore = GameConstants::getCoins();
    const uint64_t adsFrom = o.ads ? startAds() : 0;

    const float dt = 1.0f / static_cast<float>(run.fps > 0 ? run.fps : 60);
    MatchWatch watch;
    MenuRun menus(watch, dt);
    constexpr const char* kMain = "MainMenu(Clone)";
    constexpr const char* kVersus = "VersusMenu(Clone)";
    constexpr const char* kLineUp = "PlayerLineUpMenu(Clone)";
    float skillBefore = 0.0f, skillAfter = 0.0f;
    std::string resultScreen;

    // Main menu, versus screen, the line-up from it and back, difficulty, start.
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("MainMenuScene"));
    bool ok = menus.until([&] { return MenuRun::screen(kMain) != nullptr; }, 10.0f, "the main menu");
    if (ok && mode == GameMode::QUICK_MATCH) {
        ok = menus.tap(kMain, "MainButtons/Quick Mode");
    } else if (ok) {
        // A competition's own screen puts its opponent in the session and opens the versus screen.
        std::string error;
        GameModeManager::mode = mode;
        GameConstants::loadMySelectedTeam();
        if (!chooseOpponent(o.opponent, error)) {
            std::fprintf(stderr, "courtvale sim: %s\n", error.c_str());
            return false;
        }
        if (GameObject* m = MenuRun::screen(kMain)) Destroy(m);
        ok = Resources::Instantiate(VersusMenuListener::kPath) != nullptr;
    }
    ok = ok && menus.until([&] { return MenuRun::screen(kVersus) != nullptr; }, 5.0f, "the versus screen") &&
         menus.tap(kVersus, "TeamUpgradeButton") &&
         menus.until([&] { return MenuRun::screen(kLineUp) != nullptr; }, 5.0f, "the line-up") && menus.wait(0.2f) &&
         menus.tap(kLineUp, "BackButton") &&
         menus.until([&] { return MenuRun::screen(kVersus) != nullptr; }, 5.0f, "the versus screen again") &&
         menus.wait(0.2f);  // it draws its opponent when it starts
    skillBefore = Squad::startersAverage();
    if (ok && mode == GameMode::QUICK_MATCH && !o.opponent.empty()) {
        // The named opponent in place of the one the screen drew.
        if (VersusSetup::setOpponent(o.opponent)) {
            const auto* teams = ControllerScript::teamsOfRegion(GameConstants::selectedContinent);
            VersusSetup::loadStrengthRow(teams ? static_cast<int>(teams->size()) : 0);
        }
        if (auto* v = FindObjectOfType<VersusMenuListener>()) v->opponentChanged();
    }
    ok = ok && menus.tap(kVersus, kDifficultyButtons[static_cast<int>(o.difficulty)]);
    if (o.defence) TeamManagementScript::ENEMY_DEFENCE_VALUE = *o.defence;
    if (o.accuracy) TeamManagementScript::ENEMY_ACCURACY_VALUE = *o.accuracy;
    if (o.quickness) TeamManagementScript::ENEMY_QUICKNESS_VALUE = *o.quickness;
    if (o.rounds) TeamManagementScript::NUMBER_OF_ROUNDS = static_cast<float>(*o.rounds);
    if (o.dunks) TeamManagementScript::MAP_DUNKS = *o.dunks;
    const ControllerScript::DifficultyState difficulty = ControllerScript::difficultyState;
    ok = ok && menus.tap(kVersus, "StartMatchButton") &&
         menus.until([] { return SceneManager::activeSceneName() == "Basket_Match" && GameObject::FindWithTag(Tags::kBall); },
                     30.0f, "the match scene");
    const int roundsInMatch = SummaryMenuManager::roundsInMatch();

    Handle<InGameState> game;
    Handle<Sphere> ball;
    if (ok) {
        Autopilot* pilot = FindObjectOfType<Autopilot>();
        if (!pilot) pilot = Autopilot::attach();
        pilot->pauseEvery = o.pauseEvery;
        GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera);
        game = Handle<InGameState>(cam ? cam->GetComponent<InGameState>() : nullptr);
        GameObject* ballObj = GameObject::FindWithTag(Tags::kBall);
        ball = Handle<Sphere>(ballObj ? ballObj->GetComponent<Sphere>() : nullptr);
        if (!game || !ball) {
            ok = false;
            menus.why = "the match scene has no match controller or ball";
        }
    }

    bool finished = false;
    int score[2] = {0, 0};
    const long maxSteps = static_cast<long>(2.0f * kGiveUpSeconds / dt);
    std::string why = menus.why;  // why the match did not finish
    long stepNo = 0;
    bool over = false;
    for (; ok && stepNo < maxSteps && Time::time < kGiveUpSeconds && !Engine::get().quitRequested(); ++stepNo) {
        Engine::get().step(dt);
        if (!game || !ball) {
            why = "the match scene was left in round " + std::to_string(GameConstants::CURRENT_ROUND_NUMBER) + " of " +
                  std::to_string(roundsInMatch) + " (now in " + SceneManager::activeSceneName() + ")";
            break;
        }
        score[0] = game->score_local;
        score[1] = game->score_visiting;
        // The match is over once the last round's summary has been continued: the line-up follows.
        over = GameConstants::CURRENT_ROUND_NUMBER > roundsInMatch;
        if (!over) {
            watch.frame(*ball, Time::timeScale > 0.0f ? dt * Time::timeScale : 0.0f);
        } else {
            watch.frame(*ball, 0.0f);
            if (MenuRun::screen(kLineUp)) break;
        }
    }

    // After the match: the tired line-up, its way back to the result screen, and the play button.
    if (ok && over && why.empty()) {
        ok = menus.until([&] { return MenuRun::screen(kLineUp) != nullptr; }, 10.0f, "the line-up after the match") &&
             menus.wait(0.5f) && menus.tap(kLineUp, "BackButton");
        skillAfter = Squad::startersAverage();
        if (ok && menus.until([] { return MenuRun::screen("MatchEndMenu_Quick(Clone)") || MenuRun::screen(kMain); }, 5.0f,
                              "the result screen")) {
            if (MenuRun::screen("MatchEndMenu_Quick(Clone)")) {
                resultScreen = "MatchEndMenu_Quick";
                // The coins count up before a player reads them.
                ok = menus.wait(1.0f) && menus.tap("MatchEndMenu_Quick(Clone)", "Panel/PlayButton");
            }
        } else if (ok && SceneManager::activeSceneName() == "Basket_Match") {
            // A competition's own result screen, whose buttons the sim does not know: named in the
            // report, and the menus are loaded as its way out would.
            menus.why.clear();
            for (GameObject* r : Engine::get().rootObjects())
                if (r->name.starts_with("MatchEndMenu_")) resultScreen = r->name.substr(0, r->name.find("(Clone)"));
            kit::resumeTime();
            MenuManager::state = MenuManager::MenuState::MAIN_MENU;
            ControllerScript::LoadMenuScene();
        }
        ok = ok && menus.until([&] { return MenuRun::screen(kMain) != nullptr; }, 30.0f, "the main menu after the match");
        finished = ok;
        if (!finished) why = menus.why;
    }

    if (!finished && why.empty()) {
        if (Engine::get().quitRequested()) why = "the game quit before the match ended";
        else if (Time::time >= kGiveUpSeconds)
            why = "gave up after " + std::to_string(static_cast<int>(kGiveUpSeconds / 60.0f)) + " minutes of game time";
        else why = "gave up after " + std::to_string(stepNo) + " frames with the game paused most of the time";
        why += fmt::format(" (round {} of {}, score {}-{})", std::min(GameConstants::CURRENT_ROUND_NUMBER, roundsInMatch),
                           roundsInMatch, score[0], score[1]);
    }
    const std::string home = GameConstants::mySelectedTeam, away = ControllerScript::team2Name;
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["mode"] = GameModeManager::modeName(mode);
    j["difficulty"] = difficultyName(difficulty);
    j["pilot"] = Autopilot::pilotName(o.pilot);
    j["home"] = home;
    j["away"] = away;
    j["kit"] = GameConstants::getMyUniform();
    j["score"] = {score[0], score[1]};
    j["rounds"] = std::max(0, std::min(GameConstants::CURRENT_ROUND_NUMBER, roundsInMatch + 1) - 1);
    j["winner"] = score[0] > score[1] ? home : score[0] < score[1] ? away : std::string();
    // The game's own verdict, beside the one read off the score.
    j["winningTeam"] = ControllerScript::winningTeam;
    j["matchDraw"] = ControllerScript::matchDraw;
    j["coins_before"] = coinsBefore;
    j["coins_after"] = GameConstants::getCoins();
    // The starters' mean average skill when the match started and after the line-up tired them.
    j["starters_skill_before"] = hundredths(skillBefore);
    j["starters_skill_after"] = hundredths(skillAfter);
    j["result_screen"] = resultScreen;
    j["frames"] = watch.frames;
    j["seconds"] = hundredths(Time::time);
    j["baskets"] = {{"home", basketsJson(Team::Home)}, {"away", basketsJson(Team::Away)}};
    const auto homeStats = MatchEvents::stats(Team::Home), awayStats = MatchEvents::stats(Team::Away);
    j["possession_seconds"] = {{"home", hundredths(homeStats.meanPossessionSeconds())},
                               {"away", hundredths(awayStats.meanPossessionSeconds())}};
    j["possession_median"] = {{"home", hundredths(median(MatchEvents::possessionLengths(Team::Home)))},
                              {"away", hundredths(median(MatchEvents::possessionLengths(Team::Away)))}};
    j["longest_possession"] = {{"home", hundredths(homeStats.longestPossession)},
                               {"away", hundredths(awayStats.longestPossession)}};
    j["steals"] = {{"home", homeStats.steals}, {"away", awayStats.steals}};
    j["possessions"] = {{"home", homeStats.possessions}, {"away", awayStats.possessions}};
    j["passes"] = countOf(MatchEvents::Kind::Pass);
    j["throw_ins"] = countOf(MatchEvents::Kind::ThrowIn);
    j["kickoffs"] = countOf(MatchEvents::Kind::KickOff);
    j["blocks"] = countOf(MatchEvents::Kind::Block);
    j["errors"] = watch.errors;
    j["summaries"] = watch.summaries;
    j["pauses"] = watch.pauses;
    j["finished"] = finished;
    // Stuck: the ball lying still, or a possession past the stuck limit.
    j["stuck"] = watch.possessionStuck();
    j["stuck_seconds"] = hundredths(std::max(watch.maxStuck, watch.possessionStuck() ? watch.longestPossession : 0.0f));
    j["issue_seconds"] = hundredths(watch.maxIssueRun);
    if (o.ads) j["ads"] = adLabelsSince(adsFrom);
    std::printf("%s\n", j.dump().c_str());
    if (o.events)
        for (const MatchEvents::Event& e : MatchEvents::events()) std::printf("%s\n", eventJson(e, seed).dump().c_str());
    std::fflush(stdout);
    if (!finished)
        std::fprintf(stderr, "courtvale sim: seed %llu: the match did not finish: %s\n",
                     static_cast<unsigned long long>(seed), why.c_str());
    if (watch.possessionStuck())
        std::fprintf(stderr, "courtvale sim: seed %llu: stuck: the %s side kept the ball for %.1f s in round %d\n",
                     static_cast<unsigned long long>(seed), watch.longestSide == Team::Home ? "user's" : "computer",
                     static_cast<double>(watch.longestPossession), watch.longestRound);
    if (!watch.stuckPlay.empty())
        std::fprintf(stderr, "courtvale sim: seed %llu: when it stuck: %s\n", static_cast<unsigned long long>(seed),
                     watch.stuckPlay.c_str());
    if (g_summary) g_summary->add(j);
    for (const auto& [text, n] : watch.errorTexts) std::fprintf(stderr, "sim seed %llu: error x%d: %s\n",
                                                                 static_cast<unsigned long long>(seed), n, text.c_str());
    return finished && !watch.possessionStuck();
}
}  // namespace

void addSimOptions(CLI::App& sim, SimOptions& o) {
    sim.add_option("--matches", o.matches, "Matches to play")->check(cli::wholeIn(1, 100000));
    sim.add_option("--length", o.length, "Stored match length, 1 (short) to 5 (long)")->check(cli::wholeIn(1, 5));
    sim.add_option("--mode", o.mode, "Game mode by name (QUICK_MATCH, KNOCKOUT, TOURNAMENT, ...)")->check(cli::nonEmpty("mode"));
    sim.add_option("--opponent", o.opponent, "Opponent team name (drawn as the versus screen does if not given)")
        ->check(cli::nonEmpty("team name"));
    sim.add_option("--defence", o.defence, "Opponent defence (seconds a defender holds off)")->check(cli::finiteIn(0.0, 20.0));
    sim.add_option("--accuracy", o.accuracy, "Opponent accuracy")->check(cli::finiteIn(0.0, 20.0));
    sim.add_option("--quickness", o.quickness, "Opponent quickness")->check(cli::finiteIn(0.0, 20.0));
    sim.add_option("--rounds", o.rounds, "Rounds of a quick match")->check(cli::wholeIn(1, 4));
    sim.add_option("--dunks", o.dunks, "The user's dunks in a quick match")->check(cli::wholeIn(0, 100));
    sim.add_option("--team", o.team, "The user's team as REGION:INDEX, index from 0 (Europe:2 is Russia); stored in the save")
        ->check(cli::nonEmpty("team"));
    sim.add_option("--kit", o.kit, "The user's kit 1-12; stored in the save")->check(cli::wholeIn(1, 12));
    sim.add_option("--my-accuracy", o.myAccuracy, "The user's bought accuracy 0-100; stored in the save")
        ->check(cli::finiteIn(0.0, 100.0));
    sim.add_option("--my-quickness", o.myQuickness, "The user's bought quickness 0-7; stored in the save")
        ->check(cli::finiteIn(0.0, 7.0));
    // Each visit holds the game for the autopilot's delay; visits far more often than that
    // leave too little play for the match to end in time.
    sim.add_option("--pause-every", o.pauseEvery,
                   "Open and resume the pause menu every SECONDS of play (0 never; else at least " +
                       std::to_string(static_cast<int>(kMinPauseEvery)) + ")")
        ->check(cli::finiteIn(0.0, 100000.0))
        ->check(CLI::Validator(
            [](std::string& v) {
                const double d = std::strtod(v.c_str(), nullptr);
                return d == 0.0 || d >= kMinPauseEvery
                           ? std::string()
                           : "'" + v + "' is too often: 0 (never) or at least " + std::to_string(static_cast<int>(kMinPauseEvery)) + " seconds";
            },
            ""));
    sim.add_flag("--events", o.events, "After each match line, one JSON line per event of the match");
    sim.add_option("--jobs", o.jobs,
                   "Worker processes playing the matches at once, reports still in seed order "
                   "(default: the available cores; 1 with --data-dir)")
        ->check(CLI::Range(1, 1024));
    sim.add_option("--difficulty", o.difficulty, "The difficulty pressed on the versus screen: easy, normal or hard")
        ->transform(CLI::CheckedTransformer(std::map<std::string, ControllerScript::DifficultyState>{
                                                {"easy", ControllerScript::DifficultyState::EASY},
                                                {"normal", ControllerScript::DifficultyState::NORMAL},
                                                {"hard", ControllerScript::DifficultyState::HARD}},
                                            CLI::ignore_case));
    sim.add_option("--career", o.career,
                   "Play a whole competition through the real screens: knockout, ladder, league, worldmap, story or "
                   "levelmap, going on from what --data-dir has saved (one line per match, then a final line)")
        ->check(CLI::IsMember(std::vector<std::string>(std::begin(kCareerKinds), std::end(kCareerKinds))));
    sim.add_flag("--ads", o.ads, "Play with the ad layer and report each match's ad labels (\"ads\")");
    sim.add_option("--pilot", o.pilot,
                   "Who plays the user's side: expert (the autopilot) or novice (only the screen, a reaction time late)")
        ->transform(CLI::CheckedTransformer(std::map<std::string, Autopilot::Pilot>{{"expert", Autopilot::Pilot::Expert},
                                                                                   {"novice", Autopilot::Pilot::Novice}},
                                            CLI::ignore_case));
    sim.add_flag("--summary", o.summary,
                 "After the match lines, one \"summary\" line: mean points, possessions lost to steals, the user's "
                 "median possession, wins, draws and losses, the longest possession and stuck time");
}

namespace {
int playSeries(const SimOptions& o, GameMode mode, RunOptions run, int first, int stride);
}  // namespace

int runSim(const SimOptions& o, RunOptions run) {
    if (!o.career.empty()) return runCareer(o.career, o.length, run);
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
    if (!run.seedGiven) run.seed = 1;
    // Seeds run.seed .. run.seed + matches - 1 must all be seeds, not wrap around to 0.
    if (o.matches > 1 && run.seed > std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(o.matches - 1)) {
        std::fprintf(stderr, "courtvale sim: --seed %llu with %d matches runs past the last seed\n",
                     static_cast<unsigned long long>(run.seed), o.matches);
        return 2;
    }
    if (!o.team.empty()) {
        std::string region, error;
        int index = 0;
        if (!parseTeam(o.team, region, index, error)) {
            std::fprintf(stderr, "courtvale sim: %s\n", error.c_str());
            return 2;
        }
    }
    if (!o.opponent.empty()) {
        // Each match sets its opponent again in a fresh world; this only checks the name.
        if (!VersusSetup::setOpponent(o.opponent)) {
            std::fprintf(stderr, "courtvale sim: unknown team \"%s\"\n", o.opponent.c_str());
            return 2;
        }
    }
    // Matches that share a data folder see each other's saves, so they play one after another;
    // in temporary folders each match starts from a fresh install and any of them may run apart.
    if (o.jobs > 1 && !run.dataDir.empty()) {
        std::fprintf(stderr, "courtvale sim: --jobs above 1 plays each match in a fresh temporary folder; "
                             "leave out --data-dir (matches sharing one play one after another)\n");
        return 2;
    }
    const int jobs = std::min(o.matches, o.jobs > 0 ? o.jobs : run.dataDir.empty() ? availableCores() : 1);
    SimSummary summary;
    int code = 0;
    if (jobs > 1) {
        code = runInWorkers(
            jobs, o.matches, [&](int first, int stride) { return playSeries(o, *mode, run, first, stride); },
            [&](const std::string& text) {
                if (o.summary) summary.addText(text);
            });
    } else {
        if (o.summary) g_summary = &summary;
        code = playSeries(o, *mode, run, 0, 1);
        g_summary = nullptr;
    }
    if (o.summary) summary.print();
    return code;
}

namespace {
// Plays matches first, first + stride, … of the run, each with its seed.
int playSeries(const SimOptions& o, GameMode mode, RunOptions run, int first, int stride) {
    // Without a data folder of their own, matches must not touch the player's saves.
    SimDataFolder data;
    if (!data.open(run, "sim")) return 2;
    // Names are checked before any match: each match sets its opponent again in a fresh world.
    std::string refused;
    if (!o.opponent.empty()) {
        storeUserChoices(o);
        GameConstants::loadMySelectedTeam();
        if (!VersusSetup::setOpponent(o.opponent)) refused = "unknown team \"" + o.opponent + "\"";
        // The versus screen never draws the user's own team, so neither may a named opponent.
        else if (o.opponent == GameConstants::mySelectedTeam)
            refused = "\"" + o.opponent + "\" is the user's own team; name another opponent";
    }
    if (!refused.empty()) {
        std::fprintf(stderr, "courtvale sim: %s\n", refused.c_str());
        PlayerPrefs::close();
        return 2;
    }
    run.autopilot = true;

    int code = 0;
    for (int i = first; i < o.matches; i += stride) {
        // Each match in a temporary folder starts from a fresh install.
        if (data.temporary()) {
            // Saved: the world's reset reloads the store from disk.
            PlayerPrefs::DeleteAll();
            PlayerPrefs::Save();
            Files::remove(PlayerListStorage::path());
        }
        if (!playMatch(o, mode, run.seed + static_cast<uint64_t>(i), run)) code = 1;
        matchOutputDone();
    }
    if (!data.finish()) code = 1;
    return code;
}
}  // namespace
