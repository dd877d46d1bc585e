// Materials: a shader kind by name, a colour and a main texture by resource path.
#pragma once
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/graphics/color.h"
#include "platform/graphics/texture.h"

class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : shaderName(std::move(shader)) {}

    std::string name;
    // "Standard" (lit), "Unlit", "Transparent/Diffuse" (lit, blended), "Unlit/Transparent",
    // "Particles/Additive". Unknown names draw as Standard.
    std::string shaderName = "Standard";
    Color color = Color::white();
    Vector2 mainTextureScale{1.0f, 1.0f};
    Vector2 mainTextureOffset{0.0f, 0.0f};
    // Draw order inside the blended pass (higher later).
    int renderQueue = 2000;

    const std::string& mainTexturePath() const { return mainTexturePath_; }
    const std::shared_ptr<Texture2D>& mainTexture() const { return mainTexture_; }
    // Loads the texture by name; an unknown name leaves the material without a texture.
    void setMainTexture(const std::string& path);
    void setMainTexture(std::shared_ptr<Texture2D> tex);

    bool isTransparent() const;
    bool isLit() const;
    bool isAdditive() const;

private:
    std::string mainTexturePath_;
    std::shared_ptr<Texture2D> mainTexture_;
};
