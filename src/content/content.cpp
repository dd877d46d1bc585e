// The one entry point that registers all generated content.
#include "content/content.h"
#include "content/team_names.h"
#include "content/world_map.h"

namespace content {
void registerContent() {
    static bool done = false;
    if (done) return;
    done = true;
    registerTextures();
    registerSprites();
    registerEffects();
    registerSounds();
    registerTeamNames();
    registerWorldMap();
}
}  // namespace content
