// Quick construction of screens in code: each helper makes a named child with its widget (and touch target).
#pragma once
#include <functional>
#include <string>

#include "platform/physics/collider.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"

namespace ui {
// A root object with a UIRoot, on the UI layer.
GameObject* makeRoot(const std::string& name = "UI Root");
// Plain container object on the UI layer.
GameObject* makeObject(GameObject* parent, const std::string& name, Vector2 position = {0, 0});
UILabel* makeLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                   Vector2 position = {0, 0}, int depth = 1);
UISprite* makeSprite(GameObject* parent, const std::string& name, const std::string& spriteName, Vector2 size,
                     Vector2 position = {0, 0}, int depth = 0);
// Sprite, button and a touch target of the sprite's size.
UIButton* makeButton(GameObject* parent, const std::string& name, const std::string& spriteName, Vector2 size,
                     Vector2 position, std::function<void()> onClick = {}, int depth = 1);
// Background sprite, a "Fill" child sprite and a touch target; `fillSprite` empty uses the background's.
UISlider* makeSlider(GameObject* parent, const std::string& name, const std::string& spriteName, Vector2 size,
                     Vector2 position, float value = 0.0f, const std::string& fillSprite = {}, int depth = 1);
UIProgressBar* makeProgressBar(GameObject* parent, const std::string& name, const std::string& spriteName,
                               Vector2 size, Vector2 position, float value = 0.0f, int depth = 1);
// Background sprite, a child label and a touch target.
UIInput* makeInput(GameObject* parent, const std::string& name, const std::string& spriteName, Vector2 size,
                   Vector2 position, float fontSize = 40.0f, int depth = 1);
// Gives an object a touch target of the given size (in its local units).
BoxCollider* addTouchTarget(GameObject* go, Vector2 size);
}  // namespace ui
