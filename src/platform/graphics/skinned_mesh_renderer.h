// Scene components for meshes bent by a rig's bones and for many copies of one small mesh.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"

// A mesh whose vertices follow the bones they are weighted to (Mesh::boneIndices/boneWeights
// name slots of `bones`). The mesh is made by `makeMesh` the first time it is drawn, so a run
// that draws nothing never builds it.
class SkinnedMeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::function<std::shared_ptr<Mesh>()> makeMesh;
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();
    // The bones, in slot order; a vertex bound to a gone bone stays where it was last drawn.
    std::vector<Handle<GameObject>> bones;
    // Each bone's pose when the mesh was made, in this object's space, inverted.
    std::vector<Matrix4> bindInverse;
    bool castShadows = true;
    // The soft disc drawn under the object where there is no shadow map (0: none).
    float shadowBlobRadius = 0.0f;

    // The mesh, made now if it was not yet.
    const std::shared_ptr<Mesh>& drawnMesh() {
        if (!mesh && makeMesh) mesh = makeMesh();
        return mesh;
    }
    // A coarser mesh on the same bones for the shadow map, when one is given; else the mesh.
    std::shared_ptr<Mesh> shadowMesh;
    std::function<std::shared_ptr<Mesh>()> makeShadowMesh;
    const std::shared_ptr<Mesh>& drawnShadowMesh() {
        if (!shadowMesh && makeShadowMesh) shadowMesh = makeShadowMesh();
        return shadowMesh ? shadowMesh : drawnMesh();
    }

    // Kept by the renderer between frames: the last drawn pose of each bone (in this object's
    // space) and the blend from it after the pose jumps (a clip started without a cross-fade).
    struct Drawn {
        std::vector<Quaternion> rot;
        std::vector<Vector3> pos;
        std::vector<Quaternion> fromRot;
        std::vector<Vector3> fromPos;
        float blend = 1.0f;  // 1: no blend running
        int frame = -1;      // the frame `palette` was made for
        std::vector<Matrix4> palette;
    } drawn;
};

// Many copies of one mesh in one draw. Each copy is two vectors the shader named by the
// material reads (for the crowd: position and turn, then colour and pose). Made on first draw.
class InstancedMeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::function<std::shared_ptr<Mesh>()> makeMesh;
    std::vector<Vector4> instanceA, instanceB, instanceC;
    std::function<void(InstancedMeshRenderer&)> makeInstances;
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>("Crowd");
    // Free values for the shader (the crowd's excitement, its clock).
    Vector4 params{0.0f};
    // Copies closer than this to the camera are not drawn, nor (when asked) any under a control
    // of the screen's UI, so that a crowd never hides a button.
    float nearFade = 0.0f;
    bool clearOfControls = false;
    // Bumped when the instances change, so the renderer uploads them again.
    uint64_t instancesVersion = 1;

    const std::shared_ptr<Mesh>& drawnMesh() {
        if (!mesh && makeMesh) mesh = makeMesh();
        if (instanceA.empty() && makeInstances) {
            makeInstances(*this);
            ++instancesVersion;
        }
        return mesh;
    }
};
