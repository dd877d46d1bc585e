// The match camera in a running scene: the behind view's framing, pausing, and the see-through pass.
#include "match/camera/camera_game.h"

#include <cmath>

#include "app/game_setup.h"
#include "game_state/court_layout.h"
#include "match/hud_template_fixture.h"
#include "match/state/scorer_time_hud.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/physics.h"

namespace {
// Runs Camera_Game in a small built scene, with one test in the real match scene. A test picks a
// view, decides who holds the ball, steps until the camera has settled and compares its position,
// direction and near plane with values worked out from the holder. The view is a static setting
// that takes effect through updateCameraStates(), so the two go together whenever a test changes
// it.
class CameraGameTest : public MatchHudFixture {
protected:
    // The scene runs one frame before the view is chosen, so the camera is already running when
    // updateCameraStates() is called on it.
    void start(Camera_Game::CameraState view) {
        buildScene(GameMode::KNOCKOUT, /*withHud=*/false);
        step();
        Camera_Game::state = view;
        camera->updateCameraStates();
    }
    Transform& camT() { return cam->transform(); }

    // A slab 1 thick along x and 12 by 12 across, standing in the way of a camera that looks along
    // x. The material is set as shared, so walls given the same one would all show a change made
    // to it.
    GameObject* wall(const std::string& name, Vector3 pos, std::shared_ptr<Material> mat) {
        GameObject* w = GameObject::Create(name);
        w->transform().setPosition(pos);
        w->AddComponent<BoxCollider>()->setSize({1, 12, 12});
        w->AddComponent<MeshRenderer>()->setSharedMaterial(mat);
        return w;
    }
};

// Compares axis by axis. With eps 0 the values must be equal, which the pause test uses.
void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CameraGameTest, BehindViewLooksThreeBelowTheHoopTheHolderAttacks) {
    struct Case {
        const char* who;
        bool userHolds;
        Vector3 look;
    };
    for (const Case& c : {Case{"user", true, {0, 0, 14}}, Case{"computer", false, {0, 0, -14}}}) {
        SCOPED_TRACE(c.who);
        // Both cases run in one test, so the first scene has to be cleared before start() builds
        // the second.
        Engine::get().reset();
        start(Camera_Game::CameraState::BEHIND);
        // Chosen after start(), because that call builds the players anew.
        GameObject* holder = c.userHolds ? user : computer;
        // Near enough to the hoop he attacks that 20 behind him is still short of the stands.
        holder->transform().setPosition({0, 0, c.userHolds ? 4.0f : -4.0f});
        sphere->owner = holder;
        // Leaves the view ample time to settle before it is measured.
        step(400);
        expectNear(camera->oldTarget, c.look, 0.01f);
        const Vector3 toLook = Vec3::normalized(camera->oldTarget - camT().position());
        expectNear(camT().forward(), toLook, 0.01f);
        // 20 behind the holder along the view and 3 above.
        const Vector3 back = camT().rotation() * Vec3::back;
        // For the user at z 4 looking at z 14 the view drops 3 for every 10 ahead. Twenty back
        // along it plus 3 up puts the camera at about (0, 8.7, -15.2).
        expectNear(camT().position(), holder->transform().position() + back * 20.0f + Vector3(0, 3, 0), 0.05f);
        EXPECT_FLOAT_EQ(cam->GetComponent<Camera>()->nearClipPlane, 8.0f);
    }
}

// A throw-in behind a baseline put the view 19 behind the thrower, inside the stands.
TEST_F(CameraGameTest, BehindViewStaysOnTheCourtsSideOfTheStandsAtAThrowIn) {
    start(Camera_Game::CameraState::BEHIND);
    // The thrower stands near the end of the court, where a spot 20 behind him would lie far
    // beyond the limit checked below.
    user->transform().setPosition({4.0f, 0.0f, -13.6f});
    user->transform().setRotation(Quat::lookRotation(Vec3::forward));
    sphere->owner = user;
    game->state = InGameState::GameState::THROW_IN_CHASING;
    step(200);
    const Vector3 p = camT().position();
    // The absolute value covers both ends of the court with one check.
    EXPECT_LE(std::fabs(p.z), CourtLayout::halfLength + Camera_Game::kStandsRunOff + 1e-3f);
    EXPECT_LE(std::fabs(p.x), CourtLayout::halfWidth + Camera_Game::kStandsRunOff + 1e-3f);
    // The thrower it frames is not cut away by the near plane.
    const float toThrower = Vec3::magnitude(Vec3::horizontal(user->transform().position() - p));
    // The usual near plane of 8 could cut him away when the camera is held this close. The floor
    // distance is never longer than the real one, which keeps the check strict.
    EXPECT_LT(cam->GetComponent<Camera>()->nearClipPlane, toThrower);
}

TEST_F(CameraGameTest, PausedBehindViewFreezesWhileSideViewsKeepBlending) {
    start(Camera_Game::CameraState::BEHIND);
    sphere->owner = user;
    step(10);
    const Vector3 pos = camT().position();
    const Quaternion rot = camT().rotation();
    Time::timeScale = 0.0f;
    step(30);
    // No tolerance: even a tiny drift during the pause fails.
    expectNear(camT().position(), pos, 0.0f);
    EXPECT_EQ(camT().rotation(), rot);

    // Time is still stopped in this loop, so the movement measured here cannot depend on scaled
    // time.
    for (auto view : {Camera_Game::CameraState::NORMAL, Camera_Game::CameraState::LOW_CAMERA}) {
        Camera_Game::state = view;
        camera->updateCameraStates();
        // Read after the view is applied, so a jump made by updateCameraStates() itself would not
        // count as blending.
        const Vector3 before = camT().position();
        step(5);
        EXPECT_GT(Vec3::distance(camT().position(), before), 0.01f);
    }
}

TEST_F(CameraGameTest, AfterABasketTheBehindViewDriftsAwayFromTheScoredHoop) {
    struct Case {
        const char* who;
        bool userScored;
        float dz;
    };
    for (const Case& c : {Case{"user scored at +z", true, -0.2f}, Case{"computer scored at -z", false, 0.2f}}) {
        SCOPED_TRACE(c.who);
        Engine::get().reset();
        start(Camera_Game::CameraState::BEHIND);
        // The last player to touch the ball tells which hoop was scored on, and so which way the
        // camera drifts.
        game->lastTouched = c.userScored ? user : computer;
        camera->isShooting = false;
        camera->isScored = true;
        // The first frame brings the camera into its state after a basket; only the second is
        // measured, and it must move exactly 0.2 along z.
        step();
        const float z = camT().position().z;
        step();
        EXPECT_NEAR(camT().position().z - z, c.dz, 1e-4f);
        EXPECT_FLOAT_EQ(cam->GetComponent<Camera>()->nearClipPlane, 0.3f);
    }
}

TEST_F(CameraGameTest, SideViewFollowsItsSliders) {
    start(Camera_Game::CameraState::NORMAL);
    sphere->owner = user;
    // The camera closes 5 percent of the gap in a frame, so after 600 frames practically nothing
    // of it is left.
    step(600);
    expectNear(camT().position(), user->transform().position() + Vector3(-18, 17, 0), 0.01f);

    // Without a holder the wanted spot is last frame's look target plus the offset.
    sphere->owner.reset();
    ball->transform().setPosition({4, 1, 4});
    const Vector3 before = camT().position();
    // Both values are taken before the step, because the step replaces the target.
    const Vector3 lastTarget = camera->target;
    step();
    // The position is worked out from the old target and only then does the target move to the
    // ball, so the camera trails the ball by one frame.
    expectNear(camT().position(), Vec3::lerp(before, lastTarget + Vector3(-18, 17, 0), 0.05f));
    expectNear(camera->target, {4, 1, 4});

    Camera_Game::state = Camera_Game::CameraState::LOW_CAMERA;
    camera->updateCameraStates();
    sphere->owner = user;
    step(600);
    // Low view: half the height offset over the holder, level with it in z.
    expectNear(camT().position(), user->transform().position() + Vector3(-18, 7, 0), 0.01f);
}

TEST_F(CameraGameTest, AWallBetweenBallAndCameraIsSeeThroughOnlyWhileItStandsThere) {
    start(Camera_Game::CameraState::NORMAL);
    auto shared = std::make_shared<Material>();
    shared->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    // Halfway along the line: the ball is 1 above the user and the camera is at (-18, 17, 0) from
    // him, which puts the middle at (-9, 9, 0) from him.
    GameObject* between = wall("Between", {-9, 9, -2}, shared);
    GameObject* aside = wall("Aside", {0, 9, 40}, shared);
    // On the line, but behind the camera: it hides nothing.
    GameObject* behind = wall("Behind", {-24, 22.3f, -2}, shared);
    sphere->owner = user;
    ball->transform().setPosition(user->transform().position() + Vector3(0, 1, 0));
    // Puts the camera straight on its final spot, so one frame is enough for the test.
    camT().setPosition(user->transform().position() + Vector3(-18, 17, 0));
    step();

    auto* r = between->GetComponent<MeshRenderer>();
    EXPECT_TRUE(camera->isSeeThrough(r));
    EXPECT_EQ(r->material().shaderName, "Transparent/Diffuse");
    EXPECT_LT(r->material().color.a, 0.5f);
    // Only the alpha drops; the wall keeps its own tint.
    EXPECT_EQ(Vector3(r->material().color.r, r->material().color.g, r->material().color.b), Vector3(0.2f, 0.4f, 0.6f));
    // Only the wall on the line changed; the material it shared did not.
    EXPECT_FALSE(camera->isSeeThrough(aside->GetComponent<MeshRenderer>()));
    EXPECT_FALSE(camera->isSeeThrough(behind->GetComponent<MeshRenderer>()));
    // All three walls use this material, so the see-through look must go on a copy that belongs to
    // the one renderer.
    EXPECT_EQ(shared->shaderName, "Standard");

    // Out of the way again, it takes its own look back.
    between->transform().setPosition({0, 9, 80});
    step(2);
    EXPECT_FALSE(camera->isSeeThrough(r));
    EXPECT_EQ(r->material().shaderName, "Standard");
    EXPECT_EQ(r->material().color, shared->color);

    // So does a wall still on the line once the pass stops running (the ball is loose).
    between->transform().setPosition({-9, 9, -2});
    step();
    // The wall must be see-through again first, or the check after the release would pass without
    // any restoring.
    ASSERT_TRUE(camera->isSeeThrough(r));
    sphere->owner.reset();
    step();
    EXPECT_FALSE(camera->isSeeThrough(r));
    EXPECT_EQ(r->material().color, shared->color);
}

TEST_F(CameraGameTest, InTheMatchSceneTheOffsetsLiveOnTheHudSliders) {
    // This test loads the registered match scene instead of the small built one, so the game has
    // to be registered here.
    registerGame();
    SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
    step(2);
    GameObject* mainCam = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(mainCam, nullptr);
    auto* cg = mainCam->GetComponent<Camera_Game>();
    ASSERT_NE(cg, nullptr);
    ASSERT_TRUE(cg->camX && cg->camY);
    // The HUD's objects are the ones the match controller uses.
    auto* ig = mainCam->GetComponent<InGameState>();
    EXPECT_EQ(ig->blockButton.get(), GameObject::FindWithTag("HUD")->transform().FindDeep("BlockButton")->gameObject());
    ASSERT_TRUE(ig->scorerTime);
    EXPECT_EQ(ig->scorerTime->gameObject()->name, "Timer");

    Camera_Game::state = Camera_Game::CameraState::NORMAL;
    cg->updateCameraStates();
    EXPECT_FLOAT_EQ(cg->camX->value(), 0.18f);
    EXPECT_FLOAT_EQ(cg->camY->value(), 0.17f);
    // Slider values become offsets by a factor of 100, with x turned negative: 0.4 gives -40,
    // while the untouched 0.17 stays 17. One frame is enough for the change to arrive.
    cg->camX->setValue(0.4f);
    step();
    EXPECT_FLOAT_EQ(cg->targetOffsetPos.x, -40.0f);
    EXPECT_FLOAT_EQ(cg->targetOffsetPos.y, 17.0f);
}

TEST_F(CameraGameTest, APlayerNearTheCameraFadesOutBeforeTheNearPlaneCutsHimAndComesBack) {
    start(Camera_Game::CameraState::BEHIND);
    sphere->owner = user;
    GameObject* mate = makePlayer("Mate", "PlayerTeam", {0, 0, 30});
    auto kit = std::make_shared<Material>("Unlit");
    kit->color = Color(0.1f, 0.5f, 0.9f, 1.0f);
    // The renderer sits on a child of the player, so fading him has to reach the parts below him.
    GameObject* chest = GameObject::Create("Chest", mate);
    chest->transform().setLocalPosition({0, 2.5f, 0});
    auto* part = chest->AddComponent<MeshRenderer>();
    part->setSharedMaterial(kit);
    game->players = {Handle<GameObject>(user), Handle<GameObject>(mate)};
    step(300);
    const Vector3 eye = camT().position(), fwd = camT().forward();
    const float nearPlane = cam->GetComponent<Camera>()->nearClipPlane;
    // The cases below are built on this value, so the test stops here if the view has not settled.
    ASSERT_FLOAT_EQ(nearPlane, 8.0f);
    // Depth of the mate's nearest point along the view, for the spot his feet stand on.
    auto placeAt = [&](float depth) {
        Vector3 p = eye + fwd * depth;
        mate->transform().setPosition({p.x, 0.0f, p.z});
    };
    struct Case {
        float depth;  // of the spot under the view's line
        bool gone, faded;
    };
    // With the plane at 8 the depths are 4, 8, 10.5 and 16: gone, gone, partly faded and fully
    // drawn. The last case follows faded ones, so it also shows that he comes back.
    for (const Case& c : {Case{4.0f, true, true}, Case{nearPlane, true, true}, Case{nearPlane + 2.5f, false, true},
                          Case{nearPlane + 8.0f, false, false}}) {
        SCOPED_TRACE(c.depth);
        placeAt(c.depth);
        // Called directly instead of stepping a frame, so the camera stays where eye and fwd were
        // read.
        camera->fadeNearPlayers();
        const float opacity = camera->playerOpacity(mate);
        if (c.gone) {
            EXPECT_EQ(opacity, 0.0f);
        } else if (c.faded) {
            EXPECT_GT(opacity, 0.0f);
        }
        EXPECT_EQ(opacity < 1.0f, c.faded);
        // Compares pointers: a faded part carries another material, and a restored one must hold
        // the original kit again, not a copy that looks the same.
        EXPECT_EQ(part->sharedMaterial != kit, c.faded) << "the shared kit itself is never changed";
        EXPECT_FLOAT_EQ(part->sharedMaterial->color.a, opacity);
        EXPECT_EQ(part->sharedMaterial->isTransparent(), c.faded);
        EXPECT_EQ(kit->color.a, 1.0f);
    }
    EXPECT_EQ(camera->playerOpacity(user), 1.0f) << "the holder, 20 ahead, is drawn as he is";
}
