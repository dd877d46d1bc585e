// Texture lookup of the texture widget.
#include "platform/ui/ui_sprite.h"

#include "platform/graphics/texture.h"

std::shared_ptr<Texture2D> UITexture::texture() const {
    if (mainTexture) return mainTexture;
    if (texturePath.empty()) return nullptr;
    return Texture2D::Load(texturePath);
}
