// Registration of the match session, progression holders and small match services.
#pragma once

// Registers the reset of every static holder the match module owns; idempotent.
void registerMatchModule();
