// Arena layout: stands on the far side and behind both baselines (the near side stays open for the camera).
#include "match/presentation/arena.h"

#include <cctype>
#include <cmath>

#include "content/meshes.h"
#include "content/player_clips.h"
#include "content/player_rig.h"
#include "game_state/court_layout.h"
#include "match/state/in_game_state.h"
#include "match/presentation/arena_decor.h"
#include "content/paint.h"
#include "game_state/controller_script.h"
#include "game_state/game_constants.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_settings.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/skinned_mesh_renderer.h"

namespace {
namespace L = CourtLayout;

// Spectators are made at a fifth of a player's size in the stands mesh; the stands are scaled up.
constexpr float kStandScale = 2.5f;
// Width of open floor kept between the court's edge and its surroundings. The troupe, the banks
// and the floor strips are all placed from it, so a change here moves them together.
constexpr float kRunOff = 3.0f;

// Each call makes a separate material. Objects that must change their look together have to be
// given the same pointer, as the four scoreboard screens and the backdrop walls are.
std::shared_ptr<Material> material(const char* name, Color c, const char* shader = "Standard") {
    auto m = std::make_shared<Material>(shader);
    m->name = name;
    m->color = c;
    return m;
}

// The renderer shares the material it is given instead of owning a private one. That lets a caller
// keep the pointer and swap the texture later, as Scoreboard does with its screen.
GameObject* meshObject(const char* name, GameObject* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->setSharedMaterial(std::move(mat));
    return go;
}

// One bank: its steps and its crowd, one instanced draw of every spectator. The crowd's figures
// and seats are made when first drawn; spectators this close to the camera are left out, so that
// in the low and behind views none looms over the controls in the screen's corners.
constexpr float kCrowdNearFade = 15.0f;

// `length` is in world units and `at` is the middle of the bank's front. In the callers' yaws the
// bank's local +z points away from the court: 0 for the +z end, 180 for the -z end, 90 and -90 for
// the sides.
void bank(GameObject* arena, CrowdMotion* motion, const char* name, Vector3 at, float yaw, float length, unsigned seed) {
    GameObject* root = GameObject::Create(name, arena);
    root->transform().setPosition(at);
    root->transform().setRotation(Quat::euler(0.0f, yaw, 0.0f));
    root->transform().setLocalScale(Vector3(kStandScale));
    meshes::StandsSize s;
    // The root's scale multiplies the mesh, so the length is divided by it first: 50 units of
    // stand become 20 in the mesh, and 20 * 2.5 gives 50 again.
    s.length = length / kStandScale;
    s.rows = 7;
    s.seed = seed;
    GameObject* people = GameObject::Create("Crowd", root);
    auto* crowd = people->AddComponent<InstancedMeshRenderer>();
    crowd->nearFade = kCrowdNearFade;
    crowd->clearOfControls = true;
    // The static belongs to this one lambda, so the figure is built at the first call and every
    // bank, in this arena or a later one, gets the same mesh.
    crowd->makeMesh = [] {
        static const auto figure = meshes::spectator();
        return figure;
    };
    // Captures `s` by value because it runs after bank() has returned. The three arrays run in
    // parallel: one index describes one spectator, so each pass must push to all of them.
    crowd->makeInstances = [s](InstancedMeshRenderer& r) {
        for (const meshes::Spectator& sp : meshes::crowd(s)) {
            r.instanceA.push_back(sp.place);
            r.instanceB.push_back(sp.shirt);
            r.instanceC.push_back(sp.skin);
        }
    };
    motion->banks.emplace_back(crowd);
    // Unlit, vertex-coloured: the rows carry their own shading.
    s.crowd = false;
    // The crowd flag was cleared only after the lambda above had copied `s`, so it affects this
    // mesh alone. Clearing it before the capture would pass the cleared flag to the crowd's
    // generator as well.
    meshObject("Steps", root, meshes::stands(s), material("Stands", Color::white(), "Unlit"));
}

// A flag on a pole over the far stands.
std::shared_ptr<Material> flag(GameObject* arena, const char* name, Vector3 at) {
    // Returns the cloth's material, not the object, since FlagScript changes only what the cloth
    // shows. The pole is centred on `at`, so its 6 units reach 3 above and 3 below.
    GameObject* pole = meshObject(name, arena, meshes::cylinder(0.08f, 6.0f), material("FlagPole", Color::grey()));
    pole->transform().setPosition(at);
    auto cloth = material("Flag", Color::white(), "Unlit");
    GameObject* f = meshObject("Cloth", pole, meshes::quad(4.2f, 2.8f, true), cloth);
    // Puts the cloth's top level with the pole's: 1.6 + 2.8 / 2 = 3.0. Turned by 90 degrees it
    // lies along z from -4.25 to -0.05, so its near edge ends inside the pole's radius of 0.08.
    f->transform().setLocalPosition({0.0f, 1.6f, -2.15f});
    f->transform().setLocalRotation(Quat::euler(0.0f, 90.0f, 0.0f));
    return cloth;
}

// The yaw of -90 turns the shield towards the court from the far side. `key` is the name of the
// preference SetShield reads in Start, so it has to be set here, before that runs.
void shield(GameObject* arena, const char* name, const char* key, Vector3 at) {
    GameObject* go = GameObject::Create(name, arena);
    go->transform().setPosition(at);
    go->transform().setRotation(Quat::euler(0.0f, -90.0f, 0.0f));
    go->AddComponent<SpriteRenderer>()->height = 2.6f;
    go->AddComponent<SetShield>()->localOrVisiting = key;
}

// The troupe of four at the far sideline, on the players' rig, facing the court.
void cheerleaders(GameObject* arena) {
    GameObject* troupe = GameObject::Create("Cheerleaders", arena);
    troupe->transform().setPosition({L::halfWidth + kRunOff - 0.6f, 0.0f, 0.0f});
    troupe->transform().setRotation(Quat::euler(0.0f, -90.0f, 0.0f));
    auto top = material("CheerTop", Color(0.95f, 0.85f, 0.1f));
    auto skirt = material("CheerSkirt", Color(0.85f, 0.1f, 0.35f));
    const std::shared_ptr<Material> hair[] = {material("CheerHair", Color::hex(0x2b1a10)),
                                              material("CheerHair", Color::hex(0xe8c36a))};
    const Color skins[] = {Color::hex(0xf1c27d), Color::hex(0x8d5524), Color::hex(0xe0ac69), Color::hex(0xc68642),
                           Color::hex(0xffdbac)};
    for (int i = 0; i < 4; ++i) {
        GameObject* girl = GameObject::Create("Dancer" + std::to_string(i + 1), troupe);
        // Subtracting 1.5 centres the four on the troupe's origin: -3.6, -1.2, 1.2 and 3.6. The
        // troupe is turned by 90 degrees, so this row runs along the sideline.
        girl->transform().setLocalPosition({(static_cast<float>(i) - 1.5f) * 2.4f, 0.0f, 0.0f});
        girl->transform().setLocalScale(Vector3(0.85f));
        PlayerRig::Look look;
        look.skin = material("CheerSkin", skins[i]);
        look.hair = hair[i % 2];
        look.shirt = top;
        look.shorts = skirt;
        look.shoes = top;
        PlayerRig::build(*girl, look);
        PlayerRig::hideFirstChildRenderer(*girl);
        PlayerClips::addDanceAnimation(*girl);
    }
    // Added after the loop because its work is done in Awake and concerns the children: the
    // dancers and their animations have to be there first.
    troupe->AddComponent<DancingGirlsManager>();
}

// The roof's lamp rig: two trusses over the sidelines with their lamps, each lamp a point light
// the varnished court reflects, and the key light that casts the players' shadows.
void lamps(GameObject* arena) {
    // Used by both the match and the menu arena. It makes six point lights, three under each
    // truss, and a lamp's box hangs just below its truss: the lamp's top is at 15.125, the truss's
    // underside at 15.3.
    GameObject* rig = GameObject::Create("Lamps", arena);
    auto steel = material("Truss", Color(0.16f, 0.17f, 0.2f));
    auto glow = material("Lamp", Color(1.0f, 0.97f, 0.85f), "Unlit");
    const float y = 15.0f;
    for (float x : {-5.0f, 5.0f}) {
        GameObject* truss = meshObject("Truss", rig, meshes::box({0.5f, 0.5f, 34.0f}), steel);
        truss->transform().setPosition({x, y + 0.55f, 0.0f});
        for (float z : {-11.0f, 0.0f, 11.0f}) {
            GameObject* lamp = meshObject("Lamp", rig, meshes::box({1.4f, 0.25f, 1.4f}), glow);
            lamp->transform().setPosition({x, y, z});
            auto* l = lamp->AddComponent<Light>();
            l->type = LightType::Point;
            l->intensity = 0.6f;
        }
    }
    GameObject* key = GameObject::Create("KeyLight", rig);
    // The light's direction is its forward axis, so it shines steeply down, leaning towards -x and
    // +z. Shadows fall to that side.
    key->transform().setRotation(Quat::lookRotation(Vec3::normalized(Vector3(-0.35f, -1.0f, 0.45f))));
    key->AddComponent<Light>()->color = Color(0.9f, 0.88f, 0.82f);
}
}  // namespace

// Detects a basket by comparing the summed score with the last frame's. The first update only
// records it, because lastTotal_ starts at -1, so a match that opens with points on the board sets
// off no cheer. Without a game, as in the menu, the score is skipped but the clock still runs and
// the crowd keeps swaying.
void CrowdMotion::Update() {
    if (game) {
        const int total = game->score_local + game->score_visiting;
        const int dunks = game->totalPlayerDunks + game->totalEnemyDunks;
        if (lastTotal_ >= 0 && total != lastTotal_) {
            // From 10 to 13 is loud by points; from 10 to 12 is loud only if a dunk counter moved
            // too. Both are compared with the previous frame, so the points and the dunk must be
            // counted between the same two updates.
            const bool big = total - lastTotal_ >= 3 || (lastDunks_ >= 0 && dunks != lastDunks_);
            excitement = big ? kLoud : 1.0f;
        }
        lastTotal_ = total;
        lastDunks_ = dunks;
    }
    const float dt = Time::deltaTime;
    // Loses 1 per kFadeSeconds, so a plain basket fades in 4 s and a loud one, starting at 1.6, in
    // 6.4 s.
    excitement = std::max(0.0f, excitement - dt / kFadeSeconds);
    // Wrapped at 1000 s so that the float stays small enough to resolve single frames however long
    // the arena is up.
    clock_ = std::fmod(clock_ + dt, 1000.0f);
    for (auto& b : banks)
        if (InstancedMeshRenderer* r = b.get()) r->params = Vector4(excitement, clock_, 0.0f, 0.0f);
}

namespace {
// Takes the first three letters or digits in capitals and skips the rest: "A-1 Team" gives "A1T".
// A shorter name gives fewer characters, an empty one none. The casts to unsigned char are needed
// because a negative char is undefined behaviour for isalnum and toupper.
std::string shortName(const std::string& team) {
    std::string out;
    for (char ch : team) {
        if (out.size() == 3) break;
        if (std::isalnum(static_cast<unsigned char>(ch))) out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return out;
}

// The centre-hung board: a dark box with a screen on each side and a lamp ring under it.
void scoreboard(GameObject* arena, InGameState* game) {
    GameObject* board = GameObject::Create("Scoreboard", arena);
    board->transform().setPosition({0.0f, 12.5f, 0.0f});
    meshObject("Housing", board, meshes::box({4.6f, 2.6f, 4.6f}), material("ScoreboardHousing", Color(0.08f, 0.09f, 0.11f)));
    // One material for all four screens, so a single repaint in Scoreboard::Update changes every
    // side.
    auto screen = material("ScoreboardScreen", Color::white(), "Unlit");
    for (int side = 0; side < 4; ++side) {
        GameObject* face = meshObject("Screen", board, meshes::quad(4.2f, 2.1f), screen);
        const float a = 90.0f * float(side);
        face->transform().setLocalRotation(Quat::euler(0.0f, a, 0.0f));
        // The offset is turned by the same angle as the face, so each screen lands on its own
        // side: at 90 degrees it sits at x = -2.31. The housing's half width is 2.3, and the 0.01
        // between them keeps the two surfaces from flickering.
        face->transform().setLocalPosition(Quat::euler(0.0f, a, 0.0f) * Vector3(0.0f, 0.0f, -2.31f));
    }
    GameObject* rim = meshObject("ScoreboardLights", board, meshes::box({5.0f, 0.18f, 5.0f}), material("Lamp", Color(1.0f, 0.97f, 0.85f), "Unlit"));
    rim->transform().setLocalPosition({0.0f, -1.35f, 0.0f});
    GameObject* cable = meshObject("Cable", board, meshes::cylinder(0.06f, 4.0f), material("Truss", Color(0.16f, 0.17f, 0.2f)));
    // The cable is 4 long and centred, so its lower end is at 3.3 - 2 = 1.3, exactly the top of
    // the 2.6 high housing.
    cable->transform().setLocalPosition({0.0f, 3.3f, 0.0f});
    auto* s = board->AddComponent<Scoreboard>();
    s->game = game;
    s->screen = screen;
}
}  // namespace

// The shown scores start at -1, so the first update paints even 0:0; after that only a changed
// score repaints. The guards come before the scores are stored, so a skipped frame is not taken
// for a painted one. The team names are read only while painting and must be set by then.
void Scoreboard::Update() {
    InGameState* g = game.get();
    if (!g || !screen || !GraphicsSettings::windowed) return;
    if (g->score_local == shownLocal_ && g->score_visiting == shownVisiting_) return;
    shownLocal_ = g->score_local;
    shownVisiting_ = g->score_visiting;
    const std::string home = shortName(GameConstants::mySelectedTeam), away = shortName(ControllerScript::team2Name);
    const std::string a = std::to_string(shownLocal_), b = std::to_string(shownVisiting_);
    // The strings are captured by value, so the painter needs nothing from this call. The 128 x 64
    // canvas has the same 2:1 shape as the 4.2 x 2.1 screens, so the letters are not stretched.
    screen->setMainTexture(paint::drawn(128, 64, "Scoreboard", [home, away, a, b](paint::Canvas& c) {
        c.fill(Color::hex(0x05070c));
        c.roundRect(2, 2, 126, 62, 4, Color::hex(0x101826));
        // Text starts at its left edge, so half its width is taken off the column's centre, 32 for
        // home and 96 for away: a name 20 wide starts at 22.
        c.text(home, 32 - paint::Canvas::textWidth(home, 1.6f) / 2, 8, 1.6f, Color::hex(0x7dd3fc));
        c.text(away, 96 - paint::Canvas::textWidth(away, 1.6f) / 2, 8, 1.6f, Color::hex(0xfca5a5));
        c.text(a, 32 - paint::Canvas::textWidth(a, 3.4f) / 2, 28, 3.4f, Color::hex(0xfde047));
        c.text(b, 96 - paint::Canvas::textWidth(b, 3.4f) / 2, 28, 3.4f, Color::hex(0xfde047));
        c.rect(63, 12, 65, 56, Color::hex(0x334155));
    }, TextureWrap::Clamp, 2.0f));
}

// Leaves motion->game empty, so no score is followed. Unlike build() it closes the near side with
// a fourth bank and lays one floor under everything.
void Arena::buildBackdrop(GameObject* parent) {
    auto* motion = parent->AddComponent<CrowdMotion>();
    lamps(parent);
    const float sideX = L::halfWidth + kRunOff + 1.0f;
    const float endZ = L::halfLength + kRunOff + 1.0f;
    bank(parent, motion, "StandsFar", {sideX, 0.0f, 0.0f}, 90.0f, 2.0f * endZ, 11);
    bank(parent, motion, "StandsNear", {-sideX, 0.0f, 0.0f}, -90.0f, 2.0f * endZ, 14);
    bank(parent, motion, "StandsEndPlus", {0.0f, 0.0f, endZ}, 0.0f, 2.0f * sideX, 12);
    bank(parent, motion, "StandsEndMinus", {0.0f, 0.0f, -endZ}, 180.0f, 2.0f * sideX, 13);
    // Behind the menu's buttons the crowd stays whole: nothing there is played.
    for (auto& b : motion->banks)
        if (InstancedMeshRenderer* r = b.get()) {
            // Undoes what bank() sets for matches. It must come after all four banks are made,
            // since it goes through the list they filled.
            r->clearOfControls = false;
            r->nearFade = 0.0f;
        }
    const meshes::CourtSize cs = meshes::matchCourt();
    auto floor = material("Court", Color(0.85f, 0.62f, 0.38f), "Glossy");
    floor->setMainTexture("Textures/ground_1");
    meshObject("Court", parent, meshes::courtFloor(cs), floor);
    meshObject("Lines", parent, meshes::courtLines(cs), material("Lines", Color::white(), "Unlit"));
    auto around = material("ArenaFloor", Color::white());
    around->setMainTexture("Textures/g1");
    GameObject* outer = meshObject("ArenaFloor", parent, meshes::plane(90.0f, 90.0f, 1, {11.0f, 11.0f}), around);
    // Runs under the court as well, so it lies 0.02 lower; at the same height the two floors would
    // flicker.
    outer->transform().setPosition({0.0f, -0.02f, 0.0f});
    // The hoops: glass on a steel arm, the orange rim and its net.
    meshes::HoopSize hs;
    hs.boardWidth = L::boardWidth;
    hs.boardHeight = L::boardTop - L::boardBottom;
    hs.boardThickness = 0.12f;
    hs.rimRadius = L::rimRadius + 0.22f;
    hs.rimTube = 0.04f;
    hs.netLength = 0.7f;
    hs.netBottomRadius = 0.3f;
    auto glass = material("Board", Color(0.78f, 0.88f, 0.98f, 0.32f), "Transparent/Glass");
    auto steel = material("Pole", Color(0.25f, 0.27f, 0.3f));
    // Each hoop is laid out around its rim's centre with local +z pointing away from the court.
    // Turning the one at -z by 180 degrees lets both ends use the same offsets.
    for (float zs : {-1.0f, 1.0f}) {
        GameObject* hoop = GameObject::Create("Hoop", parent);
        hoop->transform().setPosition({0.0f, L::rimHeight, zs * L::hoopZ});
        if (zs < 0.0f) hoop->transform().setRotation(Quat::euler(0.0f, 180.0f, 0.0f));
        meshObject("Rim", hoop, meshes::hoopRim(hs), material("Rim", Color(1.0f, 0.45f, 0.05f)));
        meshObject("Net", hoop, meshes::hoopNet(hs, Color::white(), 16, 5), material("Net", Color(0.96f, 0.96f, 0.93f), "Unlit"));
        // The middle of the board measured from the rim, as all children of the hoop are, not from
        // the floor.
        const float boardMid = 0.5f * (L::boardBottom + L::boardTop) - L::rimHeight;
        GameObject* board = meshObject("Board", hoop, meshes::hoopBoard(hs), glass);
        // Half the thickness is added because the box is centred: its front face then lies exactly
        // at boardGap.
        board->transform().setLocalPosition({0.0f, boardMid, L::boardGap + hs.boardThickness * 0.5f});
        meshObject("Marking", board, meshes::hoopBoardMarking(hs), material("Marking", Color::white(), "Unlit"));
        const float poleZ = L::boardGap + 1.4f;
        // Reaches from the floor to the board's middle. With a rim at 3.0 and boardMid 0.4 it is
        // 3.4 high and centred at -1.3 from the rim, which is 1.7 above the floor.
        GameObject* pole = meshObject("Pole", hoop, meshes::cylinder(0.15f, boardMid + L::rimHeight), steel);
        pole->transform().setLocalPosition({0.0f, 0.5f * (boardMid - L::rimHeight), poleZ});
        // Spans from the board's back to the pole's axis: 1.4 - 0.12 = 1.28 long, centred halfway
        // between the two.
        GameObject* arm = meshObject("Arm", hoop, meshes::box({0.22f, 0.3f, poleZ - L::boardGap - hs.boardThickness}), steel);
        arm->transform().setLocalPosition({0.0f, boardMid, 0.5f * (L::boardGap + hs.boardThickness + poleZ)});
    }
}

void Arena::build(InGameState* game) {
    GameObject* arena = GameObject::Create("Arena");
    lamps(arena);
    auto* motion = arena->AddComponent<CrowdMotion>();
    motion->game = game;
    scoreboard(arena, game);
    const float sideX = L::halfWidth + kRunOff + 1.0f;
    const float endZ = L::halfLength + kRunOff + 1.0f;
    // Near to far, so what stands in front is drawn first.
    cheerleaders(arena);
    bank(arena, motion, "StandsFar", {sideX, 0.0f, 0.0f}, 90.0f, 2.0f * endZ, 11);
    bank(arena, motion, "StandsEndPlus", {0.0f, 0.0f, endZ}, 0.0f, 2.0f * sideX, 12);
    bank(arena, motion, "StandsEndMinus", {0.0f, 0.0f, -endZ}, 180.0f, 2.0f * sideX, 13);

    // The backdrop behind the stands and the arena floor around the court, drawn per match.
    auto bg = material("ArenaBackdrop", Color::white(), "Unlit");
    auto ground = material("ArenaFloor", Color::white());
    // Four strips around the court's own floor (none under it: nothing there would show).
    const float courtX = L::halfWidth + kRunOff, courtZ = L::halfLength + kRunOff;
    // The floor runs on past the backdrop walls, which stand 22 beyond the stands' front, so no
    // edge of it shows before them.
    const float outerX = sideX + 30.0f, outerZ = endZ + 25.0f;
    struct Strip {
        float x0, x1, z0, z1;
    };
    // The first two strips take the full width with the corners, the other two only the stretch
    // between them, so no two overlap.
    for (const Strip& s : {Strip{-outerX, outerX, courtZ, outerZ}, Strip{-outerX, outerX, -outerZ, -courtZ},
                           Strip{-outerX, -courtX, -courtZ, courtZ}, Strip{courtX, outerX, -courtZ, courtZ}}) {
        const float w = s.x1 - s.x0, d = s.z1 - s.z0;
        // Dividing by 8 repeats the texture once every 8 units in each strip, whatever its size:
        // 40 units give 5 repeats. A fixed count would stretch it differently from strip to strip.
        GameObject* strip = meshObject("ArenaFloor", arena, meshes::plane(w, d, 1, {w / 8.0f, d / 8.0f}), ground);
        strip->transform().setPosition({0.5f * (s.x0 + s.x1), -0.02f, 0.5f * (s.z0 + s.z1)});
    }
    auto* looks = arena->AddComponent<GroundTextures>();
    looks->bg = bg;
    looks->ground = ground;

    // The teams' flags over the far stands, in the scoreboard's order as the main camera sees them.
    auto* flags = arena->AddComponent<FlagScript>();
    // The cloth hangs 2.15 to the -z side of its pole, so poles at 12 and -8 put the cloths at
    // 9.85 and -10.15, nearly even about the middle.
    flags->ownFlag = flag(arena, "FlagOwn", {sideX + 8.0f, 9.0f, 12.0f});
    flags->OppFlag = flag(arena, "FlagOpp", {sideX + 8.0f, 9.0f, -8.0f});
    // The two sides' shields on the front of the far stands.
    shield(arena, "ShieldLocal", "Local", {sideX - 0.4f, 1.4f, -6.0f});
    shield(arena, "ShieldVisiting", "Visiting", {sideX - 0.4f, 1.4f, 6.0f});

    // The backdrop last: the stands in front of it hide most of it.
    const float wallH = 18.0f;
    GameObject* far = meshObject("BackdropFar", arena, meshes::box({1.0f, wallH, 2.0f * endZ + 30.0f}), bg);
    // Centred at 8 with a height of 18, the wall reaches from -1 to 17; its foot is below the
    // floor, so no gap opens there.
    far->transform().setPosition({sideX + 22.0f, wallH * 0.5f - 1.0f, 0.0f});
    for (float zs : {-1.0f, 1.0f}) {
        GameObject* end = meshObject("BackdropEnd", arena, meshes::box({2.0f * sideX + 60.0f, wallH, 1.0f}), bg);
        end->transform().setPosition({0.0f, wallH * 0.5f - 1.0f, zs * (endZ + 22.0f)});
    }
}
