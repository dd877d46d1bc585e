// The preference store: types, deletion, persistence across processes and interrupted saves.
#include "platform/storage/player_prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "support/scene_fixture.h"
#include "temp_dir.h"

namespace {
// Runs `body` in a child process; its return value is the exit status.
int inChild(const std::function<int()>& body) {
    // The child leaves through _exit, so it runs no fixture teardown and no exit handlers, and
    // does not flush output buffers copied from the parent. A gtest failure inside `body` would
    // stay in the child's copy of the results, so callers signal problems by return value. A child
    // ended by a signal gives -1, which no `body` here returns.
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test gets its own folder with an open store. Teardown closes the store before the base
// fixture is torn down. Some tests end with the store already closed, so close must accept being
// called again.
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
    // Stands in for a restart: closing does not save, so changes made since the last Save are
    // dropped. The ASSERT only leaves this helper, and a calling test runs on after a failed open.
    void reopen() {
        PlayerPrefs::close();
        ASSERT_TRUE(PlayerPrefs::open(dir.path));
    }
};
}  // namespace

TEST_F(Prefs, ValuesKeepTheirTypeAndWrongTypeReadsAsDefault) {
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("volume", 0.75f);
    // The quote and the SQL text would break or alter a statement if the value were pasted into
    // it, so reading the string back unchanged shows that it is stored as plain data.
    PlayerPrefs::SetString("name", "Ana 'O; DROP TABLE prefs;--");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana 'O; DROP TABLE prefs;--");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default "x" tells a stored empty string from a missing key, which would give "x".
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
    // Deleting "a" was never saved either, so the key returns with its saved value while the
    // unsaved "c" is gone.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Deletions need a Save like any other change; without this one the reopen below would bring
    // both keys back.
    ASSERT_TRUE(PlayerPrefs::Save());
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// A store in a scratch folder is made, saved and opened again like any other (unsynced).
TEST_F(Prefs, AStoreInAScratchFolderSavesAndLoads) {
    // PlayerPrefs holds one store at a time, so the fixture's store is closed before another
    // folder is opened.
    PlayerPrefs::close();
    TempDir scratch;
    Files::setScratchFolder(scratch.path);
    ASSERT_TRUE(PlayerPrefs::open(scratch.path));
    PlayerPrefs::SetInt("coins", 40);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(scratch.path));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
    PlayerPrefs::SetInt("coins", 41);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::close();
    // With the scratch setting cleared, the same folder is opened as an ordinary one. It must
    // still hold 41, the value saved while the folder counted as scratch.
    Files::setScratchFolder({});
    ASSERT_TRUE(PlayerPrefs::open(scratch.path));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 41);
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(dir.path));
}

TEST_F(Prefs, ResetOfStaticsReloadsWhatIsOnDisk) {
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("unsaved", 1);
    // The reset alone must drop the cached changes and read the store again, with no close or open
    // by the caller. "unsaved" existed only in memory, so it disappears.
    StaticResets::resetAll();
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(Prefs, SurviveAcrossTwoProcesses) {
    // Closed before the fork because a SQLite connection must not be carried into a child process,
    // and because the child could not open a store the parent still holds.
    PlayerPrefs::close();
    const std::string folder = dir.path;
    // The exit status names the step that failed: 10 for the open, 11 for the save and, in the
    // second child below, 12 for wrong values.
    int rc = inChild([&] {
        if (!PlayerPrefs::open(folder)) return 10;
        PlayerPrefs::SetInt("level", 4);
        PlayerPrefs::SetFloat("speed", 1.5f);
        PlayerPrefs::SetString("team", "Brazil");
        return PlayerPrefs::Save() ? 0 : 11;
    });
    ASSERT_EQ(rc, 0);
    // The child ended without closing the store, so this open has to take over the saved values as
    // a finished process left them.
    ASSERT_TRUE(PlayerPrefs::open(folder));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("speed"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("team"), "Brazil");
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::DeleteKey("team");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::close();  // one process at a time holds the store
    // The other direction: the parent's overwrite and deletion must be visible to a new process,
    // which reads level 5 and finds no "team".
    rc = inChild([&] {
        if (!PlayerPrefs::open(folder)) return 10;
        return PlayerPrefs::GetInt("level") == 5 && !PlayerPrefs::HasKey("team") ? 0 : 12;
    });
    EXPECT_EQ(rc, 0);
}

TEST_F(Prefs, AKilledSaveLeavesTheOldOrTheNewStore) {
    constexpr int kKeys = 300;
    constexpr int kTrials = 200;
    // All the keys carry one generation number, starting at 0. A store that mixed two saves would
    // show keys with different numbers.
    for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::close();
    const std::string folder = dir.path;
    int lastSeen = 0;
    // The delay before the kill is 500 + (round * 7919) % 40000 microseconds: 500 in round 0, 8419
    // in round 1, and 8014 in round 6 after wrapping past 40000. As 7919 and 40000 share no
    // factor, the 200 rounds use 200 different delays, from 500 to at most 40499.
    for (int round = 0; round < kTrials; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            if (!PlayerPrefs::open(folder)) _exit(1);
            // The child continues from the generation on disk, so numbers keep rising from round
            // to round. The loop has no end of its own; the parent's SIGKILL stops it, at whatever
            // point the save has reached.
            for (int gen = PlayerPrefs::GetInt("k0") + 1;; ++gen) {
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), gen);
                PlayerPrefs::Save();
            }
        }
        // From before the first save to several whole saves, in every phase of a save.
        usleep(static_cast<useconds_t>(500 + (round * 7919) % 40000));
        kill(pid, SIGKILL);
        // Waiting makes sure that the child is gone, and its hold on the store with it, before the
        // parent opens the folder. Otherwise the open could report InUse.
        waitpid(pid, nullptr, 0);
        const auto opened = PlayerPrefs::open(folder);
        // Fresh is also the status for a store that already holds data. An interrupted save must
        // open this way, and not be taken for damage and reset.
        ASSERT_EQ(opened.status, PlayerPrefs::Opened::Fresh) << "round " << round << ": " << opened.message;
        int gen = PlayerPrefs::GetInt("k0", -1);
        // The number may equal lastSeen when the child died before finishing a save, but it may
        // not fall, as that would mean losing a completed save.
        EXPECT_GE(gen, lastSeen);
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(k), -1), gen) << "key " << k;
        lastSeen = gen;
        PlayerPrefs::close();
    }
    // Without one completed save, every round would compare zeros with zeros and prove nothing
    // about interruption.
    EXPECT_GT(lastSeen, 0) << "the child never completed a save";
    // A reset keeps the old store under a name containing "damaged", so such a file would show
    // that some round had lost its store.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

TEST_F(Prefs, MemoryOnlyWhenTheFolderIsUnusable) {
    PlayerPrefs::close();
    // The parent folders do not exist and open does not make them. The store then works from
    // memory: values can be set and read, and Save reports success although nothing reaches a
    // disk.
    EXPECT_EQ(PlayerPrefs::open(dir.path + "/no/such/folder").status, PlayerPrefs::Opened::Unusable);
    EXPECT_TRUE(Debug::contains("in memory only"));
    PlayerPrefs::SetInt("x", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
    EXPECT_TRUE(PlayerPrefs::Save());
}

namespace {
// A file that cannot be opened reads as an empty string. The save test relies on this when there
// is no log beside the store.
std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary, so the file is flushed and closed by the end of the statement and the
// next reader sees all the bytes.
void writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
// Works on the file through a separate SQLite connection, bypassing PlayerPrefs. A failed ASSERT
// leaves this helper only, not the test that called it.
void sql(const std::string& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
// A store another program made: the game's table holding `rows` (the open store is closed first).
void storeWithRows(const std::string& file, const std::string& rows) {
    PlayerPrefs::close();
    // A store already made here would have its own prefs table, and CREATE TABLE would fail on it.
    std::filesystem::remove(file);
    // The value column has no declared type, so SQLite keeps each value in the type it was given.
    // The other columns' types do not convert everything either: a blob key stays a blob and the
    // kind 'k' stays text. The tests below depend on such rows being stored as written.
    sql(file, ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
               "INSERT INTO prefs VALUES " + rows + ";")
                  .c_str());
}
}  // namespace

TEST_F(Prefs, ADamagedStoreIsKeptAsideAndAFreshOneOpens) {
    const std::string db = dir.file("prefs.db");
    // A store of many pages, so that cutting it loses some.
    for (int k = 0; k < 400; ++k) PlayerPrefs::SetString("key" + std::to_string(k), std::string(200, 'a' + k % 26));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::close();
    // Read after the close, when the saved data is all in this one file. The 400 values of 200
    // characters come to 80000 bytes, well over the 40000 required below.
    const std::string good = bytesOf(db);
    ASSERT_GT(good.size(), 40000u);
    // A sibling of the test folder, not a file in it, so the remove_all before each case leaves it
    // alone. The test removes it itself at the end.
    const std::string outside = dir.path + ".outside.db";

    // `damage` runs in an emptied folder and must put something unusable in the store's place.
    // `folder` selects the comparison, since a directory has no bytes to read and is checked
    // through the file inside it.
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool folder = false;  // the damaged store is a folder, not a file
    };
    const std::vector<Case> cases = {
        {"truncated", [&] { writeBytes(db, good.substr(0, good.size() / 2 + 100)); }},
        {"overwritten with garbage", [&] { writeBytes(db, std::string(good.size(), '\x5a')); }},
        {"garbage after a valid header", [&] {
             std::string b = good;
             // The first 100 bytes are SQLite's file header. They stay intact, so the file still
             // looks like a database and the damage shows only in the pages.
             for (size_t i = 100; i < b.size(); i += 7) b[i] = static_cast<char>(i);
             writeBytes(db, b);
         }},
        {"zero bytes", [&] { writeBytes(db, ""); }},
        {"another table", [&] {
             std::filesystem::remove(db);
             // A sound SQLite database that has no prefs table: it must be set aside as well, with
             // its contents kept, instead of gaining a prefs table.
             sql(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);");
         }},
        {"other columns", [&] {
             std::filesystem::remove(db);
             // The table has the right name but lacks the key, kind and value columns, so finding
             // a table called prefs is not enough to accept a store.
             sql(db, "CREATE TABLE prefs (name TEXT, number INTEGER)");
         }},
        {"a folder", [&] {
             std::filesystem::remove(db);
             std::filesystem::create_directory(db);
             writeBytes(db + "/inside", "kept");
         }, true},
        // Reads like the table, takes no write: every save would fail.
        {"a view", [&] {
             std::filesystem::remove(db);
             sql(db, "CREATE TABLE t (key TEXT, kind INTEGER, value); CREATE VIEW prefs AS SELECT * FROM t;");
         }},
        // Followed, every save would land outside the folder.
        {"a link", [&] {
             writeBytes(outside, good);
             std::filesystem::create_symlink(outside, db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path);
        std::filesystem::create_directories(dir.path);
        c.damage();
        // Taken after the damage and before the open, so it is what the kept copy must match. For
        // the link this reads through to the outside file.
        const std::string before = c.folder ? std::string() : bytesOf(db);
        // Clears the log so that the reset message of an earlier case cannot satisfy the check
        // below.
        Debug::clear();
        const auto opened = PlayerPrefs::open(dir.path);
        ASSERT_EQ(opened.status, PlayerPrefs::Opened::Reset) << opened.message;
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(opened.keptAs.rfind("prefs.db.damaged-", 0), 0u) << opened.keptAs;
        EXPECT_NE(opened.message.find(opened.keptAs), std::string::npos) << opened.message;
        EXPECT_TRUE(Debug::contains("has been reset")) << "the log says so";
        const std::string kept = dir.file(opened.keptAs);
        if (c.folder) EXPECT_EQ(bytesOf(kept + "/inside"), "kept");
        else EXPECT_EQ(bytesOf(kept), before) << "the old store is kept as it was";
        // The fresh store saves, and the next run opens it without a word.
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        PlayerPrefs::SetInt("coins", 42);
        ASSERT_TRUE(PlayerPrefs::Save());
        reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);
        PlayerPrefs::close();
        // The status is checked a second time because a reset must happen once: the replacement
        // store has to pass as ordinary on later runs.
        EXPECT_EQ(PlayerPrefs::open(dir.path).status, PlayerPrefs::Opened::Fresh);
        PlayerPrefs::close();
    }
    EXPECT_EQ(bytesOf(outside), good) << "the store a link pointed at was never written";
    std::filesystem::remove(outside);
}

// A store left with its log (a run that ended without closing it) and then damaged is kept aside
// as it was found, the log beside it: judging it folds nothing into it.
TEST_F(Prefs, ADamagedStoreWithItsLogIsKeptAsFound) {
    const std::string db = dir.file("prefs.db");
    for (int k = 0; k < 400; ++k) PlayerPrefs::SetString("key" + std::to_string(k), std::string(200, 'a' + k % 26));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::close();
    EXPECT_FALSE(std::filesystem::exists(db + "-wal")) << "a closed store is one file";
    const std::string folder = dir.path;
    // The child changes ten keys (0, 40, up to 360), saves, and exits without closing. The saved
    // changes therefore stay in the "-wal" log beside the store, which a normal close would have
    // folded in and removed.
    ASSERT_EQ(inChild([&] {
                  if (!PlayerPrefs::open(folder)) return 10;
                  for (int k = 0; k < 400; k += 40) PlayerPrefs::SetString("key" + std::to_string(k), "changed");
                  return PlayerPrefs::Save() ? 0 : 11;
              }),
              0);
    ASSERT_TRUE(std::filesystem::exists(db + "-wal"));
    std::string b = bytesOf(db);
    for (size_t i = 100; i < b.size(); i += 7) b[i] = static_cast<char>(i);
    writeBytes(db, b);
    // The log is copied before the open, because an ordinary SQLite open and close could fold it
    // into the store and delete it. Both files must come out byte for byte the same.
    const std::string log = bytesOf(db + "-wal");
    const auto opened = PlayerPrefs::open(folder);
    ASSERT_EQ(opened.status, PlayerPrefs::Opened::Reset) << opened.message;
    EXPECT_EQ(bytesOf(dir.file(opened.keptAs)), b);
    EXPECT_EQ(bytesOf(dir.file(opened.keptAs) + "-wal"), log);
    // key0 was in the old store and in its log, so its absence shows that the fresh store took
    // nothing from either.
    EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
}

// Another program may have stored a key as a blob; the cache reads it as that key, and a change
// or deletion replaces that row instead of adding a second one beside it.
TEST_F(Prefs, AKeyStoredAsABlobIsReplacedNotDoubled) {
    const std::string db = dir.file("prefs.db");
    // SQLite never treats a blob as equal to text, even with the same bytes. A write or delete
    // that looked only for the text 'coins' or 'gone' would miss these rows, and the primary key
    // would allow a second 'coins'.
    storeWithRows(db, "(CAST('coins' AS BLOB), 0, 5), (CAST('gone' AS BLOB), 0, 1), ('name', 2, 'Ana')");
    ASSERT_EQ(PlayerPrefs::open(dir.path).status, PlayerPrefs::Opened::Fresh);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("gone"), 1);
    PlayerPrefs::SetInt("coins", 6);
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana");
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT count(*) FROM prefs", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Two rows remain, 'coins' and 'name'. The count is made in SQL because the cache would show
    // one key even if the table held it twice.
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

TEST_F(Prefs, ASecondHolderOfTheStoreIsRefused) {
    PlayerPrefs::SetInt("coins", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::close();
    // Another running copy of the game.
    int ready[2], release[2];
    // Two pipes set the order: the child writes to `ready` once it has tried to open the store,
    // then blocks on `release` while holding it.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const std::string folder = dir.path;
    pid_t pid = fork();
    if (pid == 0) {
        const bool ok = static_cast<bool>(PlayerPrefs::open(folder));
        char c = ok ? '1' : '0';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has reported, so the open below cannot run ahead of the child's.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    auto opened = PlayerPrefs::open(folder);
    EXPECT_EQ(opened.status, PlayerPrefs::Opened::InUse);
    EXPECT_NE(opened.message.find("another running copy of the game"), std::string::npos) << opened.message;
    EXPECT_FALSE(PlayerPrefs::isOpen());
    (void)!write(release[1], &c, 1);
    // The child exits without closing the store, and its end alone must free it. Opening before
    // the wait could still meet the old hold.
    waitpid(pid, nullptr, 0);
    opened = PlayerPrefs::open(folder);
    ASSERT_EQ(opened.status, PlayerPrefs::Opened::Fresh) << opened.message;
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    PlayerPrefs::close();

    // Another program holding SQLite's own lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("prefs.db").c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first access.
    // A locked store must be reported as in use, not judged damaged and replaced.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    opened = PlayerPrefs::open(folder);
    EXPECT_EQ(opened.status, PlayerPrefs::Opened::InUse) << opened.message;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(PlayerPrefs::open(folder).status, PlayerPrefs::Opened::Fresh);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5) << "nothing was lost or reset";
}

TEST_F(Prefs, RowsThatDoNotFitTheirKindReadAsMissingAndAreWrittenBackUnchanged) {
    const std::string db = dir.file("prefs.db");
    // Kind 0 is read as int, 1 as float and 2 as string. The first four rows fit their kind and
    // the other ten do not. For example, 1099511627783 is 2^40 + 7, which would turn into 7 if cut
    // to 32 bits, and 1e300 is far above the largest float.
    storeWithRows(db,
                  "('int', 0, 5), ('float', 1, 2.5), ('float from int', 1, 3), ('text', 2, 'abc'),"
                  "('int as text', 0, 'twelve'), ('int beyond int', 0, 1099511627783), ('int as real', 0, 2.5),"
                  "('float as text', 1, 'x'), ('float beyond float', 1, 1e300), ('float null', 1, NULL),"
                  "('text as int', 2, 5), ('text as blob', 2, x'00ff'), ('newer kind', 7, 'future'), ('kind as text', 'k', 1)");
    // Reads the table directly, as three strings per row in key order. quote() writes a value as
    // an SQL literal, so a change of type shows too: 3 differs from 3.0, text has quotes, and NULL
    // becomes the word NULL instead of a null pointer.
    auto rows = [&] {
        sqlite3* h = nullptr;
        sqlite3_open(db.c_str(), &h);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT key, quote(kind), quote(value) FROM prefs ORDER BY key", -1, &st, nullptr);
        std::vector<std::string> out;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < 3; ++i) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out;
    };
    auto before = rows();
    ASSERT_EQ(before.size(), 14u * 3);
    ASSERT_EQ(PlayerPrefs::open(dir.path).status, PlayerPrefs::Opened::Fresh);
    EXPECT_EQ(PlayerPrefs::GetInt("int"), 5);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("float"), 2.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("float from int"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "abc");
    for (const char* k : {"int as text", "int beyond int", "int as real", "float as text", "float beyond float",
                          "float null", "text as int", "text as blob", "newer kind", "kind as text"}) {
        // The key counts as present although every getter returns its default, so the game can
        // tell that something is stored there.
        EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;
        EXPECT_EQ(PlayerPrefs::GetInt(k, -1), -1) << k;
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(k, -1.0f), -1.0f) << k;
        EXPECT_EQ(PlayerPrefs::GetString(k, "default"), "default") << k;
    }
    // A save of something else leaves every row as it was (the one read by conversion too).
    PlayerPrefs::SetInt("extra", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("extra");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(rows(), before);
    // A row the game sets is written in its kind's own type.
    PlayerPrefs::SetFloat("float from int", 4.0f);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The iterator stands on the key's entry, so [1] is its kind and [2] its value. Only the value
    // changes, from 3 to 4.0; the comparison also shows that the other rows are untouched.
    auto converted = std::find(before.begin(), before.end(), "float from int");
    ASSERT_NE(converted, before.end());
    converted[2] = "4.0";
    EXPECT_EQ(rows(), before);
    // NaN would be stored as no value: it is refused, and the old value stays.
    PlayerPrefs::SetFloat("float", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("float"), 2.5f);
    EXPECT_TRUE(Debug::contains("cannot be set to NaN"));
}

// A save with nothing changed since the store was read or last saved writes nothing (neither the
// store nor its log changes); any change, a deletion included, is written.
TEST_F(Prefs, ASaveWritesOnlyWhatChanged) {
    const std::string db = dir.file("prefs.db");
    // A save may go to the log and leave the main file as it is, so both files are compared.
    auto commits = [&] { return bytesOf(db) + "|" + bytesOf(db + "-wal"); };
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::SetString("name", "Ana");
    ASSERT_TRUE(PlayerPrefs::Save());
    struct Case {
        const char* what;
        std::function<void()> change;
        bool written;
    };
    // The cases run in order on one store and build on each other: "the same value again" needs
    // the 5 saved above, and the reopened store holds what the earlier cases saved.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the same value again", [] { PlayerPrefs::SetInt("coins", 5); }, false},
        {"a new value", [] { PlayerPrefs::SetInt("coins", 6); }, true},
        {"a new key", [] { PlayerPrefs::SetFloat("volume", 0.5f); }, true},
        {"a deleted key", [] { PlayerPrefs::DeleteKey("name"); }, true},
        {"a reopened store", [this] { reopen(); }, false},
        {"everything deleted", [] { PlayerPrefs::DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Taken after the change, so that file changes made by the change itself, such as the
        // reopen folding in the log, are not counted as written by Save.
        const std::string before = commits();
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(commits() != before, c.written);
    }
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}
