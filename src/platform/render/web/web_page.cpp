// The page side of the web front end, and the probe the page's tests read the game through.
#include "platform/render/web/web_page.h"

#include <emscripten.h>

#include <malloc.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "platform/video/video_player.h"

// clang-format off
EM_JS(double, cv_page_pixel_budget, (double fallback), {
    var b = Module["pixelBudget"];
    return typeof b === "number" && b > 0 ? b : fallback;
});
EM_JS(void, cv_page_canvas_scale, (double sx, double sy, int h), {
    Module["canvasScale"] = {x: sx, y: sy, height: h};
});
EM_JS(int, cv_page_hidden, (), { return document.hidden ? 1 : 0; });
EM_JS(int, cv_page_keyboard, (), {
    var touch = (navigator.maxTouchPoints || 0) > 0;
    var fine = window.matchMedia && window.matchMedia("(pointer: fine)").matches;
    return fine && !touch ? 1 : 0;
});
EM_JS(void, cv_page_started, (), { if (Module["onGameStarted"]) Module["onGameStarted"](); });
EM_JS(void, cv_page_frame, (int n, double stepMs, double drawMs), {
    if (Module["onFrame"]) Module["onFrame"](n, stepMs, drawMs);
});
EM_JS(char*, cv_page_unmasked_renderer, (), {
    var name = "";
    try {
        var gl = GLctx;
        var ext = gl && gl.getExtension("WEBGL_debug_renderer_info");
        name = ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : gl ? gl.getParameter(gl.RENDERER) : "";
    } catch (e) {}
    var n = lengthBytesUTF8(name) + 1;
    var p = _malloc(n);
    stringToUTF8(name, p, n);
    return p;
});
EM_JS(void, cv_page_ended, (), { if (Module["onGameEnded"]) Module["onGameEnded"](); });
EM_JS(void, cv_page_error, (const char* msg), { if (Module["showError"]) Module["showError"](UTF8ToString(msg)); });
// clang-format on

namespace webpage {
double pixelBudget(double fallback) { return cv_page_pixel_budget(fallback); }
void setCanvasScale(double sx, double sy, int drawHeight) { cv_page_canvas_scale(sx, sy, drawHeight); }
bool hidden() { return cv_page_hidden() != 0; }
bool keyboardPresent() { return cv_page_keyboard() != 0; }
bool softwareRenderer(const std::string& r) {
    return r.find("SwiftShader") != std::string::npos || r.find("llvmpipe") != std::string::npos ||
           r.find("softpipe") != std::string::npos || r.find("Software") != std::string::npos;
}
void started() { cv_page_started(); }
void frameDrawn(int frames, double stepMs, double drawMs) { cv_page_frame(frames, stepMs, drawMs); }
std::string unmaskedRenderer() {
    char* p = cv_page_unmasked_renderer();
    std::string s = p ? p : "";
    std::free(p);
    return s;
}
void ended() { cv_page_ended(); }
void showError(const std::string& message) { cv_page_error(message.c_str()); }
}  // namespace webpage

namespace {
// "Panel/Button" from any object named Panel, "/Panel/Button" from a root one; active ones win.
GameObject* resolve(const std::string& path) {
    GameObject* inactive = nullptr;
    std::string_view p = path;
    const bool fromRoot = !p.empty() && p.front() == '/';
    if (fromRoot) p.remove_prefix(1);
    const size_t slash = p.find('/');
    const std::string_view first = p.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    for (auto& o : Engine::get().objects()) {
        if (o->destroyRequested() || o->name != first || (fromRoot && o->transform().parent())) continue;
        Transform* t = rest.empty() ? &o->transform() : o->transform().Find(rest);
        if (!t) continue;
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        if (!inactive) inactive = t->gameObject();
    }
    return inactive;
}
}  // namespace

// The page's tests ask what is on screen, as the automation scripts do: the scene, and for an
// object path whether it is shown, its text, and where a finger would touch it (screen pixels,
// y up; the page turns them into CSS pixels). Answers are JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* courtvale_probe(const char* path) {
    static std::string out;
    nlohmann::json j;
    j["scene"] = SceneManager::activeSceneName();
    // The game's heap in use and reserved, for the page's memory figures.
    const struct mallinfo mi = mallinfo();
    j["heapUsedBytes"] = static_cast<double>(mi.uordblks);
    j["heapBytes"] = static_cast<double>(mi.arena);
    if (path && *path) {
        GameObject* go = resolve(path);
        j["found"] = go != nullptr;
        if (go) {
            j["active"] = go->activeInHierarchy();
            if (auto* label = go->GetComponent<UILabel>()) j["text"] = label->text();
            if (auto* sprite = go->GetComponent<UISprite>()) j["sprite"] = sprite->spriteName;
            std::string why;
            const bool responds = UICamera::responds(go, &why);
            j["responds"] = responds;
            if (!responds) j["why"] = why;
            if (auto pt = UICamera::screenPointOf(go)) {
                j["x"] = pt->x;
                j["y"] = pt->y;
                GameObject* top = UICamera::raycast(*pt);
                j["reachable"] = responds && top == go;
                if (top && top != go) j["covered_by"] = top->transform().path();
            }
        }
    }
    out = j.dump();
    return out.c_str();
}

// The page's tests play a file through the video layer (the browser's video element): the first
// call with a path starts it, every call tells how far it got.
extern "C" EMSCRIPTEN_KEEPALIVE const char* courtvale_video_probe(const char* path) {
    static std::string out, playing, error;
    static Handle<VideoPlayer> player;
    nlohmann::json j;
    const std::string p = path ? path : "";
    if (p != playing || !player.get()) {
        if (VideoPlayer* old = player.get()) Destroy(old->gameObject());
        GameObject* go = GameObject::Create("WebVideoProbe");
        DontDestroyOnLoad(go);
        VideoPlayer* v = go->AddComponent<VideoPlayer>();
        v->url = p;
        error.clear();
        v->errorReceived = [](const std::string& why) { error = why; };
        player = Handle<VideoPlayer>(v);
        playing = p;
        v->Play();
    }
    VideoPlayer* v = player.get();
    j["playing"] = v && v->isPlaying();
    j["ended"] = v && v->reachedEnd();
    j["frames"] = v ? v->framesDecoded() : 0;
    j["width"] = v ? v->info().width : 0;
    j["height"] = v ? v->info().height : 0;
    if (!error.empty()) j["error"] = error;
    out = j.dump();
    return out.c_str();
}
