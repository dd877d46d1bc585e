// The web build's video layer: the browser's own <video> element decodes the file (read from the
// game's file system into a Blob), and each new picture is copied into the texture through a small
// 2D canvas. Its sound plays from the element itself. Where FFmpeg decodes the first picture to
// probe a file, the page cannot decode synchronously: the probe checks the container's signature
// and a file the browser then cannot play reports through errorReceived as a broken file does.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/video/video_player.h"

namespace {
// Larger pictures are scaled down: the promotion panel never needs more.
constexpr int kMaxSide = 1024;
constexpr double kMaxSeconds = 600.0;

// clang-format off
EM_JS(int, cv_video_open, (const uint8_t* data, int size, const char* type, int muted), {
    var V = Module["courtvaleVideos"] || (Module["courtvaleVideos"] = { next: 1, all: {} });
    var id = V.next++;
    var blob = new Blob([HEAPU8.slice(data, data + size)], { type: UTF8ToString(type) });
    var url = URL.createObjectURL(blob);
    var v = document.createElement("video");
    var e = { video: v, url: url, ended: false, error: "", shown: -1, canvas: null, ctx: null };
    v.muted = !!muted;
    v.playsInline = true;
    v.preload = "auto";
    v.onended = function() { e.ended = true; };
    v.onerror = function() {
        var m = v.error ? v.error.message || ("media error " + v.error.code) : "the browser cannot play it";
        e.error = m || "the browser cannot play it";
    };
    v.src = url;
    var p = v.play();
    // Sound may wait for the player's first touch: play silently until then.
    if (p && p.catch) p.catch(function() { if (!v.muted) { v.muted = true; v.play().catch(function() {}); } });
    V.all[id] = e;
    return id;
});
// 0: nothing new; 1: a picture was copied to `out` (w x h RGBA, top row first); 2: ended; 3: error.
EM_JS(int, cv_video_poll, (int id, int maxSide, int* size, uint8_t* out, int outCap), {
    var V = Module["courtvaleVideos"];
    var e = V && V.all[id];
    if (!e) return 3;
    if (e.error) return 3;
    var v = e.video;
    if (v.readyState >= 2 && v.videoWidth > 0 && v.currentTime !== e.shown) {
        var s = Math.min(1, maxSide / Math.max(v.videoWidth, v.videoHeight));
        var w = Math.max(1, Math.round(v.videoWidth * s)), h = Math.max(1, Math.round(v.videoHeight * s));
        HEAP32[size >> 2] = w;
        HEAP32[(size >> 2) + 1] = h;
        if (w * h * 4 > outCap) return 4;
        if (!e.canvas || e.canvas.width !== w || e.canvas.height !== h) {
            e.canvas = typeof OffscreenCanvas !== "undefined" ? new OffscreenCanvas(w, h) : document.createElement("canvas");
            e.canvas.width = w;
            e.canvas.height = h;
            e.ctx = e.canvas.getContext("2d", { willReadFrequently: true });
        }
        e.ctx.drawImage(v, 0, 0, w, h);
        var px = e.ctx.getImageData(0, 0, w, h).data;
        HEAPU8.set(px, out);
        e.shown = v.currentTime;
        return 1;
    }
    if (e.ended) return 2;
    return 0;
});
EM_JS(int, cv_video_error, (int id, char* buf, int cap), {
    var V = Module["courtvaleVideos"];
    var e = V && V.all[id];
    stringToUTF8(e ? e.error || "" : "no such video", buf, cap);
    return 0;
});
EM_JS(void, cv_video_close, (int id), {
    var V = Module["courtvaleVideos"];
    var e = V && V.all[id];
    if (!e) return;
    e.video.pause();
    e.video.removeAttribute("src");
    e.video.load();
    URL.revokeObjectURL(e.url);
    delete V.all[id];
});
// clang-format on

bool readFile(const std::string& path, std::vector<uint8_t>& out, std::string& err) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        err = "cannot open the file";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// The container by its first bytes: MP4/MOV ("ftyp"), WebM/Matroska (EBML) or Ogg.
const char* containerType(const std::vector<uint8_t>& d) {
    if (d.size() >= 12 && std::memcmp(d.data() + 4, "ftyp", 4) == 0) return "video/mp4";
    if (d.size() >= 4 && d[0] == 0x1a && d[1] == 0x45 && d[2] == 0xdf && d[3] == 0xa3) return "video/webm";
    if (d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0) return "video/ogg";
    return nullptr;
}
}  // namespace

namespace VideoFile {
std::optional<VideoInfo> probe(const std::string& path, std::string* error) {
    std::vector<uint8_t> d;
    std::string err;
    if (!readFile(path, d, err)) {
        if (error) *error = err;
        return std::nullopt;
    }
    if (!containerType(d)) {
        if (error) *error = "not a video file the browser plays (MP4, WebM or Ogg)";
        return std::nullopt;
    }
    // Size, length and sound are known once the browser has opened it.
    return VideoInfo{};
}
// The element plays the sound track itself.
std::shared_ptr<AudioClip> decodeAudio(const std::string&) { return nullptr; }
}  // namespace VideoFile

struct VideoPlayer::Decoder {
    int id = 0;
    std::vector<uint8_t> frame;
    ~Decoder() {
        if (id) cv_video_close(id);
    }
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::closeDecoder() { dec_.reset(); }

bool VideoPlayer::Play() {
    restart();
    std::vector<uint8_t> data;
    std::string err;
    if (!readFile(url, data, err)) {
        fail(err);
        return false;
    }
    const char* type = containerType(data);
    if (!type) {
        fail("not a video file the browser plays (MP4, WebM or Ogg)");
        return false;
    }
    info_ = VideoInfo{};
    dec_ = std::make_unique<Decoder>();
    dec_->frame.resize(size_t(kMaxSide) * kMaxSide * 4);
    dec_->id = cv_video_open(data.data(), static_cast<int>(data.size()), type, playSound ? 0 : 1);
    if (!targetTexture) targetTexture = std::make_shared<Texture2D>(16, 16, "video");
    playing_ = true;
    Update();
    return playing_;
}

void VideoPlayer::Update() {
    if (!playing_ || !dec_) return;
    clock_ += Time::unscaledDeltaTime;
    int size[2] = {0, 0};
    const int r = cv_video_poll(dec_->id, kMaxSide, size, dec_->frame.data(), static_cast<int>(dec_->frame.size()));
    if (r == 1) {
        const int w = size[0], h = size[1];
        info_.width = w;
        info_.height = h;
        if (targetTexture->width() != w || targetTexture->height() != h) targetTexture->resize(w, h);
        std::vector<uint8_t>& px = targetTexture->mutablePixels();
        // The texture is bottom row first; the canvas gives the top row first.
        const size_t row = size_t(w) * 4;
        for (int y = 0; y < h; ++y)
            std::memcpy(px.data() + size_t(h - 1 - y) * row, dec_->frame.data() + size_t(y) * row, row);
        targetTexture->Apply();
        ++frames_;
        info_.duration = clock_;
        if (clock_ > kMaxSeconds) fail("too long for a promotion clip");
        return;
    }
    if (r == 3 || r == 4) {
        char buf[256] = {};
        cv_video_error(dec_->id, buf, sizeof buf);
        fail(r == 4 ? "the picture is too large" : buf[0] ? buf : "the browser cannot play it");
        return;
    }
    if (r == 2) endOfStream();
}
