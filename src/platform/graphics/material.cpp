// Material texture lookup and shader kinds.
#include "platform/graphics/material.h"

#include "platform/core/resources.h"
#include "platform/graphics/mesh_renderer.h"

// Keeps a material's texture and path in step, sorts shader names into draw kinds, and gives a
// renderer its own material copy on demand.
void Material::setMainTexture(const std::string& path) {
    mainTexturePath_ = path;
    mainTexture_ = Resources::Load<Texture2D>(path);
}

void Material::setMainTexture(std::shared_ptr<Texture2D> tex) {
    mainTexturePath_ = tex ? tex->name : std::string();
    mainTexture_ = std::move(tex);
}

// Alpha counts as well as the name: a Standard material at alpha 0.5 is blended.
bool Material::isTransparent() const {
    return shaderName.find("Transparent") != std::string::npos || shaderName.rfind("Particles/", 0) == 0 ||
           color.a < 0.999f;
}
bool Material::isLit() const { return shaderName.rfind("Unlit", 0) != 0 && shaderName.rfind("Particles/", 0) != 0; }
bool Material::isAdditive() const { return shaderName == "Particles/Additive"; }

Material& MeshRenderer::material() {
    // Once owned, the same copy is returned until setSharedMaterial() clears the flag; a null
    // shared material is replaced by a default one.
    if (!ownsMaterial_ || !sharedMaterial) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}
