/*
 * Turns SDL events into calls on InputSource, with typed text going to UICamera instead.
 * SdlInput::handle switches on the event type, and two keyOf overloads map keyboard keys and
 * controller buttons to KeyCode, giving nullopt for anything unmapped, which is then dropped.
 * Pointer positions become screen pixels with y up before they are passed on. The only state kept
 * here is the list of opened controllers, which plug and unplug events change and the destructor
 * closes.
 */
#include "platform/render/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/input.h"
#include "platform/ui/ui_camera.h"

namespace {
// The range checks rely on letters, digits and F1 to F12 being consecutive in both SDL and
// KeyCode: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2. Reordering KeyCode would break
// this silently.
std::optional<KeyCode> keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the device back key
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

// Controller buttons act as the four action keys and the back key.
std::optional<KeyCode> keyOf(SDL_GameControllerButton b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::Z;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::X;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::C;
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::Escape;
        default: return std::nullopt;
    }
}

// Maps a raw axis to -1..1 with a dead zone. Subtracting the dead zone and rescaling makes output
// grow from 0 at its edge instead of jumping to 0.2: raw 16384 is about 0.5, giving (0.5 - 0.2) /
// 0.8 = 0.375. The clamp catches -32768, which divides to just below -1.
float stickValue(Sint16 raw) {
    float v = raw / 32767.0f;
    const float dead = 0.2f;  // sticks rest a little off centre
    if (std::fabs(v) < dead) return 0.0f;
    return std::clamp((v - std::copysign(dead, v)) / (1.0f - dead), -1.0f, 1.0f);
}
}  // namespace

SdlInput::~SdlInput() {
    for (auto* c : pads_) SDL_GameControllerClose(c);
}

void SdlInput::handle(const SDL_Event& e, const ToScreen& toScreen, int drawW, int drawH) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            // A key or button let go while another window has focus may send no release here, and
            // would stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputSource::releaseAll();
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is filtered out, so a held key counts as one press.
            if (auto k = keyOf(e.key.keysym.sym); k && !e.key.repeat) InputSource::keyDown(*k);
            break;
        case SDL_KEYUP:
            if (auto k = keyOf(e.key.keysym.sym)) InputSource::keyUp(*k);
            break;
        case SDL_TEXTINPUT: UICamera::inputText(e.text.text); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) InputSource::mouseMove(toScreen(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
            // Middle and side buttons all share index 2.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            // The position goes first, so the click lands where it happened even without a
            // preceding motion event.
            InputSource::mouseMove(toScreen(float(e.button.x), float(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                InputSource::mouseDown(b);
            else
                InputSource::mouseUp(b);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers are fractions with y down, so toScreen does not apply: y 0.25 on a 1000
            // pixel high drawable gives 750.
            Vector2 p{e.tfinger.x * drawW, (1.0f - e.tfinger.y) * drawH};
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                            : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
            InputSource::touch(static_cast<int>(e.tfinger.fingerId), p, ph);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removal and axis events it is an
            // instance id.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(c);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Recentres the stick, since an unplugged pad sends no further motion to do it.
            InputSource::setControllerAxes(0, 0);
            // Closed here, or a pad plugged in again is opened twice and closed once.
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                pads_.erase(std::remove(pads_.begin(), pads_.end(), c), pads_.end());
                SDL_GameControllerClose(c);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.caxis.which)) {
                    // The event carries one axis but setControllerAxes takes both, so the pair is
                    // read from the pad.
                    float x = stickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
                    float y = stickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
                    InputSource::setControllerAxes(x, -y);  // SDL's y points down
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The cast picks the button overload; the plain integer would go to the SDL_Keycode
            // one.
            if (auto k = keyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    InputSource::keyDown(*k);
                else
                    InputSource::keyUp(*k);
            }
            break;
        default: break;
    }
}
