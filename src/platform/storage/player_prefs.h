// The preference store: int, float and string values by key, cached in memory, saved to SQLite.
//
// Values live in "prefs.db" in the data folder once open() has run; before that the store is
// memory only. Save() writes what changed since the last load or save in one transaction, so a
// crash leaves the old or the new store, never a mix; once it has returned, the new store is on
// disk. A value read with the wrong type reads as the default.
//
// A store that cannot be opened, fails SQLite's integrity check or is not a preference store
// is never played over: open() renames it aside in the folder ("prefs.db.damaged-DATE-TIME",
// with its journal), starts a fresh one and says so. A row this build cannot read (a text where
// an int belongs, a kind from a newer build) reads as missing but is written back unchanged.
// One process at a time holds a folder's store; a second one is told the store is in use.
#pragma once
#include <optional>
#include <string>
#include <variant>

class PlayerPrefs {
public:
    enum class Opened {
        Fresh,     // opened (or created) as it was
        Reset,     // the old store was damaged and kept aside; a fresh one is open
        InUse,     // another running copy of the game (or another program) holds the store
        Unusable,  // the folder cannot hold a store; memory only
    };
    struct OpenResult {
        Opened status = Opened::Unusable;
        std::string message;   // what happened, for the log and the player (empty when Fresh)
        std::string keptAs;    // Reset: the file name the damaged store was kept under
        explicit operator bool() const { return status == Opened::Fresh || status == Opened::Reset; }
    };

    // Opens (or creates) the store in `folder` and loads it; memory only unless it is usable.
    static OpenResult open(const std::string& folder);
    // Closes the store without saving; unsaved changes are dropped.
    static void close();
    static bool isOpen();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // NaN cannot be stored; it is refused with a warning and the old value stays.
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the cache to the store; false (and a warning) when the write failed. Inside a batch
    // it only notes that a save is due.
    static bool Save();
    // Everything set between beginBatch() and the outermost endBatch() reaches the store in one
    // commit, whatever Save() calls happen in between: a crash keeps all of it or none. endBatch()
    // commits; when that fails the cache goes back to what it held at beginBatch(), so nothing
    // reads as stored that was not. True when committed (or memory only). endBatch(false) drops
    // the batch: nothing is written and the cache goes back.
    static void beginBatch();
    static bool endBatch(bool commit = true);
    static bool inBatch();

    // A value with its type; monostate when the key is missing.
    using Stored = std::variant<std::monostate, int, float, std::string>;
    // The value in the memory cache.
    static Stored CachedValue(const std::string& key);
    // The value as last saved on disk, read from the store itself; nullopt when there is no store
    // on disk (memory only) or it cannot be read.
    static std::optional<Stored> SavedValue(const std::string& key);
};

// A purchase and what it buys in one commit: commit() at the end; left without it (an early
// return), nothing of it is written and the cache goes back.
class PrefsBatch {
public:
    PrefsBatch() { PlayerPrefs::beginBatch(); }
    ~PrefsBatch() {
        if (!done_) PlayerPrefs::endBatch(false);
    }
    bool commit() {
        done_ = true;
        return PlayerPrefs::endBatch(true);
    }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    bool done_ = false;
};
