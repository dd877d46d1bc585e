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
    // The set texture, else the one at texturePath (none if it does not exist).
    std::shared_ptr<Texture2D> texture() const;
};
