// The preference store over SQLite: a memory cache, loaded at open; Save writes what changed.
#include "platform/storage/player_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <type_traits>
#include <variant>

#include "platform/core/log.h"
#include "platform/storage/files.h"
#include "platform/core/statics.h"

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// One SQLite value exactly as stored.
struct Cell {
    int type = SQLITE_NULL;
    sqlite3_int64 i = 0;
    double d = 0.0;
    std::string bytes;
    bool operator==(const Cell&) const = default;
};
// A row this build cannot read as its kind; it travels back to the store untouched.
struct Unread {
    Cell kind, value;
    bool operator==(const Unread&) const = default;
};
using Value = std::variant<int, float, std::string, Unread>;

struct Store {
    sqlite3* db = nullptr;
    int lockFd = -1;
    std::string folder;
    std::map<std::string, Value> values;
    // What the store on disk holds as of the last load or save: a save with nothing changed
    // since writes (and syncs) nothing.
    std::optional<std::map<std::string, Value>> onDisk;
    // Made by this open without a sync (it held nothing to lose): synced once before its first
    // commit, which must not be written into a store that a crash could still tear.
    bool unsyncedSetUp = false;
    pid_t opener = 0;
    // Open batches and the cache as the outermost one found it.
    int batchDepth = 0;
    bool batchDropped = false;
    std::map<std::string, Value> beforeBatch;
    // At exit the store folds its log back into prefs.db, so the file alone holds every value
    // (a copy of the folder's one file is whole). A forked child leaves its parent's store be.
    ~Store() {
        if (db && opener == ::getpid()) sqlite3_close(db);
    }
};

Store& store() {
    static Store s;
    return s;
}

const char* kFile = "prefs.db";
const char* kLockFile = "prefs.lock";

bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    Debug::LogWarning(std::string("preferences: ") + (err ? err : "error") + " in: " + sql);
    sqlite3_free(err);
    return false;
}

Cell cellOf(sqlite3_stmt* st, int col) {
    Cell c;
    c.type = sqlite3_column_type(st, col);
    switch (c.type) {
        case SQLITE_INTEGER: c.i = sqlite3_column_int64(st, col); break;
        case SQLITE_FLOAT: c.d = sqlite3_column_double(st, col); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* p = c.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, col))
                                                  : sqlite3_column_blob(st, col);
            const int n = sqlite3_column_bytes(st, col);
            if (p && n > 0) c.bytes.assign(static_cast<const char*>(p), static_cast<size_t>(n));
            break;
        }
        default: break;
    }
    return c;
}

void bindCell(sqlite3_stmt* st, int col, const Cell& c) {
    switch (c.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(st, col, c.i); break;
        case SQLITE_FLOAT: sqlite3_bind_double(st, col, c.d); break;
        case SQLITE_TEXT: sqlite3_bind_text(st, col, c.bytes.data(), static_cast<int>(c.bytes.size()), SQLITE_TRANSIENT); break;
        case SQLITE_BLOB: sqlite3_bind_blob(st, col, c.bytes.data(), static_cast<int>(c.bytes.size()), SQLITE_TRANSIENT); break;
        default: sqlite3_bind_null(st, col); break;
    }
}

// The row as a value of its kind, or kept as it is when it does not fit the kind exactly.
Value valueOf(const Cell& kind, const Cell& v) {
    if (kind.type == SQLITE_INTEGER) {
        if (kind.i == kInt && v.type == SQLITE_INTEGER && v.i >= std::numeric_limits<int>::min() &&
            v.i <= std::numeric_limits<int>::max())
            return static_cast<int>(v.i);
        if (kind.i == kFloat && v.type == SQLITE_FLOAT &&
            (std::isinf(v.d) || std::fabs(v.d) <= static_cast<double>(std::numeric_limits<float>::max())))
            return static_cast<float>(v.d);
        if (kind.i == kFloat && v.type == SQLITE_INTEGER) return static_cast<float>(v.i);
        if (kind.i == kString && v.type == SQLITE_TEXT) return v.bytes;
    }
    return Unread{kind, v};
}

// SQLITE_OK, or the result code of the step that failed.
int load(sqlite3* db, std::map<std::string, Value>& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const Cell key = cellOf(st, 0);
        if (key.type != SQLITE_TEXT && key.type != SQLITE_BLOB) continue;  // the schema allows no other
        out[key.bytes] = valueOf(cellOf(st, 1), cellOf(st, 2));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Each test (and each run) starts from what is on disk, like a fresh launch.
void registerReset() {
    static bool done = false;
    if (done) return;
    done = true;
    StaticResets::add([] {
        Store& s = store();
        s.batchDepth = 0;
        s.batchDropped = false;
        s.beforeBatch.clear();
        s.onDisk.reset();
        if (s.db && load(s.db, s.values) == SQLITE_OK) s.onDisk = s.values;
        if (!s.db) s.values.clear();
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

bool busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Why an open store cannot be used: empty when it is sound. `rc` is the failing result code.
std::string check(sqlite3* db, bool existed, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    rc = sqlite3_step(st);
    std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(st, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                              : std::string();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return sqlite3_errmsg(db);
    rc = SQLITE_OK;
    if (verdict != "ok") return "it fails the integrity check (" + verdict + ")";
    // A view of that name reads like the table but takes no writes: every save would fail.
    rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1, &st, nullptr);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    std::string kindOf;
    if ((rc = sqlite3_step(st)) == SQLITE_ROW && sqlite3_column_text(st, 0))
        kindOf = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return sqlite3_errmsg(db);
    rc = SQLITE_OK;
    if (!kindOf.empty() && kindOf != "table") return "its preferences are a " + kindOf + ", not a table";
    // Our table with our columns, or (only for a file this open created) nothing yet.
    rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &st, nullptr);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    std::string columns;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        columns += std::string(columns.empty() ? "" : ",") + reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
    rc = SQLITE_OK;
    if (columns == "key,kind,value") return {};
    if (columns.empty() && !existed) return {};
    return columns.empty() ? "it holds no preference table" : "its preference table has other columns (" + columns + ")";
}

// "prefs.db.damaged-20261224-081500", or with "-2", "-3" ... when that name is taken.
std::string asideName(const std::string& folder) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = std::string(kFile) + ".damaged-" + stamp;
    for (int n = 1;; ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat((folder + "/" + name).c_str(), &st) != 0 && errno == ENOENT) return name;
    }
}

// Moves the store and its journals aside, never over another file; the new name, or empty.
std::string setAside(const std::string& folder, std::string& error) {
    const std::string name = asideName(folder);
    const std::string from = folder + "/" + kFile;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, (folder + "/" + name).c_str(), RENAME_NOREPLACE) != 0) {
        error = std::string("it cannot be renamed aside: ") + std::strerror(errno);
        return {};
    }
    // A journal left beside the old store would be played into the fresh one.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        const std::string f = from + side;
        if (::access(f.c_str(), F_OK) == 0)
            ::renameat2(AT_FDCWD, f.c_str(), AT_FDCWD, (folder + "/" + name + side).c_str(), RENAME_NOREPLACE);
    }
    return name;
}

PlayerPrefs::OpenResult result(PlayerPrefs::Opened status, std::string message) {
    PlayerPrefs::OpenResult r;
    r.status = status;
    r.message = std::move(message);
    return r;
}

// Holds the folder's lock for as long as the store is open; flock, not SQLite's own locks,
// because those last only while a transaction runs.
PlayerPrefs::OpenResult lockFolder(const std::string& folder, int& fd) {
    const std::string file = folder + "/" + kLockFile;
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return result(PlayerPrefs::Opened::Unusable,
                      "preferences: cannot use the data folder " + folder + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        fd = -1;
        if (err == EWOULDBLOCK)
            return result(PlayerPrefs::Opened::InUse, "the save data in " + folder +
                                                          " is in use by another running copy of the game; close it first");
        return result(PlayerPrefs::Opened::Unusable, "preferences: cannot lock " + file + ": " + std::strerror(err));
    }
    return result(PlayerPrefs::Opened::Fresh, {});
}

// One attempt at opening the file as it is; `damage` says why it is unusable when it is.
PlayerPrefs::OpenResult tryOpen(const std::string& folder, std::string& damage) {
    Store& s = store();
    const std::string file = folder + "/" + kFile;
    struct stat st {};
    const bool existed = ::lstat(file.c_str(), &st) == 0;
    // A link would carry every save out of the folder to wherever it points.
    if (existed && S_ISLNK(st.st_mode)) {
        damage = "it is a link, not a file";
        return {};
    }
    if (existed && !S_ISREG(st.st_mode)) {
        damage = "it is not a file";
        return {};
    }
    // SQLite takes an empty file for a new store; ours is never empty once made.
    if (existed && S_ISREG(st.st_mode) && st.st_size == 0) {
        damage = "it is empty";
        return {};
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        if (!existed) return result(PlayerPrefs::Opened::Unusable, "preferences: cannot create " + file + ": " + why);
        damage = why;
        return {};
    }
    sqlite3_busy_timeout(db, 2000);
    // A store found damaged is kept aside as it is: closing it must not copy its log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string why = check(db, existed, rc);
    std::map<std::string, Value> loaded;
    // A store that cannot be written fails some of the steps below; only another holder's lock
    // stops the open there. Such a store opens as it always has, and its saves fail with a warning.
    auto unlessBusy = [&](const char* sql) {
        const int step = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (busy(step)) {
            rc = step;
            why = sqlite3_errmsg(db);
        }
        return step;
    };
    // FULL sync: a commit that returned is on disk, and a torn one rolls back. With the
    // write-ahead log that costs one sync per commit (the rollback journal took four); where the
    // log cannot be had the store stays on the rollback journal with the same guarantee.
    // A new store is set up unsynced (its table, then the switch to the log: ten syncs before the
    // first frame otherwise); it holds nothing yet, and is synced before its first commit.
    auto pragma = [&](const char* sql) {
        if (why.empty() && !exec(db, sql)) {
            rc = sqlite3_errcode(db);
            why = sqlite3_errmsg(db);
        }
    };
    const char* createTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
    // A store in a scratch folder (gone with the run that made it) is never synced.
    const bool scratch = Files::inScratchFolder(folder);
    pragma(existed && !scratch ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
    if (!existed) pragma(createTable);
    if (why.empty()) unlessBusy("PRAGMA journal_mode=WAL");
    if (existed) pragma(createTable);
    else if (!scratch) pragma("PRAGMA synchronous=FULL");
    // Readers do not wait for a writer in the log's mode: another program holding the store is
    // found by taking the write lock once.
    if (why.empty() && unlessBusy("BEGIN IMMEDIATE") == SQLITE_OK) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (why.empty() && (rc = load(db, loaded)) != SQLITE_OK) why = sqlite3_errmsg(db);
    if (!why.empty()) {
        sqlite3_close(db);
        if (busy(rc))
            return result(PlayerPrefs::Opened::InUse, "the save data in " + folder + " is locked by another program (" + why + ")");
        if (!existed || (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_IOERR ||
            (rc & 0xff) == SQLITE_FULL)
            return result(PlayerPrefs::Opened::Unusable, "preferences: cannot use " + file + ": " + why);
        damage = why;
        return {};
    }
    // A sound store folds its log back in when it is closed.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    s.db = db;
    s.opener = ::getpid();
    s.folder = folder;
    s.values = std::move(loaded);
    s.onDisk = s.values;
    s.unsyncedSetUp = !existed && !scratch;
    return result(PlayerPrefs::Opened::Fresh, {});
}
}  // namespace

PlayerPrefs::OpenResult PlayerPrefs::open(const std::string& folder) {
    registerReset();
    close();
    Store& s = store();
    OpenResult r = lockFolder(folder, s.lockFd);
    if (r.status != Opened::Fresh) {
        Debug::LogWarning(r.message + "; keeping preferences in memory only");
        return r;
    }
    std::string damage;
    r = tryOpen(folder, damage);
    if (!damage.empty()) {
        std::string error;
        const std::string kept = setAside(folder, error);
        if (kept.empty()) {
            r = result(Opened::Unusable, "preferences: " + folder + "/" + kFile + " is damaged (" + damage + ") and " + error);
        } else {
            std::string ignored;
            r = tryOpen(folder, ignored);
            if (r.status == Opened::Fresh && s.db) {
                r.status = Opened::Reset;
                r.keptAs = kept;
                r.message = "The save data was damaged (" + damage + ") and has been reset; the old file is kept as " +
                            kept + " in " + folder + ".";
                Debug::LogWarning("preferences: " + r.message);
            } else if (r.status == Opened::Fresh) {
                r = result(Opened::Unusable, "preferences: no fresh store could be made in " + folder);
            }
        }
    }
    if (!s.db) {
        if (r.message.empty()) r.message = "preferences: " + folder + " cannot hold a store";
        Debug::LogWarning(r.message + "; keeping preferences in memory only");
        if (s.lockFd >= 0) ::close(s.lockFd);
        s.lockFd = -1;
    }
    return r;
}

void PlayerPrefs::close() {
    Store& s = store();
    if (s.db) sqlite3_close(s.db);
    // Closing releases the lock unless a forked child still holds the same descriptor.
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.db = nullptr;
    s.lockFd = -1;
    s.folder.clear();
    s.values.clear();
    s.onDisk.reset();
    s.unsyncedSetUp = false;
    s.batchDepth = 0;
    s.batchDropped = false;
    s.beforeBatch.clear();
}

bool PlayerPrefs::isOpen() { return store().db != nullptr; }

int PlayerPrefs::GetInt(const std::string& key, int def) { return get<int>(key, def); }
void PlayerPrefs::SetInt(const std::string& key, int value) { set<int>(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return get<float>(key, def); }
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // SQLite stores NaN as no value at all, which would come back as a different one.
    if (std::isnan(value)) {
        Debug::LogWarning("preferences: " + key + " cannot be set to NaN; it keeps its value");
        return;
    }
    set<float>(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) { return get<std::string>(key, def); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { set<std::string>(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return store().values.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { store().values.erase(key); }
void PlayerPrefs::DeleteAll() { store().values.clear(); }

namespace {
void bindValue(sqlite3_stmt* ins, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(ins, 2, kInt);
        sqlite3_bind_int(ins, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(ins, 2, kFloat);
        sqlite3_bind_double(ins, 3, *f);
    } else if (auto* str = std::get_if<std::string>(&v)) {
        sqlite3_bind_int(ins, 2, kString);
        sqlite3_bind_text(ins, 3, str->data(), static_cast<int>(str->size()), SQLITE_TRANSIENT);
    } else {
        const auto& u = std::get<Unread>(v);
        bindCell(ins, 2, u.kind);
        bindCell(ins, 3, u.value);
    }
}

bool step(sqlite3_stmt* st) {
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    return ok;
}

// Writes the cache into the open transaction: only the rows that differ from `disk` when it is
// known, every row otherwise.
bool writeRows(sqlite3* db, const std::map<std::string, Value>& values, const std::map<std::string, Value>* disk) {
    sqlite3_stmt* ins = nullptr;
    sqlite3_stmt* del = nullptr;
    // A key stored as a blob by another program is the same key to the cache: both go.
    const char* insert = "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
    const char* drop = "DELETE FROM prefs WHERE key IN (?1, CAST(?1 AS BLOB))";
    bool ok = sqlite3_prepare_v2(db, insert, -1, &ins, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, drop, -1, &del, nullptr) == SQLITE_OK;
    auto bindKey = [](sqlite3_stmt* st, const std::string& key) {
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    };
    if (ok && !disk) ok = exec(db, "DELETE FROM prefs");
    if (ok && disk)
        for (auto it = disk->begin(); ok && it != disk->end(); ++it) {
            auto now = values.find(it->first);
            if (now != values.end() && now->second == it->second) continue;
            bindKey(del, it->first);
            ok = step(del);
        }
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        if (disk) {
            auto was = disk->find(it->first);
            if (was != disk->end() && was->second == it->second) continue;
        }
        bindKey(ins, it->first);
        bindValue(ins, it->second);
        ok = step(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_finalize(del);
    return ok;
}
}  // namespace

void PlayerPrefs::beginBatch() {
    registerReset();
    Store& s = store();
    if (s.batchDepth++ == 0) s.beforeBatch = s.values;
}

bool PlayerPrefs::inBatch() { return store().batchDepth > 0; }

bool PlayerPrefs::endBatch(bool commit) {
    Store& s = store();
    if (s.batchDepth == 0) return commit ? Save() : false;
    if (!commit) s.batchDropped = true;
    if (--s.batchDepth > 0) return !s.batchDropped;
    const bool ok = !s.batchDropped && Save();
    if (!ok) s.values = s.beforeBatch;
    s.beforeBatch.clear();
    s.batchDropped = false;
    return ok;
}

bool PlayerPrefs::Save() {
    Store& s = store();
    if (s.batchDepth > 0) return true;  // the batch's end commits
    if (!s.db) return true;  // memory only: nothing to write to
    if (s.onDisk && *s.onDisk == s.values) return true;
    if (s.unsyncedSetUp) {
        // The new store's table and log switch reach the disk before anything is committed on them
        // (the commit's own sync takes the folder's entries along).
        const std::string file = s.folder + "/" + kFile;
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 || ::fdatasync(fd) != 0) {
            Debug::LogWarning("preferences: save failed: cannot sync " + file + ": " + std::strerror(errno));
            if (fd >= 0) ::close(fd);
            return false;
        }
        ::close(fd);
        s.unsyncedSetUp = false;
    }
    if (!exec(s.db, "BEGIN IMMEDIATE")) return false;
    if (writeRows(s.db, s.values, s.onDisk ? &*s.onDisk : nullptr) && exec(s.db, "COMMIT")) {
        s.onDisk = s.values;
        return true;
    }
    s.onDisk.reset();
    Debug::LogWarning(std::string("preferences: save failed: ") + sqlite3_errmsg(s.db));
    exec(s.db, "ROLLBACK");
    return false;
}

PlayerPrefs::Stored PlayerPrefs::CachedValue(const std::string& key) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return std::monostate{};
    // A row the game cannot read is kept for later but reads as missing, as GetInt and friends do.
    return std::visit(
        [](const auto& x) -> Stored {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Unread>) return std::monostate{};
            else return x;
        },
        it->second);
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
