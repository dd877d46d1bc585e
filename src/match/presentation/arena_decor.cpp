// Arena decorations: textures by draw, flags by team, shields by preference, the cheerleaders' routine.
#include "match/presentation/arena_decor.h"

#include "game_state/game_constants.h"
#include "game_state/controller_script.h"
#include "platform/animation/animation.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/sprite.h"
#include "platform/storage/player_prefs.h"

namespace {
// A texture of our own, so changing one material never touches another's.
void showCopy(const std::shared_ptr<Material>& m, const std::string& path) {
    if (!m) return;
    auto t = Resources::Load<Texture2D>(path);
    // A path that loads nothing clears the material's texture instead of keeping the previous one.
    m->setMainTexture(t ? std::make_shared<Texture2D>(*t) : nullptr);
}
}  // namespace

void GroundTextures::Start() {
    // One draw serves both materials, so backdrop and floor match: a 3 loads Textures/3 and
    // Textures/g3.
    const int n = Random::RangeInclusive(1, 5);
    TexturesNumber = n;
    showCopy(bg, "Textures/" + std::to_string(n));
    showCopy(ground, "Textures/g" + std::to_string(n));
}

// Also runs when created: enabling comes with creation.
void FlagScript::OnEnable() { showFlags(); }

void FlagScript::showFlags() {
    share = Handle<FlagScript>(this);
    // Set before the paths are built, because the own flag's path reads it; team2Name is only read
    // here, so it must already hold the other side.
    ControllerScript::team1Name = GameConstants::mySelectedTeam;
    if (ownFlag) ownFlag->setMainTexture(Resources::Load<Texture2D>("Flags/" + ControllerScript::team1Name));
    if (OppFlag) OppFlag->setMainTexture(Resources::Load<Texture2D>("Flags/" + ControllerScript::team2Name));
}

void SetShield::Start() {
    auto* r = GetComponent<SpriteRenderer>();
    if (!r) return;
    // With nothing stored, the key Local gives Textures/Shield_Blue; a texture that fails to load
    // leaves the renderer without a sprite.
    const std::string value = PlayerPrefs::GetString(localOrVisiting, defaultShield(localOrVisiting));
    auto tex = Resources::Load<Texture2D>("Textures/Shield_" + value);
    r->sprite = tex ? Sprite::Create(tex, "Shield_" + value) : nullptr;
}

// Reaches only the children that exist at this moment, so the component is added after the dancers
// are built. The clip is picked before the loop to keep them in step.
void DancingGirlsManager::Awake() {
    const std::string clip = "dance_" + std::to_string(Random::RangeInclusive(1, 3));
    for (GameObject* child : transform().children())
        if (auto* a = child->GetComponent<Animation>()) a->Play(clip);
}

void DestroyItself::Start() { Destroy(gameObject(), gameObject()->name == "Light" ? 3.0f : 5.0f); }
