// Input state kept by a frame system: queued events are applied at the start of each frame.
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace {
// Every key is an ad overlay's while it shows, and in the frame it gives them back (the key that
// closed it must not reach the screen behind).
bool g_keysTaken = false;
// Frame in which the keys were last given back, or -1 after a reset. It blocks keys only while it
// equals the current frame count, so it needs no clearing when the next frame comes.
long long g_givenBackFrame = -1;
bool keysFree() { return !g_keysTaken && g_givenBackFrame != Time::frameCount; }
}  // namespace

namespace {
// Count is the last enumerator, so this covers None in slot 0 and each real key after it; the
// state arrays are indexed directly by KeyCode.
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;
// Keyboard axes ease in and out at this many units a second, as engines do by default.
constexpr float kAxisSpeed = 3.0f;

// Must follow the order of KeyCode entry by entry, because both lookups use the position as the
// key's value. An entry left out would shift the names after it and leave a null pointer at the
// end, which keyFromName would then compare.
const std::array<const char*, kKeys> kNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7",
    "Alpha8", "Alpha9", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space", "Escape", "Return",
    "Backspace", "Tab", "Delete", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"};

// One shape for all kinds of input. The field order matters, since the pushes fill it by position,
// and index must be checked before queueing because apply uses it on the key and button arrays
// unchecked.
struct Event {
    enum Type { KeyDown, KeyUp, Stick, Controller, MouseMove, MouseDown, MouseUp, TouchEv } type;
    int index = 0;  // key, button or finger
    Vector2 p{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

bool valid(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
int idx(KeyCode k) { return static_cast<int>(k); }
// A NaN would pass through std::clamp unchanged, so anything not finite becomes 0; that includes
// infinity, which does not become 1.
float clampAxis(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
// Compares magnitudes but returns the signed value: 0.3, -0.5 and 0.2 give -0.5. On a tie the
// earlier argument wins.
float largest(float a, float b, float c) {
    float m = a;
    if (std::fabs(b) > std::fabs(m)) m = b;
    if (std::fabs(c) > std::fabs(m)) m = c;
    return m;
}

class InputSystem : public EngineSystem {
public:
    // held lasts from press to release, while down and up mark changes of the current frame only
    // and are cleared as the next one begins.
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, kButtons> mHeld{}, mDown{}, mUp{};
    Vector2 mouse{0.0f};
    std::vector<Touch> touches;
    Vector2 stick{0.0f}, pad{0.0f};
    Vector2 smoothKeys{0.0f};
    std::vector<Event> queue;  // a vector keeps its storage; a deque takes a new block now and then
    std::set<std::string, std::less<>> warned;

    InputSystem() {
        // Room for a frame's events and fingers, so input in a frame costs no heap allocation.
        queue.reserve(64);
        touches.reserve(10);
        Engine::get().addSystem(this);
    }
    ~InputSystem() override { Engine::get().removeSystem(this); }

    // The queue goes too, so events sent before the reset cannot reach the new world.
    void reset() override {
        g_keysTaken = false;
        g_givenBackFrame = -1;
        held = down = up = {};
        mHeld = mDown = mUp = {};
        mouse = stick = pad = smoothKeys = Vector2(0.0f);
        touches.clear();
        queue.clear();
        // A fresh world warns again about an unknown axis it asks for.
        warned.clear();
    }

    // The order matters: last frame's down and up flags are cleared before the queue is applied,
    // because apply reads them to tell whether a key or button has already changed in this frame.
    void beginFrame() override {
        down = up = {};
        mDown = mUp = {};
        // An ended touch stays listed for the whole frame in which it ended, so game code can see
        // it; removing it here also frees its finger id for a new touch.
        touches.erase(std::remove_if(touches.begin(), touches.end(),
                                     [](const Touch& t) {
                                         return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                     }),
                      touches.end());
        // Fingers with no event this frame keep these values and read as resting; applyTouch adds
        // movement on top of the zeroed delta.
        for (Touch& t : touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = Vector2(0.0f);
        }
        // Stops at the first refused event and keeps those behind it, so order is preserved. With
        // A down, A up, B down queued, this frame applies A down, and the next applies A up and B
        // down.
        size_t applied = 0;
        while (applied < queue.size() && apply(queue[applied])) ++applied;
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(applied));
        // Runs after the events, so a key pressed this frame already moves its axis. While keys
        // are taken rawKeys gives 0 and the axes ease back to rest.
        ease(smoothKeys.x, rawKeys().x);
        ease(smoothKeys.y, rawKeys().y);
    }

    // False when the event would undo a change made this frame: it waits for the next frame.
    bool apply(const Event& e) {
        switch (e.type) {
            case Event::KeyDown:
                if (up[e.index]) return false;
                // A repeated press of a key already held is consumed without setting down again,
                // so key repeat does not look like new presses.
                if (!held[e.index]) held[e.index] = down[e.index] = true;
                return true;
            case Event::KeyUp:
                if (down[e.index]) return false;
                // A release of a key that is not held is consumed silently and reports no up.
                if (held[e.index]) {
                    held[e.index] = false;
                    up[e.index] = true;
                }
                return true;
            case Event::MouseDown:
                if (mUp[e.index]) return false;
                if (!mHeld[e.index]) mHeld[e.index] = mDown[e.index] = true;
                return true;
            case Event::MouseUp:
                if (mDown[e.index]) return false;
                if (mHeld[e.index]) {
                    mHeld[e.index] = false;
                    mUp[e.index] = true;
                }
                return true;
            // Positions and axes have no edge to protect, so they are never refused and the last
            // one queued wins.
            case Event::MouseMove: mouse = e.p; return true;
            case Event::Stick: stick = e.p; return true;
            case Event::Controller: pad = e.p; return true;
            case Event::TouchEv: return applyTouch(e);
        }
        return true;
    }

    bool applyTouch(const Event& e) {
        auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.index; });
        bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
        // An unknown finger starts a touch on any phase that is not an ending, even Moved, and is
        // always reported as Began first.
        if (it == touches.end()) {
            if (ending) return true;  // a finger we never saw go down
            Touch t;
            t.fingerId = e.index;
            t.position = e.p;
            t.phase = TouchPhase::Began;
            touches.push_back(t);
            return true;
        }
        bool endedNow = it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled;
        // A finger that ended this frame takes no further events until it is removed, and one that
        // began this frame cannot end yet, so a quick tap shows Began in one frame and its end in
        // the next.
        if (endedNow || (ending && it->phase == TouchPhase::Began)) return false;
        // Adds up several moves in a frame: from x 10 to 13 to 18 gives 3 + 5 = 8. The old
        // position is needed here, so it is overwritten only afterwards.
        it->deltaPosition += e.p - it->position;
        it->position = e.p;
        // A touch that began this frame keeps Began even if it also moved, so its start is not
        // hidden; the movement still shows in the delta.
        if (ending) it->phase = e.phase;
        else if (it->phase != TouchPhase::Began && e.phase != TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        return true;
    }

    Vector2 rawKeys() const {
        auto k = [&](KeyCode c) { return held[idx(c)] && keysFree() ? 1.0f : 0.0f; };
        // Using max makes an arrow and its letter count once when both are held, and opposite
        // directions cancel: RightArrow with A gives 1 - 1 = 0.
        float h = std::max(k(KeyCode::RightArrow), k(KeyCode::D)) - std::max(k(KeyCode::LeftArrow), k(KeyCode::A));
        float v = std::max(k(KeyCode::UpArrow), k(KeyCode::W)) - std::max(k(KeyCode::DownArrow), k(KeyCode::S));
        return {h, v};
    }

    static void ease(float& cur, float target) {
        // Unscaled time keeps the axes responsive when game time is slowed or stopped. A frame of
        // 0.02 s moves an axis by 0.06, so going from 0 to 1 takes about a third of a second.
        float step = kAxisSpeed * Time::unscaledDeltaTime;
        // Reversing snaps through zero instead of drifting back.
        if (target != 0.0f && cur != 0.0f && (target > 0.0f) != (cur > 0.0f)) cur = 0.0f;
        cur = Mathf::moveTowards(cur, target, step);
    }

    // The result picks the x or y component of the axis vectors. insert reports true only for a
    // name not seen since the last reset, which limits the warning to once per name.
    int axisIndex(std::string_view name) {
        if (name == "Horizontal") return 0;
        if (name == "Vertical") return 1;
        if (warned.insert(std::string(name)).second) Debug::LogWarning("Input: unknown axis '" + std::string(name) + "'");
        return -1;
    }
};

// Built on the first call, which is also when it registers with the engine.
InputSystem& sys() {
    static InputSystem s;
    return s;
}

void push(Event e) { sys().queue.push_back(e); }
}  // namespace

const char* keyName(KeyCode k) {
    int i = idx(k);
    return i >= 0 && i < kKeys ? kNames[static_cast<size_t>(i)] : "None";
}

std::optional<KeyCode> keyFromName(std::string_view name) {
    // Starts at 1, so "None" yields no key rather than KeyCode::None. The match is case-sensitive.
    for (int i = 1; i < kKeys; ++i)
        if (name == kNames[static_cast<size_t>(i)]) return static_cast<KeyCode>(i);
    // Relies on the digits and letters being consecutive in KeyCode: "7" becomes Alpha0 + 7, and
    // "c" below becomes A + 2. Capital letters were already found in the table.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return static_cast<KeyCode>(idx(KeyCode::Alpha0) + name[0] - '0');
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<KeyCode>(idx(KeyCode::A) + name[0] - 'a');
    if (name == "Up") return KeyCode::UpArrow;
    if (name == "Down") return KeyCode::DownArrow;
    if (name == "Left") return KeyCode::LeftArrow;
    if (name == "Right") return KeyCode::RightArrow;
    if (name == "Enter") return KeyCode::Return;
    if (name == "Esc") return KeyCode::Escape;
    return std::nullopt;
}

void Input::setKeysTaken(bool taken) {
    // Only the change from taken to free records the frame, so calling this with false again and
    // again does not keep the keys blocked.
    if (g_keysTaken && !taken) g_givenBackFrame = Time::frameCount;
    g_keysTaken = taken;
}
bool Input::keysTaken() { return g_keysTaken; }
// Skips the keysFree check on purpose: the taker must read presses that the other key queries
// hide.
bool Input::GetKeyDownOfTaker(KeyCode k) { return valid(k) && sys().down[idx(k)]; }
bool Input::GetKey(KeyCode k) { return keysFree() && valid(k) && sys().held[idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return keysFree() && valid(k) && sys().down[idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return keysFree() && valid(k) && sys().up[idx(k)]; }
// Mouse buttons count as keys here and are hidden along with them while keys are taken, unlike in
// GetMouseButton.
bool Input::anyKey() {
    if (!keysFree()) return false;
    auto& s = sys();
    return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
           std::any_of(s.mHeld.begin(), s.mHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    if (!keysFree()) return false;
    auto& s = sys();
    return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
           std::any_of(s.mDown.begin(), s.mDown.end(), [](bool b) { return b; });
}

float Input::GetAxis(std::string_view name) {
    auto& s = sys();
    int a = s.axisIndex(name);
    if (a < 0) return 0.0f;
    // Only the keyboard part is eased; the stick and controller values are used as they were last
    // reported.
    return largest(s.smoothKeys[a], s.stick[a], s.pad[a]);
}
float Input::GetAxisRaw(std::string_view name) {
    auto& s = sys();
    int a = s.axisIndex(name);
    if (a < 0) return 0.0f;
    return largest(s.rawKeys()[a], s.stick[a], s.pad[a]);
}

int Input::touchCount() { return static_cast<int>(sys().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = sys().touches;
    if (i < 0 || i >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(i)];
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && sys().mHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && sys().mDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && sys().mUp[static_cast<size_t>(b)]; }
Vector2 Input::mousePosition() { return sys().mouse; }

namespace {
// A property of the device, not of a world: it survives resets.
bool g_keyboardPresent = false;
}  // namespace

bool Input::keyboardPresent() { return g_keyboardPresent; }
// Takes effect at once, not through the queue.
void InputSource::setKeyboardPresent(bool present) { g_keyboardPresent = present; }

void InputSource::keyDown(KeyCode k) {
    if (!valid(k)) return;
    // Set after the validity check, so an unknown key code is no proof of a keyboard.
    g_keyboardPresent = true;
    push({Event::KeyDown, idx(k)});
}
void InputSource::keyUp(KeyCode k) {
    if (valid(k)) push({Event::KeyUp, idx(k)});
}
void InputSource::setStickAxes(float h, float v) { push({Event::Stick, 0, {clampAxis(h), clampAxis(v)}}); }
void InputSource::setControllerAxes(float h, float v) { push({Event::Controller, 0, {clampAxis(h), clampAxis(v)}}); }
void InputSource::mouseMove(Vector2 p) { push({Event::MouseMove, 0, p}); }
void InputSource::mouseDown(int b) {
    if (b >= 0 && b < kButtons) push({Event::MouseDown, b});
}
void InputSource::mouseUp(int b) {
    if (b >= 0 && b < kButtons) push({Event::MouseUp, b});
}
// The finger id needs no range check, as it is only compared with the ids of listed touches and
// never used as an index.
void InputSource::touch(int fingerId, Vector2 p, TouchPhase phase) { push({Event::TouchEv, fingerId, p, phase}); }
// Queues releases rather than clearing the state, so game code still sees the up flags and ended
// touches in the coming frames.
void InputSource::releaseAll() {
    auto& s = sys();
    for (int i = 1; i < kKeys; ++i)
        if (s.held[static_cast<size_t>(i)]) push({Event::KeyUp, i});
    for (int b = 0; b < kButtons; ++b)
        if (s.mHeld[static_cast<size_t>(b)]) push({Event::MouseUp, b});
    // Canceled lets game code tell an interrupted touch from a finger that was lifted.
    for (const Touch& t : s.touches) push({Event::TouchEv, t.fingerId, t.position, TouchPhase::Canceled});
    // Axes hold their last reported value until another event replaces it, so they need an
    // explicit zero.
    push({Event::Stick, 0, {0.0f, 0.0f}});
    push({Event::Controller, 0, {0.0f, 0.0f}});
}
