// FFmpeg decoding: the demuxer, the video decoder and swscale into RGBA rows (bottom row first,
// as textures keep them); swresample turns the sound track into one mono clip.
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

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/graphics/texture.h"

namespace {
// Larger pictures are scaled down: the promotion panel never needs more.
constexpr int kMaxSide = 1024;
// A file that claims more than this many seconds is not a promotion clip.
constexpr double kMaxSeconds = 600.0;

std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

FormatPtr openFile(const std::string& path, std::string& err) {
    AVFormatContext* raw = nullptr;
    int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        err = "cannot open: " + avError(rc);
        return nullptr;
    }
    FormatPtr f(raw);
    rc = avformat_find_stream_info(f.get(), nullptr);
    if (rc < 0) {
        err = "no stream information: " + avError(rc);
        return nullptr;
    }
    return f;
}

CodecPtr openStream(AVFormatContext* f, AVMediaType type, int& index, std::string& err) {
    const AVCodec* codec = nullptr;
    index = av_find_best_stream(f, type, -1, -1, &codec, 0);
    if (index < 0 || !codec) {
        err = type == AVMEDIA_TYPE_VIDEO ? "no video stream" : "no sound stream";
        return nullptr;
    }
    CodecPtr c(avcodec_alloc_context3(codec));
    if (!c || avcodec_parameters_to_context(c.get(), f->streams[index]->codecpar) < 0) {
        err = "bad codec parameters";
        return nullptr;
    }
    c->thread_count = 1;
    int rc = avcodec_open2(c.get(), codec, nullptr);
    if (rc < 0) {
        err = "cannot open the decoder: " + avError(rc);
        return nullptr;
    }
    return c;
}
}  // namespace

struct VideoPlayer::Decoder {
    FormatPtr fmt;
    CodecPtr codec;
    int stream = -1;
    double timeBase = 0.0;
    PacketPtr packet{av_packet_alloc()};
    FramePtr frame{av_frame_alloc()};
    SwsContext* sws = nullptr;
    int outW = 0, outH = 0;
    bool inputDone = false;
    bool drained = false;
    // The picture decoded ahead of time, waiting for its moment.
    bool pending = false;
    double pendingTime = 0.0;

    ~Decoder() {
        if (sws) sws_freeContext(sws);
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
        const double scale = std::min(1.0, double(kMaxSide) / std::max(codec->width, codec->height));
        outW = std::max(2, int(codec->width * scale) & ~1);
        outH = std::max(2, int(codec->height * scale) & ~1);
        AVRational tb = fmt->streams[stream]->time_base;
        timeBase = tb.den ? double(tb.num) / tb.den : 0.0;
        return true;
    }

    // Decodes the next picture into `frame`; false at the end of the stream or on a fault.
    bool next(std::string& err) {
        while (true) {
            int rc = avcodec_receive_frame(codec.get(), frame.get());
            if (rc == 0) {
                const int64_t ts = frame->best_effort_timestamp;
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
            if (inputDone) {
                err = "";
                drained = true;
                return false;
            }
            rc = av_read_frame(fmt.get(), packet.get());
            if (rc < 0) {
                inputDone = true;
                avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                rc = avcodec_send_packet(codec.get(), packet.get());
                if (rc < 0 && rc != AVERROR(EAGAIN)) {
                    av_packet_unref(packet.get());
                    err = "bad packet: " + avError(rc);
                    return false;
                }
            }
            av_packet_unref(packet.get());
        }
    }

    bool toTexture(Texture2D& tex, std::string& err) {
        sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format), outW, outH,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) {
            err = "cannot convert the picture";
            return false;
        }
        if (tex.width() != outW || tex.height() != outH) tex.resize(outW, outH);
        std::vector<uint8_t>& px = tex.mutablePixels();
        // Bottom row first: write the top picture row at the end of the buffer, stepping back.
        uint8_t* dst[4] = {px.data() + size_t(outH - 1) * outW * 4, nullptr, nullptr, nullptr};
        int stride[4] = {-outW * 4, 0, 0, 0};
        sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
        tex.Apply();
        return true;
    }
};

namespace VideoFile {
std::optional<VideoInfo> probe(const std::string& path, std::string* error) {
    std::string err;
    FormatPtr fmt = openFile(path, err);
    int vs = -1;
    CodecPtr codec = fmt ? openStream(fmt.get(), AVMEDIA_TYPE_VIDEO, vs, err) : nullptr;
    std::optional<VideoInfo> out;
    if (codec) {
        // A picture must really decode: a container with garbage inside is no video.
        PacketPtr pkt(av_packet_alloc());
        FramePtr frame(av_frame_alloc());
        bool got = false;
        bool eof = false;
        for (int guard = 0; !got && guard < 10000; ++guard) {
            int rc = avcodec_receive_frame(codec.get(), frame.get());
            if (rc == 0) {
                got = true;
                break;
            }
            if (rc == AVERROR_EOF || (rc != AVERROR(EAGAIN))) break;
            if (eof) break;
            if (av_read_frame(fmt.get(), pkt.get()) < 0) {
                eof = true;
                avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            if (pkt->stream_index == vs) avcodec_send_packet(codec.get(), pkt.get());
            av_packet_unref(pkt.get());
        }
        if (got) {
            VideoInfo info;
            info.width = codec->width;
            info.height = codec->height;
            info.duration = fmt->duration > 0 ? double(fmt->duration) / AV_TIME_BASE : 0.0;
            info.hasAudio = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
            if (info.duration <= kMaxSeconds) out = info;
            else err = "too long for a promotion clip";
        } else if (err.empty()) {
            err = "no picture decodes";
        }
    }
    if (!out && error) *error = err;
    return out;
}

std::shared_ptr<AudioClip> decodeAudio(const std::string& path) {
    std::string err;
    FormatPtr fmt = openFile(path, err);
    if (!fmt) return nullptr;
    int as = -1;
    CodecPtr codec = openStream(fmt.get(), AVMEDIA_TYPE_AUDIO, as, err);
    if (!codec) return nullptr;
    SwrContext* swr = nullptr;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, 44100, &codec->ch_layout, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(swr) < 0) {
        swr_free(&swr);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    clip->sampleRate = 44100;
    PacketPtr pkt(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    auto drain = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            const int room = swr_get_out_samples(swr, frame->nb_samples);
            if (room <= 0) continue;
            const size_t at = clip->samples.size();
            clip->samples.resize(at + size_t(room));
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(clip->samples.data() + at)};
            const int n = swr_convert(swr, out, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            clip->samples.resize(at + size_t(std::max(0, n)));
            // A clip has a sane length: stop at the limit.
            if (clip->samples.size() > size_t(44100 * kMaxSeconds)) return false;
        }
        return true;
    };
    bool ok = true;
    while (ok && av_read_frame(fmt.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == as && avcodec_send_packet(codec.get(), pkt.get()) >= 0) ok = drain();
        av_packet_unref(pkt.get());
    }
    avcodec_send_packet(codec.get(), nullptr);
    if (ok) drain();
    swr_free(&swr);
    if (clip->samples.empty()) return nullptr;
    return clip;
}
}  // namespace VideoFile

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::fail(const std::string& why) {
    playing_ = false;
    dec_.reset();
    Debug::LogWarning("video " + url + " cannot be played: " + why);
    if (errorReceived) errorReceived(why);
}

bool VideoPlayer::Play() {
    Stop();
    ended_ = false;
    frames_ = 0;
    clock_ = 0.0;
    std::string err;
    auto info = VideoFile::probe(url, &err);
    if (!info) {
        fail(err);
        return false;
    }
    info_ = *info;
    dec_ = std::make_unique<Decoder>();
    if (!dec_->open(url, err)) {
        fail(err);
        return false;
    }
    if (!targetTexture) targetTexture = std::make_shared<Texture2D>(dec_->outW, dec_->outH, "video");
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
    Update();
    return playing_;
}

void VideoPlayer::Stop() {
    playing_ = false;
    dec_.reset();
    if (AudioSource* s = sound_.get()) s->Stop();
}

void VideoPlayer::Update() {
    if (!playing_ || !dec_) return;
    clock_ += Time::unscaledDeltaTime;
    std::string err;
    // Show the latest picture whose moment has come; decode ahead by one.
    while (true) {
        if (!dec_->pending && !dec_->next(err)) break;
        if (dec_->pendingTime > clock_ + 1e-6) return;
        dec_->pending = false;
        if (!dec_->toTexture(*targetTexture, err)) break;
        ++frames_;
    }
    if (!err.empty()) {
        fail(err);
        return;
    }
    // The end of the stream.
    playing_ = false;
    ended_ = true;
    dec_.reset();
    if (loopPointReached) loopPointReached();
    if (isLooping && !url.empty()) Play();
}

void VideoPlayer::OnDestroy() { Stop(); }
