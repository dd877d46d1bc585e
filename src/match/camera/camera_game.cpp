// The match camera: side, low and behind views, their per-frame blending and the see-through pass.
#include "match/camera/camera_game.h"

#include <algorithm>

#include "game_state/court_layout.h"
#include "game_state/tags.h"
#include "match/state/in_game_state.h"
#include "match/ball_and_hoops/sphere.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_slider.h"

namespace {
constexpr const char* kSeeThroughShader = "Transparent/Diffuse";
constexpr float kSeeThroughAlpha = 0.3f;
// Share of the remaining gap closed on each call: at 0.04 a gap of 10 shrinks to 9.6, then to
// 9.216, so the view eases in instead of jumping.
constexpr float kLookBlend = 0.04f;
constexpr float kMoveBlend = 0.05f;
constexpr float kBehindLookBlend = 0.05f;
// Arms and shoulders reach this far past a player's axis towards the camera.
constexpr float kBodyReach = 0.9f;
// Depth over which a player near the camera fades from full to nothing.
constexpr float kFadeDepth = 3.0f;
}  // namespace

// Offsets from the followed subject. updateCameraStates hands x and y to the sliders as hundredths
// without their sign, and followBall reads them back with x negative: -18 becomes 0.18 and then
// -18 again. A new view therefore needs x at or below 0 and y at or above 0; z is used as it
// stands.
Vector3 Camera_Game::offsetFor(CameraState s) {
    switch (s) {
        case CameraState::ABOVE: return {0, 30, 0};
        case CameraState::NORMAL: return {-18, 17, 0};
        case CameraState::FAR: return {-40, 20, 0};
        case CameraState::BEHIND: return {0, 6, 20};
        case CameraState::LOW_CAMERA: return {-18, 14, 0};
    }
    return {-18, 17, 0};
}

void Camera_Game::Start() {
    thisCamera = GetComponent<Camera>();
    if (!camX)
        if (GameObject* g = GameObject::Find("CamX")) camX = g->GetComponent<UISlider>();
    if (!camY)
        if (GameObject* g = GameObject::Find("CamY")) camY = g->GetComponent<UISlider>();
    if (!inGame) inGame = GetComponent<InGameState>();
    if (!ball) {
        if (sphere) ball = sphere->gameObject();
        else ball = GameObject::FindWithTag(Tags::kBall);
    }
    if (!sphere && ball) sphere = ball->GetComponent<Sphere>();
    if (sphere && sphere->owner) ballOwner = sphere->owner.get();
    // The hoops swap tags at every exchange of ends, so keep both and test their tag when needed.
    for (const char* tag : {"PlayerRing", "OponentRing"})
        if (GameObject* ring = GameObject::FindWithTag(tag)) rings_.push_back(ring);
    if (ball) target = ball->transform().position();
    oldTarget = target;
    state = CameraState::NORMAL;
    updateCameraStates();
}

// Has to run after state changes, as it loads that view's offset, near clip and sliders. Views
// without a case here keep the near clip in force.
void Camera_Game::updateCameraStates() {
    targetOffsetPos = offsetFor(state);
    switch (state) {
        case CameraState::NORMAL:
        case CameraState::LOW_CAMERA: setNearClip(0.3f); break;
        case CameraState::BEHIND: setNearClip(8.0f); break;
        default: break;
    }
    setSlider(camX, std::fabs(targetOffsetPos.x) / 100.0f, camXValue_);
    setSlider(camY, std::fabs(targetOffsetPos.y) / 100.0f, camYValue_);
}

void Camera_Game::setNearClip(float v) {
    if (thisCamera) thisCamera->nearClipPlane = v;
}

// Works as a pair with setSlider: the value last set is kept in the fallback, so the view
// distances hold in a scene without sliders.
float Camera_Game::sliderValue(const Handle<UISlider>& s, float fallback) const {
    return s ? s->value() : fallback;
}

void Camera_Game::setSlider(const Handle<UISlider>& s, float v, float& fallback) {
    fallback = v;
    if (s) s->setValue(v);
}

GameObject* Camera_Game::ringTagged(const char* tag) const {
    for (const auto& r : rings_)
        if (r && r->CompareTag(tag)) return r.get();
    return nullptr;
}

// passRan_ tells whether the see-through pass ran in this frame; if not, scenery changed earlier
// gets its look back. Fading comes last because it measures from the place the camera has just
// moved to.
void Camera_Game::LateUpdate() {
    passRan_ = false;
    followBall();
    // Frames without the pass have nothing to look through.
    if (!passRan_ && !seeThrough_.empty()) restoreSeeThrough();
    if (fadesNearPlayers) fadeNearPlayers();
}

void Camera_Game::fadeNearPlayers() {
    if (!thisCamera || !inGame) return;
    const Transform& cam = transform();
    const Vector3 eye = cam.position();
    const Vector3 fwd = cam.forward();
    const float nearPlane = thisCamera->nearClipPlane;
    // Every player's parts and their faded copies are noted on the first call (the match's first
    // frame), so a player walking up to the camera mid-match costs no heap allocation.
    if (!nearPrepared_) {
        for (const InGameState::ObjectList* side : {&inGame->players, &inGame->oponents})
            for (const Handle<GameObject>& h : *side)
                if (GameObject* p = h.get()) nearPlayers_.push_back(nearPlayerOf(p));
        // Stays false while the lists are empty, so the noting is tried again on the next frame.
        nearPrepared_ = !nearPlayers_.empty();
    }
    size_t order = 0;  // the players were noted in this order, so the next entry is most often theirs
    for (const InGameState::ObjectList* side : {&inGame->players, &inGame->oponents})
        for (const Handle<GameObject>& h : *side) {
            GameObject* p = h.get();
            if (!p) continue;
            // The nearest of feet and head along the view, less the body's reach.
            const Vector3 feet = p->transform().position();
            const Vector3 head = feet + Vector3(0.0f, CourtLayout::capsuleHeight, 0.0f);
            const float depth = std::min(Vec3::dot(feet - eye, fwd), Vec3::dot(head - eye, fwd)) - kBodyReach;
            // Nothing shows at the near plane and everything from 3 beyond it: with a near clip of
            // 0.3, a depth of 1.8 gives 0.5. The behind view's clip of 8 moves the fade to between
            // 8 and 11.
            const float opacity = std::clamp((depth - nearPlane) / kFadeDepth, 0.0f, 1.0f);
            // The hinted entry is checked before it is used; a player gone or added since the
            // noting shifts the order, and then the search finds the right entry.
            auto known = order < nearPlayers_.size() && nearPlayers_[order].player.get() == p
                             ? nearPlayers_.begin() + static_cast<std::ptrdiff_t>(order)
                             : std::find_if(nearPlayers_.begin(), nearPlayers_.end(),
                                            [p](const NearPlayer& n) { return n.player.get() == p; });
            ++order;
            if (opacity >= 1.0f) {
                // Has to be called at full opacity too: this is what gives a player who has moved
                // away his own materials back.
                if (known != nearPlayers_.end()) setOpacity(*known, 1.0f);
                continue;
            }
            if (known == nearPlayers_.end()) {
                nearPlayers_.push_back(nearPlayerOf(p));
                known = nearPlayers_.end() - 1;
            }
            setOpacity(*known, opacity);
        }
}

// Each part gets its own copy of the material, so fading one player leaves others who share the
// original untouched. A part fills either the plain or the skinned handle, and its own material
// stays empty until fading starts.
Camera_Game::NearPlayer Camera_Game::nearPlayerOf(GameObject* p) {
    NearPlayer n;
    n.player = p;
    // Only the parts it draws: the hidden placement marker stays hidden.
    for (MeshRenderer* r : p->GetComponentsInChildren<MeshRenderer>())
        if (r->enabled() && r->sharedMaterial)
            n.parts.push_back({Handle<MeshRenderer>(r), nullptr, nullptr, std::make_shared<Material>(*r->sharedMaterial)});
    for (SkinnedMeshRenderer* r : p->GetComponentsInChildren<SkinnedMeshRenderer>())
        if (r->enabled() && r->sharedMaterial)
            n.parts.push_back({nullptr, Handle<SkinnedMeshRenderer>(r), nullptr, std::make_shared<Material>(*r->sharedMaterial)});
    return n;
}

// The change is judged against the stored opacity: from 1 to less puts the faded copies on, back
// to 1 takes them off, and in between only the alpha moves.
void Camera_Game::setOpacity(NearPlayer& n, float opacity) {
    if (opacity >= 1.0f && n.opacity >= 1.0f) return;
    for (FadedPart& part : n.parts) {
        MeshRenderer* r = part.renderer.get();
        SkinnedMeshRenderer* sk = part.skinned.get();
        if (!r && !sk) continue;
        const std::shared_ptr<Material>& current = r ? r->sharedMaterial : sk->sharedMaterial;
        auto wear = [&](std::shared_ptr<Material> m) {
            if (r) r->setSharedMaterial(std::move(m));
            else sk->sharedMaterial = std::move(m);
        };
        if (opacity >= 1.0f) {
            // A part given another material during the fade keeps it; putting the old one back
            // would undo that change.
            if (part.own && current == part.faded) wear(part.own);
            continue;
        }
        if (n.opacity >= 1.0f) {
            // Starting to fade: copy the look it has now (kits change between rounds).
            part.own = current;
            if (!part.faded) part.faded = std::make_shared<Material>(*part.own);
            else *part.faded = *part.own;
            wear(part.faded);
        }
        // Worked out from the own alpha, not the last faded one, so it does not shrink further
        // each frame: 0.8 at opacity 0.5 is 0.4 however often this runs.
        part.faded->color.a = part.own->color.a * opacity;
    }
    // Stored after the loop, since each part's test above needs the previous value.
    n.opacity = opacity;
}

float Camera_Game::playerOpacity(const GameObject* player) const {
    for (const NearPlayer& n : nearPlayers_)
        if (n.player.get() == player) return n.opacity;
    return 1.0f;
}

void Camera_Game::followBall() {
    targetOffsetPos.x = -100.0f * sliderValue(camX, camXValue_);
    targetOffsetPos.y = 100.0f * sliderValue(camY, camYValue_);

    GameObject* holder = sphere ? sphere->owner.get() : nullptr;
    if (holder) ballOwner = holder;
    Transform& cam = transform();
    oldPos = cam.position();
    const Vector3 ballPos = ball ? ball->transform().position() : Vec3::zero;
    Vector3 wanted{0.0f};

    switch (state) {
        case CameraState::NORMAL:
            if (holder) {
                raycastCamera();
                wanted = holder->transform().position() + targetOffsetPos;
                target = holder->transform().position();
            } else {
                // wanted is taken before target moves on, so with a loose ball the position
                // follows the point of the frame before.
                wanted = target + targetOffsetPos;
                target = ballPos;
            }
            break;
        case CameraState::LOW_CAMERA:
            if (holder) {
                const Vector3 h = holder->transform().position();
                // Half the height offset: 14 becomes 7 above the holder. This view does not call
                // raycastCamera, so LateUpdate restores any see-through scenery.
                wanted = {h.x + targetOffsetPos.x, h.y + 0.5f * targetOffsetPos.y, h.z};
                target = h;
            } else {
                wanted = {target.x + targetOffsetPos.x, target.y + 2.0f, target.z + targetOffsetPos.z};
                target = ballPos;
            }
            break;
        case CameraState::BEHIND:
            behindView(holder, ballPos);
            return;
        default:
            // Views without a following rule leave the camera where it is.
            return;
    }

    // oldTarget keeps the blended point rather than the target, which is what makes the look ease
    // in. LookAt comes after setPosition, because the direction depends on where the camera
    // stands.
    const Vector3 look = Vec3::lerp(oldTarget, target, kLookBlend);
    cam.setPosition(Vec3::lerp(oldPos, wanted, kMoveBlend));
    cam.LookAt(look);
    oldTarget = look;
}

void Camera_Game::behindView(GameObject* holder, const Vector3& ballPos) {
    // Paused: the behind view stands completely still, see-through scenery included.
    if (Time::timeScale == 0.0f) {
        // Claims the pass ran so that LateUpdate leaves the see-through list alone.
        passRan_ = true;
        return;
    }
    Transform& cam = transform();
    const Vector3 up = Vec3::up;
    const InGameState* game = inGame.get();

    if (holder) {
        setNearClip(8.0f);
        if (game && game->state == InGameState::GameState::THROW_IN_CHASING) {
            // The camera turns towards the thrower's facing first, and back is taken from that new
            // rotation, so with the view's offset of 20 it aims for 19 behind him and 4 up.
            cam.setRotation(Quat::slerp(cam.rotation(), holder->transform().rotation(), smoothTime));
            raycastCamera();
            const Vector3 back = cam.rotation() * Vec3::back;
            placeOffStands(holder->transform().position() + back * (targetOffsetPos.z - 1.0f) + up * 4.0f,
                           holder->transform().position());
        } else {
            const char* attacked = holder->CompareTag(Tags::kPlayerTeam) ? "OponentRing" : "PlayerRing";
            if (GameObject* ring = ringTagged(attacked)) target = ring->transform().position() - Vector3(0, 3, 0);
            // back comes from the rotation before this frame's LookAt, so as the view turns to the
            // attacked hoop the camera swings round behind the holder over the next frames.
            const Vector3 back = cam.rotation() * Vec3::back;
            placeOffStands(holder->transform().position() + back * targetOffsetPos.z + up * 3.0f,
                           holder->transform().position());
            const Vector3 look = Vec3::lerp(oldTarget, target, kBehindLookBlend);
            cam.LookAt(look);
            oldTarget = look;
        }
        return;
    }

    // Nobody holds the ball from here on, and the order of the tests is the priority: tip-off,
    // shot, basket, pass. When none applies the camera stays as it is.
    GameObject* lastTouched = game ? game->lastTouched.get() : nullptr;
    const Vector3 back = cam.rotation() * Vec3::back;
    if (!lastTouched) {
        // The tip-off: frame the ball from the side.
        const Vector3 wanted{target.x - 15.0f, target.y + 5.0f, target.z};
        target = ballPos;
        setNearClip(0.3f);
        const Vector3 look = Vec3::lerp(oldTarget, target, kLookBlend);
        cam.setPosition(Vec3::lerp(oldPos, wanted, kLookBlend));
        cam.LookAt(look);
        oldTarget = look;
    } else if (isShooting) {
        target = {ballPos.x, cam.position().y, ballPos.z};
        placeOffStands(ballPos + back * (targetOffsetPos.z + 5.0f) + up * 1.0f, ballPos);
    } else if (isScored) {
        setNearClip(0.3f);
        const char* scoredRing = lastTouched->CompareTag(Tags::kPlayerTeam) ? "OponentRing" : "PlayerRing";
        if (GameObject* ring = ringTagged(scoredRing)) target = ring->transform().position();
        const Vector3 look = Vec3::lerp(oldTarget, target, kBehindLookBlend);
        cam.LookAt(look);
        oldTarget = look;
        // Drift away from the scored hoop's end.
        const Vector3 pos = cam.position();
        // One tenth of a step of 2 makes 0.2 a frame, for as long as this branch runs.
        const Vector3 drift = target.z >= 0.0f ? Vector3(0, 0, -2) : Vector3(0, 0, 2);
        cam.setPosition(Vec3::lerp(pos, pos + drift, 0.1f));
    } else if (isPassing && !(game && game->state == InGameState::GameState::THROW_IN_DOING)) {
        setNearClip(0.3f);
        target = {ballPos.x, cam.position().y, ballPos.z};
        placeOffStands(ballPos + back * targetOffsetPos.z + up * 3.0f, ballPos);
    }
}

void Camera_Game::placeOffStands(const Vector3& wanted, const Vector3& subject) {
    // The behind view's distance put the camera inside the stands behind a baseline (a throw-in
    // there showed nothing but the crowd's backs): it stops on the court's side of them, and the
    // near clip plane comes in so the player it frames is not cut away.
    const float maxX = CourtLayout::halfWidth + kStandsRunOff, maxZ = CourtLayout::halfLength + kStandsRunOff;
    const Vector3 p{std::clamp(wanted.x, -maxX, maxX), wanted.y, std::clamp(wanted.z, -maxZ, maxZ)};
    transform().setPosition(p);
    if (p.x != wanted.x || p.z != wanted.z) {
        const float toSubject = Vec3::magnitude(Vec3::horizontal(subject - p));
        // Brings the near plane in: a subject 6 away with a clip of 8 gives 4.5, while one 1.7
        // away gets the lower limit of 0.3.
        if (thisCamera && thisCamera->nearClipPlane > toSubject - 1.5f) setNearClip(std::max(0.3f, toSubject - 1.5f));
    }
}

void Camera_Game::raycastCamera() {
    passRan_ = true;
    // Each entry starts unmarked, the ray marks what it still hits, and the loop at the end
    // restores and drops the rest.
    for (SeeThrough& s : seeThrough_) s.hit = false;
    const Vector3 origin = ball ? ball->transform().position() : Vec3::zero;
    const Vector3 toCamera = transform().position() - origin;
    const Vector3 dir = Vec3::normalized(toCamera);
    if (dir != Vec3::zero) {
        // Only what stands between the ball and the camera hides the ball; nothing behind the camera.
        for (const RaycastHit& hit : Physics::RaycastAll(origin, dir, Vec3::magnitude(toCamera))) {
            if (!hit.collider) continue;
            auto* renderer = hit.collider->gameObject()->GetComponent<MeshRenderer>();
            if (!renderer) continue;
            auto known = std::find_if(seeThrough_.begin(), seeThrough_.end(),
                                      [&](const SeeThrough& s) { return s.renderer.get() == renderer; });
            // A renderer already in the list must not be saved again: its material now wears the
            // see-through look, which would be stored as the original.
            if (known != seeThrough_.end()) {
                known->hit = true;
                continue;
            }
            // The list entry copies shader and colour before they are changed. Alpha is lowered to
            // 0.3 at most, so something already fainter keeps its own value.
            Material& m = renderer->material();
            seeThrough_.push_back({Handle<MeshRenderer>(renderer), m.shaderName, m.color, true});
            m.shaderName = kSeeThroughShader;
            m.color.a = std::min(m.color.a, kSeeThroughAlpha);
        }
    }
    // erase returns the next entry, so the iterator is advanced by hand only for the kept ones. An
    // entry whose renderer is gone is dropped with nothing to restore.
    for (auto it = seeThrough_.begin(); it != seeThrough_.end();) {
        if (it->hit && it->renderer) {
            ++it;
            continue;
        }
        if (MeshRenderer* r = it->renderer.get()) {
            Material& m = r->material();
            m.shaderName = it->shader;
            m.color = it->color;
        }
        it = seeThrough_.erase(it);
    }
}

void Camera_Game::restoreSeeThrough() {
    for (SeeThrough& s : seeThrough_)
        if (MeshRenderer* r = s.renderer.get()) {
            Material& m = r->material();
            m.shaderName = s.shader;
            m.color = s.color;
        }
    seeThrough_.clear();
}

bool Camera_Game::isSeeThrough(const MeshRenderer* r) const {
    return std::any_of(seeThrough_.begin(), seeThrough_.end(),
                       [r](const SeeThrough& s) { return s.renderer.get() == r; });
}
