// The match's templates and effects, the resets of its file-level and static state, and the crowd's sound switch.
#include "match/flow/match_module.h"

#include "game_state/sound_hooks.h"
#include "match/autopilot/autopilot.h"
#include "match/camera/camera_game.h"
#include "match/hud/hud_template.h"
#include "match/state/match_events.h"
#include "match/players/player.h"
#include "match/presentation/animation_controller.h"
#include "match/presentation/arena_decor.h"
#include "match/replay/replay_recorder.h"
#include "match/presentation/sound_effect_manager.h"
#include "match/training/training_pop_ups.h"
#include "platform/core/core.h"
#include "platform/graphics/frame_capture.h"
#include "platform/graphics/particle_burst.h"

namespace {
// A short burst that removes itself.
void effect(GameObject& root, Color c, int count) {
    // Only colour and count vary between the effects; speed and size are fixed here, so changing
    // them alters both bursts.
    auto* b = root.AddComponent<ParticleBurst>();
    b->count = count;
    b->startColor = c;
    b->speed = 5.0f;
    b->size = 0.25f;
}
}  // namespace

void registerMatch() {
    static bool done = false;
    // Without this guard a second call, such as the one buildMatchScene makes first, would hand
    // each reset to StaticResets again.
    if (done) return;
    done = true;
    StaticResets::add(&SoundEffectManager::resetStatics);
    StaticResets::add(&Player::resetStatics);
    StaticResets::add(&Camera_Game::resetStatics);
    StaticResets::add(&TrainingPopUps::resetStatics);
    StaticResets::add(&Autopilot::resetStatics);
    StaticResets::add(&MatchEvents::resetStatics);
    // These five go in as a single entry, so they run together in the order written.
    StaticResets::add([] {
        ReplayRecorder::resetStatics();
        AnimationController::resetStatics();
        GroundTextures::resetStatics();
        FlagScript::resetStatics();
        FrameCapture::reset();
    });
    // The manager is looked up on each call rather than captured, because buildMatchScene creates
    // it only after this registration.
    SoundHooks::crowd = [](bool play) {
        auto* s = SoundEffectManager::instance();
        // With no manager the request is dropped, not kept for later.
        if (!s) return;
        if (play) s->playCrowdSound();
        else s->stopCrowdSound();
    };
    registerMatchScreens();
    // Must be registered before buildMatchScene prewarms two of each burst; this one has 80
    // particles, the block's 40.
    Resources::registerTemplate("Effects/ExplosionBolt", [](GameObject& r) { effect(r, Color(1.0f, 0.8f, 0.2f), 80); });
    Resources::registerTemplate("Effects/BlockExplosion", [](GameObject& r) { effect(r, Color(0.3f, 0.7f, 1.0f), 40); });
}
