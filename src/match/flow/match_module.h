// Registration of the match: its templates, effects, resets and its reach into the sound setting.
#pragma once

// Idempotent; the match scene's builder calls it too, so a scene built alone has its templates.
void registerMatch();
