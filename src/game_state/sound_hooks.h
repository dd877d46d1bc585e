// What the sound setting switches in the tiers above the holders: the menu music and the match crowd.
#pragma once

struct SoundHooks {
    // Set once by the owners' module functions; while unset there is nothing of theirs to switch.
    static inline void (*menuMusic)(bool play) = nullptr;
    static inline void (*crowd)(bool play) = nullptr;
};
