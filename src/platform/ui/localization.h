// Texts by key and language; labels with a key show the text of the current language.
#pragma once
#include <optional>
#include <string>

// A localisation key of a builder's caption (content/captions.h lists them).
struct Caption {
    const char* key;
};

class Localization {
public:
    static constexpr const char* defaultLanguage = "English";

    static void add(const std::string& key, const std::string& language, const std::string& text);
    // Switches the language and reloads every label that has a key.
    static void setLanguage(const std::string& language);
    static const std::string& language();
    // Text of the key in the current language, else in the default language.
    static std::optional<std::string> find(const std::string& key);
    // As find(), falling back to the key itself (screens use the text as its own key).
    static std::string Get(const std::string& key);
    static bool has(const std::string& key);
    // Back to the default language; the table itself is content and stays.
    static void reset();
};
