// Triangle meshes: positions, normals, uvs, optional vertex colours and indices; bounds on request.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

struct MeshBounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    bool contains(const Vector3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Vector4> colors;  // empty, or one per vertex
    std::vector<uint32_t> indices;  // triangles
    // Skinned meshes only: up to four bones a vertex (slots of the renderer's bone list, as floats)
    // and their weights, summing to 1. Empty, or one per vertex.
    std::vector<Vector4> boneIndices;
    std::vector<Vector4> boneWeights;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    MeshBounds bounds() const { return bounds_; }
    void recalculateBounds();
    // Smooth normals from the triangles (area-weighted).
    void recalculateNormals();
    // True when every array has one entry a vertex and every index is in range.
    bool valid() const;
    // Appends another mesh moved by `m` (normals turned with it) and refits the bounds.
    void append(const Mesh& other, const Matrix4& m = Matrix4(1.0f));
    // The same without refitting the bounds: a builder of many parts refits once at the end
    // (refitting after each part walks every vertex made so far).
    void appendPart(const Mesh& other, const Matrix4& m = Matrix4(1.0f));
    // Marks the data changed so the renderer uploads it again.
    void markChanged() { ++version_; }
    uint64_t version() const { return version_; }

    static std::shared_ptr<Mesh> Load(const std::string& name);

private:
    MeshBounds bounds_;
    uint64_t version_ = 1;
};
