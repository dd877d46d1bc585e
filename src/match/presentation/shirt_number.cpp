// Lettered shirts: the kit texture of the side with the player's number and name, shared by every match that uses it.
#include "match/presentation/shirt_number.h"

#include <map>
#include <string>

#include "content/content.h"
#include "content/team_roster.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "game_state/squad_hooks.h"
#include "platform/graphics/material.h"

namespace {
// The cache holds weak pointers: a texture is shared while some shirt still uses it, and painted
// again once the last user has let it go.
std::shared_ptr<Texture2D> letteredShirt(int kit, const std::string& number, const std::string& name) {
    static std::map<std::string, std::weak_ptr<Texture2D>> made;
    const std::string key = std::to_string(kit) + "/" + number + "/" + name;
    auto& slot = made[key];
    if (auto t = slot.lock()) return t;
    auto t = content::makeShirt(kit, number, name);
    slot = t;
    return t;
}
}  // namespace

// Reads the number from the texture's name: Textures/Uniform/7 gives 7, while 13 is out of range
// and gives 0. A suffix that is not a number makes stoi throw, which also ends as 0.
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

std::array<ShirtNumber::Lettering, 5> ShirtNumber::userLineUp() {
    // A reference, so players that the load hook adds to the list are seen by the loop below. With
    // three in the squad, places 0 to 2 come from it and 3 and 4 from the defaults.
    auto& squad = GameConstants::teamPlayerList;
    if (squad.empty() && SquadHooks::load) SquadHooks::load();
    std::array<Lettering, 5> out;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i < squad.size()) out[i] = {squad[i].ShirtNumber, squad[i].PlayerName};
        else out[i] = {ControllerScript::getNumberOfPlayers[i], ControllerScript::getArrayOfPlayers[i]};
    }
    return out;
}

std::array<ShirtNumber::Lettering, 5> ShirtNumber::opponentLineUp(const std::string& team) {
    std::array<Lettering, 5> out;
    const auto roster = content::teamRoster(team);
    for (size_t i = 0; i < out.size(); ++i) out[i] = {roster[i].number, roster[i].name};
    return out;
}

void ShirtNumber::Start() {
    if (!shirt) return;
    int kit = teamKit ? kitOf(*teamKit) : 0;
    if (homeSide && kit == 0) {
        // The user's side wears the user's kit.
        kit = GameConstants::getMyUniform();
        // A stored kit outside 1 to 12 falls back to kit 1.
        if (kit < 1 || kit > 12) kit = 1;
        if (teamKit) teamKit->setMainTexture("Textures/Uniform/" + std::to_string(kit));
    }
    // Only a side that is not the user's can still have kit 0 here; its shirt takes the kit's
    // plain colour and no lettering.
    if (kit == 0) {
        if (teamKit) shirt->color = teamKit->color;
        return;
    }
    // White leaves the texture's own colours untinted.
    if (teamKit) teamKit->color = Color::white();
    shirt->color = Color::white();
    if (paintShirts) shirt->setMainTexture(letteredShirt(kit, number, name));
    else if (teamKit) shirt->setMainTexture(teamKit->mainTexture());
}
