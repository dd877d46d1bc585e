// Registration of what every menu screen shares: the menu music player.
#pragma once

// Idempotent.
void registerMenuKit();
