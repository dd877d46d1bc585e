// Sprite and texture widgets: a sprite by name from the sprite table, or a whole texture by resource path.
#pragma once
#include <memory>
#include <string>

#include "platform/ui/ui_widget.h"

class Texture2D;

class UISprite : public UIWidget {
public:
    std::string spriteName;
    // Share of the sprite drawn from the left (filled bars); 1 draws it whole.
    float fillAmount = 1.0f;
};

class UITexture : public UIWidget {
public:
    // Resource path of the texture (Resources::Load<Texture2D>), used when no texture is set directly.
    std::string texturePath;
    std::shared_ptr<Texture2D> mainTexture;
    // The part of the texture drawn, in texture coordinates: a repeating texture can be scrolled
    // past 1 and shows its start again.
    Vector2 uvOffset{0.0f, 0.0f};
    Vector2 uvScale{1.0f, 1.0f};
    // The set texture, else the one at texturePath (none if it does not exist).
    std::shared_ptr<Texture2D> texture() const;
};
