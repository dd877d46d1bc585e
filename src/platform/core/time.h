// Frame time: scaled and unscaled, the time scale and the fixed physics step.
#pragma once

struct Time {
    static inline float deltaTime = 0.0f;          // scaled; the fixed step inside FixedUpdate
    static inline float unscaledDeltaTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float time = 0.0f;               // scaled seconds since start
    static inline float unscaledTime = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedStep = false;

    static void reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0f;
        frameCount = 0;
        inFixedStep = false;
    }
};
