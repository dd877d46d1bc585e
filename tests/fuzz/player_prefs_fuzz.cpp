// Fuzz target: preference values as any program could have stored them, and any store file.
//
// The first byte chooses. Odd: the rest is a whole prefs.db; opening it gives a store (the file
// kept aside byte for byte when it was set aside as damaged). Even: the rest is rows of any
// SQLite types written into a store, then sets, deletes and saves of any keys and values. Either
// way, what the store reads must read the same after a save and a reopen, and rows it cannot
// read must come back from the file unchanged.
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"

namespace {
std::string g_folder;

struct Reader {
    const uint8_t* p;
    size_t n;
    bool empty() const { return n == 0; }
    uint8_t byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    uint64_t bits(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | byte();
        return v;
    }
    std::string text(size_t most) {
        size_t len = std::min<size_t>(byte() % (most + 1), n);
        std::string s(reinterpret_cast<const char*>(p), len);
        p += len;
        n -= len;
        return s;
    }
};

struct Seen {
    bool has = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    bool operator==(const Seen& o) const {
        const bool sameFloat = f == o.f || (std::isnan(f) && std::isnan(o.f));
        return has == o.has && i == o.i && sameFloat && s == o.s;
    }
};

std::map<std::string, Seen> snapshot(const std::set<std::string>& keys) {
    std::map<std::string, Seen> out;
    for (const auto& k : keys)
        out[k] = {PlayerPrefs::HasKey(k), PlayerPrefs::GetInt(k, -7), PlayerPrefs::GetFloat(k, -7.5f),
                  PlayerPrefs::GetString(k, "\x01" "default")};
    return out;
}

// Every row as SQLite quotes it, by key.
std::map<std::string, std::string> rawRows(const std::string& db) {
    std::map<std::string, std::string> out;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT key, quote(kind) || ' ' || quote(value) FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        std::abort();
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        out[key] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

void bindAny(sqlite3_stmt* st, int col, Reader& in) {
    switch (in.byte() % 5) {
        case 0: sqlite3_bind_int64(st, col, static_cast<sqlite3_int64>(in.bits(in.byte() % 2 ? 8 : 1))); break;
        case 1: {
            const uint64_t b = in.bits(8);
            double d;
            std::memcpy(&d, &b, sizeof d);
            sqlite3_bind_double(st, col, d);
            break;
        }
        case 2: {
            const std::string t = in.text(24);
            sqlite3_bind_text(st, col, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string t = in.text(24);
            sqlite3_bind_blob(st, col, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_null(st, col); break;
    }
}

void clearFolder() {
    for (const auto& e : std::filesystem::directory_iterator(g_folder)) std::filesystem::remove_all(e.path());
}

// Saves, reopens, and checks the store reads as it did.
void checkSavedAsRead(const std::set<std::string>& keys) {
    const auto before = snapshot(keys);
    if (!PlayerPrefs::Save()) std::abort();
    PlayerPrefs::close();
    if (PlayerPrefs::open(g_folder).status != PlayerPrefs::Opened::Fresh) std::abort();
    if (snapshot(keys) != before) std::abort();
}

void wholeFile(Reader in) {
    const std::string bytes(reinterpret_cast<const char*>(in.p), in.n);
    std::ofstream(g_folder + "/prefs.db", std::ios::binary) << bytes;
    const auto opened = PlayerPrefs::open(g_folder);
    if (opened.status == PlayerPrefs::Opened::Reset) {
        std::ifstream kept(g_folder + "/" + opened.keptAs, std::ios::binary);
        const std::string back((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        if (back != bytes) std::abort();  // the damaged store must be kept whole
    }
    if (!opened) return;
    std::set<std::string> keys;
    for (const auto& [k, v] : rawRows(g_folder + "/prefs.db")) keys.insert(k);
    checkSavedAsRead(keys);
}

void rowsAndChanges(Reader in) {
    const std::string db = g_folder + "/prefs.db";
    std::set<std::string> keys;
    {
        sqlite3* h = nullptr;
        if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) std::abort();
        sqlite3_exec(h, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &st, nullptr);
        for (int rows = in.byte() % 12; rows > 0; --rows) {
            const std::string key = in.text(12);
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            bindAny(st, 2, in);
            bindAny(st, 3, in);
            if (sqlite3_step(st) == SQLITE_DONE) keys.insert(key);
        }
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    const auto stored = rawRows(db);
    if (PlayerPrefs::open(g_folder).status != PlayerPrefs::Opened::Fresh) std::abort();
    // Rows whose value is not exactly its kind's: they must outlive any save untouched.
    std::set<std::string> unread;
    for (const auto& k : keys)
        if (PlayerPrefs::HasKey(k) && PlayerPrefs::GetInt(k, -7) == -7 && PlayerPrefs::GetFloat(k, -7.5f) == -7.5f &&
            PlayerPrefs::GetString(k, "\x01") == "\x01")
            unread.insert(k);
    while (!in.empty()) {
        const uint8_t op = in.byte() % 6;
        const std::string key = in.text(12);
        keys.insert(key);
        unread.erase(key);
        switch (op) {
            case 0: PlayerPrefs::SetInt(key, static_cast<int>(static_cast<uint32_t>(in.bits(4)))); break;
            case 1: {
                const uint32_t b = static_cast<uint32_t>(in.bits(4));
                float f;
                std::memcpy(&f, &b, sizeof f);
                const float old = PlayerPrefs::GetFloat(key, -7.5f);
                const bool had = PlayerPrefs::HasKey(key);
                PlayerPrefs::SetFloat(key, f);
                if (std::isnan(f) && (PlayerPrefs::HasKey(key) != had || PlayerPrefs::GetFloat(key, -7.5f) != old))
                    std::abort();  // NaN is refused and changes nothing
                break;
            }
            case 2: PlayerPrefs::SetString(key, in.text(32)); break;
            case 3: PlayerPrefs::DeleteKey(key); break;
            case 4:
                if (!PlayerPrefs::Save()) std::abort();
                break;
            default: break;
        }
    }
    checkSavedAsRead(keys);
    const auto after = rawRows(db);
    for (const auto& k : unread) {
        auto a = stored.find(k), b = after.find(k);
        if (a == stored.end() || b == after.end() || a->second != b->second) std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::setEcho(false);
    // Memory-backed when there is one: every input opens, saves and reopens a store.
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string tmpl = base + "/courtvale-prefs-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    g_folder = tmpl;
    // Every input closes the store when it is done, so only the folder is left.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlayerPrefs::close();
    clearFolder();
    Reader in{data, size};
    if (in.byte() & 1) wholeFile(in);
    else rowsAndChanges(in);
    PlayerPrefs::close();
    Debug::clear();
    return 0;
}
