// Runs the real binary on scripts: a passing script, failed checks with their messages and exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"

namespace fs = std::filesystem;

namespace {
// The exit codes seen in these tests are 0 for a script that passed, 1 for one whose line failed
// while running, and 2 for one refused before it ran. -1 is only the value before a run.
struct RunResult {
    int code = -1;
    std::string output;
};

class ScriptRunner : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/courtvale-script-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult run(const std::string& script, int seed = 7, const std::string& extra = "") {
        // A window run loads the display's libraries (D-Bus, Mesa), which keep blocks past exit
        // that the leak check would count; headless runs are checked.
        const std::string env = extra.find("--window") != std::string::npos ? "ASAN_OPTIONS=detect_leaks=0 " : "";
        std::string cmd = env + std::string(COURTVALE_BIN) + " script '" + script + "' --data-dir '" + dir.string() +
                          "' --seed " + std::to_string(seed) + " " + extra + " 2>&1";
        CommandResult c = runCommand(cmd);
        return {c.code, std::move(c.out)};
    }
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    static std::string example(const char* name) { return std::string(COURTVALE_SOURCE_DIR) + "/tests/scripts/" + name; }

    fs::path dir;
};

TEST_F(ScriptRunner, ExampleScriptPasses) {
    RunResult r = run(example("widgets.script"));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("script passed"), std::string::npos) << r.output;
    // With no window there is no picture to take: the line is reported as skipped and does not
    // fail the script.
    EXPECT_NE(r.output.find("screenshot widgets.png: skipped"), std::string::npos) << r.output;
}

// The game's scripts: the first start into the main menu, from there into a quick match the
// autopilot plays, the HUD and pause menu in play, a start through the ad layer, a new user's
// team and upgrades, the whole training through the HUD and its reminder, the achievements
// screen, a new player's welcome and menu tutorial, and a basket and a throw-in of ours and a
// three and a dunk played on the keyboard alone; the picture scripts' moments (headless, their pictures are skipped).
TEST_F(ScriptRunner, GameScriptsPass) {
    const std::pair<const char*, const char*> scripts[] = {{"first_start.script", ""},
                                                           {"quick_match.script", " --demo"},
                                                           {"match_hud.script", ""},
                                                           {"ads_start.script", " --with-ads"},
                                                           {"team_choice.script", ""},
                                                           {"training_full.script", ""},
                                                           {"training_reminder.script", ""},
                                                           {"achievements.script", ""},
                                                           {"tutor_guide.script", ""},
                                                           {"routes.script", ""},
                                                           {"ad_escape.script", " --with-ads"},
                                                           {"keyboard_throw_in.script", ""},
                                                           {"keyboard_three.script", ""},
                                                           {"keyboard_dunk.script", ""},
                                                           {"match_views_screenshot.script", " --demo"},
                                                           {"replay_screenshot.script", ""}};
    for (const auto& [name, options] : scripts) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A three from beyond the line goes in at one rim touch in four: its script names the seed it plays.
        const int seed = std::string(name) == "keyboard_three.script" ? 8 : 1;
        RunResult r = run(example(name), seed, options);
        EXPECT_EQ(r.code, 0) << name << "\n" << r.output;
        EXPECT_NE(r.output.find("script passed"), std::string::npos) << name << "\n" << r.output;
    }
}

// A default quick match on EASY, won on the keyboard alone: the keys scripts/keyboard-win-script
// wrote down for the seed the script names, and no pilot, touch or test action once the match runs.
// A change of the match's seeded play breaks it (the generator then finds a seed again).
TEST_F(ScriptRunner, AQuickMatchOnEasyIsWonOnTheKeyboardAlone) {
    const std::string path = example("keyboard_win.script");
    std::ifstream in(path);
    std::string line;
    int seed = -1;
    bool inMatch = false;
    while (std::getline(in, line)) {
        if (seed < 0 && std::sscanf(line.c_str(), "# Run with --seed %d.", &seed) == 1) continue;
        if (line.rfind("wait until exists MatchHud(Clone)", 0) == 0) {
            inMatch = true;
            continue;
        }
        if (!inMatch || line.empty() || line[0] == '#') continue;
        if (line.rfind("wait until exists PlayerLineUpMenu(Clone)", 0) == 0) break;
        EXPECT_TRUE(line.rfind("key ", 0) == 0 || line.rfind("frames ", 0) == 0) << "not a key: " << line;
    }
    ASSERT_GT(seed, 0) << "the script names its seed";
    ASSERT_TRUE(inMatch);
    RunResult r = run(path, seed);
    const std::string tail = r.output.substr(r.output.size() > 2000 ? r.output.size() - 2000 : 0);
    EXPECT_EQ(r.code, 0) << tail;
    EXPECT_NE(r.output.find("script passed"), std::string::npos) << tail;
    EXPECT_EQ(r.output.find("script test action"), std::string::npos) << "the match's only input is its keys";
}

// Without --data-dir a script runs on a fresh folder of its own: the player's saves neither show
// in it nor take what it writes.
TEST_F(ScriptRunner, WithoutAFolderTheScriptLeavesThePlayersSavesAlone) {
    // Stands in for the player's data home. All three commands below point XDG_DATA_HOME at it, so
    // a script that fell back on the default folder would find the player's store there.
    const fs::path home = dir / "home";
    // The player's store, where the game keeps it.
    std::string setUp = "XDG_DATA_HOME='" + home.string() + "' " + COURTVALE_BIN + " script '" +
                        write("player.script", "set pref Coins int 5\n") + "' --data-dir '" + (home / "courtvale").string() + "' >/dev/null 2>&1";
    // Must succeed, since without a stored 5 the later checks would prove nothing.
    ASSERT_EQ(std::system(setUp.c_str()), 0);
    // The first line fails if the player's coins can be seen; the second writes a value that would
    // show up in the player's store if the two were shared.
    const std::string script = write("fresh.script", "expect missing pref Coins\nset pref Coins int 900\n");
    // The one command of the three without --data-dir.
    const std::string cmd = "XDG_DATA_HOME='" + home.string() + "' " + COURTVALE_BIN + " script '" + script + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    const std::string check = "XDG_DATA_HOME='" + home.string() + "' " + COURTVALE_BIN + " script '" +
                              write("check.script", "expect pref Coins == 5\n") + "' --data-dir '" +
                              (home / "courtvale").string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << "the player's coins are still 5";
}

// A wait that runs out of time counts as a failed check: exit code 1, with the line, the limit and
// what was there instead.
TEST_F(ScriptRunner, WaitUntilGivesUpAtItsLimit) {
    RunResult r = run(write("w.script", "frames 1\nwait until exists NoSuchThing true 0.5\n"));
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("line 2: wait until exists NoSuchThing true 0.5: timed out after 0.5 s: found no such object"),
              std::string::npos)
        << r.output;
}

TEST_F(ScriptRunner, FirstFailedCheckStopsWithLineCheckAndWhatWasFound) {
    RunResult r = run(example("widgets_fail.script"));
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("line 4: expect text StatusLabel \"Clicked 2\": found \"Clicked 1\""), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("never reached"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("script passed"), std::string::npos) << r.output;
}

// A click is reported with the reason it could not arrive: covered by another object, inactive, no
// touch target, no such object, or the mouse button still down from an earlier press. A few
// preference and scene failures are checked along with them.
TEST_F(ScriptRunner, ClicksThatCannotArriveAreReported) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Each script is paired with a part of the message it must give. The "refused" forms turn the
    // result round: a click that lands is the failure. They still fail when there is nothing to
    // click, so a misspelt name cannot pass.
    const Case cases[] = {
        {"load scene WidgetTestScene\nclick HiddenButton\n",
         "line 2: click HiddenButton: covered by \"WidgetTest/Panel/Cover\""},
        {"load scene WidgetTestScene\nclick DoneMark\n", "line 2: click DoneMark: cannot be touched: it is inactive"},
        {"load scene WidgetTestScene\nclick WidgetTest/Panel/StatusLabel\n",
         "cannot be touched: it has no touch target"},
        {"click Nowhere\n", "line 1: click Nowhere: no such object"},
        {"# prefs survive in the store\nexpect pref NeverSet 3\n", "line 2: expect pref NeverSet 3: found missing"},
        {"set pref Level int 4\nexpect pref Level 5\n", "found int 4"},
        {"load scene NoSuchScene\n", "no scene of that name"},
        {"load scene WidgetTestScene\npress OkButton\nclick OkButton\n", "line 3: click OkButton: the mouse button is still held"},
        // A click that must not arrive: it fails when it does, and never passes on nothing to click.
        {"load scene WidgetTestScene\nclick OkButton refused\n", "line 2: click OkButton refused: the click reached it"},
        {"load scene WidgetTestScene\nclick DoneMark refused\n", "it is inactive: there is nothing to click"},
        {"load scene WidgetTestScene\nclick WidgetTest/Panel/StatusLabel refused\n", "it is no touch target"},
        {"click Nowhere refused\n", "line 1: click Nowhere refused: no such object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult r = run(write("case.script", c.script));
        // Exit code 1, not 2: these scripts are well formed and fail only as they run.
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

// A covered button does not take the click, and the script says so by passing.
TEST_F(ScriptRunner, AClickThatMustNotArrivePassesWhenItLandsElsewhere) {
    // The script passes only if the click is kept from the button and the button's handler has
    // logged nothing.
    RunResult r = run(write("refused.script", "load scene WidgetTestScene\nclick HiddenButton refused\n"
                                              "expect no log \"widget test: hidden clicked\"\n"));
    EXPECT_EQ(r.code, 0) << r.output;
    // "maybe" is not a word that click knows, so the script is malformed and is refused with 2,
    // not failed with 1.
    EXPECT_EQ(run(write("bad.script", "click OkButton maybe\n")).code, 2);
}

// Every check form, the match rules a tester checks, a training match: all pass; print reads
// values without failing.
TEST_F(ScriptRunner, CheckScriptsPassAndPrintValues) {
    for (const char* name : {"checks.script", "match_rules.script", "training.script"}) {
        RunResult r = run(example(name), 1);
        EXPECT_EQ(r.code, 0) << name << "\n" << r.output;
        EXPECT_NE(r.output.find("script passed"), std::string::npos) << name << "\n" << r.output;
    }
    // Run once more, this time for what it prints. The folder is the same, so the preferences of
    // the earlier scripts are still there.
    RunResult r = run(example("checks.script"));
    // The line feed at the end of each entry pins the whole value: "int 120" could otherwise be
    // the start of "int 1200", or be followed by a remark that the saved value differs.
    for (const char* line : {"pref Coins = int 120\n", "pref NeverSet = missing\n", "StatusLabel = \"Waiting\"\n",
                             "DoneMark = exists (inactive)\n", "NoSuchObject = missing\n", "mode = NONE\n",
                             "state = none (no match running)\n", "scene = WidgetTestScene\n"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

// A failed check or action stops the run (exit 1) with its line and what was there instead.
TEST_F(ScriptRunner, FailuresSayWhatWasFound) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Grouped by kind of check. Comparisons are strict: 120 is not > 120 and 0.5 is not > 0.5. For
    // the position case the button is at the origin and the target at (3, 4, 0), so the distance
    // is the root of 9 + 16, 5, and over the tolerance of 1. The "always" case fails at 0 s
    // because its condition already holds while the object is inactive.
    const Case cases[] = {
        {"set pref Coins int 120\nexpect pref Coins > 120\n", "line 2: expect pref Coins > 120: found int 120"},
        {"set pref Name string \"Ada\"\nexpect pref Name >= 3\n", "found string \"Ada\""},
        {"set pref Coins int 1\nexpect missing pref Coins\n", "found int 1"},
        {"expect not missing pref Never\n", "found missing"},
        {"load scene WidgetTestScene\nexpect not text StatusLabel \"Waiting\"\n", "found \"Waiting\""},
        {"load scene WidgetTestScene\nexpect text StatusLabel ~ \"^Clicked\"\n", "found \"Waiting\""},
        {"load scene WidgetTestScene\nexpect text VolumeSlider \"x\"\n", "no label on it"},
        // A check on an object that is not there fails either way round.
        {"load scene WidgetTestScene\nexpect not text Nowhere \"x\"\n", "no such object"},
        {"load scene WidgetTestScene\nexpect value VolumeSlider > 0.5\n", "found 0.5"},
        {"load scene WidgetTestScene\nexpect count Ball 1\n", "found 0"},
        {"load scene WidgetTestScene\nexpect tag OkButton Ball\n", "found tag \"Untagged\""},
        {"load scene WidgetTestScene\nexpect position OkButton 3 4 0 1\n", "found (0, 0, 0), 5 away"},
        {"load scene WidgetTestScene\nexpect distance OkButton Nowhere < 1\n", "no such object \"Nowhere\""},
        {"expect scene WidgetTestScene\n", "found \"LoadingScene\""},
        {"expect mode QUICK_MATCH\n", "found NONE"},
        {"expect state PLAYING\n", "no match running"},
        {"expect timescale < 1\n", "found 1"},
        {"expect sound playing whistle\n", "found it stopped"},
        {"expect sound stopped nothing_like_it\n", "no sound or audio source of that name"},
        {"expect log \"never said\"\n", "found no log line that contains it"},
        {"load scene WidgetTestScene\nclick OkButton\nexpect no log \"ok clicked\"\n", "found a log line that contains it"},
        {"wait until scene Basket_Match 0.2\n", "timed out after 0.2 s: found \"LoadingScene\""},
        {"load scene Basket_Match\nexpect steady Ball 2\n", "changed from at (0, 1.496, 0) to at"},
        {"load scene WidgetTestScene\nexpect not steady StatusLabel 0.2\n", "still \"Waiting\" after 0.2 s"},
        {"load scene WidgetTestScene\nexpect always 1 active DoneMark true when exists OkButton\n",
         "at 0 s: found inactive (when: found it (active))"},
        {"set opponent Atlantis\n", "line 1: set opponent Atlantis: no team of that name"},
        {"set opponent Brazil\n", "that is the user's own team"},
        {"place ball 0 1 0\n", "no ball in the scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Scripts take turns in one file and one folder, so a preference set by an earlier case is
        // still stored. The cases that expect a missing one use names of their own.
        RunResult r = run(write("case.script", c.script));
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // A failed run must not also claim that it passed.
        EXPECT_EQ(r.output.find("script passed"), std::string::npos) << r.output;
    }
}

// A check of a preference reads the saved store too: a writer that forgets to save fails it.
TEST_F(ScriptRunner, PreferenceChecksReadTheSavedStore) {
    // The button changes the preference without saving it. Memory then holds 1 and the store has
    // nothing, so a check that looked only in memory would pass.
    RunResult r = run(write("unsaved.script",
                            "load scene WidgetTestScene\nclick UnsavedButton\nprint pref WidgetTestUnsaved\n"
                            "expect pref WidgetTestUnsaved 1\n"));
    EXPECT_EQ(r.code, 1) << r.output;
    // print shows both values where they differ, but does not fail.
    EXPECT_NE(r.output.find("pref WidgetTestUnsaved = int 1 (saved: missing)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("line 4: expect pref WidgetTestUnsaved 1: found int 1 in memory, but missing in the "
                            "saved store (the change was not saved)"),
              std::string::npos)
        << r.output;
}

// In a window the script runs the same lines and its screenshots are the frames drawn.
TEST_F(ScriptRunner, InAWindowScreenshotsAreSaved) {
    // Skipped where no window can be opened. An unset variable gives a null pointer, so that is
    // tested before its first character is read.
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // The shots folder is not made here, so saving the picture has to create it.
    const fs::path shot = dir / "shots" / "widgets.png";
    RunResult r = run(write("window.script", "load scene WidgetTestScene\nframes 2\nscreenshot \"" + shot.string() +
                                                 "\"\nclick OkButton\nexpect text StatusLabel \"Clicked 1\"\n"),
                      7, "--window");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("script passed"), std::string::npos) << r.output;
    std::ifstream png(shot, std::ios::binary);
    // Zeroed, so a missing or short file cannot match the signature by chance.
    char sig[8] = {};
    png.read(sig, 8);
    // The eight bytes every PNG file begins with. Both strings are built with a length, so the
    // comparison covers exactly eight bytes.
    EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(fs::file_size(shot), 1000u);
    // /dev/null is not a directory, so no file can be made below it. The failed save has to fail
    // the script's line, not just be logged.
    RunResult bad = run(write("bad_shot.script", "frames 1\nscreenshot /dev/null/shot.png\n"), 7, "--window");
    EXPECT_EQ(bad.code, 1) << bad.output;
    EXPECT_NE(bad.output.find("line 2: screenshot /dev/null/shot.png: could not save /dev/null/shot.png"),
              std::string::npos)
        << bad.output;
}

// What is no script is refused (exit 2) before anything runs, and its bytes never reach the terminal.
TEST_F(ScriptRunner, WhatIsNoScriptIsRefusedWithoutEchoingIt) {
    struct Case {
        std::string file;
        const char* message;
    };
    const Case cases[] = {
        {dir.string(), "is a directory, not a script"},
        {"/dev/null", "is not a regular file"},
        // Read whole, a device that never ends (or a huge file) would take all memory.
        {"/dev/zero", "is not a regular file"},
        {write("huge.script", std::string(1100000, '#')), "is larger than 1048576 bytes"},
        {write("empty.script", ""), "the script is empty"},
        {write("comments.script", "# nothing to do\n\n   \n"), "the script has no commands"},
        {write("nul.script", std::string("frames 1\nframes\0 2\n", 19)), "line 2: not text (control byte 0x00)"},
        {write("escape.script", "frames 1\x1b[2J\n"), "line 1: not text (control byte 0x1b)"},
        {write("latin1.script", "expect text Label \"caf\xe9\"\n"), "line 1: not UTF-8 text"},
        {write("overlong.script", "frames 1\n\xc0\xaf\n"), "line 2: not UTF-8 text"},
        // Tabs and vertical tabs inside a quoted word reach the message as spaces.
        {write("tabbed.script", "\"go\t\vfast\" now\n"), "line 1: \"go  fast\" now: unknown command \"go  fast\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RunResult r = run(c.file);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("script passed"), std::string::npos) << r.output;
        for (unsigned char ch : r.output) EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << int(ch);
    }
}

// Every space character is alike: a line of only a vertical tab or form feed is blank, and any of
// them separates words.
TEST_F(ScriptRunner, AllWhitespaceIsAlike) {
    // Only two commands are in here, "frames 1" and "expect timescale 1", split by a form feed, a
    // vertical tab and a tab. The other lines must count as blank, and the carriage returns of
    // Windows line ends as space.
    RunResult r = run(write("spaces.script", "\v\nframes\f1\n\f\n \t\v\f\r\nexpect\vtimescale\t1\r\n"));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("script passed"), std::string::npos) << r.output;
}

TEST_F(ScriptRunner, MalformedScriptIsRejectedBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 2\njump high\n", "line 2: jump high: unknown command \"jump\""},
        {"frames 1\nkey tap Hyperspace\n", "line 2: key tap Hyperspace: unknown key"},
        {"expect text Label \"open\n", "line 1: expect text Label \"open: unclosed quote"},
        {"set pref Level int four\n", "not a whole number"},
        {"expect active Thing maybe\n", "expected true or false"},
        {"expect text Label ~ \"(\"\n", "not a regular expression"},
        // Stacked repeats: glibc's compiler expands them until memory runs out; refused at once.
        {"expect text Label ~ \"((((a{1,100}){1,100}){1,100}){1,100})\"\n", "not a regular expression"},
        {"expect pref Coins >= many\n", "expected a number to compare with, not \"many\""},
        {"expect value Slider about 3\n", "a comparison is one of == != < <= > >="},
        {"expect count Ball -1\n", "a count is a whole number >= 0"},
        {"expect mode FUN\n", "unknown mode \"FUN\""},
        {"set mode FUN\n", "unknown mode \"FUN\""},
        {"expect state DANCING\n", "unknown match state \"DANCING\""},
        {"expect sound loud crowd\n", "expected: expect sound playing|stopped NAME"},
        {"expect position Ball 1 2 3\n", "expected: expect position PATH X Y Z TOLERANCE"},
        {"place ball 1 2\n", "expected: place ball X Y Z [VX VY VZ]"},
        {"wait until scene Basket_Match\n", "expected: wait until CHECK MAXSECONDS"},
        {"wait until scene Basket_Match 0\n", "wait until needs a time limit in seconds > 0"},
        {"expect always 5\n", "expected: expect always SECONDS CHECK [when CHECK]"},
        {"expect always 5 exists A when\n", "expected true or false"},
        {"expect always 5 exists A when scene\n", "when: expected: expect scene NAME"},
        {"expect steady Label\n", "expected: expect [not] steady PATH SECONDS"},
        {"print pref\n", "expected: print pref KEY"},
        {"set opponent\n", "expected: set opponent NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult r = run(write("bad.script", c.script));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    RunResult missing = run((dir / "absent.script").string());
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.output.find("cannot be read"), std::string::npos) << missing.output;
}
}  // namespace
