// The visitors' kit and the court floor drawn at match start (kept apart: the graphics and animation headers clash).
#include <string>

#include "game_state/game_constants.h"
#include "match/state/in_game_state.h"
#include "platform/graphics/material.h"

void InGameState::LoadTeams() {
    const int mine = GameConstants::getMyUniform();
    int u = Random::RangeInclusive(1, 12);
    while (u == mine) u = Random::RangeInclusive(1, 12);
    if (visitMaterial) visitMaterial->setMainTexture("Textures/Uniform/" + std::to_string(u));
}

void InGameState::SetGroundTexture() {
    int g = Random::RangeInclusive(1, 6);
    // The court chosen on the stadium screen; the draw above still runs so seeded matches repeat.
    if (const int chosen = GameConstants::getStadiumFloor(); chosen > 0) g = chosen;
    if (courtFloorMaterial) courtFloorMaterial->setMainTexture("Textures/ground_" + std::to_string(g));
}
