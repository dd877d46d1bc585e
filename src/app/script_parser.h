// Automation scripts as text: one command a line, every line checked before anything runs.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class ScriptCompare { Eq, Ne, Lt, Le, Gt, Ge };

// A POSIX extended regular expression, compiled once.
class ScriptPattern {
public:
    // Null with the reason when the pattern does not compile.
    static std::shared_ptr<const ScriptPattern> compile(const std::string& pattern, std::string& why);
    ~ScriptPattern();
    ScriptPattern(const ScriptPattern&) = delete;
    ScriptPattern& operator=(const ScriptPattern&) = delete;
    // Whether the pattern matches somewhere in `text`.
    bool search(const std::string& text) const;

private:
    ScriptPattern();
    struct Compiled;
    std::unique_ptr<Compiled> c_;
};

// A check on the running game, as `expect` and `wait until` write it.
struct ScriptCheck {
    enum class Kind {
        Text, TextMatches, Sprite, Active, Exists, Value, Pref, MissingPref, Log,
        Timescale, Scene, Count, Tag, Position, Distance, Sound, Mode, State,
    };
    Kind kind = Kind::Exists;
    bool negated = false;      // `expect not ...`: passes when the check does not hold
    std::string subject;       // object path, preference key, tag to count, sound name or log text
    std::string other;         // Distance: the second object
    std::string text;          // expected text, sprite, tag, scene, mode, state; a preference as written
    std::shared_ptr<const ScriptPattern> regex;  // TextMatches
    bool flag = true;          // active/exists: the wanted value; sound: playing (true) or stopped
    ScriptCompare op = ScriptCompare::Eq;
    double number = 0.0;       // value, timescale, count, distance, and a preference written as a number
    bool numeric = false;      // the preference was written as a number
    double x = 0.0, y = 0.0, z = 0.0, tolerance = 0.0;  // Position
};

struct ScriptCommand {
    enum class Op {
        Frames, Wait, WaitUntil, Key, Axis, Click, Press, Release, Type, SetPref, SetMode, SetOpponent, SetPilot,
        PlaceBall, LoadScene, Screenshot, Print, Expect,
        Open,          // open TEMPLATE: creates a screen by its path, as a screen's button would (a test action)
        ExpectAlways,  // expect always SECONDS CHECK [when CHECK]: at every frame for that long
        ExpectSteady,  // expect [not] steady PATH SECONDS: what the object shows stays the same
    };
    // What `print` reads.
    enum class Reads { Object, Pref, Mode, State, Timescale, Scene, Position, Count };

    int line = 0;
    std::string source;              // the line as written, for messages
    std::vector<std::string> words;  // quoted strings arrive unquoted
    Op op = Op::Frames;
    int count = 0;                   // frames
    double seconds = 0.0;            // wait, the limit of wait until, the span of always and steady
    std::string target;              // path, key name, scene, file, mode, team, print subject
    std::string value;               // typed text, preference value, key action (down|up|tap)
    std::string prefType;            // int|float|string
    double h = 0.0, v = 0.0;         // axis
    double ball[6] = {0, 0, 0, 0, 0, 0};  // place ball: position, then velocity
    bool ballVelocity = false;
    Reads reads = Reads::Object;
    ScriptCheck check;               // expect, wait until, always
    ScriptCheck guard;               // always ... when GUARD: frames where it does not hold are skipped
    bool guarded = false;
    bool negated = false;            // expect not steady
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." or what is wrong with the whole text; empty when it parsed
    bool ok() const { return error.empty(); }
};

// Parses a whole script. Text that is not a script (empty, no commands, control bytes, not UTF-8)
// is an error whose message never repeats the offending bytes.
ParsedScript parseScript(std::string_view text);

// Names of the match states as scripts write them ("PLAYING" ... "THROW_IN_DONE"); "" past the end.
const char* matchStateName(int state);
