// The preference store: types, deletion, persistence across processes and interrupted saves.
#include "platform/storage/player_prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/storage/data_folder.h"
#include "support/scene_fixture.h"
#include "temp_dir.h"

namespace {
// Runs `body` in a child process; its return value is the exit status.
int inChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Prefs : public SceneFixture {
protected:
    TempDir dir;
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
    }
    void TearDown() override {
        PlayerPrefs::close();
        SceneFixture::TearDown();
    }
    void reopen() {
        PlayerPrefs::close();
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
    }
};
}  // namespace

TEST_F(Prefs, ValuesKeepTheirTypeAndWrongTypeReadsAsDefault) {
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Ana 'O; DROP TABLE prefs;--");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana 'O; DROP TABLE prefs;--");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    // Wrong type or missing: the default.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("name", -2), -2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("coins", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetString("coins", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("nothing", 7), 7);
    // Rewriting a key with another type replaces it.
    PlayerPrefs::SetString("coins", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "many");
}

TEST_F(Prefs, DeleteKeyDeleteAllAndUnsavedChangesAtRestart) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::SetInt("c", 3);
    reopen();  // not saved: a restart sees the last save
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(Prefs, ResetOfStaticsReloadsWhatIsOnDisk) {
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("unsaved", 1);
    StaticResets::resetAll();
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(Prefs, SurviveAcrossTwoProcesses) {
    PlayerPrefs::close();
    const std::string folder = dir.path;
    int rc = inChild([&] {
        if (!PlayerPrefs::open(folder)) return 10;
        PlayerPrefs::SetInt("level", 4);
        PlayerPrefs::SetFloat("speed", 1.5f);
        PlayerPrefs::SetString("team", "Brazil");
        return PlayerPrefs::Save() ? 0 : 11;
    });
    ASSERT_EQ(rc, 0);
    ASSERT_TRUE(PlayerPrefs::open(folder));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("speed"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("team"), "Brazil");
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::DeleteKey("team");
    ASSERT_TRUE(PlayerPrefs::Save());
    rc = inChild([&] {
        PlayerPrefs::close();
        if (!PlayerPrefs::open(folder)) return 10;
        return PlayerPrefs::GetInt("level") == 5 && !PlayerPrefs::HasKey("team") ? 0 : 12;
    });
    EXPECT_EQ(rc, 0);
}

TEST_F(Prefs, AKilledSaveLeavesTheOldOrTheNewStore) {
    constexpr int kKeys = 300;
    for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::close();
    const std::string folder = dir.path;
    int lastSeen = 0;
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            if (!PlayerPrefs::open(folder)) _exit(1);
            for (int gen = PlayerPrefs::GetInt("k0") + 1;; ++gen) {
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), gen);
                PlayerPrefs::Save();
            }
        }
        usleep(static_cast<useconds_t>(3000 + round * 4000));  // later rounds leave time for whole saves
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(PlayerPrefs::open(folder));
        int gen = PlayerPrefs::GetInt("k0", -1);
        EXPECT_GE(gen, lastSeen);
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(k), -1), gen) << "key " << k;
        lastSeen = gen;
        PlayerPrefs::close();
    }
    EXPECT_GT(lastSeen, 0) << "the child never completed a save";
}

TEST_F(Prefs, MemoryOnlyWhenTheFolderIsUnusable) {
    PlayerPrefs::close();
    EXPECT_FALSE(PlayerPrefs::open(dir.path + "/no/such/folder"));
    EXPECT_TRUE(Debug::contains("in memory only"));
    PlayerPrefs::SetInt("x", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
    EXPECT_TRUE(PlayerPrefs::Save());
}
