/*
 * Resets the shared engine around each test and steps it by hand.
 */
#include "support/scene_fixture.h"

void SceneFixture::SetUp() {
    Engine::get().reset();
    StaticResets::resetAll();
    Random::seed(1);
    Debug::clear();
    Debug::setEcho(false);
}

void SceneFixture::TearDown() { Engine::get().reset(); }

void SceneFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Engine::get().step(dt);
}

void SceneFixture::stepSeconds(float seconds, float dt) {
    // Rounds to the nearest frame: 1.2 s at 1/60 gives 72.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    step(frames, dt);
}
