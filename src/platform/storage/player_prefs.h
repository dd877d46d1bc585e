// The preference store: int, float and string values by key, cached in memory, saved to SQLite.
//
// Values live in "prefs.db" in the data folder once open() has run; before that the store is
// memory only. Save() writes every value in one transaction, so a crash leaves the old or the
// new store, never a mix. A value read with the wrong type reads as the default.
#pragma once
#include <optional>
#include <string>
#include <variant>

class PlayerPrefs {
public:
    // Opens (or creates) the store in `folder` and loads it; false (memory only) when it cannot.
    static bool open(const std::string& folder);
    // Closes the store without saving; unsaved changes are dropped.
    static void close();
    static bool isOpen();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the cache to the store; false (and a warning) when the write failed.
    static bool Save();

    // A value with its type; monostate when the key is missing.
    using Stored = std::variant<std::monostate, int, float, std::string>;
    // The value in the memory cache.
    static Stored CachedValue(const std::string& key);
    // The value as last saved on disk, read from the store itself; nullopt when there is no store
    // on disk (memory only) or it cannot be read.
    static std::optional<Stored> SavedValue(const std::string& key);
};
