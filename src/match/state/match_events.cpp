// The event record and the possession bookkeeping behind it.
#include "match/state/match_events.h"

#include <algorithm>

#include "platform/core/core.h"
#include "game_state/tags.h"

namespace {
using Kind = MatchEvents::Kind;
using Team = MatchEvents::Team;

// How the ball last left a player's hands: a side that takes it after a shot has a rebound, after a
// pass or straight from the holder a steal.
enum class Release { Held, Pass, Shot };

// A training match without a clock can run for hours; the list stops growing, the counts do not.
constexpr size_t kMaxEvents = 100000;
// Starting capacities only, not limits: a list that outgrows its room reallocates and carries on.
constexpr size_t kEventRoom = 2048;
constexpr size_t kPossessionRoom = 512;

// The whole state of one match. Possession runs from possessionStart until endPossession books it;
// release and the last shooter outlive single events, because later catches and baskets are judged
// by them.
struct Record {
    std::vector<MatchEvents::Event> events;
    MatchEvents::SideStats home, away;
    std::vector<float> homeLengths, awayLengths;
    int round = 1;
    Team possession = Team::None;
    float possessionStart = 0.0f;
    Release release = Release::Held;
    std::string lastShooter;
    Team lastShooterTeam = Team::None;
};

Record& rec() {
    static Record r;
    return r;
}

// Anything but Home lands on the away side, None included, so callers rule out None first.
MatchEvents::SideStats& statsOf(Team t) { return t == Team::Home ? rec().home : rec().away; }

std::string nameOf(const GameObject* go) { return go ? go->name : std::string(); }

// Stamps the event with the current time and round, and returns it so the caller can fill in the
// rest. Use the reference at once: the next add may reallocate the list and leave it dangling.
MatchEvents::Event& add(Kind kind, Team side, std::string player = {}) {
    Record& r = rec();
    static MatchEvents::Event overflow;
    MatchEvents::Event e;
    e.kind = kind;
    e.time = Time::time;
    e.round = r.round;
    e.side = side;
    e.player = std::move(player);
    // At the cap the caller gets a shared scratch event, so its later writes still have a valid
    // target but never reach the list.
    if (r.events.size() >= kMaxEvents) return overflow = e;
    r.events.push_back(std::move(e));
    return r.events.back();
}

std::vector<float>& lengthsOf(Team t) { return t == Team::Home ? rec().homeLengths : rec().awayLengths; }

// Books the running possession to its side and leaves None. Calling it again with nobody in
// possession adds nothing.
void endPossession() {
    Record& r = rec();
    if (r.possession != Team::None) {
        const float length = Time::time - r.possessionStart;
        MatchEvents::SideStats& s = statsOf(r.possession);
        s.possessionSeconds += length;
        s.longestPossession = std::max(s.longestPossession, length);
        std::vector<float>& lengths = lengthsOf(r.possession);
        if (lengths.size() < kMaxEvents) lengths.push_back(length);
    }
    r.possession = Team::None;
}

// A side that already has possession keeps its running one, so passes between teammates neither
// restart the clock nor raise the count.
void startPossession(Team t) {
    Record& r = rec();
    if (t == r.possession || t == Team::None) return;
    endPossession();
    r.possession = t;
    r.possessionStart = Time::time;
    ++statsOf(t).possessions;
}
}  // namespace

void MatchEvents::beginMatch() {
    // The reset must come before the reserves, since it replaces the whole record and its vectors'
    // capacity with it.
    resetStatics();
    // A match's record grows without allocating in play.
    rec().events.reserve(kEventRoom);
    rec().homeLengths.reserve(kPossessionRoom);
    rec().awayLengths.reserve(kPossessionRoom);
}

MatchEvents::Team MatchEvents::teamOf(const GameObject* player) {
    if (!player) return Team::None;
    if (player->CompareTag(Tags::kPlayerTeam)) return Team::Home;
    if (player->CompareTag(Tags::kOponentTeam)) return Team::Away;
    return Team::None;
}

void MatchEvents::shot(GameObject* shooter, float distance, bool dunk) {
    if (!shooter) return;
    Record& r = rec();
    r.release = Release::Shot;
    r.lastShooter = shooter->name;
    r.lastShooterTeam = teamOf(shooter);
    Event& e = add(Kind::Shot, r.lastShooterTeam, shooter->name);
    e.distance = distance;
    e.dunk = dunk;
}

void MatchEvents::pass(GameObject* passer, GameObject* receiver) {
    if (!passer) return;
    rec().release = Release::Pass;
    add(Kind::Pass, teamOf(passer), passer->name).other = nameOf(receiver);
}

void MatchEvents::caught(GameObject* catcher, GameObject* previousHolder) {
    const Team t = teamOf(catcher);
    // A player regaining his own ball leaves early, so the release state stays as it was.
    if (t == Team::None || catcher == previousHolder) return;
    Record& r = rec();
    const Team before = r.possession;
    // True only when the ball came straight from an opponent who still held it, whatever the last
    // release was.
    const bool fromHands = previousHolder && teamOf(previousHolder) != t && teamOf(previousHolder) != Team::None;
    // If Home passes and Away catches, Away gets a steal. If Home shoots and Away picks up the
    // loose ball, it is a rebound: possession changes without a steal. After a basket or round end
    // possession is None, so the first catch is no steal either.
    if (before != Team::None && before != t && (fromHands || r.release != Release::Shot)) {
        ++statsOf(t).steals;
        add(Kind::Steal, t, catcher->name).other = nameOf(previousHolder);
    }
    startPossession(t);
    r.release = Release::Held;
}

void MatchEvents::block(GameObject* blocker) {
    if (blocker) add(Kind::Block, teamOf(blocker), blocker->name);
}

void MatchEvents::restart(bool kickOff, GameObject* thrower) {
    if (!thrower) return;
    const Team t = teamOf(thrower);
    add(kickOff ? Kind::KickOff : Kind::ThrowIn, t, thrower->name);
    // Hands possession over without counting a steal; if the thrower's side already had it, the
    // same possession continues.
    startPossession(t);
    rec().release = Release::Held;
}

void MatchEvents::basket(bool homeScored, float distance, int points, bool dunk, int scoreHome, int scoreAway) {
    Record& r = rec();
    const Team t = homeScored ? Team::Home : Team::Away;
    // The scorer is named only if the last shot came from the side credited; otherwise the player
    // stays empty.
    Event& e = add(Kind::Basket, t, r.lastShooterTeam == t ? r.lastShooter : std::string());
    e.distance = distance;
    e.points = points;
    e.dunk = dunk;
    e.scoreHome = scoreHome;
    e.scoreAway = scoreAway;
    endPossession();
    r.release = Release::Held;
}

void MatchEvents::roundEnd(int round, int scoreHome, int scoreAway) {
    Record& r = rec();
    // Set before add so the event carries the round that ended: for round 1 it is stamped 1, and
    // everything after it 2.
    r.round = round;
    Event& e = add(Kind::RoundEnd, Team::None);
    e.scoreHome = scoreHome;
    e.scoreAway = scoreAway;
    endPossession();
    r.release = Release::Held;
    r.round = round + 1;
}

const std::vector<MatchEvents::Event>& MatchEvents::events() { return rec().events; }

// Works on a copy, so adding the running possession never alters the record and repeated calls
// don't count it twice. With 12 seconds booked and a possession running for 5, it reports 17.
MatchEvents::SideStats MatchEvents::stats(Team side) {
    if (side == Team::None) return {};
    SideStats s = statsOf(side);
    const Record& r = rec();
    if (r.possession == side) {
        s.possessionSeconds += Time::time - r.possessionStart;
        s.longestPossession = std::max(s.longestPossession, Time::time - r.possessionStart);
    }
    return s;
}

std::vector<float> MatchEvents::possessionLengths(Team side) {
    if (side == Team::None) return {};
    std::vector<float> out = lengthsOf(side);
    if (rec().possession == side) out.push_back(Time::time - rec().possessionStart);
    return out;
}

MatchEvents::Team MatchEvents::possessionNow() { return rec().possession; }

float MatchEvents::possessionNowSeconds() {
    return rec().possession == Team::None ? 0.0f : Time::time - rec().possessionStart;
}

const char* MatchEvents::kindName(Kind k) {
    switch (k) {
        case Kind::Basket: return "basket";
        case Kind::Shot: return "shot";
        case Kind::Pass: return "pass";
        case Kind::Steal: return "steal";
        case Kind::Block: return "block";
        case Kind::ThrowIn: return "throw_in";
        case Kind::KickOff: return "kickoff";
        case Kind::RoundEnd: return "round_end";
    }
    return "";
}

const char* MatchEvents::teamName(Team t) {
    switch (t) {
        case Team::Home: return "home";
        case Team::Away: return "away";
        default: return "";
    }
}

// Also returns the round to 1 and forgets the last shooter and any running possession, without
// booking it.
void MatchEvents::resetStatics() { rec() = Record{}; }
