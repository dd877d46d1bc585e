// The script runner: parses the whole script first, then runs it against the game, headless or in a window.
#include "app/script_runner.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <variant>

#include "app/run_window.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "competitions/versus/versus_setup.h"
#include "game_state/controller_script.h"
#include "match/autopilot/autopilot.h"
#include "match/autopilot/keyboard_pilot.h"
#include "match/state/in_game_state.h"
#include "match/ball_and_hoops/sphere.h"
#include "platform/storage/files.h"
#include "platform/audio/audio.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"
#include "game_state/tags.h"

namespace {
using CK = ScriptCheck::Kind;
using Op = ScriptCommand::Op;

// PATH: "Panel/OkButton" starts at any object named "Panel" ("/Panel/OkButton" only at a root one),
// or a bare name. Active objects win; an inactive one is still returned so that checks can say it
// is inactive rather than missing.
GameObject* resolve(const std::string& path) {
    // Keeps the first inactive match as a fallback. Objects already marked for destruction are
    // skipped altogether, so a script cannot find something that is about to go.
    GameObject* inactive = nullptr;
    auto consider = [&](GameObject* go) {
        if (!go || go->destroyRequested()) return false;
        if (go->activeInHierarchy()) return true;
        if (!inactive) inactive = go;
        return false;
    };
    std::string_view p = path;
    const bool fromRoot = !p.empty() && p.front() == '/';
    if (fromRoot) p.remove_prefix(1);
    size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    // "/Panel/Row/Ok" becomes first "Panel" and rest "Row/Ok", with only root objects considered.
    // For a bare "Panel" no slash is found, so first takes the whole name and rest stays empty.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    for (auto& o : Engine::get().objects()) {
        // Names need not be unique, so the loop goes on past an object of the right name whose
        // child is missing or inactive; a later one may hold the active match.
        if (o->destroyRequested() || o->name != first || (fromRoot && o->transform().parent())) continue;
        Transform* t = rest.empty() ? &o->transform() : o->transform().Find(rest);
        if (t && consider(t->gameObject())) return t->gameObject();
    }
    return inactive;
}

// Game text in quotes as a script would write it; control bytes show as escapes, never raw.
std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // The cast matters where char is signed: a byte of a multi-byte UTF-8 character would be
        // negative there, compare below 0x20 and come out as an escape instead of text.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') out.push_back('\\');
        if (c == '\n') out += "\\n";
        else if (u < 0x20 || u == 0x7f) out += fmt::format("\\x{:02x}", u);
        else out.push_back(c);
    }
    return out + "\"";
}


// Six significant digits without trailing zeros: 3.0 gives "3", 0.5 gives "0.5" and 1234567 gives
// "1.23457e+06".
std::string fmtNumber(double v) { return fmt::format("{:g}", v); }

// Eq and Ne are exact opposites for ordinary numbers, and Le and Ge reach out by the tolerance,
// while Lt and Gt ignore it. With want 1 and tolerance 0.001, a found 1.0005 passes Eq, Le, Ge and
// also Gt.
bool compare(double found, ScriptCompare op, double want, double tolerance) {
    switch (op) {
        case ScriptCompare::Eq: return std::fabs(found - want) <= tolerance;
        case ScriptCompare::Ne: return std::fabs(found - want) > tolerance;
        case ScriptCompare::Lt: return found < want;
        case ScriptCompare::Le: return found <= want + tolerance;
        case ScriptCompare::Gt: return found > want;
        case ScriptCompare::Ge: return found >= want - tolerance;
    }
    return false;
}
// Tolerance that grows with the wanted value but never drops below 1e-4: 0.5 allows 0.0001, 5000
// allows 0.5. The floor keeps a wanted value near zero from demanding an exact match.
double relative(double want) { return 1e-4 * std::max(1.0, std::fabs(want)); }

// A stored preference as "int 3", "float 0.5", "string "abc"" or "missing".
std::string describe(const PlayerPrefs::Stored& v) {
    if (auto* i = std::get_if<int>(&v)) return fmt::format("int {}", *i);
    if (auto* f = std::get_if<float>(&v)) return fmt::format("float {}", fmtNumber(*f));
    if (auto* s = std::get_if<std::string>(&v)) return "string " + quote(*s);
    return "missing";
}
// Empty for a string and for a missing preference, so a caller must rule both out before it
// dereferences the result.
std::optional<double> numberOf(const PlayerPrefs::Stored& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    return std::nullopt;
}

// Rounds to thousandths before printing, so 12.34567 reads 12.346. The steady check compares this
// text, so a drift too small to change the rounded digits does not count as movement.
std::string describePosition(const Vector3& p) {
    return fmt::format("({}, {}, {})", fmtNumber(std::round(p.x * 1000.0) / 1000.0), fmtNumber(std::round(p.y * 1000.0) / 1000.0),
                       fmtNumber(std::round(p.z * 1000.0) / 1000.0));
}

// The match is reached through the object tagged as main camera. Null means that there is no such
// camera or that it carries no InGameState, so callers must test it.
InGameState* matchState() {
    GameObject* cam = GameObject::FindWithTag(Tags::kMainCamera);
    return cam ? cam->GetComponent<InGameState>() : nullptr;
}

int activeWithTag(const std::string& tag) { return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size()); }

// What an object shows, for print: its label, sprite or bar value, and whether it is inactive.
std::string describeObject(GameObject* go) {
    if (!go) return "missing";
    std::string v;
    // The order decides what an object with several of these components shows: label before
    // sprite, sprite before bar, bar before texture.
    if (auto* l = go->GetComponent<UILabel>()) v = quote(l->text());
    else if (auto* s = go->GetComponent<UISprite>()) v = "sprite " + s->spriteName;
    else if (auto* b = go->GetComponent<UIProgressBar>()) v = fmtNumber(b->value());
    else if (auto* t = go->GetComponent<UITexture>())
        v = fmt::format("texture {} from ({}, {})", t->texturePath, fmtNumber(t->uvOffset.x), fmtNumber(t->uvOffset.y));
    else v = "exists";
    return go->activeInHierarchy() ? v : v + " (inactive)";
}

// Whether the saved store agrees with the cache about a key; when not, `found` says how.
bool savedAgrees(const std::string& key, const PlayerPrefs::Stored& cached, std::string& found) {
    // Two levels of absence: an empty result means there is no store to ask, while a result
    // holding "missing" means the store has no such key. The second agrees with a cache that has
    // no such key either.
    auto saved = PlayerPrefs::SavedValue(key);
    if (!saved) {
        found = fmt::format("found {} in memory, but the preference store is not on disk", describe(cached));
        return false;
    }
    if (*saved == cached) return true;
    found = fmt::format("found {} in memory, but {} in the saved store (the change was not saved)", describe(cached),
                        describe(*saved));
    return false;
}

// Three values rather than a bool, because negation swaps only Holds and Fails. An Error equals
// neither wanted outcome, so `expect not` cannot pass on a misspelt object.
enum class Outcome { Holds, Fails, Error };

// Runs commands one at a time against the engine's global state. Frames are advanced through
// step_, so the same commands drive a window or a headless run. State such as a held mouse button
// or a pressed key carries over from one command to the next.
class Runner {
public:
    // `step` runs one frame; `shoot` saves a screenshot (false and why when it cannot).
    Runner(int fps, std::function<void()> step, std::function<bool(const std::string&, std::string&)> shoot)
        : fps_(fps), step_(std::move(step)), shoot_(std::move(shoot)) {}

    // Runs one command; on failure `found` says what was there instead.
    bool run(const ScriptCommand& c, std::string& found) {
        // Input commands run at least one frame so that the game sees the input before the next
        // command. The set and place commands run none: their effect is in place, but no game time
        // has passed.
        switch (c.op) {
            case Op::Frames: frames(c.count); return true;
            // Game time at the fixed frame rate: whole frames, rounded to the nearest.
            case Op::Wait: frames(static_cast<int>(std::lround(c.seconds * fps_))); return true;
            case Op::WaitUntil: return waitUntil(c.check, c.seconds, found);
            case Op::Key: {
                // Dereferenced without a test, so the command must arrive with a key name that
                // keyFromName knows. A tap takes two frames, one held and one released; "down"
                // takes one and leaves the key held for the commands that follow.
                KeyCode k = *keyFromName(c.target);
                if (c.value != "up") InputSource::keyDown(k);
                if (c.value == "tap") frames(1);
                if (c.value != "down") InputSource::keyUp(k);
                frames(1);
                return true;
            }
            case Op::Axis:
                InputSource::setControllerAxes(static_cast<float>(c.h), static_cast<float>(c.v));
                frames(1);
                return true;
            case Op::Click: return c.value == "refused" ? clickRefused(c.target, found) : click(c.target, found);
            case Op::Press: return press(c.target, found);
            case Op::Release: return release(c.target, found);
            case Op::Type: return type(c.target, c.value, found);
            case Op::SetPref: return setPref(c);
            case Op::SetMode: return setMode(c.target);
            case Op::SetOpponent: return setOpponent(c.target, found);
            case Op::SetPilot: return setPilot(c.target, c.value, found);
            case Op::PlaceBall: return placeBall(c, found);
            case Op::LoadScene: return loadScene(c.target, found);
            case Op::Open:
                // Checked before anything is created, so an unknown path fails with a reason and
                // logs no test action. The frame at the end lets the new screen run once before
                // the next command looks at it.
                if (!Resources::hasTemplate(c.target)) {
                    found = "no screen of that path";
                    return false;
                }
                Resources::Instantiate(c.target);
                testAction("open " + c.target);
                frames(1);
                return true;
            case Op::Screenshot: return shoot_(c.target, found);
            case Op::Print: print(c); return true;
            case Op::Expect: return holds(c.check, found);
            case Op::ExpectAlways: return always(c, found);
            case Op::ExpectSteady: return steady(c, found);
        }
        // Each Op has a case above that returns. A new one added without a case ends up here and
        // fails its command with no reason given.
        return false;
    }

private:
    void frames(int n) {
        // A quit drops the remaining frames without reporting a failure; runCommands then refuses
        // the next command. A count of zero steps nothing.
        for (int i = 0; i < n && !Engine::get().quitRequested(); ++i) step_();
    }

    bool holds(const ScriptCheck& check, std::string& found) {
        // Negation is applied here, not in evaluate: a negated check passes only on Fails, so an
        // Error fails it both ways.
        return evaluate(check, found) == (check.negated ? Outcome::Fails : Outcome::Holds);
    }

    // The check at every frame of the span (the present one first), where the guard holds.
    bool always(const ScriptCommand& c, std::string& found) {
        // The span counts frames after the present one: 0.5 s at 60 frames a second gives a limit
        // of 30, hence 31 checks with 30 steps between them. Zero seconds checks the present frame
        // alone.
        const long limit = std::lround(c.seconds * fps_);
        for (long i = 0; i <= limit; ++i) {
            std::string guardFound;
            // The guard is evaluated anew at each frame. When it does not hold, or ends in an
            // Error, the frame is skipped, so a guard that holds at no frame leaves the command
            // passing.
            if (!c.guarded || holds(c.guard, guardFound)) {
                found.clear();
                if (!holds(c.check, found)) {
                    // Time since the command began: a failure at i = 15 with 60 frames a second
                    // reads "at 0.25 s".
                    found = fmt::format("at {} s: {}", fmtNumber(static_cast<double>(i) / fps_), found);
                    if (c.guarded) found += fmt::format(" (when: {})", guardFound);
                    return false;
                }
            }
            if (Engine::get().quitRequested()) break;
            // No step after the last check, so the command ends on the frame it has just checked,
            // and the next command starts from that same state.
            if (i < limit) step_();
        }
        return true;
    }

    // What an object shows stays the same over the span (or, negated, changes within it).
    bool steady(const ScriptCommand& c, std::string& found) {
        // Turns the object into text that can be compared. It is looked up again each time because
        // a step may destroy or replace it, and "missing" is a value like the others, so vanishing
        // or appearing counts as a change.
        auto shown = [&] {
            GameObject* go = resolve(c.target);
            if (!go) return std::string("missing");
            const bool ui = go->GetComponent<UILabel>() || go->GetComponent<UISprite>() || go->GetComponent<UIProgressBar>() ||
                            go->GetComponent<UITexture>();
            // An object with something to show is compared by that, including the "(inactive)"
            // mark; others by rounded position. A label that moves while its text stays the same
            // is therefore steady.
            return ui ? describeObject(go) : "at " + describePosition(go->transform().position());
        };
        const std::string first = shown();
        const long limit = std::lround(c.seconds * fps_);
        // Starts at 1 because the present frame supplied the value to compare with. The first
        // difference settles it: success when negated, failure otherwise.
        for (long i = 1; i <= limit && !Engine::get().quitRequested(); ++i) {
            step_();
            const std::string now = shown();
            if (now != first) {
                if (c.negated) return true;
                found = fmt::format("changed from {} to {} after {} s", first, now, fmtNumber(static_cast<double>(i) / fps_));
                return false;
            }
        }
        if (!c.negated) return true;
        found = fmt::format("still {} after {} s", first, fmtNumber(c.seconds));
        return false;
    }

    // Steps frame by frame until the check holds, within a limit of frames.
    bool waitUntil(const ScriptCheck& check, double maxSeconds, std::string& found) {
        // The check comes before the step, so one that already holds costs no frames. A limit of 2
        // s at 60 frames a second allows 120 steps and 121 checks.
        const long limit = std::lround(maxSeconds * fps_);
        const Outcome want = check.negated ? Outcome::Fails : Outcome::Holds;
        for (long i = 0; i <= limit; ++i) {
            found.clear();
            // An Error only means "not yet" here, so a script can wait for an object that has
            // still to be created. The reason from the last attempt goes into the timeout message.
            if (evaluate(check, found) == want) return true;
            if (Engine::get().quitRequested()) break;
            if (i < limit) step_();
        }
        found = fmt::format("timed out after {} s: {}", fmtNumber(maxSeconds), found.empty() ? "it still held" : found);
        return false;
    }

    // Whether the check holds now; `found` says what is there. An Error (no such object, no label
    // on it, a store that did not save) fails the check either way round.
    Outcome evaluate(const ScriptCheck& c, std::string& found) {
        // Inside this method the lambda hides the member of the same name. It only turns a bool
        // into an Outcome and knows nothing of negation.
        auto holds = [](bool b) { return b ? Outcome::Holds : Outcome::Fails; };
        auto error = [&](std::string why) {
            found = std::move(why);
            return Outcome::Error;
        };
        // Kinds that need no object are answered in this first switch. The rest fall through to
        // the object lookup below, so a new kind without an object belongs here, or it would fail
        // with "no such object".
        switch (c.kind) {
            case CK::Log:
                found = Debug::contains(c.subject) ? "found a log line that contains it" : "found no log line that contains it";
                return holds(Debug::contains(c.subject));
            case CK::Timescale:
                found = "found " + fmtNumber(Time::timeScale);
                return holds(compare(Time::timeScale, c.op, c.number, 1e-4));
            case CK::Scene:
                found = "found " + quote(SceneManager::activeSceneName());
                return holds(SceneManager::activeSceneName() == c.text);
            case CK::Mode: {
                const std::string m = GameModeManager::modeName(GameModeManager::mode);
                found = "found " + m;
                return holds(m == c.text);
            }
            case CK::State: {
                InGameState* g = matchState();
                if (!g) return error("no match running (no match controller in the scene)");
                const std::string s = matchStateName(static_cast<int>(g->state));
                found = "found " + s;
                return holds(s == c.text);
            }
            case CK::Count: {
                const int n = activeWithTag(c.subject);
                found = fmt::format("found {}", n);
                return holds(compare(n, c.op, c.number, 0.0));
            }
            case CK::Pref: return pref(c, found);
            case CK::MissingPref: {
                const PlayerPrefs::Stored v = PlayerPrefs::CachedValue(c.subject);
                // A key deleted in memory but still in the saved store is an Error, so a deletion
                // that was not saved passes neither the check nor its negation.
                if (!savedAgrees(c.subject, v, found)) return Outcome::Error;
                found = "found " + describe(v);
                return holds(std::holds_alternative<std::monostate>(v));
            }
            case CK::Sound: return sound(c, found);
            default: break;
        }
        GameObject* go = resolve(c.subject);
        // Must come before the null test below: for this kind absence is an answer, not an error.
        // With flag false, a null object gives Holds.
        if (c.kind == CK::Exists) {
            found = go ? fmt::format("found it ({})", go->activeInHierarchy() ? "active" : "inactive") : "found no such object";
            return holds((go != nullptr) == c.flag);
        }
        if (!go) return error("no such object");
        switch (c.kind) {
            case CK::Active:
                // An object can be switched on itself and still be inactive through a parent; the
                // message tells the two apart, while the check looks only at the combined state.
                found = go->activeInHierarchy() ? "found active"
                                                : (go->activeSelf() ? "found inactive (a parent is inactive)" : "found inactive");
                return holds(go->activeInHierarchy() == c.flag);
            case CK::Text:
            case CK::TextMatches: {
                auto* l = go->GetComponent<UILabel>();
                if (!l) return error("no label on it");
                found = "found " + quote(l->text());
                // Text must equal the whole label, whereas a pattern may match any part of it. The
                // pattern is used without a null test, so TextMatches requires a compiled regex.
                return holds(c.kind == CK::Text ? l->text() == c.text : c.regex->search(l->text()));
            }
            case CK::Sprite: {
                auto* sp = go->GetComponent<UISprite>();
                if (!sp) return error("no sprite on it");
                found = "found " + quote(sp->spriteName);
                return holds(sp->spriteName == c.text);
            }
            case CK::Value: {
                auto* bar = go->GetComponent<UIProgressBar>();
                if (!bar) return error("no slider or progress bar on it");
                found = "found " + fmtNumber(bar->value());
                // Bar values get a tolerance of 0.001, so 0.4995 passes for a wanted 0.5.
                return holds(compare(bar->value(), c.op, c.number, 1e-3));
            }
            case CK::Tag:
                found = "found tag " + quote(go->tag);
                return holds(go->tag == c.text);
            case CK::Distance: {
                GameObject* other = resolve(c.other);
                if (!other) return error(fmt::format("no such object {}", quote(c.other)));
                const double d = Vec3::distance(go->transform().position(), other->transform().position());
                // Only the message is rounded; the comparison uses the full value. A distance of
                // 2.0012 prints as 2.001 but fails an equality with 2, since it is more than 0.001
                // away.
                found = fmt::format("found {}", fmtNumber(std::round(d * 1000.0) / 1000.0));
                return holds(compare(d, c.op, c.number, 1e-3));
            }
            case CK::Position: {
                const Vector3 p = go->transform().position();
                const double d = Vec3::distance(p, Vector3(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)));
                found = fmt::format("found {}, {} away", describePosition(p), fmtNumber(std::round(d * 1000.0) / 1000.0));
                // The tolerance is the radius of a sphere, not a margin per axis. An object at
                // (0.3, 0.4, 0) is 0.5 from the origin and passes with a tolerance of 0.6.
                return holds(d <= c.tolerance);
            }
            default: return error("unknown check");
        }
    }

    // The cached value, which must also be the saved one: a store that does not save fails.
    Outcome pref(const ScriptCheck& c, std::string& found) {
        const PlayerPrefs::Stored v = PlayerPrefs::CachedValue(c.subject);
        if (!savedAgrees(c.subject, v, found)) return Outcome::Error;
        found = "found " + describe(v);
        // A missing key is an ordinary Fails, not an Error, so a negated check on it passes.
        if (std::holds_alternative<std::monostate>(v)) return Outcome::Fails;
        if (auto* s = std::get_if<std::string>(&v)) {
            // Strings have only equality. Asking whether one is less or greater is an Error, which
            // negation cannot turn into a pass; the message still shows the stored text.
            if (c.op != ScriptCompare::Eq && c.op != ScriptCompare::Ne) return Outcome::Error;
            return (*s == c.text) == (c.op == ScriptCompare::Eq) ? Outcome::Holds : Outcome::Fails;
        }
        if (!c.numeric) return Outcome::Fails;
        // Integers must match exactly. Floats need slack because a stored float 0.1 is not quite
        // the double 0.1 that the script's number is held in.
        const double tol = std::holds_alternative<int>(v) ? 0.0 : relative(c.number);
        return compare(*numberOf(v), c.op, c.number, tol) ? Outcome::Holds : Outcome::Fails;
    }

    // A sound by clip name (or the name of the object whose source plays it).
    Outcome sound(const ScriptCheck& c, std::string& found) {
        // The name counts as known if a clip of that name loads, or if a source or its clip bears
        // it. This is tracked apart from playing so that a misspelt name is an Error and does not
        // pass as stopped.
        bool known = static_cast<bool>(Resources::Load<AudioClip>(c.subject)), playing = false;
        for (AudioSource* s : FindObjectsOfType<AudioSource>(true)) {
            const bool byObject = s->gameObject()->name == c.subject;
            if (byObject || (s->clip && s->clip->name == c.subject)) known = true;
            // By object name, whatever its source is playing counts; by clip name, the source is
            // asked about that clip alone.
            if (byObject ? s->isPlaying() : s->isPlayingClip(c.subject)) playing = true;
        }
        if (!known) {
            found = "no sound or audio source of that name";
            return Outcome::Error;
        }
        found = playing ? "found it playing" : "found it stopped";
        return playing == c.flag ? Outcome::Holds : Outcome::Fails;
    }

    void print(const ScriptCommand& c) {
        using R = ScriptCommand::Reads;
        std::string name = c.target, value;
        switch (c.reads) {
            case R::Object: value = describeObject(resolve(c.target)); break;
            case R::Pref: {
                name = "pref " + c.target;
                const PlayerPrefs::Stored v = PlayerPrefs::CachedValue(c.target);
                value = describe(v);
                auto saved = PlayerPrefs::SavedValue(c.target);
                // A difference between memory and the saved store is only noted in the output
                // here. Printing does not fail a script, unlike a check on the same key.
                if (!saved || *saved != v) value += saved ? " (saved: " + describe(*saved) + ")" : " (not on disk)";
                break;
            }
            case R::Mode: value = GameModeManager::modeName(GameModeManager::mode); break;
            case R::State: {
                InGameState* g = matchState();
                value = g ? matchStateName(static_cast<int>(g->state)) : "none (no match running)";
                break;
            }
            case R::Timescale: value = fmtNumber(Time::timeScale); break;
            case R::Scene: value = SceneManager::activeSceneName(); break;
            case R::Position: {
                name = "position " + c.target;
                GameObject* go = resolve(c.target);
                value = go ? describePosition(go->transform().position()) : "missing";
                break;
            }
            case R::Count:
                name = "count " + c.target;
                value = std::to_string(activeWithTag(c.target));
                break;
        }
        std::printf("%s = %s\n", name.c_str(), value.c_str());
        // Flushed at once so that the output stays in order with failure messages, which go to
        // stderr.
        std::fflush(stdout);
    }

    // The object must exist, be a touch target that responds, and be the top-most one at its point.
    std::optional<Vector2> reachable(const std::string& path, std::string& found) {
        // A second press while the button is held would never reach the game.
        if (Input::GetMouseButton(0)) {
            found = "the mouse button is still held by an earlier press (release it first)";
            return std::nullopt;
        }
        GameObject* go = resolve(path);
        if (!go) {
            found = "no such object";
            return std::nullopt;
        }
        std::string why;
        if (!UICamera::responds(go, &why)) {
            found = fmt::format("cannot be touched: {}", why);
            return std::nullopt;
        }
        auto pt = UICamera::screenPointOf(go);
        if (!pt) {
            found = "cannot be touched: not under a UIRoot";
            return std::nullopt;
        }
        // The hit test must return this very object. Even a child of it lying on top counts as a
        // cover, and the message then gives the path of what was hit.
        GameObject* top = UICamera::raycast(*pt);
        if (top != go) {
            found = top ? fmt::format("covered by {} at screen ({}, {})", quote(top->transform().path()), fmtNumber(pt->x),
                                      fmtNumber(pt->y))
                        : "cannot be touched: outside the screen or clipped";
            return std::nullopt;
        }
        return pt;
    }

    bool click(const std::string& path, std::string& found) {
        auto pt = reachable(path, found);
        if (!pt) return false;
        // Looked up before the press, since the frames below may destroy the target or change what
        // the path finds. If the handle is empty afterwards, the raised click count alone decides.
        Handle<GameObject> target = resolve(path);
        // The count is needed as well as the last clicked object: that object could still be the
        // same one from an earlier click, with nothing new having arrived.
        int before = UICamera::clickCount();
        InputSource::mouseMove(*pt);
        InputSource::mouseDown(0);
        // Press and release fall in separate frames, so the game can see the button held before it
        // goes up.
        frames(1);
        InputSource::mouseUp(0);
        frames(1);
        // Something may have disabled, moved or covered the target between press and release.
        bool arrived = UICamera::clickCount() > before && (!target || UICamera::lastClicked() == target.get());
        if (!arrived) found = "the click did not arrive: the target stopped responding between press and release";
        return arrived;
    }

    // A finger on the object's place: passes only when the touch does not reach it. The object must
    // be a shown touch target, so a misspelt or hidden one never passes.
    bool clickRefused(const std::string& path, std::string& found) {
        // Tested here too because a click that could not start would otherwise look like a refused
        // one and pass.
        if (Input::GetMouseButton(0)) {
            found = "the mouse button is still held by an earlier press (release it first)";
            return false;
        }
        GameObject* go = resolve(path);
        if (!go || !go->activeInHierarchy()) {
            found = go ? "it is inactive: there is nothing to click" : "no such object";
            return false;
        }
        // Does not go through reachable, which turns away covered or unresponsive objects: those
        // are the very cases this command is meant to show.
        auto pt = go->GetComponent<BoxCollider>() ? UICamera::screenPointOf(go) : std::nullopt;
        if (!pt) {
            found = "it is no touch target under a UIRoot";
            return false;
        }
        Handle<GameObject> target(go);
        const int before = UICamera::clickCount();
        InputSource::mouseMove(*pt);
        InputSource::mouseDown(0);
        frames(1);
        InputSource::mouseUp(0);
        frames(1);
        // Only a new click on this object counts as reaching it. If the count rises because
        // something on top took the click, the command still passes.
        if (UICamera::clickCount() > before && target && UICamera::lastClicked() == target.get()) {
            found = "the click reached it";
            return false;
        }
        return true;
    }

    bool press(const std::string& path, std::string& found) {
        auto pt = reachable(path, found);
        if (!pt) return false;
        InputSource::mouseMove(*pt);
        // The button stays down when this returns. Until a release command lets it go, reachable
        // rejects further presses and clicks.
        InputSource::mouseDown(0);
        frames(1);
        return true;
    }

    // Releasing over another object is allowed: that is how a script shows a press that is no click.
    bool release(const std::string& path, std::string& found) {
        GameObject* go = resolve(path);
        auto pt = UICamera::screenPointOf(go);
        if (!go || !pt) {
            found = go ? "not under a UIRoot" : "no such object";
            return false;
        }
        // The pointer moves before the button goes up, so the release lands on the named object
        // and not where the press began.
        InputSource::mouseMove(*pt);
        InputSource::mouseUp(0);
        frames(1);
        return true;
    }

    bool type(const std::string& path, const std::string& text, std::string& found) {
        GameObject* go = resolve(path);
        // A missing object is let through on purpose: click looks it up again and reports "no such
        // object".
        if (go && !go->GetComponent<UIInput>()) {
            found = "not an editable text";
            return false;
        }
        if (!click(path, found)) return false;
        // The click ran frames, so the path is resolved again. Without this test the text could go
        // to whichever field had the focus.
        if (UICamera::selectedObject() != resolve(path)) {
            found = "the editable text did not take the focus";
            return false;
        }
        UICamera::inputText(text);
        frames(1);
        return true;
    }

    bool setPref(const ScriptCommand& c) {
        // std::stoi and std::stof throw on text that does not begin with a number, so the value
        // must have been checked against its type before it gets here.
        if (c.prefType == "int") PlayerPrefs::SetInt(c.target, std::stoi(c.value));
        else if (c.prefType == "float") PlayerPrefs::SetFloat(c.target, std::stof(c.value));
        else PlayerPrefs::SetString(c.target, c.value);
        PlayerPrefs::Save();
        return true;
    }

    // Set-ups no player could make this way are test actions, and the log says so.
    static void testAction(const std::string& what) { Debug::Log("script test action: " + what); }

    bool setMode(const std::string& name) {
        // Relies on the modes being numbered from 0 with STORY last; a mode added after it would
        // not be found.
        for (int m = 0; m <= static_cast<int>(GameMode::STORY); ++m)
            if (name == GameModeManager::modeName(static_cast<GameMode>(m))) GameModeManager::mode = static_cast<GameMode>(m);
        testAction("set mode " + name);
        return true;
    }

    // A pilot plays the user's side of this match (when one runs) and of every match after it.
    bool setPilot(const std::string& name, const std::string& recordTo, std::string& found) {
        // Done first, so that an unwritable file fails the command while the present pilot is
        // still in place.
        if (!KeyboardPilot::recordTo(recordTo)) {
            found = "cannot write " + recordTo;
            return false;
        }
        // Pilots already in the scene go before a new one is attached, so that two do not play the
        // same side.
        for (Autopilot* p : FindObjectsOfType<Autopilot>()) Destroy(p->gameObject());
        const auto pilot = Autopilot::pilotByName(name);
        // A name that stands for no pilot gives an empty result, which turns pilots off for later
        // matches and attaches none now.
        Autopilot::enableForMatches(pilot.has_value());
        if (pilot) {
            Autopilot::usePilot(*pilot);
            if (SceneManager::activeSceneName() == "Basket_Match") Autopilot::attach();
        }
        testAction("set pilot " + name + (recordTo.empty() ? "" : " " + recordTo));
        return true;
    }

    // The match set up as the versus screen leaves it for the current mode, against this team.
    bool setOpponent(const std::string& team, std::string& found) {
        // Loaded first because the comparison below, and winningTeam further down, read
        // mySelectedTeam.
        GameConstants::loadMySelectedTeam();
        if (team == GameConstants::mySelectedTeam) {
            found = fmt::format("that is the user's own team");
            return false;
        }
        const GameMode mode = GameModeManager::mode;
        bool ok = false;
        // Quick match has its own complete set-up. Other modes set the opponent and then load a
        // strength row, if there is one for the mode; a region without a team list counts as
        // having zero teams.
        if (mode == GameMode::QUICK_MATCH) {
            ok = VersusSetup::setUpQuickMatch(team);
        } else if (VersusSetup::setOpponent(team)) {
            const auto* teams = ControllerScript::teamsOfRegion(GameConstants::selectedContinent);
            if (auto row = VersusSetup::rowForMode(mode, teams ? static_cast<int>(teams->size()) : 0))
                VersusSetup::loadStrengthRow(*row);
            ControllerScript::winningTeam = GameConstants::mySelectedTeam;
            ok = true;
        }
        if (!ok) {
            found = "no team of that name";
            return false;
        }
        testAction(fmt::format("set opponent {} ({})", team, GameModeManager::modeName(mode)));
        return true;
    }

    bool placeBall(const ScriptCommand& c, std::string& found) {
        GameObject* go = GameObject::FindWithTag(Tags::kBall);
        Sphere* ball = go ? go->GetComponent<Sphere>() : nullptr;
        if (!ball) {
            found = "no ball in the scene (the match scene has one)";
            return false;
        }
        const double* b = c.ball;
        ball->owner.reset();
        ball->transform().setPosition({static_cast<float>(b[0]), static_cast<float>(b[1]), static_cast<float>(b[2])});
        if (Rigidbody* rb = ball->rigidbody()) {
            // A kinematic body is not driven by its velocity, so this is cleared first. The
            // velocity is then always set: with the zeros a ScriptCommand starts with, a moving
            // ball is brought to a stop.
            rb->setIsKinematic(false);
            rb->setVelocity({static_cast<float>(b[3]), static_cast<float>(b[4]), static_cast<float>(b[5])});
        }
        testAction(fmt::format("place ball {} {} {} velocity {} {} {}", fmtNumber(b[0]), fmtNumber(b[1]), fmtNumber(b[2]),
                               fmtNumber(b[3]), fmtNumber(b[4]), fmtNumber(b[5])));
        return true;
    }

    bool loadScene(const std::string& name, std::string& found) {
        if (SceneManager::buildIndexOf(name) < 0) {
            found = "no scene of that name in the build list";
            return false;
        }
        SceneManager::LoadScene(name);
        // The load happens at the end of the first frame; the second runs the new objects' Start.
        frames(2);
        if (SceneManager::activeSceneName() != name) {
            found = fmt::format("the active scene is {}", quote(SceneManager::activeSceneName()));
            return false;
        }
        return true;
    }

    int fps_;
    std::function<void()> step_;
    std::function<bool(const std::string&, std::string&)> shoot_;
};

// Scripts are a few kB; a bigger file (or a device, a pipe, a folder) is refused unread.
constexpr size_t kMaxScriptBytes = 1u << 20;

// Reads the whole file; false with the reason when it is no readable file.
bool readScript(const std::string& file, std::string& text, std::string& why) {
    auto t = Files::readText(file, {kMaxScriptBytes}, &why);
    if (!t) {
        // These texts must match the reasons readText gives word for word. Any other reason is
        // passed on unchanged.
        if (why == "is a folder, not a file") why = "is a directory, not a script";
        else if (why == "is missing") why = "cannot be read: there is no such file";
        return false;
    }
    text = std::move(*t);
    return true;
}

// Runs the parsed commands; the first failure stops the run.
int runCommands(const ParsedScript& script, Runner& runner) {
    for (const ScriptCommand& c : script.commands) {
        std::string found;
        // Lines after a quit never ran: that is no pass.
        if (Engine::get().quitRequested()) found = "the game quit before this line";
        if (!found.empty() || !runner.run(c, found)) {
            std::fprintf(stderr, "line %d: %s: %s\n", c.line, c.source.c_str(), found.c_str());
            return ScriptCheckFailed;
        }
    }
    return ScriptPassed;
}
}  // namespace

// Goes from reading and parsing to preparing the world, running and cleaning up. A script that
// cannot be read or parsed returns before any folder is made or the world is touched.
// ScriptInvalid means the run could not be carried out, ScriptCheckFailed that a command or the
// final save failed.
int runScript(const std::string& file, RunOptions opt, bool window) {
    std::string text, why;
    if (!readScript(file, text, why)) {
        std::fprintf(stderr, "script: %s %s\n", quote(file).c_str(), why.c_str());
        return ScriptInvalid;
    }
    const ParsedScript script = parseScript(text);
    if (!script.ok()) {
        std::fprintf(stderr, "script %s: %s\n", quote(file).c_str(), script.error.c_str());
        return ScriptInvalid;
    }

    // Scripts repeat: the same seed unless one is given, and their own save data unless a folder is.
    if (!opt.seedGiven) {
        opt.seed = 1;
        opt.seedGiven = true;
    }
    std::string tempDir;
    if (opt.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "courtvale-script-XXXXXX").string();
        // mkdtemp creates the folder and writes the real name over the X characters, so the
        // pattern must be a writable string and holds the finished path afterwards.
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "script: cannot make a temporary data folder\n");
            return ScriptInvalid;
        }
        // tempDir is set only for a folder made here, and the clean-up below goes by it, so a
        // folder the caller named is not deleted.
        tempDir = opt.dataDir = pattern;
    }
    opt.headless = !window;
    registerGame();
#ifdef COURTVALE_DEBUG_SCENES
    registerScriptScenes();
#endif
    prepareWorld(opt);
    // Starts the script with no input held over from before.
    InputSource::releaseAll();

    int result = ScriptPassed;
    if (window) {
        std::string error;
        result = runInWindow(opt, [&](ScriptWindow& w) {
            Runner runner(opt.fps, [&w] { w.step(); },
                          [&w](const std::string& path, std::string& found) { return w.screenshot(path, found); });
            return runCommands(script, runner);
        }, error);
        // An error from the window outranks whatever the script returned, even a pass.
        if (!error.empty()) {
            std::fprintf(stderr, "script: %s\n", error.c_str());
            result = ScriptInvalid;
        }
    } else {
        SceneManager::LoadSceneNow(0);
        // Each headless step advances the game by the same dt however long it really took, so the
        // run does not depend on the machine's speed.
        const float dt = 1.0f / static_cast<float>(opt.fps > 0 ? opt.fps : 60);
        Runner runner(opt.fps, [dt] { Engine::get().step(dt); }, [](const std::string& path, std::string&) {
            // Reports success, so a script with screenshots can also run headless.
            std::printf("screenshot %s: skipped (headless run, no window)\n", path.c_str());
            return true;
        });
        result = runCommands(script, runner);
        Engine::get().sendApplicationQuit();
    }
    // A failed last save turns a pass into a failure, but leaves an earlier failure code as it
    // was.
    if (!PlayerPrefs::Save()) {
        std::fprintf(stderr, "script: the last save failed; changes since the previous save are lost\n");
        if (result == ScriptPassed) result = ScriptCheckFailed;
    }
    if (result == ScriptPassed) std::printf("script passed\n");
    std::fflush(stdout);
    if (!tempDir.empty()) {
        // The order matters: the world is reset and the preference store closed before their
        // folder is removed, so neither is still using it.
        Engine::get().reset();
        PlayerPrefs::close();
        std::error_code ec;
        // The overload with an error code reports a failed removal instead of throwing, and the
        // code is ignored: leftover files do not change the script's result.
        std::filesystem::remove_all(tempDir, ec);
    }
    return result;
}
