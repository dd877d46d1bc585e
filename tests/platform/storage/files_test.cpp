// The data folder, whole-file writes, binary object files and bundled texts.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/storage/object_file.h"
#include "platform/storage/text_resources.h"
#include "support/scene_fixture.h"
#include "temp_dir.h"

namespace {
// The record that the object file tests save and load. Its string, int and float give the field
// checks one member of each kind to test.
struct Row {
    std::string PlayerName;
    int ShirtNumber = 0;
    float Physical = 0.0f;
};
// The JSON library finds this and from_json by argument-dependent lookup, so both must stay in the
// same namespace as Row.
void to_json(nlohmann::json& j, const Row& r) {
    j = {{"PlayerName", r.PlayerName}, {"ShirtNumber", r.ShirtNumber}, {"Physical", r.Physical}};
}
void from_json(const nlohmann::json& j, Row& r) {
    ObjectFile::field(j, "PlayerName", r.PlayerName);
    ObjectFile::field(j, "ShirtNumber", r.ShirtNumber);
    ObjectFile::field(j, "Physical", r.Physical);
}

// A file's bytes as our writer lays them out, for documents it would refuse to write.
std::vector<uint8_t> objectFileBytes(const nlohmann::json& doc) {
    // Four marker bytes come first, then to_cbor appends the encoded document behind them. Nothing
    // is checked here, so a test can produce NaN fields or nesting that ObjectFile::saveJson turns
    // down.
    std::vector<uint8_t> bytes = {'C', 'V', 'O', 'B'};
    nlohmann::json::to_cbor(doc, bytes);
    return bytes;
}

class Storage : public SceneFixture {
protected:
    TempDir dir;
    // The data folder is static state that outlives a test. Setting it to the empty string makes
    // the next test start from the environment's default again, not from a temporary folder of
    // this one.
    void TearDown() override {
        DataFolder::set("");
        SceneFixture::TearDown();
    }
};
}  // namespace

TEST_F(Storage, DataFolderIsCreatedAndKeepsNamesInside) {
    // Neither "a" nor "a/b" exists yet, so the parents have to be created too.
    DataFolder::set(dir.file("a/b"));
    EXPECT_EQ(DataFolder::path(), dir.file("a/b"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b")));
    // One leading slash is dropped before the name is joined to the folder.
    EXPECT_EQ(DataFolder::file("/playerInfo.dat"), dir.file("a/b/playerInfo.dat"));
    // What remains after that one slash must be a plain file name. "/" leaves nothing and "//x"
    // still holds a slash, so both are refused, as are the dot names and either kind of separator.
    for (const char* bad : {"", "/", "..", ".", "../x.dat", "sub/x.dat", "//x", "a\\b"})
        EXPECT_FALSE(DataFolder::file(bad).has_value()) << bad;
}

TEST_F(Storage, DefaultFolderFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    EXPECT_EQ(DataFolder::path(), dir.file("courtvale"));
    // The XDG rules count only absolute paths. Following a relative one would make the save folder
    // depend on the working directory.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_NE(DataFolder::path(), "relative/ignored/courtvale");
    // The environment belongs to the whole test process. A variable that was unset has to be unset
    // again, since an empty value is a different state.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST_F(Storage, AFolderThatCannotHoldSaveDataIsRefusedWithTheReason) {
    ASSERT_TRUE(Files::writeText(dir.file("plain"), "x"));
    // `says` is only a fragment of the expected message, so the wording around it may change
    // without breaking the test.
    struct Case {
        const char* what;
        std::string folder;
        const char* says;
    };
    // /proc takes no new files, not even from root, which permission bits would let through.
    for (const Case& c : std::vector<Case>{{"a file", dir.file("plain"), "a file of that name is in the way"},
                                           {"under a file", dir.file("plain/sub"), "cannot be created"},
                                           {"not writable", "/proc", "cannot be written"}}) {
        DataFolder::set(c.folder);
        std::string error;
        EXPECT_FALSE(DataFolder::prepare(error).has_value()) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // Whatever the reason, the message must also name the folder that was refused.
        EXPECT_NE(error.find(c.folder), std::string::npos) << c.what << ": " << error;
    }
    DataFolder::set(dir.file("fresh"));
    std::string error;
    EXPECT_EQ(DataFolder::prepare(error), dir.file("fresh"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("fresh"))) << "the probe leaves nothing behind";

    // No HOME and no XDG data home: no guess at a shared folder.
    DataFolder::set("");
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Both values are copied first, because changing the environment can invalidate the pointers.
    // The restore at the end only needs to handle variables that were set, as the others are
    // already unset.
    const std::string savedHome = home ? home : "", savedXdg = xdg ? xdg : "";
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(DataFolder::prepare(error).has_value());
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;
    // With no folder to use, path() is empty, and file() must then give nothing. Joining a name
    // onto the empty string would yield a path outside any data folder.
    EXPECT_EQ(DataFolder::path(), "");
    EXPECT_FALSE(DataFolder::file("prefs.db").has_value());
    if (home) setenv("HOME", savedHome.c_str(), 1);
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST_F(Storage, AWriteNeverGoesThroughAPlantedLink) {
    // A link in place of the file is replaced, and what it pointed at stays as it was.
    const std::string target = dir.file("elsewhere"), f = dir.file("prefs.txt");
    ASSERT_TRUE(Files::writeText(target, "not yours"));
    // The link sits at the final name. Opening that name for writing would follow it and overwrite
    // "elsewhere", so the test passes only if the write replaces the directory entry itself.
    std::filesystem::create_symlink(target, f);
    ASSERT_TRUE(Files::writeText(f, "saved"));
    EXPECT_FALSE(std::filesystem::is_symlink(f));
    EXPECT_EQ(Files::readText(f), "saved");
    EXPECT_EQ(Files::readText(target), "not yours");
}

TEST_F(Storage, WholeFileWriteReadExistsDelete) {
    std::string f = dir.file("t.txt");
    EXPECT_FALSE(Files::exists(f));
    EXPECT_FALSE(Files::readText(f).has_value());
    ASSERT_TRUE(Files::writeText(f, "first"));
    ASSERT_TRUE(Files::writeText(f, "second, longer"));
    EXPECT_EQ(Files::readText(f), "second, longer");
    // Zero, 255, line feed and carriage return would be lost or altered by string or text-mode
    // handling. Five bytes also replace fourteen, so a leftover tail of the old text would show up
    // in the comparison.
    std::vector<uint8_t> bytes = {0, 255, 0, 10, 13};
    ASSERT_TRUE(Files::writeBytes(f, bytes));
    EXPECT_EQ(Files::readBytes(f), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "temporary left behind";
    EXPECT_TRUE(Files::remove(f));
    EXPECT_FALSE(Files::exists(f));
    // Removing a file that is already gone counts as success, so callers need no exists() check
    // first.
    EXPECT_TRUE(Files::remove(f));
    // A write does not create missing parent folders; it fails instead.
    EXPECT_FALSE(Files::writeText(dir.file("missing/t.txt"), "x"));
}

// A scratch folder covers itself and what is under it, not a sibling whose name starts the same;
// writes there still replace files whole, and none is left behind.
TEST_F(Storage, AScratchFolderCoversOnlyItsOwnFiles) {
    std::filesystem::create_directories(dir.file("run/sub"));
    // The folder is given with a trailing slash, yet "run" without one must still count as inside.
    Files::setScratchFolder(dir.file("run") + "/");
    for (const char* in : {"run", "run/a.dat", "run/sub/b.dat"}) EXPECT_TRUE(Files::inScratchFolder(dir.file(in))) << in;
    // "runner/a.dat" begins with the letters of "run", so a bare prefix comparison would wrongly
    // accept it.
    for (const char* out : {"runner/a.dat", "ru", "a.dat"}) EXPECT_FALSE(Files::inScratchFolder(dir.file(out))) << out;
    ASSERT_TRUE(Files::writeText(dir.file("run/a.dat"), "first"));
    ASSERT_TRUE(Files::writeText(dir.file("run/a.dat"), "second"));
    ASSERT_TRUE(Files::writeText(dir.file("run/a.dat"), "second"));
    EXPECT_EQ(Files::readText(dir.file("run/a.dat")), "second");
    // The two entries are "sub" and "a.dat".
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("run")), {}), 2) << "temporary left behind";
    // TearDown does not reset the scratch folder, so it is cleared here to keep it from reaching
    // later tests.
    Files::setScratchFolder({});
    EXPECT_FALSE(Files::inScratchFolder(dir.file("run/a.dat")));
}

// Writing the bytes a file already holds, over the very file this process last wrote, is done
// already; any other state of the file gets the whole write (a new file in its place).
TEST_F(Storage, AWriteOfTheSameBytesOverOurOwnFileIsSkipped) {
    const std::string f = dir.file("squad.dat");
    // Tells a skipped write from a real one. A new file put in place of the old has another inode
    // number, while a skipped write leaves the number as it was. A missing file gives -1, which
    // differs from any file written afterwards.
    auto inode = [&]() -> long {
        struct stat st {};
        return ::stat(f.c_str(), &st) == 0 ? static_cast<long>(st.st_ino) : -1L;
    };
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        std::string bytes;
        bool written;
    };
    // The order matters, as each case starts from the file the previous one left. After "squad v2"
    // is written, the same bytes are skipped. Then another program puts "squad v3" in the file,
    // and writing "squad v2" must go through, although those are the last bytes this process
    // wrote.
    const Case cases[] = {
        {"the same bytes", [] {}, "squad v1", false},
        {"other bytes", [] {}, "squad v2", true},
        {"the same bytes again", [] {}, "squad v2", false},
        {"the file changed by another program", [&] { std::ofstream(f, std::ios::trunc) << "squad v3"; }, "squad v2",
         true},
        {"the file replaced by another with the same bytes", [&] {
             // The content matches what is about to be written, but the file is no longer the one
             // this process wrote, so comparing bytes alone is not enough to skip.
             std::filesystem::remove(f);
             std::ofstream(f) << "squad v2";
         }, "squad v2", true},
        {"the file deleted", [&] { std::filesystem::remove(f); }, "squad v2", true},
        {"the file deleted by us", [&] { Files::remove(f); }, "squad v2", true},
    };
    ASSERT_TRUE(Files::writeText(f, "squad v1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.meanwhile();
        // Taken after `meanwhile`, so that only the effect of writeText itself is measured.
        const long before = inode();
        ASSERT_TRUE(Files::writeText(f, c.bytes));
        EXPECT_EQ(Files::readText(f), c.bytes);
        EXPECT_EQ(inode() != before, c.written);
    }
}

TEST_F(Storage, AKilledWriteLeavesTheOldOrTheNewFile) {
    std::string f = dir.file("big.bin");
    constexpr size_t kSize = 1 << 20;
    // Every version of the file is one byte value repeated, which makes a mix of two versions easy
    // to detect.
    ASSERT_TRUE(Files::writeBytes(f, std::vector<uint8_t>(kSize, 0)));
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the test;
            // only the kill ends it. The cast wraps at 256, which is harmless because each version
            // is still uniform.
            for (unsigned gen = 1;; ++gen) Files::writeBytes(f, std::vector<uint8_t>(kSize, static_cast<uint8_t>(gen)));
        }
        // The delay grows from 2 ms to 16.3 ms over the twelve rounds, so the kills land at
        // different points of a write.
        usleep(static_cast<useconds_t>(2000 + round * 1300));
        kill(pid, SIGKILL);
        // Waits until the child is really gone, so nothing is still writing while the file is
        // read.
        waitpid(pid, nullptr, 0);
        auto got = Files::readBytes(f);
        // The file must exist after every kill. Deleting the old file before moving the new one
        // into place would leave a gap that can fail here.
        ASSERT_TRUE(got.has_value());
        ASSERT_EQ(got->size(), kSize);
        uint8_t first = (*got)[0];
        for (size_t i = 0; i < kSize; ++i) ASSERT_EQ((*got)[i], first) << "mixed contents at " << i;
    }
}

TEST_F(Storage, ObjectFileRoundTripsRecordsByName) {
    std::string f = dir.file("PlayerListInfo.dat");
    std::vector<Row> rows = {{"Ana", 7, 0.5f}, {"Bo", 23, 1.0f}};
    ASSERT_TRUE(ObjectFile::save(f, "TeamManagement", 1, rows));
    auto back = ObjectFile::load<Row>(f, "TeamManagement", 1);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].PlayerName, "Bo");
    EXPECT_EQ((*back)[1].ShirtNumber, 23);
    EXPECT_FLOAT_EQ((*back)[0].Physical, 0.5f);
    // Fields travel by name: a reader sees them in the decoded document.
    auto raw = ObjectFile::loadJson(f, "TeamManagement", 1);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ((*raw)[0]["PlayerName"], "Ana");
    // An empty list is a list, not a missing file.
    ASSERT_TRUE(ObjectFile::save(f, "TeamManagement", 1, std::vector<Row>{}));
    auto empty = ObjectFile::load<Row>(f, "TeamManagement", 1);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(Storage, DamagedObjectFilesLoadAsMissingAndStayUntouched) {
    std::string f = dir.file("playerInfo.dat");
    // Drops earlier log lines so that the count below covers this load alone.
    Debug::clear();
    EXPECT_FALSE(ObjectFile::load<Row>(f, "tournamentTeam", 1).has_value());
    EXPECT_EQ(Debug::lines().size(), 0u) << "a missing file is the first run, not a warning";

    ASSERT_TRUE(ObjectFile::save(f, "tournamentTeam", 2, std::vector<Row>{{"RCK", 1, 2.0f}, {"Lions", 2, 3.0f}}));
    // Intact bytes of a version 2 file. The cases below either cut them short or ask for another
    // type or version than the one stored.
    std::vector<uint8_t> good = *Files::readBytes(f);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* type;
        int version;
    };
    std::vector<Case> cases = {
        {"empty file", {}, "tournamentTeam", 2},
        {"garbage", {'h', 'e', 'l', 'l', 'o', 1, 2, 3}, "tournamentTeam", 2},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 4), "tournamentTeam", 2},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 5), "tournamentTeam", 2},
        {"half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "tournamentTeam", 2},
        {"other record type", good, "TeamManagement", 2},
        {"newer version", good, "tournamentTeam", 1},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(Files::writeBytes(f, c.bytes));
        // Without this, the warning from the previous case would satisfy the check for the current
        // one.
        Debug::clear();
        EXPECT_FALSE(ObjectFile::load<Row>(f, c.type, c.version).has_value()) << c.what;
        EXPECT_TRUE(Debug::contains("treated as missing")) << c.what;
        EXPECT_EQ(Files::readBytes(f), c.bytes) << c.what << ": the failed load changed the file";
    }
    // Decodes, but a record lacks a field.
    ASSERT_TRUE(ObjectFile::saveJson(f, "tournamentTeam", 2, nlohmann::json::array({{{"PlayerName", "x"}}})));
    EXPECT_FALSE(ObjectFile::load<Row>(f, "tournamentTeam", 2).has_value());
    // The records must be a list, so a bare object is refused on saving.
    EXPECT_FALSE(ObjectFile::saveJson(f, "tournamentTeam", 2, nlohmann::json::object()));
}

TEST_F(Storage, ObjectFileFieldsMustFitTheirTypeAndNestingIsBounded) {
    std::string f = dir.file("PlayerListInfo.dat");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Builds a complete document in which only the shirt number varies. Everything else is valid,
    // so a refused load can only be due to that value.
    auto withShirt = [](nlohmann::json v) {
        return nlohmann::json{{"type", "TeamManagement"}, {"version", 1},
                              {"records", {{{"PlayerName", "Ana"}, {"ShirtNumber", v}, {"Physical", 0.5}}}}};
    };
    auto withPhysical = [](nlohmann::json v) {
        return nlohmann::json{{"type", "TeamManagement"}, {"version", 1},
                              {"records", {{{"PlayerName", "Ana"}, {"ShirtNumber", 7}, {"Physical", v}}}}};
    };
    // 100 KB of arrays inside arrays: decoding it recursively would overflow the stack.
    std::vector<uint8_t> nested = {'C', 'V', 'O', 'B'};
    // In CBOR, 0x81 starts an array of one item, and the final 0x00 is the innermost integer. The
    // input is well formed, so only the depth limit can stop it early.
    nested.insert(nested.end(), 100000, 0x81);
    nested.push_back(0x00);
    std::vector<uint8_t> nestedOpen = {'C', 'V', 'O', 'B'};
    // 0x9f starts an array of unstated length, and none of these is ever closed.
    nestedOpen.insert(nestedOpen.end(), 100000, 0x9f);
    // The header map is one level and the records list itself another.
    nlohmann::json deepest = 1;
    // The header map uses one level, leaving kMaxDepth - 1 for arrays. With a limit of 4 this
    // gives [[[1]]], three arrays inside the map. The explicit array() call matters, because plain
    // braces around a single json value may copy it instead of wrapping it.
    for (int i = 0; i < ObjectFile::kMaxDepth - 1; ++i) deepest = nlohmann::json::array({deepest});
    const nlohmann::json deepDoc = nlohmann::json::array({deepest});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Several values are chosen to look harmless after a careless conversion. Cut to 32 bits,
    // 2^40+7 becomes 7, a believable shirt number, and -2^40 becomes 0. As a float, 1e300 is
    // beyond the range, which ends near 3.4e38.
    std::vector<Case> bad = {
        {"int field NaN", objectFileBytes(withShirt(nan))},
        {"int field 1e30", objectFileBytes(withShirt(1e30))},
        {"int field 2^40+7", objectFileBytes(withShirt((uint64_t{1} << 40) + 7))},
        {"int field -2^40", objectFileBytes(withShirt(-(int64_t{1} << 40)))},
        {"int field 2.5", objectFileBytes(withShirt(2.5))},
        {"int field text", objectFileBytes(withShirt("7"))},
        {"int field true", objectFileBytes(withShirt(true))},
        {"float field NaN", objectFileBytes(withPhysical(nan))},
        {"float field infinite", objectFileBytes(withPhysical(std::numeric_limits<double>::infinity()))},
        {"float field 1e300", objectFileBytes(withPhysical(1e300))},
        {"float field list", objectFileBytes(withPhysical(nlohmann::json::array({1})))},
        {"record not a map", objectFileBytes({{"type", "TeamManagement"}, {"version", 1}, {"records", {1, 2}}})},
        {"version beyond int", objectFileBytes({{"type", "TeamManagement"}, {"version", uint64_t{1} << 33},
                                                {"records", nlohmann::json::array()}})},
        {"nested arrays", nested},
        {"nested open arrays", nestedOpen},
        {"one level too deep", objectFileBytes({{"type", "TeamManagement"}, {"version", 1}, {"records", deepDoc}})},
        {"bytes after the end", [] {
             auto b = objectFileBytes({{"type", "TeamManagement"}, {"version", 1}, {"records", nlohmann::json::array()}});
             // The extra zero is itself a valid CBOR integer, so a decoder that stops after the
             // first item would not notice it.
             b.push_back(0);
             return b;
         }()},
        {"tagged item", {'C', 'V', 'O', 'B', 0xc1, 0x00}},
    };
    for (auto& c : bad) {
        ASSERT_TRUE(Files::writeBytes(f, c.bytes));
        Debug::clear();
        EXPECT_FALSE(ObjectFile::load<Row>(f, "TeamManagement", 1).has_value()) << c.what;
        EXPECT_TRUE(Debug::contains("treated as missing")) << c.what;
        EXPECT_EQ(Files::readBytes(f), c.bytes) << c.what << ": the failed load changed the file";
    }
    // The edges of each type still load, an integral float field included.
    struct Good {
        nlohmann::json shirt, physical;
        int wantShirt;
        float wantPhysical;
    };
    // Covers both ends of int, a whole number and a negative fraction in the float field, and
    // 3.0e38, just inside the float range.
    for (const Good& g : std::vector<Good>{{std::numeric_limits<int>::max(), 2, std::numeric_limits<int>::max(), 2.0f},
                                           {std::numeric_limits<int>::min(), -1.5, std::numeric_limits<int>::min(), -1.5f},
                                           {0, 3.0e38, 0, 3.0e38f}}) {
        nlohmann::json doc = withShirt(g.shirt);
        doc["records"][0]["Physical"] = g.physical;
        ASSERT_TRUE(Files::writeBytes(f, objectFileBytes(doc)));
        auto rows = ObjectFile::load<Row>(f, "TeamManagement", 1);
        ASSERT_TRUE(rows.has_value()) << doc.dump();
        EXPECT_EQ((*rows)[0].ShirtNumber, g.wantShirt);
        EXPECT_FLOAT_EQ((*rows)[0].Physical, g.wantPhysical);
    }
    // What could not be read back is not written.
    ASSERT_TRUE(ObjectFile::save(f, "TeamManagement", 1, std::vector<Row>{{"Ana", 7, 0.5f}}));
    const auto before = Files::readBytes(f);
    // A missing field does not stop saveJson, as it does not know the record type. The NaN is what
    // gets this list refused.
    EXPECT_FALSE(ObjectFile::saveJson(f, "TeamManagement", 1, nlohmann::json::array({{{"Physical", nan}}})));
    EXPECT_FALSE(ObjectFile::saveJson(f, "TeamManagement", 1, deepDoc));
    // A refused save must leave the earlier good file byte for byte as it was.
    EXPECT_EQ(Files::readBytes(f), before);
    ASSERT_TRUE(ObjectFile::saveJson(f, "TeamManagement", 1, deepest));
    EXPECT_EQ(ObjectFile::loadJson(f, "TeamManagement", 1), deepest) << "nesting at the limit loads";
}

TEST_F(Storage, BundledTexts) {
    TextResources::add("AdConfig/default", "{\"a\":1}");
    EXPECT_EQ(TextResources::load("AdConfig/default"), "{\"a\":1}");
    // An unknown name gives no value rather than an empty text, so callers can tell the two apart.
    EXPECT_FALSE(TextResources::load("AdConfig/none").has_value());
}
