// SDL2 window and frame loop: real clock with v-sync, events into the input source, F11 full
// screen, F12 screenshots, and a clean quit that runs the quit callbacks and saves preferences.
#include "platform/render/window.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/audio/audio.h"
#include "platform/core/core.h"
#include "platform/device/screen.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_audio.h"
#include "platform/render/sdl_input.h"
#include "platform/storage/files.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui_root.h"

namespace {
using WallClock = std::chrono::steady_clock;

// Prefers a fonts folder beside the executable, but only when DejaVuSans.ttf is really in it, and
// otherwise falls back to the system's DejaVu folder. SDL's base path already ends in a separator,
// so a base of /opt/game/ gives /opt/game/fonts. The caller owns the string SDL returns, hence the
// SDL_free once it is copied.
std::string fontDir() {
    if (char* base = SDL_GetBasePath()) {
        std::string dir = std::string(base) + "fonts";
        SDL_free(base);
        if (std::filesystem::exists(dir + "/DejaVuSans.ttf")) return dir;
    }
    return "/usr/share/fonts/truetype/dejavu";
}

// Keeps the window's size twice: drawW and drawH in GL pixels, winW and winH in the units SDL
// reports the mouse in. The two differ on a high-DPI display. There is no destructor, so runWindow
// has to delete the context and destroy the window itself.
struct Window {
    SDL_Window* win = nullptr;
    SDL_GLContext gl = nullptr;
    int drawW = 0, drawH = 0, winW = 0, winH = 0;

    // Must run once the window exists and again after each size change. It hands the same pixel
    // size to the viewport, the UI root and the screen, so layout, drawing and touch conversion
    // agree.
    void refreshSize() {
        SDL_GL_GetDrawableSize(win, &drawW, &drawH);
        SDL_GetWindowSize(win, &winW, &winH);
        Viewport::width = drawW;
        Viewport::height = drawH;
        UIRoot::setScreenSize(drawW, drawH);
        Screen::setSize(drawW, drawH);
    }
    // Window coordinates (y down, points) to screen pixels (y up).
    Vector2 toScreen(float x, float y) const {
        // With a 1280x720 window drawn at 2560x1440, both factors are 2, so the point (100, 50)
        // becomes (200, 1340): 1440 - 50 * 2. A window size of zero gives a factor of 1 instead of
        // a division by zero.
        float sx = winW > 0 ? float(drawW) / winW : 1.0f, sy = winH > 0 ? float(drawH) / winH : 1.0f;
        return {x * sx, drawH - y * sy};
    }
};
}  // namespace

bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The cast to size_t comes first, so the whole product is computed in size_t and not in int. A
    // buffer larger than needed is accepted; a shorter one would be read past its end.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
        Debug::LogError("Screenshot: no pixels to save");
        return false;
    }
    std::error_code ec;
    std::filesystem::path p(path);
    // The error_code overload keeps a failed folder creation from throwing. The error is not
    // looked at here: the result of the write below decides.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Encoded in memory and written as the saves are (a fresh temporary file, never through a
    // link planted in the folder, renamed over), so a reader never sees half a file.
    std::vector<uint8_t> png;
    // The encoder hands its output to the callback, which appends it to the vector passed as
    // context, so it works however many pieces arrive. The last argument is the row stride in
    // bytes: rows are packed, four bytes a pixel.
    const int ok = stbi_write_png_to_func(
        [](void* ctx, void* data, int n) {
            auto* out = static_cast<std::vector<uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + n);
        },
        &png, width, height, 4, rgba.data(), width * 4);
    if (!ok || !Files::writeBytes(path, png)) {
        Debug::LogError("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

bool displayAvailable() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset. With neither display named, the answer is
    // no without starting SDL.
    if ((!d || !*d) && (!w || !*w)) return false;
    // SDL counts the starts of each subsystem, so this start and the matching quit leave video
    // running if it was already up.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool showStartupError(const std::string& message) {
    if (!displayAvailable()) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Courtvale cannot start", message.c_str(), nullptr) == 0;
}

// Opens things in a fixed order: SDL, window, GL context, GL functions, fonts, audio, renderer.
// Failures up to the fonts return early, and each such return must close by hand what is open by
// then. From audio on, control runs through to the shared shutdown at the end, so anything new
// opened there needs its release there too.
WindowReport runWindow(const WindowOptions& opt) {
    WindowReport rep;
    if (!displayAvailable()) {
        rep.result = WindowResult::NoDisplay;
        rep.message = "no display available";
        return rep;
    }
    // The hint is a double negative: "0" leaves high DPI enabled. It goes with
    // SDL_WINDOW_ALLOW_HIGHDPI below and is the reason drawable and window sizes are tracked
    // apart.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        rep.result = WindowResult::NoDisplay;
        rep.message = std::string("SDL video: ") + SDL_GetError();
        return rep;
    }
    // GL attributes are read when the window and its context are created, so they must all be set
    // before the loop below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The key light's shadows darken each pixel once, counted in the stencil.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Window w;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Thin court lines far away break into dashes without multisampling; a display that has no
    // multisampled visual still gets a window, without it.
    for (int samples : {opt.multisample < 0 ? 4 : opt.multisample, 0}) {
        // With multisample -1 the loop tries 4 samples and then 0; with 8 it tries 8 and then 0.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        w.win = SDL_CreateWindow("Courtvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height, flags);
        if (!w.win) continue;
        w.gl = SDL_GL_CreateContext(w.win);
        // At 0 samples the loop ends even without a context, leaving the window set and the
        // context null, so the two checks below can tell the failures apart.
        if (w.gl || samples == 0) break;
        // A window's pixel format is fixed when it is created, so the next sample count needs a
        // new window.
        SDL_DestroyWindow(w.win);
        w.win = nullptr;
    }
    if (!w.win) {
        rep.result = WindowResult::NoDisplay;
        rep.message = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return rep;
    }
    if (!w.gl) {
        rep.result = WindowResult::Failed;
        rep.message = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(w.win);
        SDL_Quit();
        return rep;
    }
    SDL_GL_SetSwapInterval(opt.vsync ? 1 : 0);
    // Has to be set before glewInit, which reads it while loading the entry points.
    glewExperimental = GL_TRUE;
    GLenum glewErr = glewInit();
    glGetError();  // GLEW's probe leaves an error behind on core profiles
    // GLEW asks GLX for its display only after every GL entry point is loaded; under a busy
    // Xvfb that query now and then comes back empty. The game uses no GLX extension, so a
    // missing GLX display is harmless as long as the GL functions themselves are there.
    if (glewErr == GLEW_ERROR_NO_GLX_DISPLAY && glGenVertexArrays && glCreateShader && glGenFramebuffers) {
        Debug::Log("Window: GLX display not reported, going on with the loaded GL functions");
        glewErr = GLEW_OK;
    }
    // TTF_Init is skipped when GL loading failed, so the font message below is used only for a
    // real font error.
    const bool ttfOk = glewErr == GLEW_OK && TTF_Init() == 0;
    if (glewErr != GLEW_OK || !ttfOk) {
        rep.result = WindowResult::Failed;
        rep.message = glewErr != GLEW_OK
                          ? std::string("GL function loading failed: ") +
                                reinterpret_cast<const char*>(glewGetErrorString(glewErr))
                          : std::string("font start-up failed: ") + TTF_GetError();
        SDL_GL_DeleteContext(w.gl);
        SDL_DestroyWindow(w.win);
        SDL_Quit();
        return rep;
    }
    int samples = 0;
    // From here on, samples is what the driver granted, not what was asked for; a failed query
    // counts as none.
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0) samples = 0;
    const std::string glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = glRenderer.find("llvmpipe") != std::string::npos ||
                          glRenderer.find("softpipe") != std::string::npos ||
                          glRenderer.find("Software") != std::string::npos;
    // Only the automatic choice is overruled: -1 on llvmpipe drops to 0, while an explicit 4 stays
    // at 4.
    if (samples > 0 && opt.multisample < 0 && software) samples = 0;
    // GL starts with multisampling enabled, so having no samples must be stated with glDisable.
    if (samples > 0) glEnable(GL_MULTISAMPLE);
    else glDisable(GL_MULTISAMPLE);
    Debug::Log(std::string("Window: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " + std::to_string(samples) +
               " samples");

    // Remembers whether this function installed the backend, so that the shutdown removes only its
    // own. When no mixer opens, the game goes on without it.
    bool audioOwned = false;
    if (opt.audio)
        if (auto mixer = SdlMixerBackend::open()) {
            Audio::setBackend(std::move(mixer));
            audioOwned = true;
        }

    {
        // The enclosing block makes the renderer's destructor run while the GL context and the
        // font library are still up; both are closed after it.
        Renderer renderer;
        renderer.setSoftware(software);
        // A failure here does not return: it skips the loop and still goes through the quit
        // callbacks, the save and the shared clean-up.
        if (!renderer.init(fontDir())) {
            rep.result = WindowResult::Failed;
            rep.message = "renderer did not start";
        } else {
            w.refreshSize();
            // A desktop has its keyboard; a phone or tablet brings up one on the screen instead.
            InputSource::setKeyboardPresent(!SDL_HasScreenKeyboardSupport());
            SDL_StartTextInput();
            SdlInput input;
            // Captures the window by reference, so events after a resize are converted with the
            // new sizes.
            const SdlInput::ToScreen toScreen = [&w](float x, float y) { return w.toScreen(x, y); };
            bool fullscreen = opt.fullscreen, running = true, wantShot = false;
            auto start = WallClock::now(), last = start;
            // Assumed from the start; only reaching the frame limit changes it.
            rep.result = WindowResult::Closed;
            while (running) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    switch (e.type) {
                        case SDL_QUIT: running = false; break;
                        case SDL_WINDOWEVENT:
                            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) w.refreshSize();
                            // Minimising sends the game to the background; restoring brings it back.
                            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::get().sendApplicationPause(true);
                            if (e.window.event == SDL_WINDOWEVENT_RESTORED) Engine::get().sendApplicationPause(false);
                            break;
                        case SDL_KEYDOWN:
                            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                                fullscreen = !fullscreen;
                                SDL_SetWindowFullscreen(w.win, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                                // Refreshed at once, so this frame already uses the size SDL now
                                // reports, without waiting for a size event.
                                w.refreshSize();
                            }
                            // Only notes the wish; the pixels are read further down, once this
                            // frame has been drawn.
                            if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) wantShot = true;
                            break;
                        default: break;
                    }
                    input.handle(e, toScreen, w.drawW, w.drawH);
                }
                // Closing the window leaves before another step or draw.
                if (!running) break;
                // A minimised window swaps at once; do not spin the processor on it.
                if (SDL_GetWindowFlags(w.win) & SDL_WINDOW_MINIMIZED) SDL_Delay(10);

                auto now = WallClock::now();
                float dt = opt.fixedDt > 0 ? opt.fixedDt : std::chrono::duration<float>(now - last).count();
                last = now;
                auto t0 = WallClock::now();
                // A 3 second stall advances the world by only 0.25 seconds, so one long pause
                // cannot become one huge step. The limit holds for fixedDt too: 0.5 would step
                // 0.25.
                Engine::get().step(std::clamp(dt, 0.0f, 0.25f));
                auto t1 = WallClock::now();
                rep.stepSeconds += std::chrono::duration<double>(t1 - t0).count();
                if (opt.onFrame) opt.onFrame(rep.frames);
                if (Screen::keepAwake())
                    SDL_DisableScreenSaver();
                else
                    SDL_EnableScreenSaver();

                renderer.draw(w.drawW, w.drawH);
                // Waits until the GPU is done, so the draw time covers the rendering itself and
                // not just the queueing of commands.
                glFinish();
                rep.drawCalls = renderer.stats().drawCalls;
                rep.triangles = renderer.stats().triangles;
                auto t2 = WallClock::now();
                rep.drawSeconds += std::chrono::duration<double>(t2 - t1).count();
                if (opt.afterDraw)
                    opt.afterDraw([&](const std::string& path) {
                        // Reads the frame before the swap below; after a swap the back buffer's
                        // contents are undefined.
                        const bool ok = savePng(path, w.drawW, w.drawH, renderer.readPixels(w.drawW, w.drawH));
                        if (ok) Debug::Log("Screenshot saved: " + path);
                        return ok;
                    });
                ++rep.frames;
                // The count is already raised here, so frames = 3 ends after the third frame, and
                // frames = 0 still draws one. A negative limit never matches.
                bool finalFrame = opt.frames >= 0 && rep.frames >= opt.frames;
                if (wantShot || (finalFrame && !opt.screenshotPath.empty())) {
                    auto px = renderer.readPixels(w.drawW, w.drawH);
                    std::string path = opt.screenshotPath;
                    if (wantShot || path.empty()) {
                        std::time_t tt = std::time(nullptr);
                        char name[64];
                        // The name comes to 30 characters and a terminator, well within the 64
                        // bytes.
                        std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", std::localtime(&tt));
                        path = (opt.screenshotDir.empty() ? std::string(".") : opt.screenshotDir) + "/" + name;
                    }
                    bool ok = savePng(path, w.drawW, w.drawH, px);
                    // The report speaks only of the shot requested through the options, not of one
                    // taken with F12.
                    if (!wantShot) rep.screenshotSaved = ok;
                    if (ok) Debug::Log("Screenshot saved: " + path);
                    wantShot = false;
                }
                SDL_GL_SwapWindow(w.win);
                if (finalFrame) {
                    rep.result = WindowResult::FramesDone;
                    break;
                }
                // Checked after the swap, so the frame in which the game asks to quit is still
                // shown.
                if (Engine::get().quitRequested()) break;
            }
            rep.seconds = std::chrono::duration<double>(WallClock::now() - start).count();
            SDL_StopTextInput();
        }
    }
    // Quit like the phone would: quit callbacks, then the preference store on disk.
    Engine::get().sendApplicationQuit();
    // Saving after the callbacks lets preferences they change reach the disk as well.
    PlayerPrefs::Save();
    // The mixer backend is let go before SDL_Quit shuts down the library under it.
    if (audioOwned) Audio::setBackend(nullptr);
    TTF_Quit();
    SDL_GL_DeleteContext(w.gl);
    SDL_DestroyWindow(w.win);
    SDL_Quit();
    return rep;
}
