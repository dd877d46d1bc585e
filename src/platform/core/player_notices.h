// Messages for the player raised before any screen can show them (a save store reset at start-up).
//
// Whoever finds the problem posts the text; the menu's start screen takes the pending texts and
// shows each once as a toast. They are not cleared by the statics reset: a notice waits until a
// screen has shown it.
#pragma once
#include <string>
#include <vector>

class PlayerNotices {
public:
    static void post(std::string text);
    // The pending notices, oldest first; they are no longer pending afterwards.
    static std::vector<std::string> take();
    static bool pending();
};
