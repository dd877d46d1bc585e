// Keys, axes, touches and the mouse as game code reads them, fed by one injectable source.
//
// Everything (the SDL front end, tests, automation scripts, the autopilot) feeds InputSource;
// queued events are applied at the start of the next frame, so "went down this frame" and
// "came up this frame" last exactly one frame. A press and release queued in the same frame
// are spread over two frames so a tap is never lost.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Backspace, Tab, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

// "A", "Alpha1", "UpArrow", "Space"... (the enum names); also "1" for Alpha1 and "Up" for UpArrow.
const char* keyName(KeyCode k);
std::optional<KeyCode> keyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};       // screen pixels, y up from the bottom-left
    Vector2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// What game code reads. Valid for the current frame.
class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKey();
    static bool anyKeyDown();
    // A keyboard is at hand: the desktop window says so, and any key that goes down proves it.
    // Screens name the keys of their buttons when it is.
    static bool keyboardPresent();

    // While taken (an ad over everything), every key reads as up to the game; the taker reads its
    // own with GetKeyDownOfTaker.
    static void setKeysTaken(bool taken);
    static bool keysTaken();
    static bool GetKeyDownOfTaker(KeyCode k);

    // "Horizontal" and "Vertical", each in [-1, 1]: the largest in magnitude of the keyboard
    // (arrows and WASD), the on-screen stick and a game controller. GetAxis eases the keyboard
    // part in and out; GetAxisRaw does not. Unknown names read 0 and log a warning once.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static int touchCount();
    // Touch i of this frame, in the order fingers went down; a default touch when out of range.
    static Touch GetTouch(int i);

    // Buttons 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();  // screen pixels, y up from the bottom-left
};

// The one way input enters the game. Calls queue events for the next frame.
class InputSource {
public:
    static void keyDown(KeyCode k);
    static void keyUp(KeyCode k);
    static void setKeyboardPresent(bool present);
    // The on-screen stick kit and a game controller each report their axes; values are clamped to [-1, 1].
    static void setStickAxes(float h, float v);
    static void setControllerAxes(float h, float v);
    static void mouseMove(Vector2 screenPos);
    static void mouseDown(int button);
    static void mouseUp(int button);
    static void touch(int fingerId, Vector2 screenPos, TouchPhase phase);
    // Releases every key, button, touch and axis (focus lost, tests).
    static void releaseAll();
};
