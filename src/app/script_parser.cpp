// The script parser: words, quoting, and the shape of every command and check.
#include "app/script_parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <re2/re2.h>

#include "game_state/game_mode_manager.h"
#include "platform/input/input.h"

namespace {
// The order is part of the meaning: matchStateName uses a state's number as the index here, so 2
// gives "SCORED". Moving or inserting an entry changes the name given for every state after it.
// isMatchState accepts exactly these spellings.
constexpr const char* kMatchStates[] = {"PLAYING", "PREPARE_TO_KICK_OFF", "SCORED", "THROW_IN",
                                        "THROW_IN_CHASING", "THROW_IN_DOING", "THROW_IN_DONE"};
// Seconds any wait may last: a day of game time.
constexpr double kMaxWaitSeconds = 86400.0;
// Labels are short; so are the patterns that check them.
constexpr size_t kMaxRegexLength = 256;
// RE2 matches in time linear in the text and stays within this much memory per pattern, so no
// pattern in a script (stacked repeats included) can stall or exhaust the run.
constexpr int64_t kMaxRegexMemory = 1 << 20;

// One set of space characters for blank lines and for splitting words alike.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// Splits a line into words; "double quoted" words keep their spaces, with \" and \\ escapes.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    // Words are appended to `words`, which is not cleared first. A quote counts as one only at the
    // start of a word, so a"b is a plain word of three characters.
    size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // The index already stands past the backslash here. Before any character but a
                // quote or another backslash, the backslash is kept as it is, so "\d+" reaches a
                // pattern unchanged and regular expressions need no doubling.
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
            // A word must end where its quote closes. "a"b is refused instead of being joined to
            // ab or split in two, as either reading could hide a typing mistake.
            if (i < line.size() && !isSpace(line[i])) {
                error = "text after a closing quote";
                return false;
            }
        } else {
            while (i < line.size() && !isSpace(line[i])) w.push_back(line[i++]);
        }
        // Pushed even when empty: "" is a word of its own, which lets a script compare a label
        // with empty text and keeps the word count right.
        words.push_back(std::move(w));
    }
    return true;
}

// Why a line is not text (a control byte or broken UTF-8), or "".
std::string notText(std::string_view line) {
    // The loop header has no step; each branch moves on by the length of the sequence it has just
    // checked, one byte for ASCII and two to four for the rest.
    for (size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) {
            // Tabs and carriage returns pass because isSpace knows them, so files with CRLF line
            // ends are accepted. A NUL byte is refused with the other control bytes.
            if ((c < 0x20 && !isSpace(static_cast<char>(c))) || c == 0x7f)
                return fmt::format("not text (control byte 0x{:02x})", c);
            ++i;
            continue;
        }
        // The length of a UTF-8 sequence and the smallest code point it may carry.
        size_t n = 0;
        uint32_t cp = 0, min = 0;
        // The lead byte's high bits give the length and its low bits start the code point. For C3
        // A9, n is 2 and cp starts at 3; the next byte adds 0x29, giving (3 << 6) | 0x29 = 0xE9. A
        // stray continuation byte fits none of the three patterns and ends in the last branch.
        if ((c & 0xe0) == 0xc0) n = 2, cp = c & 0x1f, min = 0x80;
        else if ((c & 0xf0) == 0xe0) n = 3, cp = c & 0x0f, min = 0x800;
        else if ((c & 0xf8) == 0xf0) n = 4, cp = c & 0x07, min = 0x10000;
        else return "not UTF-8 text";
        // A sequence cut off by the end of the line must be refused before the loop below reads
        // its continuation bytes, or that loop would run past the view.
        if (i + n > line.size()) return "not UTF-8 text";
        for (size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(line[i + k]);
            if ((b & 0xc0) != 0x80) return "not UTF-8 text";
            cp = (cp << 6) | (b & 0x3f);
        }
        // `min` refuses characters written longer than needed: C0 AF decodes to 0x2F, which is
        // below 0x80. Surrogate halves and values above 0x10FFFF are not characters either.
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return "not UTF-8 text";
        i += n;
    }
    return "";
}

// The whole word must be the number: "1.5s", "+1" and an empty word give nullopt. from_chars reads
// "inf" and "nan" as numbers, so isfinite has to turn them away, and the result does not depend on
// the locale.
std::optional<double> number(const std::string& s) {
    double v = 0.0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
// "3.0" is refused because reading stops at the point, and a value too large for int is refused
// through `ec`, not wrapped.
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
std::optional<ScriptCompare> comparison(const std::string& s) {
    if (s == "==") return ScriptCompare::Eq;
    if (s == "!=") return ScriptCompare::Ne;
    if (s == "<") return ScriptCompare::Lt;
    if (s == "<=") return ScriptCompare::Le;
    if (s == ">") return ScriptCompare::Gt;
    if (s == ">=") return ScriptCompare::Ge;
    return std::nullopt;
}
// Walks the enum from 0 to STORY, so it relies on the values having no gaps and on STORY being the
// last. A mode added after STORY would be unknown to scripts until this bound moves.
bool isMode(const std::string& s) {
    for (int m = 0; m <= static_cast<int>(GameMode::STORY); ++m)
        if (s == GameModeManager::modeName(static_cast<GameMode>(m))) return true;
    return false;
}
bool isMatchState(const std::string& s) {
    for (const char* n : kMatchStates)
        if (s == n) return true;
    return false;
}
// Returns the reason, or "" on success, and writes `out` only on success. The upper bound is
// exclusive: 86399.5 passes and 86400 does not. Zero passes too, so commands that need a real span
// check for it themselves.
std::string seconds(const std::string& s, const char* what, double& out) {
    auto v = number(s);
    if (!v || *v < 0.0 || *v >= kMaxWaitSeconds) return fmt::format("{} needs seconds from 0 to a day", what);
    out = *v;
    return "";
}

using Words = std::vector<std::string>;
using CK = ScriptCheck::Kind;

// `[OP] NUMBER` at w[i...]: exactly one or two words left.
std::string numberWithCompare(const Words& w, size_t i, ScriptCheck& c, const char* usage) {
    // With i = 2, `value P >= 3` has four words: the operator is taken from w[2] and i moves on to
    // the number in w[3]. `value P 3` has three, and c.op keeps the value it came with.
    if (w.size() == i + 2) {
        auto op = comparison(w[i]);
        if (!op) return fmt::format("expected: {} (a comparison is one of == != < <= > >=)", usage);
        c.op = *op;
        ++i;
    } else if (w.size() != i + 1) {
        return fmt::format("expected: {}", usage);
    }
    auto v = number(w[i]);
    if (!v) return fmt::format("expected a number, not \"{}\"", w[i]);
    c.number = *v;
    return "";
}

// A check from its words (what follows `expect` or `wait until`, the time limit taken off).
std::string parseCheck(Words w, ScriptCheck& c) {
    // `w` is a copy, so dropping the prefix leaves the command's own words alone. One prefix is
    // taken off at most: `not not active A` ends as the unknown check "not".
    if (!w.empty() && w[0] == "not") {
        c.negated = true;
        w.erase(w.begin());
    } else if (w.size() >= 2 && w[0] == "no" && w[1] == "log") {
        // Only "no" is removed; "log" stays in front to choose the check below. `no log` and `not
        // log` therefore give the same check.
        c.negated = true;
        w.erase(w.begin());
    }
    if (w.empty()) return "expected a check after expect";
    // `k` and `n` must be taken after the erasing above, which shifts the words along and shortens
    // the list.
    const std::string& k = w[0];
    const size_t n = w.size();
    auto need = [&](size_t count, const char* usage) -> std::string {
        return n == count ? std::string() : fmt::format("expected: {}", usage);
    };
    if (k == "text") {
        // Only four words with ~ in the third place make a pattern. `text PATH ~` has three, so it
        // falls through and compares the label with a literal "~".
        if (n == 4 && w[2] == "~") {
            c.kind = CK::TextMatches;
            c.subject = w[1];
            c.text = w[3];
            // The length is counted in bytes and checked before the pattern is compiled.
            if (c.text.size() > kMaxRegexLength) return fmt::format("a pattern is at most {} characters", kMaxRegexLength);
            std::string why;
            // Compiling while parsing makes a bad pattern fail before the script starts, and the
            // check carries the compiled form with it, so it need not be compiled again for each
            // look at the label.
            c.regex = ScriptPattern::compile(c.text, why);
            return c.regex ? "" : "not a regular expression: " + why;
        }
        if (auto e = need(3, "expect text PATH \"TEXT\" or expect text PATH ~ \"REGEX\""); !e.empty()) return e;
        c.kind = CK::Text;
        c.subject = w[1];
        c.text = w[2];
        return "";
    }
    if (k == "sprite" || k == "tag") {
        if (auto e = need(3, k == "tag" ? "expect tag PATH TAG" : "expect sprite PATH NAME"); !e.empty()) return e;
        c.kind = k == "tag" ? CK::Tag : CK::Sprite;
        c.subject = w[1];
        c.text = w[2];
        return "";
    }
    if (k == "active" || k == "exists") {
        if (n != 2 && n != 3) return fmt::format("expected: expect {} PATH [true|false]", k);
        c.kind = k == "active" ? CK::Active : CK::Exists;
        c.subject = w[1];
        // Without a third word, c.flag keeps its initial value.
        if (n == 3) {
            auto b = boolean(w[2]);
            if (!b) return "expected true or false";
            c.flag = *b;
        }
        return "";
    }
    if (k == "value" || k == "count") {
        if (n < 3) return fmt::format("expected: expect {} [OP] NUMBER", k == "value" ? "value PATH" : "count TAG");
        c.kind = k == "value" ? CK::Value : CK::Count;
        c.subject = w[1];
        auto e = numberWithCompare(w, 2, c, k == "value" ? "expect value PATH [OP] NUMBER" : "expect count TAG [OP] N");
        if (!e.empty()) return e;
        // numberWithCompare accepts any finite number, so whole counts are enforced here: 2.5
        // differs from its floor of 2 and is refused, while 2.0 passes.
        if (c.kind == CK::Count && (c.number < 0 || c.number != std::floor(c.number))) return "a count is a whole number >= 0";
        return "";
    }
    if (k == "timescale") {
        c.kind = CK::Timescale;
        return numberWithCompare(w, 1, c, "expect timescale [OP] NUMBER");
    }
    if (k == "pref") {
        if (n != 3 && n != 4) return "expected: expect pref KEY [OP] VALUE";
        c.kind = CK::Pref;
        c.subject = w[1];
        if (n == 4) {
            auto op = comparison(w[2]);
            if (!op) return "expected: expect pref KEY [OP] VALUE (a comparison is one of == != < <= > >=)";
            c.op = *op;
        }
        // The value is the last word in both forms, w[2] without an operator and w[3] with one.
        c.text = w[n - 1];
        // A value that reads as a number is marked for numeric comparison but keeps its text as
        // well. Quotes are gone by now, so "5" in quotes is numeric too. Other text has no order
        // here: `pref K != abc` is accepted, `pref K < abc` is not.
        if (auto v = number(c.text)) {
            c.numeric = true;
            c.number = *v;
        } else if (c.op != ScriptCompare::Eq && c.op != ScriptCompare::Ne) {
            return fmt::format("expected a number to compare with, not \"{}\"", c.text);
        }
        return "";
    }
    if (k == "missing") {
        if (n != 3 || w[1] != "pref") return "expected: expect missing pref KEY";
        c.kind = CK::MissingPref;
        c.subject = w[2];
        return "";
    }
    if (k == "log") {
        if (auto e = need(2, "expect [no] log \"TEXT\""); !e.empty()) return e;
        c.kind = CK::Log;
        c.subject = w[1];
        return "";
    }
    if (k == "scene" || k == "mode" || k == "state") {
        if (auto e = need(2, k == "scene" ? "expect scene NAME" : k == "mode" ? "expect mode MODE" : "expect state NAME");
            !e.empty())
            return e;
        c.kind = k == "scene" ? CK::Scene : k == "mode" ? CK::Mode : CK::State;
        c.text = w[1];
        if (c.kind == CK::Mode && !isMode(c.text)) return fmt::format("unknown mode \"{}\"", c.text);
        if (c.kind == CK::State && !isMatchState(c.text)) return fmt::format("unknown match state \"{}\"", c.text);
        return "";
    }
    if (k == "position") {
        if (auto e = need(6, "expect position PATH X Y Z TOLERANCE"); !e.empty()) return e;
        c.kind = CK::Position;
        c.subject = w[1];
        // The targets stand in the order of the words, w[2] to w[5]; changing this order changes
        // which coordinate each word sets.
        double* out[] = {&c.x, &c.y, &c.z, &c.tolerance};
        for (size_t i = 0; i < 4; ++i) {
            auto v = number(w[2 + i]);
            if (!v) return fmt::format("expected a number, not \"{}\"", w[2 + i]);
            *out[i] = *v;
        }
        return c.tolerance >= 0 ? "" : "the tolerance is a distance >= 0";
    }
    if (k == "distance") {
        if (n != 4 && n != 5) return "expected: expect distance PATH PATH [OP] NUMBER";
        c.kind = CK::Distance;
        c.subject = w[1];
        c.other = w[2];
        // Two paths come before the number, so the optional operator is looked for at w[3].
        return numberWithCompare(w, 3, c, "expect distance PATH PATH [OP] NUMBER");
    }
    if (k == "sound") {
        if (n != 3 || (w[1] != "playing" && w[1] != "stopped")) return "expected: expect sound playing|stopped NAME";
        c.kind = CK::Sound;
        c.flag = w[1] == "playing";
        c.subject = w[2];
        return "";
    }
    return fmt::format("unknown check \"{}\"", k);
}

std::string parsePrint(const Words& w, ScriptCommand& c) {
    using R = ScriptCommand::Reads;
    const size_t n = w.size();
    const char* usage = "expected: print PATH | pref KEY | position PATH | count TAG | mode | state | timescale | scene";
    // These three words need an argument. They must be caught before the next branch, which would
    // take a lone `pref` for the path of an object.
    if (n == 2 && (w[1] == "pref" || w[1] == "position" || w[1] == "count"))
        return fmt::format("expected: print {} {}", w[1], w[1] == "pref" ? "KEY" : w[1] == "count" ? "TAG" : "PATH");
    if (n == 2) {
        const std::string& s = w[1];
        // Four words name fixed readings and anything else is taken as an object's path, so an
        // object whose path is just `mode` cannot be printed this way.
        c.reads = s == "mode" ? R::Mode : s == "state" ? R::State : s == "timescale" ? R::Timescale
                : s == "scene" ? R::Scene : R::Object;
        c.target = s;
        return "";
    }
    if (n == 3 && (w[1] == "pref" || w[1] == "position" || w[1] == "count")) {
        c.reads = w[1] == "pref" ? R::Pref : w[1] == "position" ? R::Position : R::Count;
        c.target = w[2];
        return "";
    }
    return usage;
}

std::string parseSet(const Words& w, ScriptCommand& c) {
    using Op = ScriptCommand::Op;
    const size_t n = w.size();
    if (n >= 2 && w[1] == "pref") {
        if (n != 5) return "expected: set pref KEY int|float|string VALUE";
        c.op = Op::SetPref;
        c.target = w[2];
        c.prefType = w[3];
        c.value = w[4];
        // The number is parsed only to check it. The value stays as text in c.value, with
        // c.prefType telling how it is to be read, so "3.5" fails for int here and not halfway
        // through the run.
        if (w[3] == "int") return integer(w[4]) ? "" : "set pref: not a whole number";
        if (w[3] == "float") return number(w[4]) ? "" : "set pref: not a number";
        return w[3] == "string" ? "" : "set pref needs int, float or string";
    }
    if (n >= 2 && (w[1] == "mode" || w[1] == "opponent")) {
        if (n != 3) return fmt::format("expected: set {} {}", w[1], w[1] == "mode" ? "MODE" : "NAME");
        c.op = w[1] == "mode" ? Op::SetMode : Op::SetOpponent;
        c.target = w[2];
        if (c.op == Op::SetMode && !isMode(c.target)) return fmt::format("unknown mode \"{}\"", c.target);
        return "";
    }
    if (n >= 2 && w[1] == "pilot") {
        // `keyboard` is the one pilot that takes a fourth word. In the three-word form c.value
        // stays as it was, which tells the two apart.
        const bool keys = n == 4 && w[2] == "keyboard";
        if (!keys && (n != 3 || (w[2] != "novice" && w[2] != "expert" && w[2] != "keyboard" && w[2] != "off")))
            return "expected: set pilot novice|expert|keyboard|off, or set pilot keyboard FILE";
        c.op = Op::SetPilot;
        c.target = w[2];
        if (keys) c.value = w[3];
        return "";
    }
    return "expected: set pref KEY int|float|string VALUE, set mode MODE, set opponent NAME or set pilot novice|expert|keyboard|off";
}

// The shape of one command, checked before anything runs so that a typo late in a script fails at once.
std::string parseCommand(ScriptCommand& c) {
    using Op = ScriptCommand::Op;
    // References into c.words: the list must not change while this function runs. w[0] needs at
    // least one word, which parseScript ensures by skipping blank lines before it splits.
    const Words& w = c.words;
    const std::string& k = w[0];
    const size_t n = w.size();
    auto need = [&](size_t count, const char* usage) -> std::string {
        return n == count ? std::string() : fmt::format("expected: {}", usage);
    };
    if (k == "frames") {
        c.op = Op::Frames;
        if (auto e = need(2, "frames N"); !e.empty()) return e;
        auto v = integer(w[1]);
        if (!v || *v < 0) return "frames needs a whole number >= 0";
        c.count = *v;
        return "";
    }
    // Has to stand before the plain `wait`, which would try to read "until" as seconds.
    if (k == "wait" && n > 1 && w[1] == "until") {
        c.op = Op::WaitUntil;
        // The last word is taken as the limit whatever comes before it. In `wait until active A 5`
        // the check is `active A`. In `wait until value P 5` the 5 goes to the limit, and the
        // check then fails for want of its number.
        if (n < 4 || !number(w[n - 1])) return "expected: wait until CHECK MAXSECONDS (the last word is the time limit)";
        if (auto e = seconds(w[n - 1], "wait until", c.seconds); !e.empty()) return e;
        if (c.seconds <= 0.0) return "wait until needs a time limit in seconds > 0";
        return parseCheck(Words(w.begin() + 2, w.end() - 1), c.check);
    }
    if (k == "wait") {
        c.op = Op::Wait;
        if (auto e = need(2, "wait SECONDS"); !e.empty()) return e;
        return seconds(w[1], "wait", c.seconds);
    }
    if (k == "key") {
        c.op = Op::Key;
        if (auto e = need(3, "key down|up|tap KEY"); !e.empty()) return e;
        if (w[1] != "down" && w[1] != "up" && w[1] != "tap") return "key needs down, up or tap";
        c.value = w[1];
        c.target = w[2];
        // The name is looked up only to prove that the key exists; the command keeps the name
        // itself.
        return keyFromName(w[2]) ? "" : fmt::format("unknown key \"{}\"", w[2]);
    }
    if (k == "axis") {
        c.op = Op::Axis;
        if (auto e = need(3, "axis H V"); !e.empty()) return e;
        auto h = number(w[1]), v = number(w[2]);
        if (!h || !v) return "axis needs two numbers";
        c.h = *h;
        c.v = *v;
        return "";
    }
    // The three-word form comes first, because the general branch below accepts exactly two words
    // for click.
    if (k == "click" && n == 3) {
        // A click that must not reach its target (a control that is switched off or covered).
        c.op = Op::Click;
        c.target = w[1];
        c.value = w[2];
        return w[2] == "refused" ? "" : "expected: click PATH [refused]";
    }
    if (k == "click" || k == "press" || k == "release") {
        c.op = k == "click" ? Op::Click : k == "press" ? Op::Press : Op::Release;
        // The target is read before the word count is checked, so a lone `click` needs this guard
        // against reading past the list.
        c.target = n > 1 ? w[1] : "";
        return need(2, "click [refused]|press|release PATH");
    }
    if (k == "type") {
        c.op = Op::Type;
        if (auto e = need(3, "type PATH \"TEXT\""); !e.empty()) return e;
        c.target = w[1];
        c.value = w[2];
        return "";
    }
    if (k == "set") return parseSet(w, c);
    if (k == "place") {
        c.op = Op::PlaceBall;
        if ((n != 5 && n != 8) || w[1] != "ball") return "expected: place ball X Y Z [VX VY VZ]";
        // Words 2 to 4 fill ball[0] to ball[2] with the position, and words 5 to 7, if given, fill
        // ball[3] to ball[5] with the velocity. c.ballVelocity records whether the second three
        // were given.
        for (size_t i = 2; i < n; ++i) {
            auto v = number(w[i]);
            if (!v) return fmt::format("expected a number, not \"{}\"", w[i]);
            c.ball[i - 2] = *v;
        }
        c.ballVelocity = n == 8;
        return "";
    }
    if (k == "open") {
        c.op = Op::Open;
        c.target = n > 1 ? w[1] : "";
        return n == 2 ? "" : "expected: open TEMPLATE";
    }
    if (k == "load") {
        c.op = Op::LoadScene;
        if (n != 3 || w[1] != "scene") return "expected: load scene NAME";
        c.target = w[2];
        return "";
    }
    if (k == "screenshot") {
        c.op = Op::Screenshot;
        c.target = n > 1 ? w[1] : "";
        return need(2, "screenshot FILE");
    }
    if (k == "print") {
        c.op = Op::Print;
        return parsePrint(w, c);
    }
    if (k == "expect") {
        c.op = Op::Expect;
        if (n >= 2 && w[1] == "always") {
            c.op = Op::ExpectAlways;
            if (n < 4) return "expected: expect always SECONDS CHECK [when CHECK]";
            if (auto e = seconds(w[2], "expect always", c.seconds); !e.empty()) return e;
            // The guard starts at the last "when" that is not the line's last word (which is a value).
            auto split = w.end();
            // Looks at the word before `it`, from the end back to the fourth word. In `expect
            // always 5 active A when active B`, w[5] is the split: the check is `active A` and the
            // guard `active B`. In `expect always 5 text A when` the last word is not looked at,
            // so there is no guard and "when" is the text compared.
            for (auto it = w.end() - 1; it != w.begin() + 3; --it)
                if (*(it - 1) == "when") {
                    split = it - 1;
                    break;
                }
            // The guard is parsed first, and its errors start with "when: " to show which of the
            // two checks on the line is wrong.
            if (split != w.end()) {
                c.guarded = true;
                if (auto e = parseCheck(Words(split + 1, w.end()), c.guard); !e.empty()) return "when: " + e;
            }
            return parseCheck(Words(w.begin() + 3, split), c.check);
        }
        // `no` also serves as an offset of 0 or 1. In `expect not steady P 3` it moves "steady" to
        // w[2], the path to w[3] and the seconds to w[4]. For other checks nothing is taken off
        // here, since parseCheck strips `not` itself.
        const bool no = n >= 2 && w[1] == "not";
        if (n >= 2u + no && w[1 + no] == "steady") {
            c.op = Op::ExpectSteady;
            c.negated = no;
            if (n != 4u + no) return "expected: expect [not] steady PATH SECONDS";
            c.target = w[2 + no];
            if (auto e = seconds(w[3 + no], "expect steady", c.seconds); !e.empty()) return e;
            return c.seconds > 0.0 ? "" : "expect steady needs a span in seconds > 0";
        }
        return parseCheck(Words(w.begin() + 1, w.end()), c.check);
    }
    return fmt::format("unknown command \"{}\"", k);
}
}  // namespace

// Holds the RE2 object, so that the library's type is needed only in this source file.
struct ScriptPattern::Compiled {
    std::unique_ptr<re2::RE2> re;
};

ScriptPattern::ScriptPattern() = default;
// Defaulted here, after Compiled is complete, because destroying a pattern also destroys the
// Compiled it holds.
ScriptPattern::~ScriptPattern() = default;

// Returns null and sets `why` when the pattern is bad; on success `why` is left alone. RE2's own
// logging is off because the caller reports the reason with the line number.
std::shared_ptr<const ScriptPattern> ScriptPattern::compile(const std::string& pattern, std::string& why) {
    re2::RE2::Options o;
    o.set_log_errors(false);
    o.set_max_mem(kMaxRegexMemory);
    auto c = std::make_unique<Compiled>();
    c->re = std::make_unique<re2::RE2>(pattern, o);
    if (!c->re->ok()) {
        // Going over the memory limit gets a message in the script's terms; other failures pass on
        // RE2's own text.
        why = c->re->error_code() == re2::RE2::ErrorPatternTooLarge ? "the pattern needs more memory than a check may take"
                                                                   : c->re->error();
        return nullptr;
    }
    std::shared_ptr<ScriptPattern> p(new ScriptPattern());
    p->c_ = std::move(c);
    return p;
}

// Finds the pattern anywhere in the text: "go" matches "let's go". A script that means the whole
// label has to write ^ and $. The pointer is set, as compile hands out only patterns that
// compiled.
bool ScriptPattern::search(const std::string& text) const { return re2::RE2::PartialMatch(text, *c_->re); }

// A number outside the table gives "" instead of reading past the array, so callers may pass any
// int.
const char* matchStateName(int state) {
    constexpr int count = static_cast<int>(sizeof kMatchStates / sizeof kMatchStates[0]);
    return state >= 0 && state < count ? kMatchStates[state] : "";
}

// All or nothing: the first bad line empties the command list and sets `error`, so a caller cannot
// run the first half of a broken script.
ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    // Some editors put a UTF-8 byte order mark in front. Left in, it would become part of the
    // first word and make that command unknown. A file holding nothing but the mark counts as
    // empty.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (text.empty()) {
        out.error = "the script is empty";
        return out;
    }
    int n = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack its newline. `pos` then lands one past the end, which stops the
        // loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counts blank lines and comments too, so the number in a message is the one an editor
        // shows.
        ++n;
        // Checked before comments are skipped, so a comment must be valid UTF-8 as well. The
        // message leaves the line out, since it cannot be quoted as text.
        if (auto why = notText(line); !why.empty()) {
            out.commands.clear();
            out.error = fmt::format("line {}: {}", n, why);
            return out;
        }
        size_t first = 0;
        while (first < line.size() && isSpace(line[first])) ++first;
        // Only a # that comes first on the line starts a comment. In `frames 3 # note` the # and
        // "note" are words, and the command fails on its word count.
        if (first == line.size() || line[first] == '#') continue;
        size_t last = line.size();
        while (last > first && isSpace(line[last - 1])) --last;
        ScriptCommand c;
        c.line = n;
        c.source = std::string(line.substr(first, last - first));
        // Messages quote the line: tabs, vertical tabs and form feeds show as plain spaces.
        std::replace_if(c.source.begin(), c.source.end(), isSpace, ' ');
        std::string why;
        // The order matters: parseCommand runs only if the split worked, and either step leaves
        // its reason in `why`. The split reads the raw line and not c.source, so a tab inside
        // quotes survives in the word.
        if (!splitWords(line, c.words, why) || !(why = parseCommand(c)).empty()) {
            out.commands.clear();
            out.error = fmt::format("line {}: {}: {}", n, c.source, why);
            // Words quoted in the reason may hold tabs or form feeds too.
            std::replace_if(out.error.begin(), out.error.end(), isSpace, ' ');
            return out;
        }
        out.commands.push_back(std::move(c));
    }
    // Reached only when no line failed, so this message does not overwrite another.
    if (out.commands.empty()) out.error = "the script has no commands (only blank lines and comments)";
    return out;
}
