// The script runner: parses the whole script first, then runs it against the headless game.
#include "app/script_runner.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"

namespace {
// Splits a line into words; "double quoted" words keep their spaces, with \" and \\ escapes.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    w.push_back(line[i++]);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w.push_back(c);
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                error = "text after a closing quote";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w.push_back(line[i++]);
        }
        words.push_back(std::move(w));
    }
    return true;
}

std::optional<double> number(const std::string& s) {
    double v = 0.0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
std::optional<int> integer(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}
std::optional<bool> boolean(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

// Checks a command's shape once, before anything runs, so a typo late in a script fails at once.
std::string validate(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    auto n = w.size();
    auto need = [&](size_t count, const char* usage) -> std::string {
        return n == count ? std::string() : fmt::format("expected: {}", usage);
    };
    if (c == "frames") {
        if (auto e = need(2, "frames N"); !e.empty()) return e;
        auto v = integer(w[1]);
        return v && *v >= 0 ? "" : "frames needs a whole number >= 0";
    }
    if (c == "wait" && n > 1 && w[1] == "until") {
        if (n != 6 || w[2] != "exists") return "expected: wait until exists PATH true|false MAXSECONDS";
        if (!boolean(w[4])) return "expected true or false";
        auto v = number(w[5]);
        return v && *v > 0 && *v < 86400 ? "" : "wait until needs a time limit in seconds > 0";
    }
    if (c == "wait") {
        if (auto e = need(2, "wait SECONDS"); !e.empty()) return e;
        auto v = number(w[1]);
        return v && *v >= 0 && *v < 86400 ? "" : "wait needs seconds >= 0";
    }
    if (c == "key") {
        if (auto e = need(3, "key down|up|tap KEY"); !e.empty()) return e;
        if (w[1] != "down" && w[1] != "up" && w[1] != "tap") return "key needs down, up or tap";
        return keyFromName(w[2]) ? "" : fmt::format("unknown key \"{}\"", w[2]);
    }
    if (c == "axis") {
        if (auto e = need(3, "axis H V"); !e.empty()) return e;
        return number(w[1]) && number(w[2]) ? "" : "axis needs two numbers";
    }
    if (c == "click" || c == "press" || c == "release") return need(2, "click|press|release PATH");
    if (c == "type") return need(3, "type PATH \"TEXT\"");
    if (c == "set") {
        if (n != 5 || w[1] != "pref") return "expected: set pref KEY int|float|string VALUE";
        if (w[3] == "int") return integer(w[4]) ? "" : "set pref: not a whole number";
        if (w[3] == "float") return number(w[4]) ? "" : "set pref: not a number";
        return w[3] == "string" ? "" : "set pref needs int, float or string";
    }
    if (c == "load") return n == 3 && w[1] == "scene" ? "" : "expected: load scene NAME";
    if (c == "screenshot") return need(2, "screenshot FILE");
    if (c == "expect") {
        if (n < 2) return "expect what?";
        const std::string& k = w[1];
        if (k == "text" || k == "sprite") return need(4, "expect text|sprite PATH VALUE");
        if (k == "active" || k == "exists") {
            if (auto e = need(4, "expect active|exists PATH true|false"); !e.empty()) return e;
            return boolean(w[3]) ? "" : "expected true or false";
        }
        if (k == "value") {
            if (auto e = need(4, "expect value PATH NUMBER"); !e.empty()) return e;
            return number(w[3]) ? "" : "expect value needs a number";
        }
        if (k == "pref") return need(4, "expect pref KEY VALUE");
        if (k == "log") return need(3, "expect log \"TEXT\"");
        if (k == "timescale") {
            if (auto e = need(3, "expect timescale NUMBER"); !e.empty()) return e;
            return number(w[2]) ? "" : "expect timescale needs a number";
        }
        return fmt::format("unknown check \"expect {}\"", k);
    }
    return fmt::format("unknown command \"{}\"", c);
}

// PATH: "Panel/OkButton" starts at any object named "Panel" ("/Panel/OkButton" only at a root one),
// or a bare name. Active objects win; an inactive one is still returned so that checks can say it
// is inactive rather than missing.
GameObject* resolve(const std::string& path) {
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
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    for (auto& o : Engine::get().objects()) {
        if (o->destroyRequested() || o->name != first || (fromRoot && o->transform().parent())) continue;
        Transform* t = rest.empty() ? &o->transform() : o->transform().Find(rest);
        if (t && consider(t->gameObject())) return t->gameObject();
    }
    return inactive;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

std::string fmtNumber(double v) { return fmt::format("{:g}", v); }

// The stored value of a preference as "int 3", "float 0.5", "string abc" or "missing".
struct PrefValue {
    enum Kind { Missing, Int, Float, String } kind = Missing;
    int i = 0;
    float f = 0.0f;
    std::string s;
    std::string describe() const {
        switch (kind) {
            case Int: return fmt::format("int {}", i);
            case Float: return fmt::format("float {}", fmtNumber(f));
            case String: return fmt::format("string {}", quoted(s));
            default: return "missing";
        }
    }
};
PrefValue readPref(const std::string& key) {
    PrefValue v;
    if (!PlayerPrefs::HasKey(key)) return v;
    // A value read with the wrong type reads as the default: two defaults tell the stored type apart.
    if (PlayerPrefs::GetInt(key, 1) == PlayerPrefs::GetInt(key, 2)) {
        v.kind = PrefValue::Int;
        v.i = PlayerPrefs::GetInt(key, 0);
    } else if (PlayerPrefs::GetFloat(key, 1.0f) == PlayerPrefs::GetFloat(key, 2.0f)) {
        v.kind = PrefValue::Float;
        v.f = PlayerPrefs::GetFloat(key, 0.0f);
    } else {
        v.kind = PrefValue::String;
        v.s = PlayerPrefs::GetString(key, "");
    }
    return v;
}
bool prefMatches(const PrefValue& v, const std::string& expected) {
    switch (v.kind) {
        case PrefValue::Int: return integer(expected) == v.i;
        case PrefValue::Float: {
            auto e = number(expected);
            return e && std::fabs(*e - v.f) <= 1e-4 * std::max(1.0, std::fabs(*e));
        }
        case PrefValue::String: return v.s == expected;
        default: return false;
    }
}

class Runner {
public:
    explicit Runner(int fps) : fps_(fps) {}

    // Runs one command; on failure `found` says what was there instead.
    bool run(const ScriptCommand& c, std::string& found) {
        const auto& w = c.words;
        const std::string& cmd = w[0];
        if (cmd == "frames") return frames(*integer(w[1])), true;
        if (cmd == "wait" && w[1] == "until") return waitUntilExists(w[3], *boolean(w[4]), *number(w[5]), found);
        if (cmd == "wait") {
            // Game time at the fixed frame rate: whole frames, rounded to the nearest.
            frames(static_cast<int>(std::lround(*number(w[1]) * fps_)));
            return true;
        }
        if (cmd == "key") {
            KeyCode k = *keyFromName(w[2]);
            if (w[1] != "up") InputSource::keyDown(k);
            if (w[1] == "tap") frames(1);
            if (w[1] != "down") InputSource::keyUp(k);
            frames(1);
            return true;
        }
        if (cmd == "axis") {
            InputSource::setControllerAxes(static_cast<float>(*number(w[1])), static_cast<float>(*number(w[2])));
            frames(1);
            return true;
        }
        if (cmd == "click") return click(w[1], found);
        if (cmd == "press") return press(w[1], found);
        if (cmd == "release") return release(w[1], found);
        if (cmd == "type") return type(w[1], w[2], found);
        if (cmd == "set") return setPref(w[2], w[3], w[4], found);
        if (cmd == "load") return loadScene(w[2], found);
        if (cmd == "screenshot") {
            std::printf("screenshot %s: skipped (headless run, no window)\n", w[1].c_str());
            return true;
        }
        return expect(w, found);
    }

private:
    void frames(int n) { stepFrames(n, fps_); }

    // Steps frame by frame until the object's existence is as wanted, within a limit of frames.
    bool waitUntilExists(const std::string& path, bool want, double maxSeconds, std::string& found) {
        const long limit = std::lround(maxSeconds * fps_);
        for (long i = 0; i <= limit; ++i) {
            if ((resolve(path) != nullptr) == want) return true;
            if (i < limit) frames(1);
        }
        found = fmt::format("still {} after {} s", want ? "missing" : "there", fmtNumber(maxSeconds));
        return false;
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
        GameObject* top = UICamera::raycast(*pt);
        if (top != go) {
            found = top ? fmt::format("covered by {} at screen ({}, {})", quoted(top->transform().path()), fmtNumber(pt->x),
                                      fmtNumber(pt->y))
                        : "cannot be touched: outside the screen or clipped";
            return std::nullopt;
        }
        return pt;
    }

    bool click(const std::string& path, std::string& found) {
        auto pt = reachable(path, found);
        if (!pt) return false;
        Handle<GameObject> target = resolve(path);
        int before = UICamera::clickCount();
        InputSource::mouseMove(*pt);
        InputSource::mouseDown(0);
        frames(1);
        InputSource::mouseUp(0);
        frames(1);
        // Something may have disabled, moved or covered the target between press and release.
        bool arrived = UICamera::clickCount() > before && (!target || UICamera::lastClicked() == target.get());
        if (!arrived) found = "the click did not arrive: the target stopped responding between press and release";
        return arrived;
    }

    bool press(const std::string& path, std::string& found) {
        auto pt = reachable(path, found);
        if (!pt) return false;
        InputSource::mouseMove(*pt);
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
        InputSource::mouseMove(*pt);
        InputSource::mouseUp(0);
        frames(1);
        return true;
    }

    bool type(const std::string& path, const std::string& text, std::string& found) {
        GameObject* go = resolve(path);
        if (go && !go->GetComponent<UIInput>()) {
            found = "not an editable text";
            return false;
        }
        if (!click(path, found)) return false;
        if (UICamera::selectedObject() != resolve(path)) {
            found = "the editable text did not take the focus";
            return false;
        }
        UICamera::inputText(text);
        frames(1);
        return true;
    }

    bool setPref(const std::string& key, const std::string& kind, const std::string& value, std::string&) {
        if (kind == "int") PlayerPrefs::SetInt(key, *integer(value));
        else if (kind == "float") PlayerPrefs::SetFloat(key, static_cast<float>(*number(value)));
        else PlayerPrefs::SetString(key, value);
        PlayerPrefs::Save();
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
            found = fmt::format("the active scene is {}", quoted(SceneManager::activeSceneName()));
            return false;
        }
        return true;
    }

    bool expect(const std::vector<std::string>& w, std::string& found) {
        const std::string& k = w[1];
        if (k == "log") {
            if (Debug::contains(w[2])) return true;
            found = "found no log line that contains it";
            return false;
        }
        if (k == "timescale") {
            if (std::fabs(Time::timeScale - *number(w[2])) <= 1e-4) return true;
            found = "found " + fmtNumber(Time::timeScale);
            return false;
        }
        if (k == "pref") {
            PrefValue v = readPref(w[2]);
            if (prefMatches(v, w[3])) return true;
            found = "found " + v.describe();
            return false;
        }
        GameObject* go = resolve(w[2]);
        if (k == "exists") {
            bool want = *boolean(w[3]);
            if ((go != nullptr) == want) return true;
            found = go ? fmt::format("found it ({})", go->activeInHierarchy() ? "active" : "inactive") : "found no such object";
            return false;
        }
        if (!go) {
            found = "no such object";
            return false;
        }
        if (k == "active") {
            if (go->activeInHierarchy() == *boolean(w[3])) return true;
            found = go->activeInHierarchy() ? "found active"
                                            : (go->activeSelf() ? "found inactive (a parent is inactive)" : "found inactive");
            return false;
        }
        if (k == "text") {
            auto* l = go->GetComponent<UILabel>();
            if (!l) {
                found = "no label on it";
                return false;
            }
            if (l->text() == w[3]) return true;
            found = "found " + quoted(l->text());
            return false;
        }
        if (k == "sprite") {
            auto* s = go->GetComponent<UISprite>();
            if (!s) {
                found = "no sprite on it";
                return false;
            }
            if (s->spriteName == w[3]) return true;
            found = "found " + quoted(s->spriteName);
            return false;
        }
        // value
        auto* bar = go->GetComponent<UIProgressBar>();
        if (!bar) {
            found = "no slider or progress bar on it";
            return false;
        }
        if (std::fabs(bar->value() - *number(w[3])) <= 1e-3) return true;
        found = "found " + fmtNumber(bar->value());
        return false;
    }

    int fps_;
};
}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        ScriptCommand c;
        c.line = n;
        c.source = line.substr(first);
        std::string why;
        if (!splitWords(line, c.words, why) || !(why = validate(c.words)).empty()) {
            error = fmt::format("line {}: {}: {}", n, c.source, why);
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

int runScript(const std::string& file, RunOptions opt) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "script: cannot read %s\n", file.c_str());
        return ScriptInvalid;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(ss.str(), commands, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return ScriptInvalid;
    }

    // Scripts repeat: the same seed unless one is given.
    if (!opt.seedGiven) {
        opt.seed = 1;
        opt.seedGiven = true;
    }
    opt.headless = true;
    registerGame();
    registerScriptScenes();
    prepareWorld(opt);
    if (!PlayerPrefs::isOpen()) {
        if (!opt.dataDir.empty()) DataFolder::set(opt.dataDir);
        PlayerPrefs::open(DataFolder::path());
    }
    InputSource::releaseAll();
    SceneManager::LoadSceneNow(0);

    Runner runner(opt.fps);
    int result = ScriptPassed;
    for (const ScriptCommand& c : commands) {
        std::string found;
        // Lines after a quit never ran: that is no pass.
        if (Engine::get().quitRequested()) found = "the game quit before this line";
        if (!found.empty() || !runner.run(c, found)) {
            std::fprintf(stderr, "line %d: %s: %s\n", c.line, c.source.c_str(), found.c_str());
            result = ScriptCheckFailed;
            break;
        }
    }
    Engine::get().sendApplicationQuit();
    PlayerPrefs::Save();
    if (result == ScriptPassed) std::printf("script passed\n");
    std::fflush(stdout);
    return result;
}
