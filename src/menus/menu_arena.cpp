// The main menu's arena: the match's backdrop art, a camera circling it while the main menu is open.
#include "menus/menu_arena.h"

#include <cmath>

#include "match/presentation/arena.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_settings.h"
#include "game_state/tags.h"

void MenuArena::Start() {
    if (!GraphicsSettings::windowed) return;
    GameObject* set = GameObject::Create("MenuArenaSet", gameObject());
    set_ = Handle<GameObject>(set);
    Arena::buildBackdrop(set);
    GameObject* cam = GameObject::Create("MenuArenaCamera", set);
    auto* c = cam->AddComponent<Camera>();
    c->backgroundColor = Color::hex(0x0d1424);
    // Behind any other camera of the menus (the kit screen's stage draws over it).
    c->depth = 10.0f;
    camera_ = Handle<GameObject>(cam);
    Update();
}

void MenuArena::Update() {
    GameObject* cam = camera_.get();
    GameObject* set = set_.get();
    if (!cam || !set) return;
    // Only the main menu shows it; behind every other screen it is put away (its lights too).
    const bool shown = GameObject::FindWithTag(Tags::kMainMenu) != nullptr;
    if (set->activeSelf() != shown) set->SetActive(shown);
    if (!shown) return;
    angle_ = std::fmod(angle_ + Time::unscaledDeltaTime * 3.0f, 360.0f);
    const float a = angle_ * 3.14159265f / 180.0f;
    cam->transform().setPosition({24.0f * std::sin(a), 9.0f, -24.0f * std::cos(a)});
    cam->transform().LookAt(Vector3(0.0f, 2.0f, 0.0f));
}
