// Numbered shirts: the kit texture of the side with the player's number, shared by every match that uses it.
#include "match/presentation/shirt_number.h"

#include <map>
#include <string>

#include "game_state/game_constants.h"
#include "content/content.h"
#include "platform/graphics/material.h"

namespace {
std::shared_ptr<Texture2D> numberedKit(int kit, int number) {
    static std::map<std::pair<int, int>, std::weak_ptr<Texture2D>> made;
    auto& slot = made[{kit, number}];
    if (auto t = slot.lock()) return t;
    auto t = content::makeKitWithNumber(kit, number);
    slot = t;
    return t;
}
}  // namespace

int ShirtNumber::kitOf(const Material& m) {
    const auto& t = m.mainTexture();
    static const std::string prefix = "Textures/Uniform/";
    if (!t || t->name.rfind(prefix, 0) != 0) return 0;
    try {
        const int k = std::stoi(t->name.substr(prefix.size()));
        return k >= 1 && k <= 12 ? k : 0;
    } catch (...) {
        return 0;
    }
}

void ShirtNumber::Start() {
    if (!shirt) return;
    int kit = teamKit ? kitOf(*teamKit) : 0;
    if (homeSide && kit == 0) {
        // The user's side wears the user's kit.
        kit = GameConstants::getMyUniform();
        if (kit < 1 || kit > 12) kit = 1;
        if (teamKit) teamKit->setMainTexture("Textures/Uniform/" + std::to_string(kit));
    }
    if (kit == 0) {
        if (teamKit) shirt->color = teamKit->color;
        return;
    }
    if (teamKit) teamKit->color = Color::white();
    shirt->color = Color::white();
    shirt->setMainTexture(numberedKit(kit, number));
}
