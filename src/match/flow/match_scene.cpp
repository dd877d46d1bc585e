// The "Basket_Match" scene: court, hoops, edge volumes, spots, both teams with their rigs, ball, camera, HUD.
#include "match/flow/match_scene.h"

#include <cmath>

#include "game_state/controller_script.h"
#include "game_state/tags.h"
#include "content/meshes.h"
#include "content/player_clips.h"
#include "content/player_rig.h"
#include "platform/animation/animation.h"
#include "match/ball_and_hoops/area.h"
#include "match/ball_and_hoops/ball_detection.h"
#include "match/camera/camera_game.h"
#include "game_state/court_layout.h"
#include "match/hud/hud_template.h"
#include "match/hud/hudmanager_script.h"
#include "match/state/in_game_state.h"
#include "match/flow/match_module.h"
#include "match/players/player.h"
#include "match/presentation/animation_controller.h"
#include "match/presentation/arena.h"
#include "match/presentation/arena_decor.h"
#include "match/presentation/net_sway.h"
#include "match/presentation/shirt_number.h"
#include "match/presentation/sound_detection.h"
#include "match/replay/last_thumbnail_sprite.h"
#include "match/replay/replay_recorder.h"
#include "match/ball_and_hoops/ring.h"
#include "match/state/scorer_time_hud.h"
#include "match/ball_and_hoops/side.h"
#include "match/presentation/sound_effect_manager.h"
#include "match/ball_and_hoops/sphere.h"
#include "match/training/training_pop_ups.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/frame_capture.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "match/presentation/effect_pool.h"
#include "platform/physics/layers.h"

namespace {
namespace L = CourtLayout;

// The match's collision layers and the pairs that never meet: the table in platform/physics/layers.h.
constexpr int kCourtSurfaceLayer = Layers::CourtSurface;
constexpr int kPlayersLayer = Layers::Players;

// Home spots of the user's side in round 1 (it attacks +z); the computer side mirrors them.
const Vector3 kHomeSpots[5] = {
    {0.0f, 0.0f, -3.0f}, {-5.0f, 0.0f, -4.0f}, {5.0f, 0.0f, -4.0f}, {-3.0f, 0.0f, -9.0f}, {3.0f, 0.0f, -9.0f},
};

std::shared_ptr<Material> material(const char* name, Color c, const char* shader = "Standard") {
    auto m = std::make_shared<Material>(shader);
    m->name = name;
    m->color = c;
    return m;
}

MeshRenderer* addMesh(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    if (mat) r->setSharedMaterial(std::move(mat));
    return r;
}

GameObject* spot(const char* name, Vector3 p, const char* tag = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(p);
    if (tag) go->tag = tag;
    return go;
}

BoxCollider* box(GameObject* go, Vector3 size, bool trigger, Vector3 centre = Vec3::zero) {
    auto* b = go->AddComponent<BoxCollider>();
    b->setSize(size);
    b->setCenter(centre);
    b->setIsTrigger(trigger);
    return b;
}

// The rim's contact surface: a thin disc whose top is the hoop's plane, so a ball from above
// always touches it while its centre is over the plane.
void rimDisc(MeshCollider* mc) {
    const int n = 20;
    std::vector<Vector3> v;
    std::vector<int> idx;
    v.push_back({0.0f, 0.0f, 0.0f});
    v.push_back({0.0f, -L::rimThickness, 0.0f});
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        float x = L::rimRadius * std::cos(a), z = L::rimRadius * std::sin(a);
        v.push_back({x, 0.0f, z});
        v.push_back({x, -L::rimThickness, z});
    }
    for (int i = 0; i < n; ++i) {
        int a = 2 + 2 * i, b = 2 + 2 * ((i + 1) % n);
        idx.insert(idx.end(), {0, b, a, 1, a + 1, b + 1, a, b, a + 1, b, b + 1, a + 1});
    }
    mc->setMesh(std::move(v), std::move(idx));
}

GameObject* buildHoop(const char* name, const char* tag, float z, Sphere* ball, InGameState* game, UILabel* status) {
    // The hoop's origin is the rim plane's centre; its +z points away from the court.
    GameObject* hoop = spot(name, {0.0f, L::rimHeight, z}, tag);
    hoop->layer = kCourtSurfaceLayer;
    if (z < 0.0f) hoop->transform().setRotation(Quat::euler(0.0f, 180.0f, 0.0f));
    rimDisc(hoop->AddComponent<MeshCollider>());
    auto* ring = hoop->AddComponent<Ring>();
    hoop->AddComponent<SoundDetection>();
    ring->sphere = ball;
    ring->inGame = game;
    ring->scoreStatus = status;

    meshes::HoopSize hs;
    hs.boardWidth = L::boardWidth;
    hs.boardHeight = L::boardTop - L::boardBottom;
    hs.boardThickness = 0.12f;
    hs.rimRadius = L::rimRadius + 0.22f;
    hs.rimTube = 0.04f;
    hs.netLength = 0.7f;
    hs.netBottomRadius = 0.3f;
    auto orange = material("Rim", Color(1.0f, 0.45f, 0.05f));
    GameObject* rim = GameObject::Create("Rim", hoop);
    addMesh(rim, meshes::hoopRim(hs), orange);
    GameObject* net = GameObject::Create("Net", hoop);
    // White cord, a row and four strands more than the default so it reads as a net.
    addMesh(net, meshes::hoopNet(hs, Color::white(), 16, 5), material("Net", Color(0.96f, 0.96f, 0.93f), "Unlit"));
    auto* sway = net->AddComponent<NetSway>();
    sway->ball = ball;
    sway->radius = hs.rimRadius;
    sway->length = hs.netLength;

    GameObject* board = GameObject::Create("Board", hoop);
    board->layer = kCourtSurfaceLayer;
    const float boardMid = 0.5f * (L::boardBottom + L::boardTop) - L::rimHeight;
    board->transform().setLocalPosition({0.0f, boardMid, L::boardGap + hs.boardThickness * 0.5f});
    // Glass in a steel frame: the court shows through it, the key light glints on it; the camera's
    // see-through pass clears it further while it hides the ball.
    addMesh(board, meshes::hoopBoard(hs), material("Board", Color(0.78f, 0.88f, 0.98f, 0.32f), "Transparent/Glass"));
    {
        const float w = L::boardWidth, h = L::boardTop - L::boardBottom, e = 0.09f;
        auto frame = material("BoardFrame", Color(0.85f, 0.87f, 0.9f));
        struct Bar {
            Vector3 at, size;
        };
        for (const Bar& bar : {Bar{{0.0f, h * 0.5f - e * 0.5f, 0.0f}, {w, e, hs.boardThickness + 0.02f}},
                               Bar{{0.0f, -h * 0.5f + e * 0.5f, 0.0f}, {w, e, hs.boardThickness + 0.02f}},
                               Bar{{w * 0.5f - e * 0.5f, 0.0f, 0.0f}, {e, h, hs.boardThickness + 0.02f}},
                               Bar{{-w * 0.5f + e * 0.5f, 0.0f, 0.0f}, {e, h, hs.boardThickness + 0.02f}}}) {
            GameObject* edge = GameObject::Create("BoardFrame", board);
            edge->transform().setLocalPosition(bar.at);
            addMesh(edge, meshes::box(bar.size), frame);
        }
    }
    box(board, {L::boardWidth, L::boardTop - L::boardBottom, hs.boardThickness}, false)->setBounciness(L::boardBounce);
    board->AddComponent<SoundDetection>();
    auto* backboard = board->AddComponent<Backboard>();
    backboard->ball = ball;

    addMesh(GameObject::Create("Marking", board), meshes::hoopBoardMarking(hs), material("Marking", Color::white(), "Unlit"));

    // The stand: a padded base on the floor behind the baseline, the pole, and the arm that holds the board.
    const float poleZ = L::boardGap + 1.4f;
    const float armBack = L::boardGap + hs.boardThickness;
    auto steel = material("Pole", Color(0.25f, 0.27f, 0.3f));
    GameObject* pole = GameObject::Create("Pole", hoop);
    pole->transform().setLocalPosition({0.0f, 0.5f * (boardMid - L::rimHeight), poleZ});
    addMesh(pole, meshes::cylinder(0.15f, boardMid + L::rimHeight), steel);
    GameObject* arm = GameObject::Create("Arm", hoop);
    arm->transform().setLocalPosition({0.0f, boardMid, 0.5f * (armBack + poleZ)});
    addMesh(arm, meshes::box({0.22f, 0.3f, poleZ - armBack}), steel);
    GameObject* base = GameObject::Create("PoleBase", hoop);
    base->transform().setLocalPosition({0.0f, 0.2f - L::rimHeight, poleZ + 0.3f});
    addMesh(base, meshes::box({1.2f, 0.4f, 1.6f}), material("Padding", Color(0.1f, 0.2f, 0.55f)));

    // The hoop area: players leaving it are out of the area.
    GameObject* area = GameObject::Create("HoopArea", hoop);
    area->transform().setLocalPosition({0.0f, -L::rimHeight + 3.0f, -2.0f});
    box(area, {8.0f, 6.0f, 8.0f}, true);
    area->AddComponent<Area>();
    return hoop;
}

GameObject* buildPlayer(ReplayRecorder* rec, const std::string& name, const char* tag, GameObject* parent, Vector3 pos, Vector3 facing,
                        Sphere* ball, InGameState* game, GameObject* attack, std::shared_ptr<Material> kit, int index,
                        const ShirtNumber::Lettering& lettering) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    go->layer = kPlayersLayer;
    go->transform().setPosition(pos);
    go->transform().setRotation(Quat::lookRotation(facing));
    // The shirt is each player's own (it carries his number and name); shorts and sleeves are the team's kit.
    PlayerRig::Look look;
    look.skin = PlayerRig::skinTone(index * 2 + (tag[0] == 'O' ? 1 : 0));
    look.shirt = material("Shirt", Color::white());
    look.shorts = kit;
    look.sleeves = kit;
    GameObject* node = PlayerRig::build(*go, look);
    auto* number = go->AddComponent<ShirtNumber>();
    number->number = lettering.number;
    number->name = lettering.name;
    number->teamKit = kit;
    number->shirt = look.shirt;
    number->homeSide = tag[0] == 'P';

    auto* rb = go->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->setRadius(L::capsuleRadius);
    cap->setHeight(L::capsuleHeight);
    cap->setCenter({0.0f, L::capsuleHeight * 0.5f, 0.0f});

    PlayerClips::addAnimation(*go);
    if (auto* anim = go->GetComponent<Animation>()) anim->setReadBones(PlayerRig::readBones());
    auto* p = go->AddComponent<Player>();
    p->sphere = ball;
    p->inGame = game;
    p->nodeAnimationBall = node;
    p->dunkTransformation = attack;
    rec->trackRig(go);
    return go;
}
}  // namespace

void buildMatchScene() {
    registerMatch();
    Physics::setGravity({0.0f, -L::gravity, 0.0f});
    Physics::IgnoreLayerCollision(kCourtSurfaceLayer, kPlayersLayer);

    // Camera first: it carries the match state that everything else points at.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = Tags::kMainCamera;
    camObj->transform().setPosition({-22.0f, 11.0f, 0.0f});
    camObj->transform().LookAt(Vec3::zero);
    camObj->AddComponent<Camera>();
    auto* game = camObj->AddComponent<InGameState>();
    auto* camGame = camObj->AddComponent<Camera_Game>();

    // HUD: clock, buttons, round counter, break panel, points label.
    GameObject* hud = Resources::Instantiate(kMatchHudPath);
    UILabel* status = nullptr;
    if (hud) {
        if (Transform* t = hud->transform().FindDeep("ExtraTime")) game->extraTimeWidget = t->gameObject();
        if (Transform* t = hud->transform().FindDeep("ScoreStatus")) status = t->gameObject()->GetComponent<UILabel>();
        if (GameObject* clock = hud->transform().FindDeep("Timer") ? hud->transform().FindDeep("Timer")->gameObject() : nullptr)
            if (auto* s = clock->GetComponent<ScorerTimeHUD>()) s->TRANSFORM_TIME = L::transformTime;
    } else {
        // Without the HUD the match still needs its clock and the objects the controller looks up.
        GameObject* clock = spot("Timer", Vec3::zero, "Timer");
        clock->AddComponent<ScorerTimeHUD>()->TRANSFORM_TIME = L::transformTime;
        spot("BlockButton", Vec3::zero, "blockButton");
        spot("RoundCounter", Vec3::zero, "RoundCounter")->AddComponent<UILabel>();
        GameObject* extra = spot("ExtraTime", Vec3::zero);
        GameObject::Create("BreakTime", extra)->AddComponent<UILabel>();
        game->extraTimeWidget = extra;
    }

    GameObject::Create("SoundManager")->AddComponent<SoundEffectManager>();

    // Floor.
    GameObject* floor = spot("Plane", Vec3::zero);
    floor->layer = kCourtSurfaceLayer;
    const meshes::CourtSize cs = meshes::matchCourt();
    // Varnished: at the high setting it shows the lamps and the key light's shadows.
    auto floorMat = material("Court", Color(0.85f, 0.62f, 0.38f), "Glossy");
    game->courtFloorMaterial = floorMat;
    addMesh(floor, meshes::courtFloor(cs), floorMat);
    GameObject* lines = GameObject::Create("Lines", floor);
    addMesh(lines, meshes::courtLines(cs), material("Lines", Color::white(), "Unlit"));
    box(floor, {2.0f * L::halfWidth + 20.0f, 1.0f, 2.0f * L::halfLength + 20.0f}, false, {0.0f, -0.5f, 0.0f})
        ->setBounciness(L::floorBounce);

    // Ball.
    GameObject* ballObj = spot("Ball", {0.0f, 1.5f, 0.0f}, "Ball");
    addMesh(ballObj, meshes::sphere(L::ballRadius), material("BallSkin", Color(0.95f, 0.45f, 0.1f)))->castShadowBlob = true;
    auto* sc = ballObj->AddComponent<SphereCollider>();
    sc->setRadius(L::ballRadius);
    sc->setBounciness(L::ballBounce);
    auto* brb = ballObj->AddComponent<Rigidbody>();
    brb->setMass(L::ballMass);
    brb->setAngularDrag(0.5f);
    auto* ball = ballObj->AddComponent<Sphere>();
    GameObject::Create("BallWatcher", ballObj)->AddComponent<AnimationController>();
    game->sphere = ball;
    camGame->sphere = ball;
    camGame->inGame = game;
    if (hud)
        if (GameObject* m = GameObject::FindWithTag(Tags::kHudManager))
            if (auto* h = m->GetComponent<HudmanagerScript>()) h->sphere = ballObj;

    // Selection marker.
    GameObject* marker = spot("PlayerSelected", {0.0f, 0.3f, 0.0f}, "PlayerSelected");
    addMesh(marker, meshes::torus(0.7f, 0.06f), material("Marker", Color(1.0f, 1.0f, 0.2f), "Unlit"));

    // Hoops: the user's side defends the one at -z in round 1.
    GameObject* userHoop = buildHoop("Basket_Player", "PlayerRing", -L::hoopZ, ball, game, status);
    GameObject* cpuHoop = buildHoop("Basket_Opponent", "OponentRing", L::hoopZ, ball, game, status);
    game->playerBucket = userHoop;
    game->opponentBucket = cpuHoop;
    // The block and dunk bursts, made now so that playing one in a match allocates nothing.
    EffectPool::prewarm("Effects/BlockExplosion", 2);
    EffectPool::prewarm("Effects/ExplosionBolt", 2);
    EffectPool::prewarm("Effects/BlockExplosive", 1);
    GameObject* dunkPlayer = spot("DunkPoint_Player", L::dunkPlayerPoint(), "dunkPlayer");
    GameObject* dunkOpponent = spot("DunkPoint_Opponent", L::dunkOpponentPoint(), "dunkOpponent");

    // Throw-in spots behind each hoop, and the baseline volumes within reach of them.
    spot("GoalRing_Player", {L::goalRingX, 0.0f, -L::goalRingZ}, "GoalRings");
    spot("GoalRing_Opponent", {L::goalRingX, 0.0f, L::goalRingZ}, "GoalRings");
    for (float zs : {-1.0f, 1.0f}) {
        GameObject* bl = spot("Baseline_Trigger", {0.0f, 5.0f, zs * L::baselineVolumeZ});
        box(bl, {2.0f * L::halfWidth + 6.0f, 10.0f, 2.0f}, true);
        bl->AddComponent<BallDetection>()->sphere = ball;
    }
    for (float xs : {-1.0f, 1.0f}) {
        GameObject* side = spot("Sideline", {xs * L::sidelineVolumeX, 5.0f, 0.0f});
        box(side, {1.5f, 10.0f, 2.0f * L::halfLength + 4.0f}, true);
        box(side, {1.0f, 10.0f, 2.0f * L::halfLength + 4.0f}, false, {xs * 1.0f, 0.0f, 0.0f})->setBounciness(0.3f);
        auto* s = side->AddComponent<Side>();
        s->sphere = ball;
        s->baseLine = false;
    }

    // Spots of the match controller.
    game->throwPlayer = spot("ThrowPlayer", {-3.0f, 0.0f, -L::kickOffZ});
    game->throwOponent = spot("ThrowOponent", {-3.0f, 0.0f, L::kickOffZ});
    game->center = spot("Center", {0.0f, 1.5f, 0.0f});
    GameObject* wall = spot("TrainingWall", {0.0f, 0.0f, 0.0f});
    wall->SetActive(false);
    game->trainingWall = wall;
    buildTraining(game, ballObj, wall);

    // The instant replay: every player's pose, the ball and the camera.
    GameObject* replayObj = GameObject::Create("Replay");
    auto* recorder = replayObj->AddComponent<ReplayRecorder>();
    recorder->ball = ballObj;
    recorder->cameraObject = camObj;
    if (hud)
        if (Transform* b = hud->transform().FindDeep("ReplayBanner")) recorder->banner = b->gameObject();
    // The thumbnail of the last replay on a screen above the far stands, and on the HUD.
    GameObject* screen = spot("ReplayScreen", {L::halfWidth + 9.0f, 9.0f, 0.0f});
    screen->transform().setRotation(Quat::euler(0.0f, -90.0f, 0.0f));
    screen->AddComponent<SpriteRenderer>()->height = 4.5f;
    auto* thumbnail = screen->AddComponent<LastThumbnailSprite>();
    if (hud)
        if (Transform* t = hud->transform().FindDeep("ReplayThumbnail"))
            thumbnail->thumbnailTexture = t->gameObject()->GetComponent<UITexture>();
    recorder->thumbnail = thumbnail;

    // Teams.
    GameObject* userParent = spot("PlayerTeamParent", Vec3::zero);
    GameObject* cpuParent = spot("OpponentTeamParent", Vec3::zero);
    game->playerParent = userParent;
    game->opponentParent = cpuParent;
    auto homeKit = material("HomeKit", Color(0.15f, 0.35f, 0.9f));
    auto visitKit = material("VisitKit", Color(0.9f, 0.15f, 0.15f));
    game->visitMaterial = visitKit;
    const auto userShirts = ShirtNumber::userLineUp();
    const auto cpuShirts = ShirtNumber::opponentLineUp(ControllerScript::team2Name);
    for (int i = 0; i < 5; ++i) {
        const Vector3 h = kHomeSpots[i];
        buildPlayer(recorder, "Player" + std::to_string(i + 1), "PlayerTeam", userParent, h, Vec3::forward, ball, game,
                    dunkPlayer, homeKit, i, userShirts[static_cast<size_t>(i)]);
        buildPlayer(recorder, "Opponent" + std::to_string(i + 1), "OponentTeam", cpuParent, {h.x, 0.0f, -h.z}, Vec3::back, ball,
                    game, dunkOpponent, visitKit, i, cpuShirts[static_cast<size_t>(i)]);
    }

    // Last, so the renderer draws the court and the players before the stands and the backdrop they hide.
    Arena::build(game);
}
