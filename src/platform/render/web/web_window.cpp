// The browser front end: the same frame loop as the desktop window, driven by the page's animation
// frames (emscripten's main loop) on a WebGL 2 canvas. The canvas fills the page; it is drawn at
// the page's size times the device pixel ratio, but at most about 600 000 pixels (1030x580 on a
// 16:9 screen): a phone's GPU, or a software renderer, cannot fill a 2.6x screen every frame, and
// the browser scales the picture up to the screen.
#include "platform/render/window.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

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
#include "platform/render/web/web_page.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui_root.h"

namespace {
using WallClock = std::chrono::steady_clock;

constexpr double kMaxPixels = 6.0e5;

struct Loop {
    WindowOptions opt;
    SDL_Window* win = nullptr;
    SDL_GLContext gl = nullptr;
    std::unique_ptr<Renderer> renderer;
    int drawW = 0, drawH = 0;
    double cssW = 0, cssH = 0;
    SdlInput input;
    WallClock::time_point last;
    int frames = 0;
    bool stopped = false;

    // The canvas's backing size for its page size: the device's pixels up to the budget.
    void fitCanvas() {
        double w = 0, h = 0;
        emscripten_get_element_css_size("#canvas", &w, &h);
        if (w < 1 || h < 1) return;
        const double dpr = std::max(1.0, emscripten_get_device_pixel_ratio());
        double scale = std::min(dpr, std::max(1.0, std::sqrt(webpage::pixelBudget(kMaxPixels) / (w * h))));
        const int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
        const int ph = std::max(1, static_cast<int>(std::lround(h * scale)));
        cssW = w;
        cssH = h;
        if (pw == drawW && ph == drawH) return;
        SDL_SetWindowSize(win, pw, ph);
        SDL_GL_GetDrawableSize(win, &drawW, &drawH);
        Viewport::width = drawW;
        Viewport::height = drawH;
        UIRoot::setScreenSize(drawW, drawH);
        Screen::setSize(drawW, drawH);
        webpage::setCanvasScale(cssW > 0 ? drawW / cssW : 1.0, cssH > 0 ? drawH / cssH : 1.0, drawH);
    }
    Vector2 toScreen(float x, float y) const { return {x, drawH - y}; }

    void handle(const SDL_Event& e) {
        input.handle(e, [this](float x, float y) { return toScreen(x, y); }, drawW, drawH);
    }

    void frame() {
        if (stopped) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        fitCanvas();
        // A hidden page sends the game to the background, as a phone's home button does.
        const bool hidden = webpage::hidden();
        if (hidden != paused_) {
            paused_ = hidden;
            Engine::get().sendApplicationPause(hidden);
            if (hidden) InputSource::releaseAll();
        }
        auto now = WallClock::now();
        float dt = opt.fixedDt > 0 ? opt.fixedDt : std::chrono::duration<float>(now - last).count();
        last = now;
        const auto t0 = WallClock::now();
        Engine::get().step(std::clamp(dt, 0.0f, 0.25f));
        if (opt.onFrame) opt.onFrame(frames);
        const auto t1 = WallClock::now();
        renderer->draw(drawW, drawH);
        ++frames;
        using Ms = std::chrono::duration<double, std::milli>;
        webpage::frameDrawn(frames, Ms(t1 - t0).count(), Ms(WallClock::now() - t1).count());
        if (Engine::get().quitRequested()) stop();
    }

    // The page cannot close itself: a quit runs the quit callbacks, saves, and shows that it ended.
    void stop() {
        stopped = true;
        emscripten_cancel_main_loop();
        Engine::get().sendApplicationQuit();
        PlayerPrefs::Save();
        webpage::ended();
    }

private:
    bool paused_ = false;
};

Loop* g_loop = nullptr;

void frameThunk() { g_loop->frame(); }
}  // namespace

bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
        Debug::LogError("Screenshot: no pixels to save");
        return false;
    }
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

bool displayAvailable() { return true; }

bool showStartupError(const std::string& message) {
    webpage::showError(message);
    return true;
}

WindowReport runWindow(const WindowOptions& opt) {
    WindowReport rep;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        rep.result = WindowResult::Failed;
        rep.message = std::string("SDL video: ") + SDL_GetError();
        return rep;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, opt.multisample > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, std::max(0, opt.multisample));
    auto* l = new Loop();
    l->opt = opt;
    l->win = SDL_CreateWindow("Courtvale", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, opt.width, opt.height, SDL_WINDOW_OPENGL);
    if (l->win) l->gl = SDL_GL_CreateContext(l->win);
    if (!l->win || !l->gl || TTF_Init() != 0) {
        rep.result = WindowResult::Failed;
        rep.message = std::string("no WebGL 2 canvas: ") + SDL_GetError();
        webpage::showError("This browser cannot show the game: it has no WebGL 2.");
        delete l;
        return rep;
    }
    SDL_GL_SetSwapInterval(1);
    // The page's GL_RENDERER is masked ("WebKit WebGL"); the device behind it is asked separately.
    const std::string glRenderer = webpage::unmaskedRenderer();
    Debug::Log(std::string("Window: ") + glRenderer + ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // The browser starts sound only after the player's first touch; the page resumes it then.
    if (opt.audio)
        if (auto mixer = SdlMixerBackend::open()) Audio::setBackend(std::move(mixer));
    l->renderer = std::make_unique<Renderer>();
    l->renderer->setSoftware(webpage::softwareRenderer(glRenderer));
    if (!l->renderer->init("/fonts")) {
        rep.result = WindowResult::Failed;
        rep.message = "renderer did not start";
        webpage::showError("The game could not start its renderer.");
        delete l;
        return rep;
    }
    l->fitCanvas();
    InputSource::setKeyboardPresent(webpage::keyboardPresent());
    SDL_StartTextInput();
    l->last = WallClock::now();
    g_loop = l;
    webpage::started();
    // Hands the thread back to the browser, which calls a frame per animation frame from now on;
    // this call does not return.
    emscripten_set_main_loop(frameThunk, 0, 1);
    rep.result = WindowResult::Closed;
    return rep;
}
