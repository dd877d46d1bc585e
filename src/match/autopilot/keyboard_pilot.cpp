// The keyboard novice: the novice's looks and plan, answered with keys, written down as script lines when asked.
#include "match/autopilot/keyboard_pilot.h"

#include <cmath>
#include <cstdio>

#include "platform/input/input.h"

namespace {
// Where the recording goes, and the frames its lines have run so far.
std::string g_path;
int g_written = 0;

// A stick this far over presses the arrow: eight directions, two arrows held together.
constexpr float kArrowFrom = 0.38f;

void writeLine(const std::string& line) {
    if (g_path.empty()) return;
    if (FILE* f = std::fopen(g_path.c_str(), "a")) {
        std::fputs(line.c_str(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}
}  // namespace

bool KeyboardPilot::recordTo(const std::string& path) {
    g_path.clear();
    g_written = 0;
    if (path.empty()) return true;
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fclose(f);
    g_path = path;
    return true;
}

void KeyboardPilot::resetStatics() { g_path.clear(); }

float KeyboardPilot::draw(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

void KeyboardPilot::Update() {
    ++frame_;
    NovicePilot::Update();
}

void KeyboardPilot::change(KeyCode k, bool down) { queue_.push_back({k, down}); }

void KeyboardPilot::sendOne() {
    if (queue_.empty()) return;
    const Change c = queue_.front();
    queue_.pop_front();
    if (c.down)
        InputSource::keyDown(c.key);
    else
        InputSource::keyUp(c.key);
    if (g_path.empty()) return;
    // Queued in this frame, the key counts from the next; a script's key line queues it and runs
    // that next frame, after the frames that came before it.
    const int frame = frame_;
    if (frame > g_written) writeLine("frames " + std::to_string(frame - g_written));
    writeLine(std::string("key ") + (c.down ? "down " : "up ") + keyName(c.key));
    g_written = std::max(frame, g_written) + 1;
}

void KeyboardPilot::applyStick() {
    const bool moving = Time::timeScale > 0.0f;
    const float h = moving ? stick_.x : 0.0f, v = moving ? stick_.y : 0.0f;
    auto arrow = [this](bool& held, bool want, KeyCode k) {
        if (held == want) return;
        held = want;
        change(k, want);
    };
    arrow(left_, h < -kArrowFrom, KeyCode::LeftArrow);
    arrow(right_, h > kArrowFrom, KeyCode::RightArrow);
    arrow(up_, v > kArrowFrom, KeyCode::UpArrow);
    arrow(down_, v < -kArrowFrom, KeyCode::DownArrow);
    sendOne();
}

// The key a person presses for each of the HUD's buttons.
KeyCode KeyboardPilot::keyOf(Button b) {
    switch (b) {
        case Pass: return KeyCode::Z;
        case Block: return KeyCode::Space;
        case TapShoot: return KeyCode::V;
        case Dunk: return KeyCode::C;
        case PauseBtn:
        case ResumeBtn: return KeyCode::Escape;
        case ContinueBtn:
        case kButtons: break;
    }
    return KeyCode::Return;
}

bool KeyboardPilot::press(Button b, GameObject* target, int frames) {
    Finger& f = fingers_[b];
    // Only what shows: the key of a hidden button does nothing a person would press it for.
    if (f.down || !target || !target->activeInHierarchy()) return false;
    change(keyOf(b), true);
    f.target = target;
    f.framesLeft = frames;
    f.down = true;
    return true;
}

void KeyboardPilot::release(Button b) {
    Finger& f = fingers_[b];
    if (!f.down) return;
    change(keyOf(b), false);
    f.down = false;
    f.target.reset();
}

void KeyboardPilot::OnDisable() {
    // Every key it holds comes up (written too, so the script leaves none down).
    for (int b = 0; b < kButtons; ++b) release(static_cast<Button>(b));
    stick_ = Vector2(0.0f);
    applyStick();
    while (!queue_.empty()) sendOne();
}
