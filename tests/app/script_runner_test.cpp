// Runs the real binary on scripts: a passing script, failed checks with their messages and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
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

    RunResult run(const std::string& script, int seed = 7) {
        std::string cmd = std::string(COURTVALE_BIN) + " script '" + script + "' --data-dir '" + dir.string() +
                          "' --seed " + std::to_string(seed) + " 2>&1";
        RunResult r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
        int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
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
    EXPECT_NE(r.output.find("screenshot widgets.png: skipped"), std::string::npos) << r.output;
}

// The match scripts: from the start menu into a quick match, and the HUD and pause menu in play.
TEST_F(ScriptRunner, MatchScriptsPass) {
    for (const char* name : {"quick_match.script", "match_hud.script"}) {
        RunResult r = run(example(name), 1);
        EXPECT_EQ(r.code, 0) << name << "\n" << r.output;
        EXPECT_NE(r.output.find("script passed"), std::string::npos) << name << "\n" << r.output;
    }
}

TEST_F(ScriptRunner, WaitUntilGivesUpAtItsLimit) {
    RunResult r = run(write("w.script", "frames 1\nwait until exists NoSuchThing true 0.5\n"));
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("line 2: wait until exists NoSuchThing true 0.5: still missing after 0.5 s"),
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

TEST_F(ScriptRunner, ClicksThatCannotArriveAreReported) {
    struct Case {
        const char* script;
        const char* message;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult r = run(write("case.script", c.script));
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult r = run(write("bad.script", c.script));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    RunResult missing = run((dir / "absent.script").string());
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
}
}  // namespace
