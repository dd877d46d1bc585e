// The localisation table and the language switch that reloads keyed labels.
#include "platform/ui/localization.h"

#include <map>

#include "platform/core/core.h"
#include "platform/ui/ui_label.h"

namespace {
// Holds the text table and the current language in one shared state, which every Localization
// function reaches through state(). Lookups try the current language, then the default one, and
// Get finally falls back to the key. A language switch also refreshes the labels.
struct State {
    std::map<std::string, std::map<std::string, std::string>> texts;  // key -> language -> text
    std::string language = Localization::defaultLanguage;
};
// Built on first call, so texts can be added during static initialisation, whatever the order of
// the source files.
State& state() {
    static State s;
    return s;
}
const bool g_registered = [] {
    StaticResets::add([] { Localization::reset(); });
    return true;
}();
}  // namespace

void Localization::add(const std::string& key, const std::string& language, const std::string& text) {
    state().texts[key][language] = text;
}

void Localization::setLanguage(const std::string& language) {
    state().language = language;
    // The language is stored first because the labels are to look up their texts in the new one.
    for (UILabel* l : FindObjectsOfType<UILabel>(true)) l->localize();
}

const std::string& Localization::language() { return state().language; }

std::optional<std::string> Localization::find(const std::string& key) {
    auto k = state().texts.find(key);
    if (k == state().texts.end()) return std::nullopt;
    if (auto t = k->second.find(state().language); t != k->second.end()) return t->second;
    if (auto t = k->second.find(defaultLanguage); t != k->second.end()) return t->second;
    // A key that has neither language gives nothing here, although has() is true for it. An empty
    // text does count as found.
    return std::nullopt;
}

std::string Localization::Get(const std::string& key) { return find(key).value_or(key); }

bool Localization::has(const std::string& key) { return state().texts.count(key) > 0; }

void Localization::reset() {
    (void)g_registered;
    state().language = defaultLanguage;
}
