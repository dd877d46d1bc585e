// Graphics data: per-renderer materials, the main camera, projections, textures and sprite lookup.
#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics/graphics.h"
#include "support/scene_fixture.h"

namespace {
using GraphicsTest = SceneFixture;

TEST_F(GraphicsTest, RendererMaterialIsCopiedOnFirstUseOnly) {
    auto shared = std::make_shared<Material>();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->setSharedMaterial(shared);
    rb->setSharedMaterial(shared);
    shared->color = Color::red();
    EXPECT_EQ(rb->sharedMaterial->color, Color::red());  // shared edits reach everyone
    // The first call to material() gives this renderer a copy of its own and points its
    // sharedMaterial at it. That is why ra turns blue while shared, still used by rb, stays red.
    ra->material().color = Color::blue();
    ra->material().shaderName = "Transparent/Diffuse";
    EXPECT_EQ(shared->color, Color::red());
    EXPECT_EQ(ra->sharedMaterial->color, Color::blue());
    EXPECT_TRUE(ra->sharedMaterial->isTransparent());
    EXPECT_FALSE(shared->isTransparent());
    // The second call keeps the same copy.
    Material* first = &ra->material();
    EXPECT_EQ(first, &ra->material());
}

TEST_F(GraphicsTest, MainCameraIsTheEnabledOneOnTheTaggedObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* other = GameObject::Create("Other");
    // An enabled camera on an object without the MainCamera tag does not count.
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* go = GameObject::Create("Cam");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->setEnabled(true);
    // The camera component is enabled again here, so it is the inactive object alone that rules it
    // out.
    go->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(GraphicsTest, ProjectionKeepsRightOnTheRightAndRoundTrips) {
    Viewport::width = 1280;
    Viewport::height = 720;
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    // Ten units in front of the target, at the same height: the target lands in the middle of the
    // 1280 by 720 view, at 640, 360, with a depth of 10 in z.
    go->transform().setPosition({0, 2, -10});
    go->transform().LookAt(Vector3(0, 2, 0));
    Vector3 centre = cam->WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(centre.x, 640, 0.5f);
    EXPECT_NEAR(centre.y, 360, 0.5f);
    EXPECT_NEAR(centre.z, 10, 1e-3f);
    // Looking along +z, +x is to the right and +y is up on screen.
    EXPECT_GT(cam->WorldToScreenPoint({1, 2, 0}).x, 640);
    EXPECT_GT(cam->WorldToScreenPoint({0, 3, 0}).y, 360);
    CameraRay r = cam->ScreenPointToRay({900, 200, 0});
    // Solves origin.z + t * direction.z = 0 for the point where the ray crosses the plane z = 0.
    // Projecting that point must lead back to the pixel the ray came from, within half a pixel.
    float t = (0 - r.origin.z) / r.direction.z;
    Vector3 hit = r.GetPoint(t);
    Vector3 back = cam->WorldToScreenPoint(hit);
    EXPECT_NEAR(back.x, 900, 0.5f);
    EXPECT_NEAR(back.y, 200, 0.5f);
}

TEST_F(GraphicsTest, TexturePixelsClipAndCount) {
    Texture2D t(4, 3, "t");
    uint64_t v = t.version();
    t.fill({10, 20, 30, 255});
    // Columns -1 and 4 lie just outside the four columns 0 to 3. Both writes are dropped; if one
    // landed, red would raise the colour count below to three.
    t.setPixel(-1, 0, {255, 0, 0, 255});
    t.setPixel(4, 0, {255, 0, 0, 255});
    // The oversized rectangle is cut to columns 2 and 3 and rows 1 and 2, which makes four black
    // pixels.
    t.fillRect(2, 1, 99, 99, {0, 0, 0, 255});
    t.Apply();
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.getPixel(0, 0), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(t.getPixel(3, 2), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(t.getPixel(9, 9), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(t.distinctColors(), 2u);
    // Each side is raised to at least 1, so one pixel of four bytes remains.
    Texture2D empty(0, -5);
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(empty.pixels().size(), 4u);
}

// A drawn texture has its size at once and its pixels from whichever use comes first, drawn once.
TEST_F(GraphicsTest, ADrawnTextureIsDrawnOnceOnItsFirstUse) {
    struct Case {
        const char* use;
        std::function<void(Texture2D&)> touch;
    };
    // Each row is a different first use. The two that write keep away from pixel 0, 0, so the
    // check on that pixel below still sees the drawn colour.
    const Case cases[] = {
        {"pixels", [](Texture2D& t) { (void)t.pixels(); }},
        {"a pixel read", [](Texture2D& t) { (void)t.getPixel(0, 0); }},
        {"a pixel written", [](Texture2D& t) { t.setPixel(2, 1, {9, 9, 9, 255}); }},
        {"a fill", [](Texture2D& t) { t.fillRect(3, 0, 4, 1, {9, 9, 9, 255}); }},
        {"the pixels to change", [](Texture2D& t) { (void)t.mutablePixels(); }},
        {"a colour count", [](Texture2D& t) { (void)t.distinctColors(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        Texture2D t(4, 3, "drawn");
        int draws = 0;
        // The callback fills the same texture it is drawing. That fill must not count as another
        // first use, or the draw would start itself again.
        t.drawWhenFirstUsed([&draws](Texture2D& self) {
            ++draws;
            self.fill({200, 100, 50, 255});
        });
        // Asking for the size must not set off the draw.
        EXPECT_EQ(t.width(), 4);
        EXPECT_EQ(t.height(), 3);
        EXPECT_FALSE(t.drawn());
        c.touch(t);
        EXPECT_TRUE(t.drawn());
        EXPECT_EQ(draws, 1);
        // The use sees the drawn pixels (a write lands on them).
        EXPECT_EQ(t.getPixel(0, 0), (Color32{200, 100, 50, 255}));
        EXPECT_EQ(t.pixels().size(), 4u * 3 * 4);
        EXPECT_EQ(draws, 1);
    }
    // New pixels replace a draw still to come.
    Texture2D t(4, 3);
    t.drawWhenFirstUsed([](Texture2D&) { ADD_FAILURE() << "drawn after a resize"; });
    // The resize drops the waiting draw, counts the texture as drawn and leaves its pixels clear.
    t.resize(2, 2);
    EXPECT_TRUE(t.drawn());
    EXPECT_EQ(t.getPixel(1, 1), (Color32{0, 0, 0, 0}));
}

TEST_F(GraphicsTest, SpritesAreMadeOnceAndUnknownNamesAreNone) {
    int made = 0;
    Sprites::add("probe", [&] {
        ++made;
        return Sprite::Create(std::make_shared<Texture2D>(8, 4));
    });
    auto s = Sprites::get("probe");
    // The texture was made without a name, so the sprite's name comes from the key it was added
    // under.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "probe");
    EXPECT_EQ(s->rect, (Rect{0, 0, 8, 4}));
    EXPECT_EQ(Sprites::get("probe"), s);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(Sprites::get("nothing here"));
    Material m;
    // A path that leads nowhere is still remembered, though the texture itself comes back null.
    m.setMainTexture("no such texture");
    EXPECT_FALSE(m.mainTexture());
    EXPECT_EQ(m.mainTexturePath(), "no such texture");
}

// A texture nothing holds goes when a scene is loaded and is made again on its next load; one
// still held (a kept object, a cached sprite) stays the same texture.
TEST_F(GraphicsTest, TexturesNothingHoldsGoWithTheSceneThatUsedThem) {
    int made = 0;
    for (const char* name : {"probe/held", "probe/dropped"})
        Resources::registerAsset<Texture2D>(name, [&made, name] {
            // The counter tells a fresh build from a texture handed out again.
            ++made;
            return std::make_shared<Texture2D>(4, 4, name);
        });
    SceneManager::addScene("ProbeScene", [] { GameObject::Create("Court"); });
    std::shared_ptr<Texture2D> held = Texture2D::Load("probe/held");
    // A weak pointer does not keep the texture alive, so until the scene changes something behind
    // Load must be holding it.
    std::weak_ptr<Texture2D> dropped = Texture2D::Load("probe/dropped");
    EXPECT_FALSE(dropped.expired()) << "kept while the scene lasts";
    EXPECT_EQ(Texture2D::Load("probe/dropped"), dropped.lock());
    EXPECT_EQ(made, 2);
    // The load lets go of textures with no other holder: probe/dropped expires, while held keeps
    // the other one alive.
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("ProbeScene"));
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Texture2D::Load("probe/held"), held);
    auto again = Texture2D::Load("probe/dropped");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name, "probe/dropped");
    // One build of probe/held and two of probe/dropped, before and after the scene load.
    EXPECT_EQ(made, 3);
}

TEST_F(GraphicsTest, MeshAppendAndValidity) {
    Mesh a;
    a.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    a.uvs.assign(3, Vector2(0.0f));
    // The winding 0, 2, 1 matters: the edge along +z crossed with the edge along +x gives +y, the
    // normal expected below.
    a.indices = {0, 2, 1};
    a.recalculateNormals();
    EXPECT_TRUE(a.valid());
    EXPECT_EQ(a.normals[0], Vec3::up);
    Mesh b;
    b.append(a, glm::translate(Matrix4(1.0f), Vector3(0, 5, 0)));
    // The second copy's indices are shifted by the three vertices already there, so its first
    // index, 0, is stored as 3. The copy before it was raised by 5, which sets the top of the
    // bounds.
    b.append(a);
    EXPECT_EQ(b.vertexCount(), 6u);
    EXPECT_EQ(b.indices[3], 3u);
    EXPECT_NEAR(b.bounds().max.y, 5.0f, 1e-5f);
    // Index 99 points past the six vertices, which makes the mesh invalid.
    b.indices.push_back(99);
    EXPECT_FALSE(b.valid());
}

TEST_F(GraphicsTest, BurstEmitsAfterDelayAndDestroysItsObject) {
    GameObject* go = GameObject::Create("fx");
    // The burst destroys its own object, after which p dangles; the handle can still be asked.
    Handle<GameObject> h(go);
    auto* p = go->AddComponent<ParticleBurst>();
    p->count = 10;
    p->lifetime = 0.5f;
    p->delay = 0.2f;
    // Two frames are shorter than the 0.2 s delay. The next 0.25 s passes it but not the 0.5 s
    // lifetime, and the last 0.6 s outlasts both.
    step(2);
    EXPECT_FALSE(p->emitted());
    stepSeconds(0.25f);
    ASSERT_TRUE(h);
    EXPECT_EQ(p->particles().size(), 10u);
    stepSeconds(0.6f);
    EXPECT_FALSE(h);
}
}  // namespace
