// Screen size and density as the front end reports them (1920 x 1080 at 160 dpi headless), and keep-awake.
#pragma once

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int width();
    static int height();
    static float dpi();
    static void setSize(int width, int height);
    static void setDpi(float dpi);

    // NeverSleep keeps the screen awake; the front end reads it each frame.
    static inline int sleepTimeout = SystemSetting;
    static bool keepAwake() { return sleepTimeout == NeverSleep; }
};
