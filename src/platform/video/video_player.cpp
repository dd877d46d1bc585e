// FFmpeg decoding: the demuxer, the video decoder and swscale into RGBA rows (bottom row first,
// as textures keep them); swresample turns the sound track into one mono clip. The libraries are
// opened when a video is first probed, not when the game starts: binding them (and the codec
// libraries they pull in) was most of the start-up time, for a video most runs never play.
#include "platform/video/video_player.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/graphics/texture.h"

namespace {
// Each function this file calls, with the library it comes from.
#define CV_FFMPEG_FUNCTIONS(X) \
    X(avutil, av_frame_alloc) \
    X(avutil, av_frame_free) \
    X(avutil, av_strerror) \
    X(avcodec, av_packet_alloc) \
    X(avcodec, av_packet_free) \
    X(avcodec, av_packet_unref) \
    X(avcodec, avcodec_alloc_context3) \
    X(avcodec, avcodec_free_context) \
    X(avcodec, avcodec_open2) \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_receive_frame) \
    X(avcodec, avcodec_send_packet) \
    X(avformat, av_find_best_stream) \
    X(avformat, av_read_frame) \
    X(avformat, avformat_close_input) \
    X(avformat, avformat_find_stream_info) \
    X(avformat, avformat_open_input) \
    X(swscale, sws_scale) \
    X(swscale, sws_getCachedContext) \
    X(swscale, sws_freeContext) \
    X(swresample, swr_alloc_set_opts2) \
    X(swresample, swr_convert) \
    X(swresample, swr_free) \
    X(swresample, swr_get_out_samples) \
    X(swresample, swr_init)

// One pointer member per entry of the list above, typed from the library headers. A function
// missing from that list cannot be called through `ff`, so add it there first.
struct FFmpeg {
#define CV_FFMPEG_POINTER(lib, fn) decltype(&::fn) fn = nullptr;
    CV_FFMPEG_FUNCTIONS(CV_FFMPEG_POINTER)
#undef CV_FFMPEG_POINTER
};
// Every pointer is null until loadFFmpeg has returned true, so each path into the code below has
// to go through that call first.
FFmpeg ff;

// The libraries by the names they were built against (set by the build), loaded once; the
// reason they could not be, when they could not.
bool loadFFmpeg(std::string& err) {
    // These two remember the first attempt for the whole run: later calls give the same answer
    // without touching the libraries again, and an empty `failure` after a try means success.
    static bool tried = false;
    static std::string failure;
    if (tried) {
        err = failure;
        return failure.empty();
    }
    tried = true;
    struct Lib {
        const char* name;
        void* handle;
    };
    // The two tables are paired by index, so they must keep the same order. The names here must
    // also match the first argument of each list entry, because handleOf compares them as text.
    Lib libs[] = {{"avutil", nullptr}, {"avcodec", nullptr}, {"avformat", nullptr}, {"swscale", nullptr},
                  {"swresample", nullptr}};
    const char* sonames[] = {COURTVALE_SONAME_AVUTIL, COURTVALE_SONAME_AVCODEC, COURTVALE_SONAME_AVFORMAT,
                             COURTVALE_SONAME_SWSCALE, COURTVALE_SONAME_SWRESAMPLE};
    for (size_t i = 0; i < std::size(libs); ++i) {
        // RTLD_NOW resolves the library's own symbols here, so a broken one fails with a reason
        // instead of at its first call. The handles stay open after success, since the pointers in
        // `ff` lead into these libraries.
        libs[i].handle = dlopen(sonames[i], RTLD_NOW | RTLD_LOCAL);
        if (!libs[i].handle) {
            const char* why = dlerror();
            failure = std::string("video decoding is not available (") + (why ? why : sonames[i]) + ")";
            err = failure;
            return false;
        }
    }
    auto handleOf = [&](std::string_view lib) {
        for (const Lib& l : libs)
            if (lib == l.name) return l.handle;
        return static_cast<void*>(nullptr);
    };
    // Bound into a local first and copied to `ff` only when complete, so `ff` is either all null
    // or fully usable.
    FFmpeg loaded;
// The loop does not stop at a missing function; when several are missing, the message names the
// last one in list order.
#define CV_FFMPEG_BIND(lib, fn)                                                               \
    loaded.fn = reinterpret_cast<decltype(&::fn)>(dlsym(handleOf(#lib), #fn));                \
    if (!loaded.fn) failure = "video decoding is not available (no " #fn " in lib" #lib ")";
    CV_FFMPEG_FUNCTIONS(CV_FFMPEG_BIND)
#undef CV_FFMPEG_BIND
    if (!failure.empty()) {
        err = failure;
        return false;
    }
    ff = loaded;
    return true;
}
}  // namespace

namespace {
// Larger pictures are scaled down: the promotion panel never needs more.
constexpr int kMaxSide = 1024;
// A file that claims more than this many seconds is not a promotion clip.
constexpr double kMaxSeconds = 600.0;

std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    ff.av_strerror(code, buf, sizeof buf);
    return buf;
}

// FFmpeg's freeing functions take the address of a pointer and null it. Here they null the
// closer's own parameter, which is fine because unique_ptr has already given the object up.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { ff.avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { ff.avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { ff.av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { ff.av_packet_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

FormatPtr openFile(const std::string& path, std::string& err) {
    AVFormatContext* raw = nullptr;
    // On failure avformat_open_input frees what it allocated and leaves `raw` null, so there is
    // nothing to close on that path.
    int rc = ff.avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        err = "cannot open: " + avError(rc);
        return nullptr;
    }
    // Owned from here on, so the early return below closes the file too.
    FormatPtr f(raw);
    rc = ff.avformat_find_stream_info(f.get(), nullptr);
    if (rc < 0) {
        err = "no stream information: " + avError(rc);
        return nullptr;
    }
    return f;
}

// Opens a decoder for the best stream of the given type and reports that stream's number in
// `index`, which callers need to pick its packets out of the container. Returns null with `err`
// set when there is no such stream or no decoder for it.
CodecPtr openStream(AVFormatContext* f, AVMediaType type, int& index, std::string& err) {
    const AVCodec* codec = nullptr;
    index = ff.av_find_best_stream(f, type, -1, -1, &codec, 0);
    if (index < 0 || !codec) {
        err = type == AVMEDIA_TYPE_VIDEO ? "no video stream" : "no sound stream";
        return nullptr;
    }
    CodecPtr c(ff.avcodec_alloc_context3(codec));
    if (!c || ff.avcodec_parameters_to_context(c.get(), f->streams[index]->codecpar) < 0) {
        err = "bad codec parameters";
        return nullptr;
    }
    // Has to be set before avcodec_open2. One thread keeps decoding on the caller's thread.
    c->thread_count = 1;
    int rc = ff.avcodec_open2(c.get(), codec, nullptr);
    if (rc < 0) {
        err = "cannot open the decoder: " + avError(rc);
        return nullptr;
    }
    return c;
}
}  // namespace

// State of one playback: open() once, then next() and toTexture() in turn. Members are destroyed
// in reverse order, so the codec is freed before the container it was set up from.
struct VideoPlayer::Decoder {
    FormatPtr fmt;
    CodecPtr codec;
    int stream = -1;
    double timeBase = 0.0;
    PacketPtr packet{ff.av_packet_alloc()};
    FramePtr frame{ff.av_frame_alloc()};
    SwsContext* sws = nullptr;
    int outW = 0, outH = 0;
    // Set once the container has no more packets and the decoder has been told so; pictures can
    // still come out after that.
    bool inputDone = false;
    bool drained = false;
    // The picture decoded ahead of time, waiting for its moment.
    bool pending = false;
    // Seconds on the stream's clock at which the pending picture is due.
    double pendingTime = 0.0;

    ~Decoder() {
        if (sws) ff.sws_freeContext(sws);
    }

    bool open(const std::string& path, std::string& err) {
        fmt = openFile(path, err);
        if (!fmt) return false;
        codec = openStream(fmt.get(), AVMEDIA_TYPE_VIDEO, stream, err);
        if (!codec) return false;
        if (codec->width <= 0 || codec->height <= 0 || codec->width > 8192 || codec->height > 8192) {
            err = "bad picture size";
            return false;
        }
        // Only ever shrinks, and rounds each side down to an even number of at least 2. A 2048x858
        // video gets scale 0.5, so 1024x429 becomes 1024x428.
        const double scale = std::min(1.0, double(kMaxSide) / std::max(codec->width, codec->height));
        outW = std::max(2, int(codec->width * scale) & ~1);
        outH = std::max(2, int(codec->height * scale) & ~1);
        AVRational tb = fmt->streams[stream]->time_base;
        // Seconds per timestamp tick: with a time base of 1/90000, a timestamp of 180000 is 2.0
        // seconds. The test avoids dividing by zero.
        timeBase = tb.den ? double(tb.num) / tb.den : 0.0;
        return true;
    }

    // Decodes the next picture into `frame`; false at the end of the stream or on a fault.
    bool next(std::string& err) {
        // Asks the decoder for a picture first and feeds it one packet only when it wants more
        // input, since one packet may yield no picture or several.
        while (true) {
            int rc = ff.avcodec_receive_frame(codec.get(), frame.get());
            if (rc == 0) {
                const int64_t ts = frame->best_effort_timestamp;
                // A picture without a timestamp keeps the previous picture's time, so it is due at
                // once.
                pendingTime = ts == AV_NOPTS_VALUE ? pendingTime : ts * timeBase;
                pending = true;
                return true;
            }
            if (rc == AVERROR_EOF) {
                drained = true;
                return false;
            }
            if (rc != AVERROR(EAGAIN)) {
                err = "decoding failed: " + avError(rc);
                return false;
            }
            // The decoder was already flushed and has nothing more to give. `err` stays empty so
            // that Update takes this as the end and not as a fault.
            if (inputDone) {
                err = "";
                drained = true;
                return false;
            }
            rc = ff.av_read_frame(fmt.get(), packet.get());
            if (rc < 0) {
                inputDone = true;
                // A null packet makes the decoder hand out the pictures it still holds back for
                // reordering.
                ff.avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                rc = ff.avcodec_send_packet(codec.get(), packet.get());
                if (rc < 0 && rc != AVERROR(EAGAIN)) {
                    ff.av_packet_unref(packet.get());
                    err = "bad packet: " + avError(rc);
                    return false;
                }
            }
            // av_read_frame gives a new reference each time, so packets of other streams must be
            // released here as well.
            ff.av_packet_unref(packet.get());
        }
    }

    bool toTexture(Texture2D& tex, std::string& err) {
        // Reuses the scaler while size and format stay the same and replaces it when they change,
        // so the frame's own values are passed, not those of the codec.
        sws = ff.sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format), outW, outH,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) {
            err = "cannot convert the picture";
            return false;
        }
        if (tex.width() != outW || tex.height() != outH) tex.resize(outW, outH);
        std::vector<uint8_t>& px = tex.mutablePixels();
        // Bottom row first: write the top picture row at the end of the buffer, stepping back.
        uint8_t* dst[4] = {px.data() + size_t(outH - 1) * outW * 4, nullptr, nullptr, nullptr};
        // The negative stride steps back one row each time. For a 4x3 output the rows start at
        // bytes 32, 16 and 0, the top picture row being at 32.
        int stride[4] = {-outW * 4, 0, 0, 0};
        ff.sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
        tex.Apply();
        return true;
    }
};

namespace VideoFile {
// Opens the file, decodes until one picture comes out, then closes everything again. `error` is
// written only when the result is empty.
std::optional<VideoInfo> probe(const std::string& path, std::string* error) {
    std::string err;
    if (!loadFFmpeg(err)) {
        if (error) *error = err;
        return std::nullopt;
    }
    FormatPtr fmt = openFile(path, err);
    int vs = -1;
    CodecPtr codec = fmt ? openStream(fmt.get(), AVMEDIA_TYPE_VIDEO, vs, err) : nullptr;
    std::optional<VideoInfo> out;
    if (codec) {
        // A picture must really decode: a container with garbage inside is no video.
        PacketPtr pkt(ff.av_packet_alloc());
        FramePtr frame(ff.av_frame_alloc());
        bool got = false;
        bool eof = false;
        // The guard bounds the work on a file that keeps supplying packets but never a picture.
        for (int guard = 0; !got && guard < 10000; ++guard) {
            int rc = ff.avcodec_receive_frame(codec.get(), frame.get());
            if (rc == 0) {
                got = true;
                break;
            }
            if (rc == AVERROR_EOF || (rc != AVERROR(EAGAIN))) break;
            if (eof) break;
            if (ff.av_read_frame(fmt.get(), pkt.get()) < 0) {
                eof = true;
                ff.avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            // The result is ignored on purpose of the search: a packet the decoder rejects is
            // passed over and the next one tried, whereas Decoder::next stops with an error.
            if (pkt->stream_index == vs) ff.avcodec_send_packet(codec.get(), pkt.get());
            ff.av_packet_unref(pkt.get());
        }
        if (got) {
            VideoInfo info;
            info.width = codec->width;
            info.height = codec->height;
            // AV_TIME_BASE is microseconds, so 12500000 gives 12.5 seconds. An unknown duration
            // becomes 0 and passes the limit below.
            info.duration = fmt->duration > 0 ? double(fmt->duration) / AV_TIME_BASE : 0.0;
            // Tells only that a sound stream exists, not that it can be decoded; decodeAudio may
            // still return null.
            info.hasAudio = ff.av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
            if (info.duration <= kMaxSeconds) out = info;
            else err = "too long for a promotion clip";
        } else if (err.empty()) {
            err = "no picture decodes";
        }
    }
    if (!out && error) *error = err;
    return out;
}

// Decodes the whole sound track into memory before returning. Every failure gives null without a
// reason, and Play then carries on without sound.
std::shared_ptr<AudioClip> decodeAudio(const std::string& path) {
    std::string err;
    if (!loadFFmpeg(err)) return nullptr;
    FormatPtr fmt = openFile(path, err);
    if (!fmt) return nullptr;
    int as = -1;
    CodecPtr codec = openStream(fmt.get(), AVMEDIA_TYPE_AUDIO, as, err);
    if (!codec) return nullptr;
    SwrContext* swr = nullptr;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (ff.swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, 44100, &codec->ch_layout, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) < 0 ||
        ff.swr_init(swr) < 0) {
        ff.swr_free(&swr);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    clip->sampleRate = 44100;
    PacketPtr pkt(ff.av_packet_alloc());
    FramePtr frame(ff.av_frame_alloc());
    // Takes every frame the decoder has ready and appends it to the clip; false means the length
    // limit was passed and reading should stop.
    auto drain = [&] {
        while (ff.avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            // An upper bound that includes samples the resampler still holds. The clip grows by
            // this much and is then cut to what was written: from 1000 samples with room 1100 and
            // 1024 converted, it ends at 2024.
            const int room = ff.swr_get_out_samples(swr, frame->nb_samples);
            if (room <= 0) continue;
            const size_t at = clip->samples.size();
            clip->samples.resize(at + size_t(room));
            // Taken after the resize, which may have moved the samples.
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(clip->samples.data() + at)};
            const int n = ff.swr_convert(swr, out, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            clip->samples.resize(at + size_t(std::max(0, n)));
            // A clip has a sane length: stop at the limit.
            if (clip->samples.size() > size_t(44100 * kMaxSeconds)) return false;
        }
        return true;
    };
    bool ok = true;
    while (ok && ff.av_read_frame(fmt.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == as && ff.avcodec_send_packet(codec.get(), pkt.get()) >= 0) ok = drain();
        ff.av_packet_unref(pkt.get());
    }
    // Flushes the decoder so that the last drain gets the frames it held back.
    ff.avcodec_send_packet(codec.get(), nullptr);
    if (ok) drain();
    ff.swr_free(&swr);
    if (clip->samples.empty()) return nullptr;
    return clip;
}
}  // namespace VideoFile

VideoPlayer::VideoPlayer() = default;
// Defined here because destroying `dec_` needs the complete Decoder type, which only this source
// file has.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::closeDecoder() { dec_.reset(); }

// The file is opened twice: probe reads ahead to test it, so the decoder opens it afresh and
// starts from the first picture.
bool VideoPlayer::Play() {
    restart();
    std::string err;
    auto info = VideoFile::probe(url, &err);
    if (!info) {
        fail(err);
        return false;
    }
    info_ = *info;
    dec_ = std::make_unique<Decoder>();  // probe loaded the libraries its allocations come from
    if (!dec_->open(url, err)) {
        fail(err);
        return false;
    }
    if (!targetTexture) targetTexture = std::make_shared<Texture2D>(dec_->outW, dec_->outH, "video");
    // Must come before the Update below, which returns at once while this is false.
    playing_ = true;
    if (playSound && info_.hasAudio) {
        if (auto clip = VideoFile::decodeAudio(url)) {
            AudioSource* src = sound_.get();
            if (!src) {
                src = gameObject()->AddComponent<AudioSource>();
                src->playOnAwake = false;
                sound_ = Handle<AudioSource>(src);
            }
            src->clip = clip;
            src->loop = false;
            src->Play();
        }
    }
    // Puts the first due picture on the texture without waiting for the next frame. It can also
    // fail or reach the end, hence the return value.
    Update();
    return playing_;
}

void VideoPlayer::Update() {
    if (!playing_ || !dec_) return;
    // Unscaled time, so slowing or pausing the game's time scale does not affect the video.
    clock_ += Time::unscaledDeltaTime;
    std::string err;
    // Show the latest picture whose moment has come; decode ahead by one.
    while (true) {
        if (!dec_->pending && !dec_->next(err)) break;
        // Not due yet: the picture stays pending for a later Update. At 25 pictures a second and a
        // clock of 0.10, those at 0, 0.04 and 0.08 are converted in turn and the one at 0.12
        // waits. The small margin absorbs rounding.
        if (dec_->pendingTime > clock_ + 1e-6) return;
        dec_->pending = false;
        if (!dec_->toTexture(*targetTexture, err)) break;
        ++frames_;
    }
    // The loop breaks both at the end of the stream and on a fault; only a fault leaves text in
    // `err`.
    if (!err.empty()) {
        fail(err);
        return;
    }
    endOfStream();
}
