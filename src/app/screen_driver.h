// The simulators' finger: steps the game a frame at a time and presses its buttons as a player
// would, through the real hit test.
#pragma once
#include <string>

#include "platform/core/core.h"

class ScreenDriver {
public:
    explicit ScreenDriver(float dt) : dt_(dt) {}
    virtual ~ScreenDriver() = default;

    std::string why;  // set when a screen did not come or a button could not be pressed

    // One frame, then what the run reads of it.
    void frame() {
        Engine::get().step(dt_);
        afterFrame();
    }
    // Steps until `ready` holds, at most `seconds` of frames (fewer when the game quits).
    template <class F>
    bool until(F ready, float seconds, const std::string& what) {
        for (float t = 0.0f; t < seconds && !Engine::get().quitRequested(); t += dt_) {
            if (ready()) return true;
            frame();
        }
        if (ready()) return true;
        if (why.empty()) why = what + " did not come (now in " + SceneManager::activeSceneName() + ")";
        return false;
    }
    bool wait(float seconds) {
        for (float t = 0.0f; t < seconds; t += dt_) frame();
        return true;
    }
    // A screen's root by its name ("MainMenu(Clone)").
    static GameObject* screen(const std::string& name);
    static GameObject* find(const std::string& root, const std::string& child);
    // Waits until the touch lands on the button (a panel growing in, a dialog or an ad over it),
    // then presses and releases it.
    bool tap(const std::string& root, const std::string& child, float seconds = 10.0f);

protected:
    // Reads each frame's log lines, before the next frame.
    virtual void afterFrame() = 0;
    float dt() const { return dt_; }

private:
    float dt_;
};
