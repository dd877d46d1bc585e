// Registration of the static holders' resets.
#pragma once

// Registers the reset of every holder in this folder; idempotent.
void registerGameState();
