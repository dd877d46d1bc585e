// The sprite table.
#include "platform/graphics/sprite.h"

#include <map>

namespace {
// Keeps one table of named sprites, each entry holding a finished sprite, a factory, or both once
// the factory has run. A factory runs on the first get() and its result is cached, so later
// lookups share one sprite. Adding an existing name replaces its entry.
struct Entry {
    std::function<std::shared_ptr<Sprite>()> factory;
    std::shared_ptr<Sprite> made;
};
// Built on first call, so sprites can be registered even during static initialisation.
std::map<std::string, Entry>& table() {
    static std::map<std::string, Entry> t;
    return t;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> tex, std::string name) {
    // The size must be read before tex is moved away below; no texture gives an empty rect.
    Rect r{0, 0, tex ? float(tex->width()) : 0.0f, tex ? float(tex->height()) : 0.0f};
    return Create(std::move(tex), r, {0.5f, 0.5f}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> tex, Rect rect, Vector2 pivot, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(tex);
    s->rect = rect;
    s->pivot = pivot;
    return s;
}

void Sprites::add(const std::string& name, std::function<std::shared_ptr<Sprite>()> factory) {
    table()[name] = Entry{std::move(factory), nullptr};
}
void Sprites::add(const std::string& name, std::shared_ptr<Sprite> sprite) { table()[name] = Entry{nullptr, std::move(sprite)}; }

std::shared_ptr<Sprite> Sprites::get(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) return nullptr;
    Entry& e = it->second;
    if (!e.made && e.factory) {
        // A factory that returns null caches nothing and is tried again on the next lookup.
        e.made = e.factory();
        if (e.made && e.made->name.empty()) e.made->name = name;
    }
    return e.made;
}

bool Sprites::has(const std::string& name) { return table().count(name) > 0; }

std::vector<std::string> Sprites::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : table()) out.push_back(k);
    return out;
}
