// The GL renderer: draws the scene graph from the main camera, then the UI widgets over it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

class Mesh;
class Texture2D;
class Material;
class SkinnedMeshRenderer;
class InstancedMeshRenderer;
struct Sprite;
typedef struct _TTF_Font TTF_Font;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL 3.3 context; false (with a log line) when shaders do not build.
    bool init(const std::string& fontDir);
    // A software rasterizer (Mesa's llvmpipe): textures made from then on filter more cheaply.
    void setSoftware(bool software) { software_ = software; }
    // Draws one frame into the default framebuffer of `width` x `height` pixels.
    void draw(int width, int height);
    // The last drawn frame, RGBA, top row first.
    std::vector<uint8_t> readPixels(int width, int height) const;

    struct Stats {
        int meshes = 0;
        int transparent = 0;
        int widgets = 0;
        int labels = 0;
        int particles = 0;
        int skinned = 0;
        int instances = 0;
        // Every draw call of the frame (shadow pass and UI included) and the triangles they drew.
        int drawCalls = 0;
        long long triangles = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct GpuMesh {
        std::weak_ptr<Mesh> owner;
        uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ebo = 0;
        int count = 0;
        bool skinned = false;
        // Per-copy data of an instanced mesh, kept with its vertex array.
        unsigned instanceVbo = 0;
        const InstancedMeshRenderer* instancesOf = nullptr;
        uint64_t instancesVersion = 0;
        int instances = 0;
        Vector3 lo{0.0f}, hi{0.0f};  // the copies' places, in the renderer's space
    };
    struct GpuTexture {
        std::weak_ptr<Texture2D> owner;
        uint64_t version = 0;
        unsigned id = 0;
    };
    struct Text {
        unsigned id = 0;
        int w = 0, h = 0;
        int lastUsed = 0;
    };
    struct Vertex2D {
        float x, y, z, u, v, r, g, b, a;
    };

    GpuMesh* upload(const std::shared_ptr<Mesh>& m);
    unsigned texture(const std::shared_ptr<Texture2D>& t);
    const Text* text(const std::string& s, int pixelSize, bool bold);
    TTF_Font* font(int pixelSize, bool bold);
    void drawScene(int width, int height);
    void drawUI(int width, int height);
    void flush2D(unsigned tex);
    void quad2D(Vector2 a, Vector2 b, Vector2 uva, Vector2 uvb, const Vector4& colour, unsigned tex);
    void sprite2D(const Sprite& s, Vector2 a, Vector2 b, const Vector4& colour, float fill);
    void collect();
    void countDraw(long long triangles) {
        ++stats_.drawCalls;
        stats_.triangles += triangles;
    }
    // The skinned mesh's bone palette, relative to its object; false when it has no bones.
    bool bonePalette(SkinnedMeshRenderer& r, std::vector<Matrix4>& out);
    GpuMesh* uploadInstances(InstancedMeshRenderer& r);

    bool software_ = false;
    unsigned meshProgram_ = 0, flatProgram_ = 0, shadowProgram_ = 0, crowdProgram_ = 0;
    std::map<const InstancedMeshRenderer*, GpuMesh> instanced_;
    // Screen rectangles (pixels: x0, y0, x1, y1) of the controls the last frame's UI drew: the
    // crowd leaves them clear.
    std::vector<Vector4> keepOut_;
    unsigned whiteTex_ = 0, blobTex_ = 0, dotTex_ = 0;
    unsigned batchVao_ = 0, batchVbo_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0;
    std::vector<Vertex2D> batch_;
    unsigned batchTex_ = 0;
    Matrix4 batchMatrix_{1.0f};
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<const Texture2D*, GpuTexture> textures_;
    std::map<std::string, Text> texts_;
    std::map<int, TTF_Font*> fonts_;
    std::string fontDir_;
    int frame_ = 0;
    Stats stats_;
};
