// The data folder, whole-file writes, binary object files and bundled texts.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/storage/object_file.h"
#include "platform/storage/text_resources.h"
#include "support/scene_fixture.h"
#include "temp_dir.h"

namespace {
struct Row {
    std::string PlayerName;
    int ShirtNumber = 0;
    float Physical = 0.0f;
};
void to_json(nlohmann::json& j, const Row& r) {
    j = {{"PlayerName", r.PlayerName}, {"ShirtNumber", r.ShirtNumber}, {"Physical", r.Physical}};
}
void from_json(const nlohmann::json& j, Row& r) {
    j.at("PlayerName").get_to(r.PlayerName);
    j.at("ShirtNumber").get_to(r.ShirtNumber);
    j.at("Physical").get_to(r.Physical);
}

class Storage : public SceneFixture {
protected:
    TempDir dir;
    void TearDown() override {
        DataFolder::set("");
        SceneFixture::TearDown();
    }
};
}  // namespace

TEST_F(Storage, DataFolderIsCreatedAndKeepsNamesInside) {
    DataFolder::set(dir.file("a/b"));
    EXPECT_EQ(DataFolder::path(), dir.file("a/b"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b")));
    EXPECT_EQ(DataFolder::file("/playerInfo.dat"), dir.file("a/b/playerInfo.dat"));
    for (const char* bad : {"", "/", "..", ".", "../x.dat", "sub/x.dat", "//x", "a\\b"})
        EXPECT_FALSE(DataFolder::file(bad).has_value()) << bad;
}

TEST_F(Storage, DefaultFolderFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    EXPECT_EQ(DataFolder::path(), dir.file("courtvale"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_NE(DataFolder::path(), "relative/ignored/courtvale");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST_F(Storage, WholeFileWriteReadExistsDelete) {
    std::string f = dir.file("t.txt");
    EXPECT_FALSE(Files::exists(f));
    EXPECT_FALSE(Files::readText(f).has_value());
    ASSERT_TRUE(Files::writeText(f, "first"));
    ASSERT_TRUE(Files::writeText(f, "second, longer"));
    EXPECT_EQ(Files::readText(f), "second, longer");
    std::vector<uint8_t> bytes = {0, 255, 0, 10, 13};
    ASSERT_TRUE(Files::writeBytes(f, bytes));
    EXPECT_EQ(Files::readBytes(f), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "temporary left behind";
    EXPECT_TRUE(Files::remove(f));
    EXPECT_FALSE(Files::exists(f));
    EXPECT_TRUE(Files::remove(f));
    EXPECT_FALSE(Files::writeText(dir.file("missing/t.txt"), "x"));
}

TEST_F(Storage, AKilledWriteLeavesTheOldOrTheNewFile) {
    std::string f = dir.file("big.bin");
    constexpr size_t kSize = 1 << 20;
    ASSERT_TRUE(Files::writeBytes(f, std::vector<uint8_t>(kSize, 0)));
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            for (unsigned gen = 1;; ++gen) Files::writeBytes(f, std::vector<uint8_t>(kSize, static_cast<uint8_t>(gen)));
        }
        usleep(static_cast<useconds_t>(2000 + round * 1300));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        auto got = Files::readBytes(f);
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
    Debug::clear();
    EXPECT_FALSE(ObjectFile::load<Row>(f, "tournamentTeam", 1).has_value());
    EXPECT_EQ(Debug::lines().size(), 0u) << "a missing file is the first run, not a warning";

    ASSERT_TRUE(ObjectFile::save(f, "tournamentTeam", 2, std::vector<Row>{{"RCK", 1, 2.0f}, {"Lions", 2, 3.0f}}));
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
        Debug::clear();
        EXPECT_FALSE(ObjectFile::load<Row>(f, c.type, c.version).has_value()) << c.what;
        EXPECT_TRUE(Debug::contains("treated as missing")) << c.what;
        EXPECT_EQ(Files::readBytes(f), c.bytes) << c.what << ": the failed load changed the file";
    }
    // Decodes, but a record lacks a field.
    ASSERT_TRUE(ObjectFile::saveJson(f, "tournamentTeam", 2, nlohmann::json::array({{{"PlayerName", "x"}}})));
    EXPECT_FALSE(ObjectFile::load<Row>(f, "tournamentTeam", 2).has_value());
    EXPECT_FALSE(ObjectFile::saveJson(f, "tournamentTeam", 2, nlohmann::json::object()));
}

TEST_F(Storage, BundledTexts) {
    TextResources::add("AdConfig/default", "{\"a\":1}");
    EXPECT_EQ(TextResources::load("AdConfig/default"), "{\"a\":1}");
    EXPECT_FALSE(TextResources::load("AdConfig/none").has_value());
}
