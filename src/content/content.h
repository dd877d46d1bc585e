// Generated game content: registers every texture, sprite, effect template and sound the game loads by name.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/texture.h"

namespace content {

// Registers everything once (idempotent); registerGame() calls it.
void registerContent();

// Every team name of every region, regions in catalogue order.
const std::vector<std::string>& allTeamNames();
bool isClub(const std::string& team);

// Textures, made fresh (the registered factories call these).
std::shared_ptr<Texture2D> makeFlag(const std::string& team);
std::shared_ptr<Texture2D> makeKit(int kit);  // 1..12; others give kit 1
// A player's own shirt: the kit with his number on the front, his name across the shoulders of
// the back and the number below it, in the kit's contrasting colour. Both are cut to what the
// lettering can print (see shirtLettering).
std::shared_ptr<Texture2D> makeShirt(int kit, const std::string& number, const std::string& name);
inline constexpr size_t kShirtNameLength = 12;
// Upper case, only the letters, digits, '-' and inner spaces the shirt font has, at most `most`.
std::string shirtLettering(const std::string& s, size_t most);
std::shared_ptr<Texture2D> makeGround(int n);      // "Textures/ground_n", court floors
std::shared_ptr<Texture2D> makeArena(int n);       // "Textures/n", arena backgrounds
std::shared_ptr<Texture2D> makeArenaFloor(int n);  // "Textures/gn"
std::shared_ptr<Texture2D> makeShield(const std::string& name);
std::shared_ptr<Texture2D> makeBall();

// Shield colours offered ("Blue", "Green", ...).
const std::vector<std::string>& shieldNames();
// UI sprite names registered by the content (buttons, icons, toggles).
const std::vector<std::string>& uiSpriteNames();

// Registration parts (each idempotent through registerContent).
void registerTextures();
void registerSprites();
void registerEffects();
void registerSounds();

}  // namespace content
