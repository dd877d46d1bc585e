// The registry of bundled texts.
#include "platform/storage/text_resources.h"

#include <map>

namespace {
// The map is built on first use, so add() works even from another file's static initialiser,
// whatever the order.
std::map<std::string, std::string>& texts() {
    static std::map<std::string, std::string> t;
    return t;
}
}  // namespace

// Adding a name again replaces its earlier text.
void TextResources::add(const std::string& name, std::string text) { texts()[name] = std::move(text); }
std::optional<std::string> TextResources::load(const std::string& name) {
    auto it = texts().find(name);
    if (it == texts().end()) return std::nullopt;
    return it->second;
}
bool TextResources::has(const std::string& name) { return texts().count(name) > 0; }
