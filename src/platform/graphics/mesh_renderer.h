// Scene components the renderer draws: meshes, world sprites and the shadow blob under movers.
#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/sprite.h"

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // Shared between renderers (changing it changes all of them).
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();
    // Draws a soft dark disc on the floor under the object (players, ball).
    bool castShadowBlob = false;
    float shadowBlobRadius = 0.5f;

    // This renderer's own material: copied from the shared one on first use, as game code expects
    // when it tints one object.
    Material& material();
    void setSharedMaterial(std::shared_ptr<Material> m) {
        sharedMaterial = std::move(m);
        ownsMaterial_ = false;
    }

private:
    bool ownsMaterial_ = false;
};

// A textured quad in the world (shields, thumbnails), facing +z of its object, one unit high.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    // World height of the quad; its width follows the sprite's aspect.
    float height = 1.0f;
    bool flipX = false;
};
