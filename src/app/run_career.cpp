// The career simulator: the autopilot presses a player's buttons through a competition's screens and plays its matches.
#include "app/run_career.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <optional>

#include "app/screen_driver.h"
#include "app/sim_data_folder.h"
#include "competitions/level_map/level_map.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "game_state/ko_game_constants.h"
#include "game_state/menu_manager.h"
#include "game_state/story_mode_constants.h"
#include "match/autopilot/autopilot.h"
#include "match/state/in_game_state.h"
#include "match/panels/summary_menu_manager.h"
#include "competitions/league/tournament_match_end_menu_manager.h"
#include "platform/core/core.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/ui.h"
#include "game_state/tags.h"

namespace {
using json = nlohmann::ordered_json;
using G = GameConstants;
// Game time after which a match counts as not finishing.
constexpr float kGiveUpSeconds = 1.5f * 3600.0f;

// The career's finger: it also counts the error lines of every frame.
class Driver : public ScreenDriver {
public:
    using ScreenDriver::ScreenDriver;
    // Every error line adds to the total, while errorTexts stops changing once it holds 20
    // different texts, repeats included, so its counts can add up to less than this number.
    int errors = 0;
    std::map<std::string, int> errorTexts;

    // Gives an empty string for a missing object, for an object without a label and for an empty
    // label alike, so a caller that must tell these apart has to use find.
    static std::string text(const std::string& root, const std::string& child) {
        GameObject* go = find(root, child);
        UILabel* l = go ? go->GetComponent<UILabel>() : nullptr;
        return l ? l->text() : "";
    }
    // Once the screen exists, another 0.8 s of frames run before the caller reads or taps it.
    // False means it did not come up within the given seconds, or that the extra wait failed.
    bool opened(const std::string& name, float seconds = 10.0f) {
        return until([&] { return screen(name) != nullptr; }, seconds, name) && wait(0.8f);
    }

protected:
    void afterFrame() override {
        for (const LogLine& l : Debug::lines())
            if (l.level == LogLevel::Error) {
                ++errors;
                if (errorTexts.size() < 20) ++errorTexts[l.text];
            }
        // The log is emptied after each frame; otherwise the next frame would count the same error
        // lines again.
        Debug::clear();
    }
};

// Instantiated screens carry the "(Clone)" suffix in their object names, so a lookup by name needs
// it too.
constexpr const char* kMain = "MainMenu(Clone)";
constexpr const char* kSelection = "SelectionMenu(Clone)";
constexpr const char* kVersus = "VersusMenu(Clone)";
constexpr const char* kLineUp = "PlayerLineUpMenu(Clone)";
constexpr const char* kAlert = "AlertDialog(Clone)";
constexpr const char* kVictory = "VictoryMenu(Clone)";

// Index 0 of the score is the user's side (score_local), index 1 the opponent's (score_visiting).
struct Match {
    std::string home, away;
    int score[2] = {0, 0};
    bool finished = false;
};

// From the versus screen to the line-up's way back after the match: the result screen is next.
bool playFromVersus(Driver& d, Match& m) {
    // The difficulty is pressed before the start button, so every career match is played on easy.
    // A false return at any step leaves the caller to stop with the reason in d.why.
    if (!d.opened(kVersus) || !d.tap(kVersus, "Difficulty/EasyButton") || !d.tap(kVersus, "StartMatchButton")) return false;
    if (!d.until([] { return SceneManager::activeSceneName() == "Basket_Match" && GameObject::FindWithTag(Tags::kBall); }, 30.0f,
                 "the match scene"))
        return false;
    // A pilot already in the scene is kept; a second one is attached to nothing.
    if (!FindObjectOfType<Autopilot>()) Autopilot::attach();
    GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera);
    // A handle rather than a bare pointer, because the controller can be destroyed during any
    // frame of the loop below and is tested again before each use.
    Handle<InGameState> game(cam ? cam->GetComponent<InGameState>() : nullptr);
    if (!game) {
        d.why = "the match scene has no match controller";
        return false;
    }
    m.home = G::mySelectedTeam;
    m.away = ControllerScript::team2Name;
    const int rounds = SummaryMenuManager::roundsInMatch();
    const float start = Time::time;
    // Both conditions must hold to end the loop: the line-up is on screen and the round number has
    // passed the last round. With 4 rounds that means round number 5; a line-up seen while the
    // number is 4 or less does not end the match.
    while (!Driver::screen(kLineUp) || G::CURRENT_ROUND_NUMBER <= rounds) {
        // The limit is 1.5 * 3600 = 5400 seconds of game time, counted from the start of this
        // match and not of the career. A controller that vanishes before the end condition holds
        // also counts as a match that did not end.
        if (Time::time - start > kGiveUpSeconds || Engine::get().quitRequested() || !game) {
            d.why = "the match did not end";
            return false;
        }
        d.frame();
        // The score is copied every frame while the controller lives, so the last values read
        // survive the scene that held them.
        if (game) {
            m.score[0] = game->score_local;
            m.score[1] = game->score_visiting;
        }
    }
    m.finished = true;
    d.wait(0.5f);
    return d.tap(kLineUp, "BackButton");
}

// Seen from the user's side: 40 to 38 is "won", 38 to 40 "lost" and 38 to 38 "drawn".
std::string resultOf(const Match& m) {
    return m.score[0] > m.score[1] ? "won" : m.score[0] < m.score[1] ? "lost" : "drawn";
}

json matchLine(const std::string& kind, int number, const Match& m) {
    json j;
    j["career"] = kind;
    j["match"] = number;
    j["home"] = m.home;
    j["away"] = m.away;
    j["score"] = {m.score[0], m.score[1]};
    j["result"] = resultOf(m);
    // The coins at the time of this call. Callers that assign "coins" again after closing later
    // screens replace the value in place, since an ordered object keeps an existing key where it
    // was.
    j["coins"] = G::getCoins();
    return j;
}

void print(const json& j) {
    std::printf("%s\n", j.dump().c_str());
    // Flushed line by line, so a reader on a pipe gets each match as soon as it is reported.
    std::fflush(stdout);
}

// The victory screen, when one opened: its title, closed again.
std::optional<std::string> takeTitle(Driver& d) {
    if (!d.until([] { return Driver::screen(kVictory) != nullptr; }, 1.0f, "")) {
        // Having no victory screen is a normal result, so the reason left by the timed-out wait is
        // cleared and cannot turn up later as the cause of a failure.
        d.why.clear();
        return std::nullopt;
    }
    d.wait(0.8f);
    std::string title = Driver::text(kVictory, "Panel/text");
    // The title is read before this tap closes its screen. The result of the tap is not checked; a
    // screen that stays in the way shows up at the caller's next step.
    d.tap(kVictory, "Panel/CloseButton");
    return title;
}

bool toCareer(Driver& d) {
    return d.opened(kMain) && d.tap(kMain, "MainButtons/CareerButton") && d.opened(kSelection);
}

// An early return leaves ended false, which makes runCareer print d.why and exit with 1. Whatever
// was put in final up to then is still printed.
struct Outcome {
    json final = json::object();
    std::vector<std::string> titles;
    bool ended = false;
};

// Each pass starts on the cup screen, plays one match and returns there through the result
// screen's button. The cup is over when that screen shows another message.
void knockout(Driver& d, Outcome& out) {
    constexpr const char* kCup = "SuddenDeathTournament(Clone)";
    constexpr const char* kEnd = "MatchEndMenu_Knockout(Clone)";
    if (!toCareer(d) || !d.tap(kSelection, "MenuItems/KnockoutButton")) return;
    for (int played = 0; played < 20; ++played) {
        if (!d.opened(kCup)) return;
        const std::string message = Driver::text(kCup, "Message");
        // The label's exact wording is the signal that matches remain. If the game's text changes,
        // even in case or the full stop, the first visit is taken for the end of the cup.
        if (message != "knockout all teams.") {
            json bracket = json::array();
            for (int k = 0; k < 8; ++k) bracket.push_back(Driver::text(kCup, "Slot" + std::to_string(k) + "/Name"));
            out.final["bracket"] = bracket;
            out.final["knocked_out"] = Driver::text(kCup, "TotalKOTeams");
            out.final["message"] = message;
            out.ended = true;
            return;
        }
        // Read before the match is played, so the line keeps the number of this match whatever the
        // result does to the counter.
        const int n = koGameConstants::suddenDeathMatchNumber;
        Match m;
        if (!d.tap(kCup, "NextButton") || !playFromVersus(d, m) || !d.opened(kEnd)) return;
        json line = matchLine("knockout", n, m);
        line["coins_earned"] = Driver::text(kEnd, "Panel/CoinsEarn");
        if (auto t = takeTitle(d)) out.titles.push_back(*t);
        line["coins"] = G::getCoins();
        print(line);
        // The result screen offers the next-match button only while the run can go on that way;
        // without it the quit button is pressed, and the next pass reads the cup's closing
        // message.
        const bool goOn = Driver::find(kEnd, "Panel/NextMatchButton") != nullptr;
        if (!d.tap(kEnd, goOn ? "Panel/NextMatchButton" : "Panel/QuitButton")) return;
    }
    d.why = "the cup did not end in 20 matches";
}

void league(Driver& d, Outcome& out) {
    constexpr const char* kTable = "TournamentLevelsMenu(Clone)";
    constexpr const char* kEnd = "MatchEndMenu_Tournament(Clone)";
    if (!toCareer(d) || !d.tap(kSelection, "MenuItems/TournamentButton")) return;
    // While the league is locked, its button must bring up an alert within 3 seconds, and that
    // alert has to be confirmed. An unlocked league skips both steps through the short circuit.
    if (!G::isTournamentUnlock() && !(d.opened(kAlert, 3.0f) && d.tap(kAlert, "AlertBox/OkButton"))) return;
    std::vector<std::string> met;
    // A league resumed from a save goes on with its next round; the league screen has loaded it.
    for (int played = 0; played < G::tournamentTotalMatches; ++played) {
        if (!d.opened(kTable)) return;
        // The stored number counts from 0, so 4 means round 5 is next. It is taken before the
        // match, and the checks after the match use this copy rather than the live counter.
        const int round = G::tournamentMatchNumber + 1;
        Match m;
        if (!d.tap(kTable, "MenuItems/NextButton") || !playFromVersus(d, m) || !d.opened(kEnd)) return;
        met.push_back(m.away);
        json line = matchLine("league", round, m);
        line["coins_earned"] = Driver::text(kEnd, "Panel/CoinsEarn");
        auto* screen = FindObjectOfType<TournamentMatchEndMenuManager>();
        // A copy, because the standings are built from it after takeTitle has run more frames and
        // closed a screen. Without the result screen's component the table is empty and the line
        // has no "points".
        const std::vector<tournamentTeam> table = screen ? screen->settled() : std::vector<tournamentTeam>{};
        for (const auto& t : table)
            if (t.name == G::mySelectedTeam) line["points"] = t.pointss;
        // With a total of 7, for example, rounds 1 to 6 print their line and go on, round 7 falls
        // through to the final standings, and round 8 is refused below.
        if (round < G::tournamentTotalMatches) {
            print(line);
            if (!d.tap(kEnd, "Panel/NextMatchButton")) return;
            continue;
        }
        if (round != G::tournamentTotalMatches) {
            d.why = "the league's round " + std::to_string(round) + " is past its last";
            return;
        }
        if (auto t = takeTitle(d)) out.titles.push_back(*t);
        line["coins"] = G::getCoins();
        print(line);
        json standings = json::array();
        // The table is walked backwards, so its last entry is listed first.
        for (auto it = table.rbegin(); it != table.rend(); ++it)
            standings.push_back({{"name", it->name}, {"points", it->pointss}, {"win", it->win}, {"lose", it->lose},
                                 {"draw", it->draw}, {"played_user", it->name == G::mySelectedTeam || it->alreadyPlayedWithHost}});
        out.final["standings"] = standings;
        out.final["opponents"] = met;
        out.final["tournament_locked"] = !G::isTournamentUnlock();
        // When the lost screen is open, its own quit button is the one to press. The league counts
        // as ended only if that tap succeeds.
        const bool lost = Driver::screen("LostMenu(Clone)") != nullptr;
        out.ended = lost ? d.tap("LostMenu(Clone)", "Panel/QuitButton") : d.tap(kEnd, "Panel/QuitButton");
        return;
    }
}

// Unlock keys of the campaign, in chain order.
json worldKeys() {
    json keys = json::array();
    for (const char* c : {"America", "Africa", "Oceania", "Asia", "Europe"}) {
        // A locked continent is skipped and later ones are still listed, unlike worldFrontier,
        // which stops at the first locked one. Country keys join name and index from 0, such as
        // "Africa_3".
        if (!G::isItemUnlocked(c)) continue;
        keys.push_back(c);
        const auto* teams = ControllerScript::teamsOfRegion(c);
        for (size_t i = 0; teams && i < teams->size(); ++i)
            if (G::isItemUnlocked(std::string(c) + "_" + std::to_string(i))) keys.push_back(std::string(c) + "_" + std::to_string(i));
    }
    return keys;
}

// The last unlocked continent and country position in chain order.
std::pair<std::string, int> worldFrontier() {
    // The result when nothing is unlocked. Otherwise each unlocked country replaces it: with
    // America open and Africa_0 to Africa_2 open, the answer is Africa and 2. An open continent
    // without an open country leaves the previous position standing.
    std::pair<std::string, int> at{"America", 0};
    for (const char* c : {"America", "Africa", "Oceania", "Asia", "Europe"}) {
        if (!G::isItemUnlocked(c)) break;
        const auto* teams = ControllerScript::teamsOfRegion(c);
        for (size_t i = 0; teams && i < teams->size(); ++i)
            if (G::isItemUnlocked(std::string(c) + "_" + std::to_string(i))) at = {c, static_cast<int>(i)};
    }
    return at;
}

// A quick-match result screen's way back to the main menu.
bool leaveQuickResult(Driver& d) {
    constexpr const char* kQuick = "MatchEndMenu_Quick(Clone)";
    return d.opened(kQuick) && d.tap(kQuick, "Panel/PlayButton");
}

void worldmap(Driver& d, Outcome& out) {
    constexpr const char* kMap = "WorldMapMenu(Clone)";
    for (int played = 1; played <= 45; ++played) {
        if (!toCareer(d) || !d.tap(kSelection, "MenuItems/WorldCupButton")) return;
        if (!G::isWorldcupUnlocked() && !(d.opened(kAlert, 3.0f) && d.tap(kAlert, "AlertBox/OkButton"))) return;
        if (!d.opened(kMap)) return;
        // Worked out anew on each pass, so unlocks from the previous match move the run on. The
        // copy also keeps the line naming the continent that was played, even if this match opens
        // another.
        const auto [continent, country] = worldFrontier();
        Match m;
        if (!d.tap(kMap, "Continents/" + continent) || !d.tap(kMap, "Countries/" + std::to_string(country)) ||
            !playFromVersus(d, m))
            return;
        json line = matchLine("worldmap", played, m);
        line["continent"] = continent;
        if (!leaveQuickResult(d)) return;
        line["coins"] = G::getCoins();
        print(line);
        const bool last = continent == "Europe" && G::isItemUnlocked("Europe_11") && m.score[0] >= m.score[1];
        if (m.score[0] < m.score[1] || last) {
            out.final["stopped_by"] = last ? "the end of the campaign" : "a lost match";
            out.ended = true;
            return;
        }
    }
    // Reaching the cap counts as an ended run here, whereas the caps of the cup, the level map and
    // the ladder leave ended false and give a reason.
    out.final["stopped_by"] = "45 matches";
    out.ended = true;
}

void story(Driver& d, Outcome& out) {
    constexpr const char* kStories = "StoryModemenu(Clone)";
    constexpr const char* kLevels = "SubStoryMenu(Clone)";
    int played = 0;
    for (int s = 0; s < StoryModeConstants::kStories; ++s) {
        const int levels = StoryModeConstants::region_teamCounts[static_cast<size_t>(s)];
        for (int level = 0; level < levels; ++level) {
            // A story resumed from a save goes on with its first level not yet won.
            if (StoryModeConstants::isLevelWon(s, level)) continue;
            // Every level is entered from the main menu again, because leaving the previous result
            // screen leads back there.
            if (!d.opened(kMain) || !d.tap(kMain, "MainButtons/StoryButton") || !d.opened(kStories) ||
                !d.tap(kStories, std::to_string(s)) || !d.opened(kLevels) || !d.tap(kLevels, std::to_string(level)))
                return;
            Match m;
            if (!playFromVersus(d, m)) return;
            // Counts the matches of this run, so a resumed story starts at 1 again; "story" and
            // "level" tell which level it was.
            json line = matchLine("story", ++played, m);
            line["story"] = s;
            line["level"] = level;
            if (!leaveQuickResult(d)) return;
            line["coins"] = G::getCoins();
            print(line);
            if (m.score[0] < m.score[1]) {
                out.final["stopped_by"] = "a lost match";
                out.ended = true;
                return;
            }
        }
    }
    out.final["stopped_by"] = "every story complete";
    out.ended = true;
}

// The level map from the main menu: the highest open level each time (a resumed map goes on
// where it stopped), until a level is lost or the last one won.
void levelmap(Driver& d, Outcome& out) {
    constexpr const char* kMap = "MapMenu(Clone)";
    // Twice the number of levels leaves room to play a level again when a match does not raise
    // reachedLevel, and still bounds the loop.
    for (int played = 1; played <= 2 * LevelMap::kLevels; ++played) {
        // Kept from before the match: a win can raise reachedLevel, and the line and its stars
        // belong to the level just played.
        const int level = LevelMap::reachedLevel();
        if (!d.opened(kMain) || !d.tap(kMain, "MainButtons/MapButton") || !d.opened(kMap) ||
            !d.tap(kMap, "Path/Level" + std::to_string(level)))
            return;
        Match m;
        if (!playFromVersus(d, m)) return;
        json line = matchLine("levelmap", level, m);
        line["level"] = level;
        if (!leaveQuickResult(d)) return;
        line["stars"] = LevelMap::stars(level);
        line["coins"] = G::getCoins();
        print(line);
        const bool lost = m.score[0] < m.score[1];
        if (lost || level == LevelMap::kLevels) {
            out.final["stopped_by"] = lost ? "a lost match" : "the last level won";
            out.final["level"] = level;
            out.ended = true;
            return;
        }
    }
    d.why = "the level map did not end";
}

// The menu scene opens the ladder when it starts in the versus state of the knockout: after each
// result the run goes back there instead of to the cup.
void ladder(Driver& d, Outcome& out) {
    constexpr const char* kLadder = "KnockoutLevelsMenu(Clone)";
    constexpr const char* kStadium = "StadiumSelectMenu(Clone)";
    constexpr const char* kEnd = "MatchEndMenu_Knockout(Clone)";
    if (!d.opened(kMain)) return;
    for (int played = 1; played <= 3; ++played) {
        // Mode and state are set before the load because the starting menu scene chooses its
        // screen from them, and set again on each pass because the scene is loaded anew.
        GameModeManager::mode = GameMode::KNOCKOUT;
        MenuManager::state = MenuManager::MenuState::VERSUS_MENU;
        ControllerScript::LoadMenuScene();
        d.wait(0.1f);
        if (!d.opened(kLadder)) return;
        // The title is read while the ladder is on screen; by the time the line is written that
        // screen has been left.
        const std::string round = Driver::text(kLadder, "MenuItems/Title");
        Match m;
        if (!d.tap(kLadder, "MenuItems/NextButton") || !d.opened(kStadium) || !d.tap(kStadium, "Floors/Floor1") ||
            !playFromVersus(d, m) || !d.opened(kEnd))
            return;
        json line = matchLine("ladder", played, m);
        line["round"] = round;
        // The victory screen is looked for and closed before the result screen's buttons are used.
        const auto title = takeTitle(d);
        if (title) out.titles.push_back(*title);
        line["coins"] = G::getCoins();
        print(line);
        const bool lost = Driver::find(kEnd, "Panel/NextMatchButton") == nullptr;
        if (!d.tap(kEnd, lost ? "Panel/QuitButton" : "Panel/NextMatchButton")) return;
        if (lost || title) {
            out.final["stopped_by"] = lost ? "a lost match" : "the final won";
            out.ended = true;
            return;
        }
    }
    d.why = "the ladder did not end after its final";
}

json storyProgress() {
    json j = json::array();
    // The stored progress is scaled by ten for the "story_percent" list: a progress of 7.5 is
    // reported as 75.
    for (int s = 0; s < StoryModeConstants::kStories; ++s) j.push_back(StoryModeConstants::progressOf(s) * 10.0f);
    return j;
}
}  // namespace

int runCareer(const std::string& kind, int length, RunOptions run) {
    bool known = false;
    // The name is checked before any folder is opened or world prepared, so a bad name changes
    // nothing on disk.
    for (const char* k : kCareerKinds) known |= kind == k;
    if (!known) {
        std::fprintf(stderr, "courtvale sim: unknown career \"%s\" (knockout, ladder, league, worldmap, story or levelmap)\n", kind.c_str());
        return 2;
    }
    if (!run.seedGiven) run.seed = 1;
    run.seedGiven = true;
    SimDataFolder data;
    // The folder must be settled before prepareWorld, which is given the same options.
    if (!data.open(run, "career")) return 2;
    run.autopilot = true;
    prepareWorld(run);
    Debug::setEcho(false);
    // Lines logged during the setup are dropped, so the error count covers only what is logged
    // from here on.
    Debug::clear();
    // A returning player with the stored team: the menu scene opens the main menu.
    ControllerScript::playedFirstTime();
    if (length > 0) ControllerScript::setGamePlayTimeFactor(length);
    // Every frame advances by the same step, 1/60 s at the default rate. A rate of 0 or less falls
    // back to 60, which also avoids a division by zero.
    Driver d(1.0f / static_cast<float>(run.fps > 0 ? run.fps : 60));
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("MainMenuScene"));
    Outcome out;
    // The last branch takes every remaining kind. A name added to kCareerKinds without a branch of
    // its own here passes the check above and plays the ladder.
    if (kind == "knockout") knockout(d, out);
    else if (kind == "league") league(d, out);
    else if (kind == "worldmap") worldmap(d, out);
    else if (kind == "story") story(d, out);
    else if (kind == "levelmap") levelmap(d, out);
    else ladder(d, out);

    json final;
    final["career"] = kind;
    final["seed"] = run.seed;
    final["final"] = true;
    // The competition's own keys go between the header and the common figures. After an early
    // failure this object may be empty, and then nothing is added.
    for (auto& [k, v] : out.final.items()) final[k] = v;
    final["coins"] = G::getCoins();
    final["titles"] = out.titles;
    final["unlocks"] = {{"tournament", G::isTournamentUnlock()}, {"worldcup", G::isWorldcupUnlocked()},
                        {"world_map", worldKeys()}, {"story_percent", storyProgress()}, {"map_level", LevelMap::reachedLevel()}};
    final["ended"] = out.ended;
    if (!out.ended) final["why"] = d.why;
    final["errors"] = d.errors;
    print(final);
    // Error texts go to stderr, so stdout holds nothing but JSON lines.
    for (const auto& [text, n] : d.errorTexts) std::fprintf(stderr, "career: error x%d: %s\n", n, text.c_str());
    // Called before the exit code is worked out, so the folder is finished even when the
    // competition did not end. A failed finish alone is enough for exit code 1.
    const bool saved = data.finish();
    return out.ended && saved ? 0 : 1;
}
