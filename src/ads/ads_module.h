// The ad subsystem's registration: templates, sprites, the loading scene's parts and the resets.
#pragma once

void registerAds();
