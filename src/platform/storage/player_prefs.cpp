// The preference store over SQLite: a memory cache, loaded at open and written whole by Save.
#include "platform/storage/player_prefs.h"

#include <sqlite3.h>

#include <map>
#include <variant>

#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace {
using Value = std::variant<int, float, std::string>;
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

struct Store {
    sqlite3* db = nullptr;
    std::string folder;
    std::map<std::string, Value> values;
};

Store& store() {
    static Store s;
    return s;
}

bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    Debug::LogWarning(std::string("preferences: ") + (err ? err : "error") + " in: " + sql);
    sqlite3_free(err);
    return false;
}

bool load(sqlite3* db, std::map<std::string, Value>& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
    out.clear();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        switch (sqlite3_column_int(st, 1)) {
            case kInt: out[k] = sqlite3_column_int(st, 2); break;
            case kFloat: out[k] = static_cast<float>(sqlite3_column_double(st, 2)); break;
            case kString: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                out[k] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
                break;
            }
            default: break;  // an unknown kind from a newer build reads as missing
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// Each test (and each run) starts from what is on disk, like a fresh launch.
void registerReset() {
    static bool done = false;
    if (done) return;
    done = true;
    StaticResets::add([] {
        Store& s = store();
        if (s.db) load(s.db, s.values);
        else s.values.clear();
    });
}

template <class T>
T get(const std::string& key, T def) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    if (auto* p = std::get_if<T>(&it->second)) return *p;
    return def;
}

template <class T>
void set(const std::string& key, T value) {
    registerReset();
    store().values[key] = std::move(value);
}
}  // namespace

bool PlayerPrefs::open(const std::string& folder) {
    registerReset();
    close();
    Store& s = store();
    std::string file = folder + "/prefs.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Debug::LogWarning("preferences: cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory") +
                          "; keeping them in memory only");
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    std::map<std::string, Value> loaded;
    // FULL sync: a commit that returned is on disk; the journal rolls back a torn one.
    bool ok = exec(db, "PRAGMA synchronous=FULL") &&
              exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") &&
              load(db, loaded);
    if (!ok) {
        Debug::LogWarning("preferences: " + file + " is not usable; keeping them in memory only");
        sqlite3_close(db);
        return false;
    }
    s.db = db;
    s.folder = folder;
    s.values = std::move(loaded);
    return true;
}

void PlayerPrefs::close() {
    Store& s = store();
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.folder.clear();
    s.values.clear();
}

bool PlayerPrefs::isOpen() { return store().db != nullptr; }

int PlayerPrefs::GetInt(const std::string& key, int def) { return get<int>(key, def); }
void PlayerPrefs::SetInt(const std::string& key, int value) { set<int>(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return get<float>(key, def); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { set<float>(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) { return get<std::string>(key, def); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { set<std::string>(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return store().values.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { store().values.erase(key); }
void PlayerPrefs::DeleteAll() { store().values.clear(); }

bool PlayerPrefs::Save() {
    Store& s = store();
    if (!s.db) return true;  // memory only: nothing to write to
    sqlite3_stmt* ins = nullptr;
    if (!exec(s.db, "BEGIN IMMEDIATE")) return false;
    bool ok = exec(s.db, "DELETE FROM prefs") &&
              sqlite3_prepare_v2(s.db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &ins,
                                 nullptr) == SQLITE_OK;
    for (auto it = s.values.begin(); ok && it != s.values.end(); ++it) {
        sqlite3_reset(ins);
        sqlite3_bind_text(ins, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(ins, 2, kInt);
            sqlite3_bind_int(ins, 3, *i);
        } else if (auto* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_int(ins, 2, kFloat);
            sqlite3_bind_double(ins, 3, *f);
        } else {
            const auto& str = std::get<std::string>(it->second);
            sqlite3_bind_int(ins, 2, kString);
            sqlite3_bind_text(ins, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(ins) == SQLITE_DONE;
    }
    sqlite3_finalize(ins);
    if (ok && exec(s.db, "COMMIT")) return true;
    Debug::LogWarning(std::string("preferences: save failed: ") + sqlite3_errmsg(s.db));
    exec(s.db, "ROLLBACK");
    return false;
}

PlayerPrefs::Stored PlayerPrefs::CachedValue(const std::string& key) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return std::monostate{};
    return std::visit([](const auto& x) -> Stored { return x; }, it->second);
}

std::optional<PlayerPrefs::Stored> PlayerPrefs::SavedValue(const std::string& key) {
    sqlite3* db = store().db;
    if (!db) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Stored> out;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) {
        out = std::monostate{};
    } else if (rc == SQLITE_ROW) {
        switch (sqlite3_column_int(st, 0)) {
            case kInt: out = sqlite3_column_int(st, 1); break;
            case kFloat: out = static_cast<float>(sqlite3_column_double(st, 1)); break;
            case kString: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                out = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                break;
            }
            default: out = std::monostate{}; break;  // read as missing, as load() does
        }
    }
    sqlite3_finalize(st);
    return out;
}
