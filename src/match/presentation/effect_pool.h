// Effects a match shows again and again (a block, a dunk): made with the scene, played again from a pool.
#pragma once
#include "platform/core/core.h"

namespace EffectPool {
// Makes `count` idle copies of the effect template at `path` (while the scene is built).
void prewarm(const char* path, int count);
// Plays the effect at `at`: an idle copy when there is one, else a new copy that joins the pool.
// The burst starts at the beginning of the next frame, where a new object's Start would start it.
GameObject* play(const char* path, const Vector3& at);
}  // namespace EffectPool
