// GL 3.3 core renderer (shaders kept to the GLES 3 subset): lit meshes, blended scenery, shadow
// blobs, world sprites, particle bursts, then UI widgets with TrueType text.
#include "platform/render/renderer.h"

#include <GL/glew.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/core.h"
#include "platform/graphics/frame_capture.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_settings.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace {
// Every program shares one header: GL 3.3 core here; the browser build swaps in "#version 300 es".
#define CV_GLSL_VERSION "#version 330 core\n"

// Lit per vertex: a software rasterizer shades every pixel on the processor, and the figures'
// surfaces are fine enough that the light reads the same. Skinned meshes bend by up to two
// bones a vertex (a rig has at most kMaxBones).
const char* kMeshVs = CV_GLSL_VERSION R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBoneIdx;
layout(location = 5) in vec4 aBoneW;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uLit;
uniform int uSkinned;
uniform float uShine;
uniform mat4 uBones[24];
out vec2 vUv;
out vec4 vC;
void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 n = aNormal;
    if (uSkinned == 1) {
        mat4 s = uBones[int(aBoneIdx.x)] * aBoneW.x + uBones[int(aBoneIdx.y)] * aBoneW.y;
        p = s * p;
        n = mat3(s) * n;
    }
    gl_Position = uMvp * p;
    vUv = aUv * uUvST.xy + uUvST.zw;
    vec4 c = uColor * aColor;
    if (uLit == 1) {
        n = normalize(uNormalMat * n);
        float d = max(dot(n, -uLightDir), 0.0);
        // A little wrap light so backs of players are not flat black.
        float w = max(dot(n, -uLightDir) * 0.5 + 0.5, 0.0) * 0.25;
        c.rgb *= uAmbient + uLightColor * (d + w);
        if (uShine > 0.0) {
            vec3 wp = (uModel * p).xyz;
            vec3 v = normalize(uEye - wp);
            vec3 h = normalize(v - uLightDir);
            c.rgb += uLightColor * uShine * pow(max(dot(n, h), 0.0), 24.0);
            // A cool rim from the arena's lights behind the figure.
            c.rgb += vec3(0.18, 0.2, 0.26) * uShine * pow(1.0 - max(dot(n, v), 0.0), 3.0);
        }
    }
    vC = c;
}
)";
// The light is already in vC, computed per vertex, so a pixel costs one texture fetch and one
// multiply. An untextured material binds the white texture, which leaves vC unchanged.
const char* kMeshFs = CV_GLSL_VERSION R"(
precision mediump float;
in vec2 vUv;
in vec4 vC;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vC; }
)";
// Attribute slots here follow the batch's vertex array (0 place, 1 uv, 2 colour), not the mesh
// layout, where slot 1 is the normal. A mesh's vertex array therefore cannot be drawn with this
// program, nor the batch with the mesh program.
const char* kFlatVs = CV_GLSL_VERSION R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vC;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vUv = aUv;
    vC = aColor;
}
)";
// The flat pass samples and tints exactly as the lit mesh pass does once its light is in the colour.
const char* kFlatFs = kMeshFs;

// The key light's shadows: players (skinned) and the ball flattened onto the floor along the
// light, in one dark see-through colour. Each pixel is darkened once (the stencil counts it), so
// limbs over the body and players' overlapping shadows do not add up. On the flat court this is what a shadow map gives,
// without a second pass, which on a software rasterizer costs a frame's worth of waiting.
const char* kShadowVs = CV_GLSL_VERSION R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aBoneIdx;
layout(location = 5) in vec4 aBoneW;
uniform mat4 uMvp;
uniform int uSkinned;
uniform mat4 uBones[24];
void main() {
    vec4 p = vec4(aPos, 1.0);
    if (uSkinned == 1) {
        mat4 s = uBones[int(aBoneIdx.x)] * aBoneW.x + uBones[int(aBoneIdx.y)] * aBoneW.y;
        p = s * p;
    }
    gl_Position = uMvp * p;
}
)";
// One constant colour for every shadow pixel. Its alpha darkens by blending, and the stencil set
// up in drawScene keeps a second triangle from darkening the same pixel again.
const char* kShadowFs = CV_GLSL_VERSION R"(
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The crowd: one small figure drawn once per spectator. Per copy: where it sits and its turn,
// its shirt and sway phase, its skin and whether it stands. The figure's vertex colour says which
// part a vertex is (red: shirt, green: skin, blue: hair, alpha: trousers); uv.x marks the arms. Seated figures sway; at a basket they stand and wave their arms, higher the more
// excited the crowd (params.x), with params.y the clock. Figures close to the camera are left
// out, so none looms over the controls drawn in the screen's corners.
const char* kCrowdVs = CV_GLSL_VERSION R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 6) in vec4 iPlace;
layout(location = 7) in vec4 iShirt;
layout(location = 8) in vec4 iSkin;
uniform mat4 uVp;
uniform mat4 uModel;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec4 uParams;
uniform float uNear;
uniform vec4 uKeepOut[12];
uniform int uKeepOutCount;
out vec2 vUv;
out vec4 vC;
void main() {
    float ph = iShirt.w;
    float excite = uParams.x, t = uParams.y;
    // Stands up when excited (some sooner than others); the back rows stand throughout.
    float stand = max(iSkin.w, clamp(excite * 1.6 - fract(ph * 0.37) * 0.6, 0.0, 1.0));
    vec3 p = aPos;
    vec3 n = aNormal;
    if (aUv.x > 0.5) {
        // Arms swing up about the shoulder (at the top of uv.y's range).
        float wave = stand * (0.75 + 0.25 * sin(t * (6.0 + 3.0 * excite) + ph * 6.28));
        float a = wave * 2.7;
        float side = sign(p.x);
        vec2 sh = vec2(side * 0.2, 0.46);
        vec2 q = p.xy - sh;
        float ca = cos(a), sa = sin(a) * side;
        p.xy = sh + vec2(ca * q.x - sa * q.y, sa * q.x + ca * q.y);
        n.xy = vec2(ca * n.x - sa * n.y, sa * n.x + ca * n.y);
    }
    // Sway, and a hop while cheering.
    float sway = sin(t * 1.3 + ph * 6.28) * 0.05 * (1.0 - stand);
    p.x += sway * p.y;
    p.y += stand * (0.28 + 0.06 * excite * max(0.0, sin(t * 9.0 + ph * 6.28)));
    float cy = cos(iPlace.w), sy = sin(iPlace.w);
    vec3 r = vec3(cy * p.x + sy * p.z, p.y, -sy * p.x + cy * p.z);
    vec3 rn = vec3(cy * n.x + sy * n.z, n.y, -sy * n.x + cy * n.z);
    vec4 w = uModel * vec4(r + iPlace.xyz, 1.0);
    gl_Position = uVp * w;
    // Left out: figures close to the camera, and any whose place on the screen is under a control.
    vec4 at = uModel * vec4(iPlace.xyz + vec3(0.0, 0.35, 0.0), 1.0);
    vec4 top = uVp * (at + vec4(0.0, 0.6 * length(uModel[1].xyz), 0.0, 0.0));
    vec4 mid = uVp * at;
    bool hide = distance(at.xyz, uEye) < uNear;
    if (mid.w > 0.0 && !hide) {
        vec2 c = mid.xy / mid.w;
        float r = abs(top.y / top.w - c.y);
        for (int i = 0; i < 12; ++i) {
            if (i >= uKeepOutCount) break;
            vec4 k = uKeepOut[i];
            if (c.x > k.x - r && c.x < k.z + r && c.y > k.y - r && c.y < k.w + r) hide = true;
        }
    }
    if (hide) gl_Position = vec4(0.0, 0.0, -2.0, 1.0);
    vec3 col = aColor.r * iShirt.rgb + aColor.g * iSkin.rgb + aColor.b * vec3(0.09, 0.06, 0.04) +
               aColor.a * vec3(0.16, 0.2, 0.32);
    vec3 wn = normalize(mat3(uModel) * rn);
    float d = max(dot(wn, -uLightDir), 0.0) * 0.8 + 0.2;
    vC = vec4(col * (uAmbient + uLightColor * d), 1.0);
    vUv = vec2(0.5);
}
)";
// The vertex shader has already mixed shirt, skin, hair and trousers and applied the light, so no
// texture is read. Alpha is 1, which suits drawing the crowd with blending off.
const char* kCrowdFs = CV_GLSL_VERSION R"(
precision mediump float;
in vec2 vUv;
in vec4 vC;
out vec4 fragColor;
void main() { fragColor = vC; }
)";
// Must equal the size of uBones in both the mesh and the shadow vertex shader. bonePalette refuses
// a larger rig, so an upload never runs past the uniform array.
constexpr int kMaxBones = 24;

// Whether a sphere can show in the view (Gribb and Hartmann's planes of the view-projection):
// a software rasterizer pays for every vertex it transforms, seen or not.
bool inView(const Matrix4& vp, const Vector3& c, float r) {
    // glm stores columns, so after the transpose m[i] is row i of the view-projection, which is
    // what the plane sums need.
    const glm::mat4 m = glm::transpose(vp);
    const Vector4 rows[4] = {m[0], m[1], m[2], m[3]};
    // Each plane is the last row plus or minus another: a point is inside the left edge when x >=
    // -w, that is when (row3 + row0) . point >= 0. The pairs are left and right, bottom and top,
    // near and far.
    const Vector4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (const Vector4& p : planes) {
        // The planes are not unit length, so dividing by len turns the value into a distance that
        // can be compared with r. A sphere is dropped only when it lies wholly behind one plane;
        // one near a corner of the view may pass although it does not show, which costs a draw but
        // never hides anything. A plane with no direction is skipped.
        const float len = glm::length(Vector3(p));
        if (len > 0.0f && (glm::dot(Vector3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}
// Height of the plane the shadows lie in, just over the court and its lines.
constexpr float kShadowPlane = 0.02f;

// Returns the shader's name, or 0 after logging the driver's message. linkProgram relies on 0
// meaning failure, and the failed shader is already deleted by then.
unsigned compile(GLenum kind, const char* src) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError(std::string("Renderer: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compiles both stages before testing either, so one run logs the errors of both. Returns 0 on any
// failure and leaves no GL object behind; otherwise the caller owns the program.
unsigned linkProgram(const char* vs, const char* fs) {
    unsigned v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        // The one that compiled goes too (deleting 0 does nothing).
        glDeleteShader(v);
        glDeleteShader(f);
        return 0;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: GL frees it together with the program, so nothing
    // has to remember v and f.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError(std::string("Renderer: shaders do not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Gives -1 for a name the program lacks or the driver removed as unused. GL ignores glUniform
// calls on location -1, so callers do not test for it.
int loc(unsigned p, const char* name) { return glGetUniformLocation(p, name); }

// `cheap`: for a software rasterizer, which pays for every texel it fetches.
unsigned makeTexture(int w, int h, const uint8_t* rgba, bool clamp, bool mip, bool cheap = false) {
    // The new texture is left bound to GL_TEXTURE_2D on return, and texture() depends on that to
    // change its filters afterwards. The caller owns the name and has to delete it.
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows of four-byte pixels meet GL's default unpack alignment at any width, so no
    // glPixelStorei is needed here.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // In software one mip level a pixel, and no anisotropy: anisotropy alone nearly doubled a frame there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    !mip ? GL_LINEAR : cheap ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    // The mip chain is built after the base level is uploaded. Without it, a minifying filter that
    // reads mip levels would leave the texture incomplete.
    if (mip) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // The floor and its lines are seen at a glancing angle; without it they blur into dashes.
        if (GLEW_EXT_texture_filter_anisotropic && !cheap) {
            float most = 1.0f;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(8.0f, most));
        }
    }
    return id;
}

Vector4 v4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Draw order of widgets: depth first, then hierarchy order (later drawn on top).
// Copies the drawn frame into a texture, each texel the mean of the pixels it covers (GL rows are
// bottom-up, as the texture's are).
void copyFrameInto(Texture2D& into, int width, int height) {
    // An empty frame or target leaves the texture as it was, and keeps the divisions by tw and th
    // below from dividing by zero.
    if (width <= 0 || height <= 0 || into.width() <= 0 || into.height() <= 0) return;
    // Kept between calls so repeated captures reuse the same storage; it holds a full frame of
    // RGBA bytes.
    static std::vector<uint8_t> frame;
    frame.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    const int tw = into.width(), th = into.height();
    std::vector<uint8_t>& out = into.mutablePixels();
    for (int ty = 0; ty < th; ++ty) {
        // Source rows for this texel, by integer scaling. For a frame 1920 wide and a texture 256
        // wide, the same sum for columns gives texel 0 pixels 0 to 6 and texel 1 pixels 7 to 14,
        // with no gap or overlap. When the texture is larger than the frame the span would be
        // empty, so max keeps at least one pixel.
        const int y0 = ty * height / th, y1 = std::max(y0 + 1, (ty + 1) * height / th);
        for (int tx = 0; tx < tw; ++tx) {
            const int x0 = tx * width / tw, x1 = std::max(x0 + 1, (tx + 1) * width / tw);
            unsigned sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint8_t* p = &frame[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            // At least 1, because both spans hold at least one pixel.
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            uint8_t* q = &out[(static_cast<size_t>(ty) * static_cast<size_t>(tw) + static_cast<size_t>(tx)) * 4];
            for (int k = 0; k < 3; ++k) q[k] = static_cast<uint8_t>(sum[k] / n);
            // The frame's own alpha is not averaged; the picture comes out opaque.
            q[3] = 255;
        }
    }
    into.Apply();
}

// Walks an object before its children, so a child gets a higher order than its parent and is drawn
// over it at equal depth. An inactive object hides its whole subtree. The counter runs on across
// roots, so no two widgets share an order and the sort in drawUI has no ties.
void collectWidgets(GameObject* go, std::vector<std::pair<UIWidget*, int>>& out, int& order) {
    if (!go->activeSelf()) return;
    for (auto* w : go->GetComponents<UIWidget>()) out.push_back({w, order++});
    for (GameObject* ch : go->transform().children()) collectWidgets(ch, out, order);
}

// The scene's drawables, kept from one change of its component list to the next (a frame walks
// them, not every component of the scene), and the frame's lists of them, storage kept.
KeptComponents<Camera> g_cameras;
KeptComponents<Light> g_lights;
KeptComponents<MeshRenderer> g_meshes;
KeptComponents<SpriteRenderer> g_sprites;
KeptComponents<ParticleBurst> g_bursts;
KeptComponents<SkinnedMeshRenderer> g_skinned;
KeptComponents<InstancedMeshRenderer> g_instanced;
// Plain pointers, refilled by active() before they are walked; nothing carries them over from one
// frame to the next.
std::vector<SkinnedMeshRenderer*> g_skinnedList;
std::vector<InstancedMeshRenderer*> g_instancedList;
std::vector<Camera*> g_cameraList;
std::vector<Light*> g_lightList;
std::vector<MeshRenderer*> g_meshList;
std::vector<SpriteRenderer*> g_spriteList;
std::vector<ParticleBurst*> g_burstList;
}  // namespace

Renderer::Renderer() = default;

// Needs the GL context still current and SDL_ttf still running, since it deletes GL names and
// closes fonts.
Renderer::~Renderer() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [k, t] : texts_) glDeleteTextures(1, &t.id);
    // A font that failed to open is cached as null, hence the test.
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    // Only the vertex array and the per-copy buffer belong to these entries. The figure's vertex
    // and index buffers they point at are owned by meshes_ and were deleted above.
    for (auto& [k, m] : instanced_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.instanceVbo);
    }
    for (unsigned p : {meshProgram_, flatProgram_, shadowProgram_, crowdProgram_})
        if (p) glDeleteProgram(p);
    unsigned tex[] = {whiteTex_, blobTex_, dotTex_};
    glDeleteTextures(3, tex);
    glDeleteVertexArrays(1, &batchVao_);
    glDeleteBuffers(1, &batchVbo_);
}

// Needs a current GL context with its functions loaded. On false no built-in texture or batch
// buffer has been made; the programs that did link are kept and freed by the destructor.
bool Renderer::init(const std::string& fontDir) {
    fontDir_ = fontDir;
    GraphicsSettings::windowed = true;
    meshProgram_ = linkProgram(kMeshVs, kMeshFs);
    flatProgram_ = linkProgram(kFlatVs, kFlatFs);
    shadowProgram_ = linkProgram(kShadowVs, kShadowFs);
    crowdProgram_ = linkProgram(kCrowdVs, kCrowdFs);
    // Tested after all four are linked, so the log shows every broken shader at once.
    if (!meshProgram_ || !flatProgram_ || !shadowProgram_ || !crowdProgram_) return false;
    uint8_t white[4] = {255, 255, 255, 255};
    whiteTex_ = makeTexture(1, 1, white, true, false);
    // Soft disc for shadow blobs and a round dot for particles.
    const int n = 64;
    std::vector<uint8_t> blob(n * n * 4), dot(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance from the centre, scaled so the middle of an edge is about 1. The half pixel
            // measures from pixel centres: the corner pixel gives 31.5 * 1.414 / 32 = 1.39, which
            // the clamps below turn into alpha 0.
            float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            uint8_t* b = &blob[(y * n + x) * 4];
            uint8_t* p = &dot[(y * n + x) * 4];
            b[0] = b[1] = b[2] = 0;
            // The blob falls off by the square and so stays dark further out than the dot: halfway
            // to the edge (d = 0.5) the blob's alpha is 191 and the dot's 127.
            b[3] = static_cast<uint8_t>(255 * std::clamp(1.0f - d * d, 0.0f, 1.0f));
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(255 * std::clamp(1.0f - d, 0.0f, 1.0f));
        }
    blobTex_ = makeTexture(n, n, blob.data(), true, false);
    dotTex_ = makeTexture(n, n, dot.data(), true, false);

    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    // Vertex2D must stay nine packed floats in this order: place (3), uv (2), colour (4), giving
    // offsets 0, 3 and 5. The attribute pointers remember batchVbo_, so flush2D only refills that
    // buffer and never sets them again.
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

// Finds or makes the GPU copy of a mesh, keyed by its address and refreshed when its version
// changes. Null means nothing to draw, but a non-null result can also have a count of 0, so
// callers test both.
Renderer::GpuMesh* Renderer::upload(const std::shared_ptr<Mesh>& m) {
    if (!m || m->positions.empty() || m->indices.empty()) return nullptr;
    GpuMesh& g = meshes_[m.get()];
    if (g.owner.lock() != m) {
        // A new mesh, or a freed one whose address came back.
        g.version = 0;
        g.owner = m;
    }
    // A mesh that was uploaded once and later became invalid also returns here, with the count of
    // 0 set below; that is why callers check count as well as the pointer.
    if (g.version == m->version() && g.vao) return &g;
    // Bad arrays are reported once per version: the version is stored after the warning, so the
    // next frame finds it equal and stays quiet until the mesh changes.
    if (!m->valid()) {
        if (g.version != m->version()) Debug::LogWarning("Renderer: mesh '" + m->name + "' has mismatched arrays; skipped");
        g.version = m->version();
        g.count = 0;
        return nullptr;
    }
    // Names are made once and the buffers refilled on later versions. uploadInstances depends on
    // this: its vertex arrays point at these same buffers and stay usable after a re-upload.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    size_t n = m->positions.size();
    bool coloured = !m->colors.empty();
    const bool skinned = !m->boneIndices.empty();
    // Floats per vertex: 3 place + 3 normal + 2 uv + 4 colour = 12, and 4 bone indices + 4 weights
    // make 20. uploadInstances repeats these numbers for its stride, so change both together.
    const int floats = skinned ? 20 : 12;
    std::vector<float> data;
    data.reserve(n * floats);
    for (size_t i = 0; i < n; ++i) {
        const auto &p = m->positions[i], &nn = m->normals[i];
        const auto& uv = m->uvs[i];
        // White when the mesh has no colours, so the material's colour passes through the shader's
        // multiply unchanged.
        Vector4 c = coloured ? m->colors[i] : Vector4(1.0f);
        data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.x, c.y, c.z, c.w});
        if (skinned) {
            const Vector4 &bi = m->boneIndices[i], &bw = m->boneWeights[i];
            data.insert(data.end(), {bi.x, bi.y, bi.z, bi.w, bw.x, bw.y, bw.z, bw.w});
        }
    }
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers made while it is bound.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m->indices.size() * sizeof(uint32_t), m->indices.data(), GL_STATIC_DRAW);
    const int stride = floats * sizeof(float);
    // Offsets and sizes in floats for slots 0 to 5: place, normal, uv, colour, bone indices, bone
    // weights. Indices travel as floats and the shader converts them with int().
    int offsets[6] = {0, 3, 6, 8, 12, 16}, sizes[6] = {3, 3, 2, 4, 4, 4};
    for (int a = 0; a < 6; ++a) {
        // The same vertex array may have held a skinned version before, so slots 4 and 5 are
        // switched off explicitly rather than assumed off.
        if (a >= 4 && !skinned) {
            glDisableVertexAttribArray(a);
            continue;
        }
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[a] * sizeof(float)));
    }
    // Unbound so that a later index buffer binding cannot be recorded into this mesh's vertex
    // array.
    glBindVertexArray(0);
    g.skinned = skinned;
    g.count = static_cast<int>(m->indices.size());
    g.version = m->version();
    return &g;
}

// GPU texture for t, rebuilt when its version changes. A missing texture, or one with fewer bytes
// than width * height * 4, gives the white texture, so the material shows its plain colour and GL
// never reads past the pixel array.
unsigned Renderer::texture(const std::shared_ptr<Texture2D>& t) {
    if (!t || t->pixels().size() < size_t(t->width()) * t->height() * 4) return whiteTex_;
    GpuTexture& g = textures_[t.get()];
    // The key is an address, which a new texture can reuse after the old one is freed. The weak
    // owner tells the two apart, and resetting the version keeps the old picture from being
    // returned for it.
    if (g.owner.lock() != t) {
        g.owner = t;
        g.version = 0;
    }
    if (g.id && g.version == t->version()) return g.id;
    // Replaced whole rather than updated in place, since the size may have changed too. Wrap and
    // filter modes are read at this point only, so changing them alone has no effect until the
    // version changes.
    if (g.id) glDeleteTextures(1, &g.id);
    g.id = makeTexture(t->width(), t->height(), t->pixels().data(), t->wrapMode == TextureWrap::Clamp,
                       t->filterMode != FilterMode::Point, software_);
    // Works on the texture makeTexture has just left bound. Point filtering was made without mip
    // levels above, which suits GL_NEAREST for both filters.
    if (t->filterMode == FilterMode::Point) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    g.version = t->version();
    return g.id;
}

// One key holds size and weight: 18 regular is 36 and 18 bold is 37. A failed open is cached as
// null, so a missing font file is tried and logged once per key, not every frame.
TTF_Font* Renderer::font(int px, bool bold) {
    int key = px * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = fontDir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) Debug::LogWarning("Renderer: cannot open font " + path + ": " + TTF_GetError());
    fonts_[key] = f;
    return f;
}

// Texture of one line of text, cached by size, weight and content. Null for empty text or when the
// font or rendering fails; drawUI then skips the line. collect() drops entries not used lately, so
// do not keep the pointer past the frame.
const Renderer::Text* Renderer::text(const std::string& s, int px, bool bold) {
    if (s.empty()) return nullptr;
    // Clamped before the key is built, so sizes 300 and 256 share one entry.
    px = std::clamp(px, 4, 256);
    std::string key = std::to_string(px) + (bold ? "b|" : "|") + s;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(px, bold);
    if (!f) return nullptr;
    // Rendered in white so the label's colour can tint it through the vertex colour; one texture
    // serves every colour.
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return nullptr;
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, which is what
    // makeTexture's GL_RGBA expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return nullptr;
    // GL rows run bottom-up.
    std::vector<uint8_t> px8(size_t(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be wider than w * 4. Source row 0, the top,
    // goes to the last row of px8.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&px8[size_t(rgba->h - 1 - y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4);
    Text t;
    t.w = rgba->w;
    t.h = rgba->h;
    t.lastUsed = frame_;
    t.id = makeTexture(t.w, t.h, px8.data(), true, false);
    SDL_FreeSurface(rgba);
    return &(texts_[key] = t);
}

// Runs from draw() every 60 frames, before anything is drawn, so no entry is removed while a frame
// is using it.
void Renderer::collect() {
    // Forget GPU copies whose data is gone, and text not shown for a while.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    // Copies of crowds whose renderer has gone (the list holds only live ones).
    g_instanced.active(g_instancedList);
    // The key is compared as an address and not followed, since the renderer it names may no
    // longer exist.
    for (auto it = instanced_.begin(); it != instanced_.end();) {
        if (std::find(g_instancedList.begin(), g_instancedList.end(), it->first) == g_instancedList.end()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.instanceVbo);
            it = instanced_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Checked every 60 frames, so unused text goes 121 to 180 frames after its last use: a
        // line last drawn in frame 60 survives the pass at 180 (a difference of exactly 120) and
        // goes at 240.
        if (frame_ - it->second.lastUsed > 120) {
            glDeleteTextures(1, &it->second.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// One frame: scene, optional capture, then UI. frame_ must advance first because bonePalette uses
// it to tell whether a pose was already worked out this frame. drawScene reads the control
// rectangles in keepOut_ that drawUI left from the frame before, as drawUI fills them only
// afterwards.
void Renderer::draw(int width, int height) {
    ++frame_;
    stats_ = {};
    if (frame_ % 60 == 0) collect();
    glViewport(0, 0, width, height);
    drawScene(width, height);
    // A frame asked for as a picture: the 3D scene only, without the HUD.
    if (auto into = FrameCapture::take()) copyFrameInto(*into, width, height);
    drawUI(width, height);
}

// Fills `out` with one matrix per bone, taking a bind-pose vertex to its posed place in the
// figure's own space, and smooths over sudden pose changes. False when there are no bones or more
// than kMaxBones, and then the figure is not drawn. The pose shown last is kept in r.drawn.
bool Renderer::bonePalette(SkinnedMeshRenderer& r, std::vector<Matrix4>& out) {
    const size_t n = std::min(r.bones.size(), r.bindInverse.size());
    if (n == 0 || n > static_cast<size_t>(kMaxBones)) return false;
    auto& d = r.drawn;
    // Once a frame: the shadow pass and the main pass draw the same pose.
    if (d.frame == frame_ && d.palette.size() == n) {
        // Besides saving work, this keeps the fade below from advancing twice in a frame when both
        // passes ask for the same figure.
        out = d.palette;
        return true;
    }
    // Bones are taken relative to the figure, so moving or turning the whole figure does not count
    // as a change of pose. The model matrix puts it in the world later.
    const Matrix4 toLocal = glm::inverse(r.transform().localToWorldMatrix());
    // No earlier pose to compare with, or the bone count changed: start from a neutral pose with
    // the fade finished, so the first frame shows the real pose at once.
    const bool first = d.rot.size() != n;
    if (first) {
        d.rot.assign(n, Quaternion(1, 0, 0, 0));
        d.pos.assign(n, Vector3(0.0f));
        d.blend = 1.0f;
    }
    std::vector<Quaternion> rot(n);
    std::vector<Vector3> pos(n);
    // The dot of two unit quaternions is the cosine of half the angle between them, so the 0.985
    // limit below means a turn of about 20 degrees in one frame. The absolute value is needed
    // because q and -q are the same rotation.
    bool jumped = false;
    for (size_t i = 0; i < n; ++i) {
        GameObject* b = r.bones[i].get();
        // A bone whose object is gone keeps the pose it was last drawn with.
        if (!b) {
            rot[i] = d.rot[i];
            pos[i] = d.pos[i];
            continue;
        }
        const Matrix4 m = toLocal * b->transform().localToWorldMatrix();
        // Only rotation and position are kept, since those can be blended; a bone's own scale does
        // not reach the palette.
        rot[i] = glm::normalize(glm::quat_cast(glm::mat3(m)));
        pos[i] = Vector3(m[3]);
        // A clip that starts without a cross-fade turns a bone by much in one frame.
        if (!first && std::fabs(glm::dot(rot[i], d.rot[i])) < 0.985f) jumped = true;
    }
    // Starts a fade from the pose last shown. Not while one is running: the shown pose then trails
    // the clip and would look like a new jump each frame, restarting the fade over and over.
    if (jumped && d.blend >= 1.0f) {
        d.fromRot = d.rot;
        d.fromPos = d.pos;
        d.blend = 0.0f;
    }
    if (d.blend < 1.0f && d.fromRot.size() == n) {
        // The fade lasts 0.15 seconds, about 9 frames at 60 a second (each adds 0.111). The next
        // line eases it at both ends: a quarter of the way in time gives k = 0.0625 * 2.5 = 0.156.
        d.blend = std::min(1.0f, d.blend + Time::deltaTime / 0.15f);
        const float k = d.blend * d.blend * (3.0f - 2.0f * d.blend);
        for (size_t i = 0; i < n; ++i) {
            rot[i] = glm::slerp(d.fromRot[i], rot[i], k);
            pos[i] = glm::mix(d.fromPos[i], pos[i], k);
        }
    }
    // What is stored is the blended pose, not the clip's, so the next frame compares with what the
    // player saw.
    d.rot = rot;
    d.pos = pos;
    // Read right to left: bindInverse takes a vertex from the bind pose into the bone's space,
    // then the bone's current rotation and position carry it back into the figure's space.
    out.resize(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = glm::translate(Matrix4(1.0f), pos[i]) * glm::toMat4(rot[i]) * r.bindInverse[i];
    d.palette = out;
    d.frame = frame_;
    return true;
}

// Prepares a crowd bank: a vertex array of its own that shares the mesh's vertex and index buffers
// and adds one buffer of per-copy data. Null when the mesh has nothing to draw. The copies are
// sent again only when r.instancesVersion changes.
Renderer::GpuMesh* Renderer::uploadInstances(InstancedMeshRenderer& r) {
    const auto& mesh = r.drawnMesh();
    GpuMesh* m = upload(mesh);
    if (!m || m->count == 0) return nullptr;
    GpuMesh& g = instanced_[&r];
    // A bank that switches to another mesh needs new attribute pointers, since the old ones refer
    // to the former mesh's buffers. Its per-copy buffer is remade as well.
    if (g.instancesOf != &r || g.owner.lock() != mesh) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.instanceVbo) glDeleteBuffers(1, &g.instanceVbo);
        g = GpuMesh{};
        g.owner = mesh;
        g.instancesOf = &r;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.instanceVbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
        // Must match the layout upload() wrote: a skinned mesh has 20 floats a vertex even though
        // the crowd shader reads only the first 12.
        const int stride = (m->skinned ? 20 : 12) * sizeof(float);
        int offsets[4] = {0, 3, 6, 8}, sizes[4] = {3, 3, 2, 4};
        for (int a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[a] * sizeof(float)));
        }
        // Recorded in the vertex array now bound, so the draw call finds the indices without
        // binding them again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ebo);
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
        // Slots 6, 7 and 8 are iPlace, iShirt and iSkin in the crowd shader, four floats each. A
        // divisor of 1 makes them advance once per copy instead of once per vertex.
        for (int a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(6 + a);
            glVertexAttribPointer(6 + a, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float), reinterpret_cast<void*>(a * 4 * sizeof(float)));
            glVertexAttribDivisor(6 + a, 1);
        }
        glBindVertexArray(0);
    }
    // Refreshed each call because the mesh may have been uploaded again with another number of
    // indices into the same buffers.
    g.count = m->count;
    if (g.instancesVersion != r.instancesVersion) {
        // Places and shirts must pair up, so the shorter list decides. The third list may be
        // short: a missing entry becomes white skin with w = 0, a spectator who is not made to
        // stand throughout.
        const size_t n = std::min(r.instanceA.size(), r.instanceB.size());
        std::vector<float> data;
        data.reserve(n * 12);
        for (size_t i = 0; i < n; ++i) {
            const Vector4 &a = r.instanceA[i], &b = r.instanceB[i];
            const Vector4 c = i < r.instanceC.size() ? r.instanceC[i] : Vector4(1.0f, 1.0f, 1.0f, 0.0f);
            data.insert(data.end(), {a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, c.x, c.y, c.z, c.w});
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
        g.instances = static_cast<int>(n);
        g.instancesVersion = r.instancesVersion;
        // Box around the copies' places, used to cull the bank as a whole. It starts inside out so
        // the first copy sets both ends. The figures' own size is not included; drawScene adds a
        // margin for it.
        g.lo = Vector3(1e9f);
        g.hi = Vector3(-1e9f);
        for (size_t i = 0; i < n; ++i) {
            g.lo = glm::min(g.lo, Vector3(r.instanceA[i]));
            g.hi = glm::max(g.hi, Vector3(r.instanceA[i]));
        }
    }
    return &g;
}

// Draws the 3D view in an order later steps depend on: solid meshes, figures and crowd fill the
// depth buffer, then shadows, blobs, reflections, see-through meshes, sprites and particles blend
// over them without writing depth. Changes to GL state are undone before the next step that minds
// them.
void Renderer::drawScene(int width, int height) {
    Camera* cam = Camera::main();
    // Without a main camera, the enabled one with the lowest depth is used; at equal depth the
    // first in the list stays.
    if (!cam) {
        g_cameras.active(g_cameraList);
        for (Camera* c : g_cameraList)
            if (c->enabled() && (!cam || c->depth < cam->depth)) cam = c;
    }
    Color bg = cam ? cam->backgroundColor : Color::hex(0x101418);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // glClear obeys the depth mask, so depth writing has to be on here or the old depths would
    // remain. The stencil is cleared to 0 because the shadow pass counts from that.
    glDepthMask(GL_TRUE);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // With no camera the screen shows just the clear colour, and draw() still adds the UI on top.
    if (!cam) return;
    const bool high = GraphicsSettings::high();

    float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    Matrix4 view = cam->viewMatrix(), proj = cam->projectionMatrix(aspect), vp = proj * view;
    Vector3 camPos = cam->transform().position();

    // Used when the scene has no enabled directional light; otherwise the first one in the list
    // replaces both direction and colour.
    Vector3 lightDir = Vec3::normalized(Vector3(-0.35f, -1.0f, 0.45f));
    Color lightColor = Color(0.85f, 0.85f, 0.8f, 1.0f);
    g_lights.active(g_lightList);
    bool haveKey = false;
    // Point lights are the arena's lamps: the court's varnish shows them; they light nothing else.
    float lamps[6 * 4];
    int lampCount = 0;
    for (Light* l : g_lightList) {
        if (!l->enabled()) continue;
        if (l->type == LightType::Directional && !haveKey) {
            lightDir = l->transform().forward();
            lightColor = l->color * l->intensity;
            haveKey = true;
        } else if (l->type == LightType::Point && lampCount < 6) {
            const Vector3 p = l->transform().position();
            // The intensity sets how tight the highlight is.
            const float tight = 60.0f + 400.0f * std::clamp(l->intensity, 0.0f, 1.0f);
            const float v[4] = {p.x, p.y, p.z, tight};
            std::copy(v, v + 4, lamps + lampCount * 4);
            ++lampCount;
        }
    }

    g_meshes.active(g_meshList);
    g_skinned.active(g_skinnedList);
    g_instanced.active(g_instancedList);

    // High: the key light's flattened shadows; low: soft blobs. Figures get either only over a
    // court (a stage without a floor, such as the kit screen's, shows none).
    bool haveFloor = false;
    for (MeshRenderer* r : g_meshList)
        if (r->enabled() && r->sharedMaterial && r->sharedMaterial->shaderName == "Glossy") haveFloor = true;
    const bool shadows = high && haveFloor;
    std::vector<Matrix4> palette;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors z (see Camera::viewMatrix)
    glDisable(GL_BLEND);

    glUseProgram(meshProgram_);
    glUniform1i(loc(meshProgram_, "uTex"), 0);
    glUniform3f(loc(meshProgram_, "uLightDir"), lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(loc(meshProgram_, "uLightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(loc(meshProgram_, "uAmbient"), Light::ambient.r, Light::ambient.g, Light::ambient.b);
    glUniform3f(loc(meshProgram_, "uEye"), camPos.x, camPos.y, camPos.z);
    // Looked up once per scene, since each lookup is by name and these are set again for every
    // mesh.
    const int uMvp = loc(meshProgram_, "uMvp"), uNormal = loc(meshProgram_, "uNormalMat"),
              uColor = loc(meshProgram_, "uColor"), uLit = loc(meshProgram_, "uLit"), uUv = loc(meshProgram_, "uUvST"),
              uModel = loc(meshProgram_, "uModel"), uSkinned = loc(meshProgram_, "uSkinned"),
              uBones = loc(meshProgram_, "uBones"), uShine = loc(meshProgram_, "uShine");
    // Uniforms keep their values in the program from frame to frame, so the plain state is set
    // here before any unskinned mesh is drawn.
    glUniform1i(uSkinned, 0);
    glUniform1f(uShine, 0.0f);
    glActiveTexture(GL_TEXTURE0);

    struct Item {
        MeshRenderer* r;
        GpuMesh* g;
        Matrix4 model;
        float dist;
    };
    std::vector<Item> blended;
    std::vector<Vector3> blobs;
    std::vector<float> blobSizes;
    // Sets everything that differs between meshes. The mesh program must be current, with texture
    // unit 0 active; later passes switch programs, so they call glUseProgram before coming back to
    // this.
    auto setMaterial = [&](const Material& m, const Matrix4& model) {
        Matrix4 mvp = vp * model;
        glUniformMatrix4fv(uMvp, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(model));
        // The inverse transpose keeps normals at right angles to the surface under uneven scale.
        // The model matrix alone would tilt them on a mesh stretched along one axis.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(nm));
        glUniform4f(uColor, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1i(uLit, m.isLit() ? 1 : 0);
        glUniform4f(uUv, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
        // texture() may create and bind textures of its own while it works, so the wanted one is
        // bound after it returns.
        glBindTexture(GL_TEXTURE_2D, texture(m.mainTexture()));
    };
    auto drawItem = [&](const Item& it) {
        setMaterial(*it.r->sharedMaterial, it.model);
        glBindVertexArray(it.g->vao);
        glDrawElements(GL_TRIANGLES, it.g->count, GL_UNSIGNED_INT, nullptr);
        countDraw(it.g->count / 3);
    };
    std::vector<Item> floors;
    for (MeshRenderer* r : g_meshList) {
        if (!r->enabled() || !r->sharedMaterial) continue;
        // With the shadow map the ball's and the players' shadows are real; blobs otherwise.
        if (r->castShadowBlob && !shadows) {
            blobs.push_back(r->transform().position());
            blobSizes.push_back(r->shadowBlobRadius);
        }
        GpuMesh* g = upload(r->mesh);
        if (!g || g->count == 0) continue;
        Item it{r, g, r->transform().localToWorldMatrix(), 0.0f};
        if (r->sharedMaterial->isTransparent()) {
            // Measured from the object's origin, not its nearest surface, so large see-through
            // meshes are sorted by where their origin lies.
            it.dist = Vec3::distance(camPos, Vector3(it.model[3]));
            blended.push_back(it);
            continue;
        }
        // Kept only for the lamp reflections drawn later; the floor itself is drawn now with the
        // other solid meshes.
        if (high && r->sharedMaterial->shaderName == "Glossy") floors.push_back(it);
        drawItem(it);
        ++stats_.meshes;
    }
    // Skinned figures: each bends by its own palette, with a sheen from the key light.
    std::vector<SkinnedMeshRenderer*> fadedFigures;
    // Leaves uSkinned at 1 and uShine set, so whoever calls it has to reset both before drawing an
    // ordinary mesh.
    auto drawSkinned = [&](SkinnedMeshRenderer* r) {
        GpuMesh* g = upload(r->drawnMesh());
        if (!g || g->count == 0 || !g->skinned || !bonePalette(*r, palette)) return;
        setMaterial(*r->sharedMaterial, r->transform().localToWorldMatrix());
        glUniform1i(uSkinned, 1);
        glUniform1f(uShine, high ? 0.14f : 0.08f);
        glUniformMatrix4fv(uBones, static_cast<int>(palette.size()), GL_FALSE, glm::value_ptr(palette[0]));
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
        countDraw(g->count / 3);
        ++stats_.skinned;
    };
    for (SkinnedMeshRenderer* r : g_skinnedList) {
        if (!r->enabled() || !r->sharedMaterial) continue;
        // A figure stands in a sphere of 3.2 around its middle (its arms up, a dunk's reach).
        const Matrix4 w = r->transform().localToWorldMatrix();
        // Centre and radius both follow the figure's scale: at half size the sphere sits 1.2 up
        // with a radius of 1.6. The test applies to the main pass only, because a figure outside
        // the view can still cast a shadow into it.
        if (!inView(vp, Vector3(w * Vector4(0.0f, 2.4f, 0.0f, 1.0f)), 3.2f * glm::length(Vector3(w[1])))) continue;
        // A figure the camera fades is drawn with the see-through meshes.
        if (r->sharedMaterial->isTransparent()) fadedFigures.push_back(r);
        else drawSkinned(r);
    }
    // An ordinary mesh has no bone weights. Drawn with uSkinned still 1 it would read weights of 0
    // and collapse to nothing.
    glUniform1i(uSkinned, 0);
    glUniform1f(uShine, 0.0f);

    // The crowd: one draw a bank. The low setting draws every other spectator (the copies are
    // ordered so that the first half is spread over every row).
    if (!g_instancedList.empty()) {
        glUseProgram(crowdProgram_);
        glUniformMatrix4fv(loc(crowdProgram_, "uVp"), 1, GL_FALSE, glm::value_ptr(vp));
        glUniform3f(loc(crowdProgram_, "uLightDir"), lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(loc(crowdProgram_, "uLightColor"), lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(loc(crowdProgram_, "uAmbient"), Light::ambient.r, Light::ambient.g, Light::ambient.b);
        glUniform3f(loc(crowdProgram_, "uEye"), camPos.x, camPos.y, camPos.z);
        const int cModel = loc(crowdProgram_, "uModel"), cParams = loc(crowdProgram_, "uParams"),
                  cNear = loc(crowdProgram_, "uNear");
        // Control rectangles in pixels turned into the -1 to 1 range the shader compares with: x =
        // 960 on a 1920 wide screen becomes 0. They come from the UI drawn in the previous frame.
        std::vector<float> keep;
        for (const Vector4& k : keepOut_) {
            // The shader's array holds 12 rectangles; further controls are left out.
            if (keep.size() >= 12 * 4) break;
            keep.insert(keep.end(), {k.x / float(width) * 2.0f - 1.0f, k.y / float(height) * 2.0f - 1.0f,
                                     k.z / float(width) * 2.0f - 1.0f, k.w / float(height) * 2.0f - 1.0f});
        }
        const int cKeepCount = loc(crowdProgram_, "uKeepOutCount"), keepCount = static_cast<int>(keep.size() / 4);
        // With no rectangles the array keeps its old contents, which does no harm because
        // uKeepOutCount is then 0 and the shader stops at once.
        if (!keep.empty()) glUniform4fv(loc(crowdProgram_, "uKeepOut"), static_cast<int>(keep.size() / 4), keep.data());
        glDisable(GL_CULL_FACE);
        for (InstancedMeshRenderer* r : g_instancedList) {
            if (!r->enabled()) continue;
            GpuMesh* g = uploadInstances(*r);
            if (!g || g->instances == 0) continue;
            // Rounded up, so a bank with one copy still shows it: 101 copies give 51.
            const int n = high ? g->instances : (g->instances + 1) / 2;
            const Matrix4 model = r->transform().localToWorldMatrix();
            // A bank wholly out of the view is not drawn at all.
            const Vector3 mid = Vector3(model * Vector4((g->lo + g->hi) * 0.5f, 1.0f));
            // Half the diagonal of the box, scaled by the length of the model's x axis, plus 2
            // because the box holds the places and not the figures standing on them.
            const float reach = 0.5f * glm::length(g->hi - g->lo) * glm::length(Vector3(model[0])) + 2.0f;
            if (!inView(vp, mid, reach)) continue;
            glUniformMatrix4fv(cModel, 1, GL_FALSE, glm::value_ptr(model));
            glUniform4f(cParams, r->params.x, r->params.y, r->params.z, r->params.w);
            glUniform1f(cNear, r->nearFade);
            glUniform1i(cKeepCount, r->clearOfControls ? keepCount : 0);
            glBindVertexArray(g->vao);
            glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, n);
            countDraw(static_cast<long long>(g->count / 3) * n);
            stats_.instances += n;
        }
        glEnable(GL_CULL_FACE);
    }

    // The light must come down steeply enough. Near the horizon the division by lightDir.y would
    // stretch shadows without limit, and a light from below would cast none on the floor.
    if (shadows && -lightDir.y > 0.05f) {
        // Flattens world points onto the plane along the light.
        Matrix4 flatten(1.0f);
        // Sideways shift per unit of height above the plane. With the default light (-0.35, -1,
        // 0.45) kx is -0.35 and kz is 0.45, so a point 2 above the plane lands 0.7 towards -x and
        // 0.9 towards +z.
        const float kx = -lightDir.x / lightDir.y, kz = -lightDir.z / lightDir.y;
        flatten[1] = Vector4(kx, 0.0f, kz, 0.0f);
        // The last column takes the plane's own height out of the shift and sets every y to
        // kShadowPlane; a point already on the plane keeps its x and z.
        flatten[3] = Vector4(-kx * kShadowPlane, kShadowPlane, -kz * kShadowPlane, 1.0f);
        const Matrix4 shadowVp = vp * flatten;
        glUseProgram(shadowProgram_);
        const int sMvp = loc(shadowProgram_, "uMvp"), sSkinned = loc(shadowProgram_, "uSkinned"),
                  sBones = loc(shadowProgram_, "uBones");
        glUniform4f(loc(shadowProgram_, "uColor"), 0.03f, 0.03f, 0.06f, 0.5f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Flattened triangles may face either way, so culling would punch holes in the shadow.
        glDisable(GL_CULL_FACE);
        // Depth is still tested, so figures and props in front hide the shadow, but not written,
        // so all the shadow triangles in this one plane leave the depth buffer alone.
        glDepthMask(GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        // A pixel passes while its count is 0 and drawing it raises the count, so a second shadow
        // triangle there is rejected. Depth failures leave the count alone.
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        for (SkinnedMeshRenderer* r : g_skinnedList) {
            if (!r->enabled() || !r->castShadows) continue;
            GpuMesh* g = upload(r->drawnShadowMesh());
            // Usually finds the palette from the main pass; for a figure that was out of view
            // there, it is worked out now.
            if (!g || g->count == 0 || !g->skinned || !bonePalette(*r, palette)) continue;
            const Matrix4 mvp = shadowVp * r->transform().localToWorldMatrix();
            glUniformMatrix4fv(sMvp, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniform1i(sSkinned, 1);
            glUniformMatrix4fv(sBones, static_cast<int>(palette.size()), GL_FALSE, glm::value_ptr(palette[0]));
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
            countDraw(g->count / 3);
        }
        // As in the mesh pass, meshes without bones would collapse if this stayed at 1.
        glUniform1i(sSkinned, 0);
        // The same flag that asks for a soft blob in the low setting asks for a flattened shadow
        // here.
        for (MeshRenderer* r : g_meshList) {
            if (!r->enabled() || !r->castShadowBlob) continue;
            GpuMesh* g = upload(r->mesh);
            if (!g || g->count == 0) continue;
            const Matrix4 mvp = shadowVp * r->transform().localToWorldMatrix();
            glUniformMatrix4fv(sMvp, 1, GL_FALSE, glm::value_ptr(mvp));
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
            countDraw(g->count / 3);
        }
        glDisable(GL_STENCIL_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    // Blended: shadow blobs on the floor, then see-through meshes far to near, world sprites, particles.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things must not hide one another through the depth buffer, but the test stays on
    // so solid ones still cover them.
    glDepthMask(GL_FALSE);
    // Batch vertices are in world space for the rest of this method; drawUI replaces the matrix
    // with one for pixels.
    batchMatrix_ = vp;
    glUseProgram(flatProgram_);
    glUniform1i(loc(flatProgram_, "uTex"), 0);
    if (!shadows && haveFloor)
        for (SkinnedMeshRenderer* r : g_skinnedList)
            if (r->enabled() && r->castShadows && r->shadowBlobRadius > 0.0f) {
                blobs.push_back(r->transform().position());
                blobSizes.push_back(r->shadowBlobRadius);
            }
    for (size_t i = 0; i < blobs.size(); ++i) {
        Vector3 p = blobs[i];
        // The blob widens and fades as its owner rises: at height 2 it is 1.3 times as wide with
        // alpha 0.39. Fading stops at 0.1, reached a little under height 6, and below the floor it
        // counts as height 0.
        float h = std::max(0.0f, p.y);
        float r = blobSizes[i] * (1.0f + 0.15f * h);
        float a = std::clamp(0.55f - 0.08f * h, 0.1f, 0.55f);
        Vector4 col(1, 1, 1, a);
        float y = 0.012f;
        auto push = [&](float x, float z, float u, float v) { batch_.push_back({x, y, z, u, v, col.x, col.y, col.z, col.w}); };
        push(p.x - r, p.z - r, 0, 0);
        push(p.x + r, p.z - r, 1, 0);
        push(p.x + r, p.z + r, 1, 1);
        push(p.x - r, p.z - r, 0, 0);
        push(p.x + r, p.z + r, 1, 1);
        push(p.x - r, p.z + r, 0, 1);
    }
    // Blobs, reflections, sprites and particles are flat quads wound either way, so culling stays
    // off from here on, except around the faded figures.
    glDisable(GL_CULL_FACE);
    flush2D(blobTex_);

    // The varnish: each lamp's reflection where the view meets the floor on its way to the lamp's
    // mirror image, longer and brighter at a glancing angle.
    if (!floors.empty() && lampCount > 0) {
        // Only the first glossy floor is used; its box corners decide which reflections fall on
        // it.
        MeshBounds fb = floors[0].r->mesh->bounds();
        const Vector3 f0 = Vector3(floors[0].model * Vector4(fb.min, 1.0f)), f1 = Vector3(floors[0].model * Vector4(fb.max, 1.0f));
        for (int i = 0; i < lampCount; ++i) {
            const Vector3 lamp(lamps[i * 4], lamps[i * 4 + 1], lamps[i * 4 + 2]);
            // With the camera at floor level the mirror line barely crosses the floor, so no
            // reflections are drawn.
            if (camPos.y <= 0.05f) break;
            const Vector3 mirror(lamp.x, -lamp.y, lamp.z);
            // Fraction of the way to the mirrored lamp at which the line reaches y = 0. A camera
            // at height 3 and a lamp at 9 give 3 / (3 + 9) = 0.25.
            const float t = camPos.y / (camPos.y - mirror.y);
            const Vector3 at = camPos + (mirror - camPos) * t;
            if (at.x < std::min(f0.x, f1.x) || at.x > std::max(f0.x, f1.x) || at.z < std::min(f0.z, f1.z) || at.z > std::max(f0.z, f1.z))
                continue;
            Vector3 along = Vector3(at.x - camPos.x, 0.0f, at.z - camPos.z);
            const float flat = glm::length(along);
            // Looking straight down leaves no direction to stretch the highlight in, and
            // normalizing would divide by almost nothing.
            if (flat < 0.01f) continue;
            along /= flat;
            const Vector3 side(-along.z, 0.0f, along.x);
            // 0 when looking straight down, nearing 1 at a flat angle. With the camera 3 up and
            // the spot 6 away it is 6 / 9 = 0.67, which gives a half length of 3.2, a half width
            // of 1.2 and an alpha of 0.24.
            const float glance = std::clamp(flat / (flat + camPos.y), 0.0f, 1.0f);
            const float len = 1.2f + 4.5f * glance * glance, wid = 1.0f + 0.3f * glance;
            const float a = 0.12f + 0.28f * glance * glance;
            const Vector3 q[4] = {at - along * len - side * wid, at + along * len - side * wid, at + along * len + side * wid,
                                  at - along * len + side * wid};
            const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k : {0, 1, 2, 0, 2, 3})
                batch_.push_back({q[k].x, 0.02f, q[k].z, uv[k].x, uv[k].y, 1.0f, 0.96f, 0.86f, a});
        }
        if (!batch_.empty()) {
            // Reflected light adds to the floor instead of covering it. The usual blend is put
            // back right after, since the batch is drawn with whatever blend is set when it is
            // flushed.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            flush2D(dotTex_);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    // The render queue decides first; within one queue the farthest is drawn first, so nearer
    // surfaces blend over those behind them.
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
        int qa = a.r->sharedMaterial->renderQueue, qb = b.r->sharedMaterial->renderQueue;
        return qa != qb ? qa < qb : a.dist > b.dist;
    });
    if (!blended.empty()) {
        // flush2D left the flat program current. The light, eye and ambient values set at the
        // start are still stored in the mesh program.
        glUseProgram(meshProgram_);
        for (const Item& it : blended) {
            if (it.r->sharedMaterial->isAdditive())
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Glass shows the key light's glint.
            glUniform1f(uShine, it.r->sharedMaterial->shaderName.find("Glass") != std::string::npos ? 1.0f : 0.0f);
            drawItem(it);
            ++stats_.transparent;
        }
        glUniform1f(uShine, 0.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (!fadedFigures.empty()) {
        glUseProgram(meshProgram_);
        // Culling comes back on for these, otherwise a faded figure would show its far side
        // through its near side.
        glEnable(GL_CULL_FACE);
        for (SkinnedMeshRenderer* r : fadedFigures) drawSkinned(r);
        glUniform1i(uSkinned, 0);
        glUniform1f(uShine, 0.0f);
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(0);

    // World sprites: a quad on the object's xy plane, one unit = `height`.
    glUseProgram(flatProgram_);
    g_sprites.active(g_spriteList);
    for (SpriteRenderer* s : g_spriteList) {
        if (!s->enabled() || !s->sprite || !s->sprite->texture) continue;
        const Sprite& sp = *s->sprite;
        float tw = float(sp.texture->width()), th = float(sp.texture->height());
        // The width follows the sprite's rectangle: 64 by 32 pixels at height 1 gives half sizes
        // of 1 and 0.5. A rectangle without height falls back to a square.
        float hh = s->height * 0.5f, hw = sp.rect.height > 0 ? hh * sp.rect.width / sp.rect.height : hh;
        Matrix4 m = s->transform().localToWorldMatrix();
        float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.width) / tw, v0 = sp.rect.y / th, v1 = (sp.rect.y + sp.rect.height) / th;
        if (s->flipX) std::swap(u0, u1);
        Vector4 c = v4(s->color);
        auto push = [&](float x, float y, float u, float v) {
            Vector3 p = Vector3(m * Vector4(x, y, 0, 1));
            batch_.push_back({p.x, p.y, p.z, u, v, c.x, c.y, c.z, c.w});
        };
        // Seen from -z, +x is on the viewer's right.
        push(-hw, -hh, u0, v0);
        push(hw, -hh, u1, v0);
        push(hw, hh, u1, v1);
        push(-hw, -hh, u0, v0);
        push(hw, hh, u1, v1);
        push(-hw, hh, u0, v1);
        // Flushed one sprite at a time, as each may use a different texture and a batch holds a
        // single one.
        flush2D(texture(sp.texture));
    }

    // Particles as camera-facing quads, added light.
    Vector3 right = cam->transform().right(), up = cam->transform().up();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    g_bursts.active(g_burstList);
    for (ParticleBurst* b : g_burstList) {
        if (!b->enabled()) continue;
        // The batch is empty at this point, since each burst ends with its own flush, so changing
        // the blend cannot affect quads of an earlier burst.
        if (!b->additive) {
            flush2D(dotTex_);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        for (const auto& p : b->particles()) {
            Color c = b->colorAt(p);
            float s = b->sizeAt(p) * 0.5f;
            // Offsets along the camera's own right and up make each quad face the view however the
            // camera turns.
            Vector3 rr = right * s, uu = up * s;
            Vector3 q[4] = {p.position - rr - uu, p.position + rr - uu, p.position + rr + uu, p.position - rr + uu};
            Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k : {0, 1, 2, 0, 2, 3}) batch_.push_back({q[k].x, q[k].y, q[k].z, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a});
            ++stats_.particles;
        }
        flush2D(dotTex_);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Restored so that later drawing can write depth again.
    glDepthMask(GL_TRUE);
}

// Draws the waiting triangles with one texture and empties the batch. It uses batchMatrix_ and the
// blend state as they are now, so flush before changing either. It leaves the flat program
// current.
void Renderer::flush2D(unsigned tex) {
    if (batch_.empty()) return;
    glUseProgram(flatProgram_);
    glUniformMatrix4fv(loc(flatProgram_, "uMvp"), 1, GL_FALSE, glm::value_ptr(batchMatrix_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    // The whole store is specified anew each time, which lets the driver hand out fresh memory
    // instead of waiting for the previous draw to finish reading.
    glBufferData(GL_ARRAY_BUFFER, batch_.size() * sizeof(Vertex2D), batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(batch_.size()));
    countDraw(static_cast<long long>(batch_.size() / 3));
    glBindVertexArray(0);
    batch_.clear();
}

// Adds a rectangle from lower left a to upper right b. Quads that share a texture gather into one
// draw; a change of texture draws the earlier ones first, which keeps the order of overlapping
// widgets. The last batch stays waiting until the caller flushes it.
void Renderer::quad2D(Vector2 a, Vector2 b, Vector2 uva, Vector2 uvb, const Vector4& c, unsigned tex) {
    if (tex != batchTex_) {
        flush2D(batchTex_);
        batchTex_ = tex;
    }
    auto push = [&](float x, float y, float u, float v) { batch_.push_back({x, y, 0, u, v, c.x, c.y, c.z, c.w}); };
    push(a.x, a.y, uva.x, uva.y);
    push(b.x, a.y, uvb.x, uva.y);
    push(b.x, b.y, uvb.x, uvb.y);
    push(a.x, a.y, uva.x, uva.y);
    push(b.x, b.y, uvb.x, uvb.y);
    push(a.x, b.y, uva.x, uvb.y);
}

// The sprite must have a texture; the caller checks this. Below a fill of 1 the sprite is cropped
// from the right.
void Renderer::sprite2D(const Sprite& s, Vector2 a, Vector2 b, const Vector4& c, float fill) {
    unsigned tex = texture(s.texture);
    float tw = float(s.texture->width()), th = float(s.texture->height());
    float u0 = s.rect.x / tw, v0 = s.rect.y / th, u1 = (s.rect.x + s.rect.width) / tw, v1 = (s.rect.y + s.rect.height) / th;
    fill = std::clamp(fill, 0.0f, 1.0f);
    // Screen width and texture width shrink by the same share, so the picture is cut and not
    // squeezed: a fill of 0.25 on a bar 200 wide draws 50 pixels showing the left quarter.
    if (fill < 1.0f) {
        b.x = a.x + (b.x - a.x) * fill;
        u1 = u0 + (u1 - u0) * fill;
    }
    Vector4 bd = s.border;
    float sx = b.x - a.x, sy = b.y - a.y;
    // Nine-slice when the sprite has borders and the widget is large enough to keep them.
    if ((bd.x > 0 || bd.y > 0 || bd.z > 0 || bd.w > 0) && fill >= 1.0f && sx > bd.x + bd.z && sy > bd.y + bd.w) {
        // Stays at 1 unless the widget is within a pixel of its borders' total: borders of 10 + 10
        // in a width of 20.5 give 20.5 / 21 = 0.98, which leaves a thin middle.
        float scale = std::min(1.0f, std::min(sx / (bd.x + bd.z + 1), sy / (bd.y + bd.w + 1)));
        // Borders keep their pixel size on screen while the middle parts stretch, so corners do
        // not distort when a panel grows.
        float xs[4] = {a.x, a.x + bd.x * scale, b.x - bd.z * scale, b.x};
        float ys[4] = {a.y, a.y + bd.y * scale, b.y - bd.w * scale, b.y};
        float us[4] = {u0, u0 + bd.x / tw, u1 - bd.z / tw, u1};
        float vs[4] = {v0, v0 + bd.y / th, v1 - bd.w / th, v1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) quad2D({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c, tex);
        return;
    }
    quad2D(a, b, {u0, v0}, {u1, v1}, c, tex);
}

// Draws the visible widgets by depth and order, gathering quads by texture, and rebuilds keepOut_
// for the next frame's crowd.
void Renderer::drawUI(int width, int height) {
    std::vector<std::pair<UIWidget*, int>> widgets;
    int order = 0;
    for (GameObject* root : Engine::get().rootObjects())
        if (root->GetComponentInChildren<UIRoot>(false)) collectWidgets(root, widgets, order);
    std::stable_sort(widgets.begin(), widgets.end(), [](const auto& a, const auto& b) {
        return a.first->depth != b.first->depth ? a.first->depth < b.first->depth : a.second < b.second;
    });
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel with the origin at the lower left, the same way up as GL's rows, so
    // batch positions are pixels from here on.
    batchMatrix_ = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
    // Gives quad2D a known texture to compare with, rather than the last one of the previous
    // frame.
    batchTex_ = whiteTex_;
    float ppu = UIRoot::pixelsPerUnit();
    keepOut_.clear();
    for (auto& [w, ord] : widgets) {
        if (!w->isVisible() || !UIRoot::of(w->gameObject())) continue;
        UIRect r = w->rootRect();
        Vector2 a = UIRoot::uiToScreen(r.min), b = UIRoot::uiToScreen(r.max);
        // Wholly off the screen. Such a widget also adds no rectangle to keepOut_.
        if (b.x < 0 || b.y < 0 || a.x > width || a.y > height) continue;
        Vector4 c = w->color();
        // The final alpha replaces the colour's own; a widget that is all but invisible is skipped
        // on the next line.
        c.w = w->finalAlpha();
        if (c.w <= 0.003f) continue;
        ++stats_.widgets;
        if (auto* s = dynamic_cast<UISprite*>(w)) {
            if (auto sp = Sprites::get(s->spriteName); sp && sp->texture) sprite2D(*sp, a, b, c, s->fillAmount);
            // A control: a touch target smaller than a panel.
            if (b.x - a.x < 0.4f * float(width) && b.y - a.y < 0.4f * float(height))
                if (auto* t = w->gameObject()->GetComponent<BoxCollider>(); t && t->enabled()) keepOut_.push_back({a.x, a.y, b.x, b.y});
        } else if (auto* t = dynamic_cast<UITexture*>(w)) {
            if (auto tex = t->texture()) quad2D(a, b, t->uvOffset, t->uvOffset + t->uvScale, c, texture(tex));
        } else if (auto* l = dynamic_cast<UILabel*>(w)) {
            auto lines = l->lines();
            if (lines.empty()) continue;
            // A label scaled with its parent (a panel growing in) draws its text at that scale:
            // the glyphs are rendered once at full size and the quads shrink.
            const Vector2 full = l->size();
            float k = 1.0f;
            if (full.x > 0.0f && full.y > 0.0f)
                k = std::min((r.max.x - r.min.x) / full.x, (r.max.y - r.min.y) / full.y);
            if (std::fabs(k - 1.0f) < 1e-3f) k = 1.0f;
            // Written as a negated test so that a scale that is not a number is skipped too, along
            // with text under a pixel high.
            if (!(k * l->fontSize * ppu >= 1.0f)) continue;
            ++stats_.labels;
            // Taken from the unscaled size, so a panel growing in reuses one text texture instead
            // of rendering a new one for every size on the way.
            int px = std::max(4, int(l->fontSize * ppu + 0.5f));
            float lineH = l->fontSize * TextLayout::lineHeightRatio * ppu * k;
            // Top of a block of lines centred in the widget, y pointing up. Two lines of 30 around
            // a centre of 100 give 130: the first line fills 100 to 130, the second 70 to 100.
            float top = (a.y + b.y) * 0.5f + lineH * lines.size() * 0.5f;
            for (size_t i = 0; i < lines.size(); ++i) {
                const Text* tx = text(lines[i], px, l->bold);
                if (!tx) continue;
                const float tw = tx->w * k, th = tx->h * k;
                // Bottom of this line's slot plus half the spare height, which centres the glyphs
                // within the slot.
                float y0 = top - lineH * (i + 1) + (lineH - th) * 0.5f;
                float x0 = l->alignment == TextAlignment::Left    ? a.x
                           : l->alignment == TextAlignment::Right ? b.x - tw
                                                                  : (a.x + b.x - tw) * 0.5f;
                if (k == 1.0f) {
                    // Whole pixels keep unscaled text crisp.
                    x0 = std::floor(x0);
                    y0 = std::floor(y0);
                }
                quad2D({x0, y0}, {x0 + tw, y0 + th}, {0, 0}, {1, 1}, c, tx->id);
            }
        }
    }
    // The last texture's quads have no later change of texture to push them out.
    flush2D(batchTex_);
    glEnable(GL_DEPTH_TEST);
}

// Returns the frame as RGBA rows from the top down, the usual order for image files. GL delivers
// the bottom row first, so rows are copied in reverse; copyFrameInto keeps GL's order instead. It
// reads whichever framebuffer is bound, as last drawn.
std::vector<uint8_t> Renderer::readPixels(int width, int height) const {
    std::vector<uint8_t> raw(size_t(width) * height * 4), out(raw.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    for (int y = 0; y < height; ++y)
        std::memcpy(&out[size_t(y) * width * 4], &raw[size_t(height - 1 - y) * width * 4], size_t(width) * 4);
    return out;
}
