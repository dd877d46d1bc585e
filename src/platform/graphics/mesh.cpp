// Mesh bounds, normals and merging.
#include "platform/graphics/mesh.h"

#include "platform/core/resources.h"

// Keeps a mesh's derived data in step with its vertex arrays and merges meshes into one. The
// arrays run in parallel, one entry per vertex, and indices refer to them in threes. Bounds are
// not refreshed by appendPart, so after calling it directly, recalculate them once the last part
// is in; append does both.
void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    bounds_.min = bounds_.max = positions[0];
    for (const auto& p : positions) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalised: its length is twice the triangle's area, so larger triangles pull
        // shared normals harder and degenerate ones add nothing.
        Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        n = Vec3::normalized(n);
        // Vertices in no triangle, or whose faces cancel out, still get a usable direction.
        if (n == Vector3(0.0f)) n = Vec3::up;
    }
    markChanged();
}

bool Mesh::valid() const {
    size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n) return false;
    // Colours and bones are optional, but when present must cover every vertex.
    if (!colors.empty() && colors.size() != n) return false;
    if (boneIndices.size() != boneWeights.size() || (!boneIndices.empty() && boneIndices.size() != n)) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

void Mesh::append(const Mesh& other, const Matrix4& m) {
    appendPart(other, m);
    recalculateBounds();
}

void Mesh::appendPart(const Mesh& other, const Matrix4& m) {
    // Taken before any vertex is added: with 4 vertices here, the other mesh's index 2 becomes 6.
    uint32_t base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling; m must be
    // invertible.
    Matrix4 nm = glm::transpose(glm::inverse(m));
    bool wantColors = !colors.empty() || !other.colors.empty();
    // Earlier vertices without colours turn white, so the colours pushed below line up.
    if (wantColors && colors.size() < positions.size()) colors.resize(positions.size(), Vector4(1.0f));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vector3(m * Vector4(other.positions[i], 1.0f)));
        normals.push_back(i < other.normals.size() ? Vec3::normalized(Vector3(nm * Vector4(other.normals[i], 0.0f)))
                                                   : Vec3::up);
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2(0.0f));
        if (wantColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Vector4(1.0f));
    }
    if (!boneIndices.empty() || !other.boneIndices.empty()) {
        // A part without bones follows the first one.
        boneIndices.resize(base, Vector4(0.0f));
        // Full weight on bone 0; sized to base because positions has already grown.
        boneWeights.resize(base, Vector4(1.0f, 0.0f, 0.0f, 0.0f));
        for (size_t i = 0; i < other.positions.size(); ++i) {
            const bool has = i < other.boneIndices.size() && i < other.boneWeights.size();
            boneIndices.push_back(has ? other.boneIndices[i] : Vector4(0.0f));
            boneWeights.push_back(has ? other.boneWeights[i] : Vector4(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    for (uint32_t i : other.indices) indices.push_back(base + i);
    markChanged();
}

std::shared_ptr<Mesh> Mesh::Load(const std::string& name) { return Resources::Load<Mesh>(name); }
