// The autopilot: reads the match as a player would and answers with stick moves and HUD touches only.
#include "match/autopilot/autopilot.h"

#include <cmath>

#include "game_state/tags.h"
#include "match/state/in_game_state.h"
#include "match/autopilot/keyboard_pilot.h"
#include "match/autopilot/novice_pilot.h"
#include "match/panels/pause_menu_listener.h"
#include "match/players/player.h"
#include "match/ball_and_hoops/sphere.h"
#include "match/panels/summary_menu_manager.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_camera.h"

namespace {
using GS = InGameState::GameState;
using PS = Player::Player_State;

bool g_enabled = false;
bool g_listening = false;
Autopilot::Pilot g_pilot = Autopilot::Pilot::Expert;

constexpr int kFingerBase = 100;        // touch ids of the autopilot's fingers
constexpr float kPassPressure = 1.5f;   // a defender this close in front makes the carrier look for a pass
constexpr float kBlockReach = 3.5f;
constexpr float kShotRise = 3.0f;       // a loose ball rising faster than this was shot, not passed
constexpr float kActionWait = 0.5f;     // seconds between two attacking presses
constexpr float kThreeFrom = 8.6f;      // a user's throw counts three from beyond 8
constexpr float kUnderTheRim = 2.0f;


Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

float flatDistance(const Vector3& a, const Vector3& b) { return Vec3::magnitude(flat(a - b)); }

// Nearest active player of the list to `p`, and its distance.
GameObject* nearestTo(const std::vector<Handle<GameObject>>& list, const Vector3& p, float& dist,
                      const GameObject* skip = nullptr) {
    GameObject* best = nullptr;
    dist = 1e9f;
    for (const auto& h : list) {
        GameObject* go = h.get();
        if (!go || go == skip || !go->activeInHierarchy()) continue;
        float d = flatDistance(go->transform().position(), p);
        if (d < dist) {
            dist = d;
            best = go;
        }
    }
    return best;
}
}  // namespace

void Autopilot::enableForMatches(bool on) {
    g_enabled = on;
    if (!on || g_listening) return;
    g_listening = true;
    SceneManager::addLoadedListener([](const std::string& scene) {
        if (g_enabled && scene == "Basket_Match") attach();
    });
}

bool Autopilot::enabledForMatches() { return g_enabled; }
void Autopilot::usePilot(Pilot p) { g_pilot = p; }
Autopilot::Pilot Autopilot::pilot() { return g_pilot; }
void Autopilot::resetStatics() {
    g_enabled = false;
    g_pilot = Pilot::Expert;
    KeyboardPilot::resetStatics();
}

const char* Autopilot::pilotName(Pilot p) {
    switch (p) {
        case Pilot::Novice: return "novice";
        case Pilot::Keyboard: return "keyboard";
        default: return "expert";
    }
}

std::optional<Autopilot::Pilot> Autopilot::pilotByName(std::string_view name) {
    if (name == "expert") return Pilot::Expert;
    if (name == "novice") return Pilot::Novice;
    if (name == "keyboard") return Pilot::Keyboard;
    return std::nullopt;
}

Autopilot* Autopilot::attach() { return attach(g_pilot); }

Autopilot* Autopilot::attach(Pilot p) {
    GameObject* go = GameObject::Create("Autopilot");
    if (p == Pilot::Novice) return go->AddComponent<NovicePilot>();
    if (p == Pilot::Keyboard) return go->AddComponent<KeyboardPilot>();
    return go->AddComponent<Autopilot>();
}

Vector2 Autopilot::stickFor(const Vector3& dir, const Transform& camera) {
    const Vector3 r = flat(camera.right());
    const Vector3 f = flat(camera.forward());
    const float det = r.x * f.z - f.x * r.z;
    // A camera looking straight down moves players along its right vector only.
    if (std::fabs(det) < 1e-6f) return {Vec3::dot(dir, r) >= 0.0f ? 1.0f : -1.0f, 0.0f};
    float h = (dir.x * f.z - f.x * dir.z) / det;
    float v = (r.x * dir.z - dir.x * r.z) / det;
    // Only the direction steers; the player runs at its own speed.
    const float m = std::max(std::fabs(h), std::fabs(v));
    if (m < 1e-6f) return Vector2(0.0f);
    return {h / m, v / m};
}

void Autopilot::Start() { findScene(); }

bool Autopilot::findScene() {
    if (!camera_) {
        camera_ = GameObject::FindWithTag(Tags::kMainCamera);
        if (camera_) game_ = camera_->GetComponent<InGameState>();
    }
    if (!ball_)
        if (GameObject* b = GameObject::FindWithTag(Tags::kBall)) ball_ = b->GetComponent<Sphere>();
    return ball_ && game_ && camera_;
}

GameObject* Autopilot::findButton(const char* name) const {
    GameObject* hud = GameObject::FindWithTag(Tags::kHud);
    if (!hud) return nullptr;
    Transform* t = hud->transform().FindDeep(name);
    return t ? t->gameObject() : nullptr;
}

bool Autopilot::press(Button b, GameObject* target, int frames) {
    Finger& f = fingers_[b];
    if (f.down || !target || !UICamera::responds(target)) return false;
    auto pt = UICamera::screenPointOf(target);
    // Something drawn over the button (a menu, another button) would take the touch instead.
    if (!pt || UICamera::raycast(*pt) != target) return false;
    InputSource::touch(kFingerBase + b, *pt, TouchPhase::Began);
    f.target = target;
    f.point = *pt;
    f.framesLeft = frames;
    f.down = true;
    return true;
}

void Autopilot::release(Button b) {
    Finger& f = fingers_[b];
    if (!f.down) return;
    InputSource::touch(kFingerBase + b, f.point, TouchPhase::Ended);
    f.down = false;
    f.target.reset();
}

void Autopilot::updateFingers() {
    for (int b = 0; b < kButtons; ++b) {
        Finger& f = fingers_[b];
        if (f.down && --f.framesLeft <= 0) release(static_cast<Button>(b));
    }
}

void Autopilot::OnDisable() {
    for (int b = 0; b < kButtons; ++b) release(static_cast<Button>(b));
    InputSource::setStickAxes(0.0f, 0.0f);
}

void Autopilot::Update() {
    updateFingers();
    if (!findScene()) return;
    stick_ = Vector2(0.0f);
    if (!(Time::timeScale > 0.0f)) {
        handleMenus();
    } else {
        menuWait_ = 0.0f;
        playMatch();
    }
    applyStick();
}

void Autopilot::applyStick() { InputSource::setStickAxes(stick_.x, stick_.y); }

bool Autopilot::pauseIfDue() {
    if (game_->state != InGameState::GameState::PLAYING) return false;
    playSeconds_ += Time::deltaTime;
    if (pauseEvery <= 0.0f || playSeconds_ < pauseEvery) return false;
    if (press(PauseBtn, findButton("PauseButton"), 1)) ++pausesOpened;
    playSeconds_ = 0.0f;
    return true;
}

void Autopilot::handleMenus() {
    menuWait_ += Time::unscaledDeltaTime;
    // The summary's panel grows in over a second; a person waits for it before tapping.
    if (auto* summary = summaries_.first()) {
        if (menuWait_ < summaryDelay) return;
        Transform* t = summary->transform().root()->FindDeep("ContinueButton");
        if (t && press(ContinueBtn, t->gameObject(), 1)) {
            ++continuesPressed;
            menuWait_ = 0.0f;
        }
        return;
    }
    if (auto* pause = pauses_.first()) {
        if (menuWait_ < pauseDelay) return;
        Transform* t = pause->transform().root()->FindDeep("ResumeButton");
        if (t && press(ResumeBtn, t->gameObject(), 1)) menuWait_ = 0.0f;
    }
}

void Autopilot::steer(const Vector3& from, const Vector3& to) {
    const Vector3 d = flat(to - from);
    if (Vec3::magnitude(d) < 0.3f) return;
    stick_ = stickFor(d, camera_->transform());
}

void Autopilot::playMatch() {
    const float dt = Time::deltaTime;
    blockCooldown_ -= dt;
    Sphere& ball = *ball_;
    InGameState& game = *game_;

    if (pauseIfDue()) return;

    if (game.state == GS::THROW_IN_CHASING) {
        takeThrowIn();
        return;
    }
    throwInWait_ = -1.0f;
    if (game.state != GS::PLAYING) return;

    Player* steered = playerOf(ball.inputPlayer.get());
    GameObject* holder = ball.owner.get();
    if (steered && holder == steered->gameObject() && steered->state == PS::CONTROLLING) {
        attack(*steered);
        return;
    }
    lastCarrier_.reset();
    if (holder && holder->CompareTag(Tags::kPlayerTeam)) return;  // a team-mate has it; wait for the selection
    defend(steered && steered->state == PS::CONTROLLING ? steered : nullptr);
}

void Autopilot::takeThrowIn() {
    GameObject* holder = ball_->owner.get();
    if (!holder || !holder->CompareTag(Tags::kPlayerTeam)) return;
    // A short look around before the throw, as a person takes.
    if (throwInWait_ < 0.0f) throwInWait_ = Random::Range(0.6f, 1.6f);
    throwInWait_ -= Time::deltaTime;
    if (throwInWait_ > 0.0f) return;
    if (press(Pass, findButton("PassButton"), 3)) {
        ++throwInsTaken;
        throwInWait_ = 10.0f;  // once per throw-in
    }
}

void Autopilot::attack(Player& carrier) {
    Sphere& ball = *ball_;
    InGameState& game = *game_;
    GameObject* me = carrier.gameObject();
    if (lastCarrier_.get() != me) {
        lastCarrier_ = me;
        holdSeconds_ = 0.0f;
        wantDunk_ = Random::value() < dunkChance;  // whether this possession takes a dunk when offered
        shotRange_ = Random::Range(3.5f, 8.0f);
        if (Random::value() < threeChance) {
            // Counted from the ball in the hand, which stands a little nearer than the feet.
            shotRange_ = Random::Range(kThreeFrom, kThreeFrom + 1.2f);
            wantDunk_ = false;
        }
    }
    holdSeconds_ += Time::deltaTime;
    actionWait_ -= Time::deltaTime;

    const Vector3 pos = me->transform().position();
    GameObject* aim = carrier.dunkTransformation.get();
    if (!aim) return;
    const Vector3 goal = aim->transform().position();
    const float d = Vec3::distance(ball.transform().position(), goal);

    // A shot or dunk already asked for runs its course.
    // The flags a press sets arrive a frame or two later.
    if (actionWait_ > 0.0f || ball.shootButtonEnded || ball.dunkButtonEnded || pressed(TapShoot) || pressed(Dunk) ||
        pressed(Pass))
        return;

    // Right under the rim a throw goes up through it from below and never scores: step out first.
    // A dunk asked for from there is such a throw too (too near for the run-up), and the ball
    // leaves the hands a step ahead of the feet.
    if (flatDistance(pos, goal) < kUnderTheRim) {
        stick_ = stickFor(flat(pos - goal), camera_->transform());
        return;
    }
    if (wantDunk_) {
        GameObject* dunk = findButton("DunkButton");
        if (dunk && dunk->activeInHierarchy() && press(Dunk, dunk, 2)) {
            ++dunksTried;
            actionWait_ = kActionWait;
            return;
        }
    }
    if (d <= shotRange_ || holdSeconds_ > 8.0f) {
        if (press(TapShoot, findButton("TapShootButton"), 1)) {
            ++shotsTaken;
            actionWait_ = kActionWait;
        }
        return;
    }

    float pressure = 0.0f;
    GameObject* defender = nearestTo(game.oponents, pos, pressure);
    const bool pressed = defender && pressure < kPassPressure &&
                         me->transform().InverseTransformPoint(defender->transform().position()).z > 0.0f;
    if (pressed && holdSeconds_ > 0.4f) {
        // A team-mate nearer the hoop with room around him is the better option.
        for (const auto& h : game.players) {
            GameObject* mate = h.get();
            if (!mate || mate == me || !mate->activeInHierarchy()) continue;
            const Vector3 mp = mate->transform().position();
            float room = 0.0f;
            nearestTo(game.oponents, mp, room);
            if (flatDistance(mp, goal) < flatDistance(pos, goal) - 2.0f && room > 3.0f &&
                flatDistance(mp, pos) < 25.0f) {
                if (press(Pass, findButton("PassButton"), 3)) {
                    ++passesMade;
                    actionWait_ = kActionWait;
                }
                return;
            }
        }
    }

    Vector3 target = goal;
    if (defender && pressure < 3.0f) {
        // Go round the defender on the side away from him.
        const Vector3 toGoal = flat(goal - pos);
        const Vector3 side = Vec3::normalized(Vector3(toGoal.z, 0.0f, -toGoal.x));
        const float s = Vec3::dot(side, flat(defender->transform().position() - pos)) > 0.0f ? -1.0f : 1.0f;
        target = pos + Vec3::normalized(toGoal) * 2.0f + side * (s * 2.0f);
    }
    steer(pos, target);
}

void Autopilot::defend(Player* steered) {
    Sphere& ball = *ball_;
    InGameState& game = *game_;
    GameObject* holder = ball.owner.get();
    const Vector3 ballPos = ball.transform().position();

    // Block a computer shot or a ball just thrown by the computer side near one of ours.
    if (blockCooldown_ <= 0.0f && game.lastTouched && game.lastTouched->CompareTag(Tags::kOponentTeam)) {
        const Player* shooter = playerOf(holder);
        bool threat = shooter && shooter->state == PS::SHOOTING;
        if (!holder)
            if (Rigidbody* rb = ball.rigidbody()) threat = rb->velocity().y > kShotRise;
        float reach = 0.0f;
        if (threat && nearestTo(game.players, ballPos, reach) && reach < kBlockReach) {
            // Seen in time or not: either way this shot gets one chance.
            blockCooldown_ = 1.5f;
            if (Random::value() < blockChance && press(Block, findButton("BlockButton"), 3)) ++blocksTried;
        }
    }

    if (!steered) {
        lastDefender_.reset();
        return;
    }
    const Vector3 pos = steered->transform().position();
    // A person reacts late: the chase picks its target a few times a second, and now and then
    // the steered defender is left standing.
    if (lastDefender_.get() != steered->gameObject()) {
        lastDefender_ = steered->gameObject();
        chaseLazy_ = Random::value() < lazyDefence;
        reaction_ = 0.0f;
    }
    reaction_ -= Time::deltaTime;
    if (reaction_ <= 0.0f) {
        reaction_ = Random::Range(0.25f, 0.6f);
        const Player* carrier = playerOf(holder);
        if (carrier && carrier->state == PS::SHOOTING) chaseTarget_ = pos;  // no running into the shooter
        else chaseTarget_ = holder ? holder->transform().position() : ballPos;
    }
    if (chaseLazy_ && holder) return;
    steer(pos, chaseTarget_);
}
