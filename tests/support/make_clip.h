// Writes an MP4 clip (MPEG-4 video, AAC sound) with the same FFmpeg libraries the game decodes
// with: `frames` pictures of width x height at `fps`, each a different grey, and a tone as long as
// the video. Tests make small ones; the video benchmark makes promotion-sized ones.
#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}
#include <cmath>
#include <string>

// Encodes the pictures first and the tone after them, and muxes both into one file. Each encoder
// is opened and its parameters copied to its stream before the header is written; frames then go
// to the encoder and drain moves the finished packets to the muxer. The trailer comes last, and a
// failed setup skips straight to the freeing at the end.
inline bool makeClip(const std::string& path, int frames, int fps, bool sound = true, int width = 64, int height = 48) {
    AVFormatContext* oc = nullptr;
    if (avformat_alloc_output_context2(&oc, nullptr, "mp4", path.c_str()) < 0) return false;
    bool ok = true;
    const AVCodec* vc = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* vs = avformat_new_stream(oc, nullptr);
    AVCodecContext* ve = avcodec_alloc_context3(vc);
    ve->width = width;
    ve->height = height;
    ve->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so a picture's index serves as its pts: at 25 fps picture 5 is
    // shown at 0.2 s.
    ve->time_base = {1, fps};
    ve->framerate = {fps, 1};
    ve->gop_size = 5;
    ve->max_b_frames = 0;
    // MP4 keeps the codec setup in its header instead of in the packets. The flag must be set
    // before avcodec_open2, which prepares that data.
    if (oc->oformat->flags & AVFMT_GLOBALHEADER) ve->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = ok && avcodec_open2(ve, vc, nullptr) >= 0 && avcodec_parameters_from_context(vs->codecpar, ve) >= 0;
    vs->time_base = ve->time_base;

    AVCodecContext* ae = nullptr;
    AVStream* as = nullptr;
    if (ok && sound) {
        const AVCodec* ac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        as = avformat_new_stream(oc, nullptr);
        ae = avcodec_alloc_context3(ac);
        ae->sample_fmt = AV_SAMPLE_FMT_FLTP;
        ae->sample_rate = 44100;
        av_channel_layout_default(&ae->ch_layout, 1);
        ae->bit_rate = 64000;
        ae->time_base = {1, 44100};
        if (oc->oformat->flags & AVFMT_GLOBALHEADER) ae->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(ae, ac, nullptr) >= 0 && avcodec_parameters_from_context(as->codecpar, ae) >= 0;
        as->time_base = ae->time_base;
    }
    // The file is opened only once the encoders are ready, and the header needs every stream to
    // exist already.
    ok = ok && avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(oc, nullptr) >= 0;

    AVPacket* pkt = av_packet_alloc();
    // Writes out all packets the encoder has ready. The muxer may choose its own time base when
    // the header is written, so times are rescaled: with 1/25 against 1/12800, pts 1 becomes 512.
    auto drain = [&](AVCodecContext* c, AVStream* s) {
        while (avcodec_receive_packet(c, pkt) == 0) {
            // Without a duration the container drops the last picture.
            if (c == ve) pkt->duration = 1;
            av_packet_rescale_ts(pkt, c->time_base, s->time_base);
            pkt->stream_index = s->index;
            av_interleaved_write_frame(oc, pkt);
        }
    };
    if (ok) {
        AVFrame* f = av_frame_alloc();
        f->format = ve->pix_fmt;
        f->width = ve->width;
        f->height = ve->height;
        av_frame_get_buffer(f, 0);
        for (int i = 0; i < frames; ++i) {
            // The encoder may still hold the previous picture's buffer; this gives the frame a
            // buffer of its own before it is painted over.
            av_frame_make_writable(f);
            // Luma stays within 16 to 235: the top left pixel is 16 in picture 0, 40 in picture 3
            // and, after the wrap at 220, 20 in picture 28.
            for (int y = 0; y < f->height; ++y)
                for (int x = 0; x < f->width; ++x)
                    f->data[0][y * f->linesize[0] + x] = static_cast<uint8_t>(16 + (i * 8 + (x ^ y) / 16) % 220);
            for (int y = 0; y < f->height / 2; ++y)
                for (int x = 0; x < f->width / 2; ++x) f->data[1][y * f->linesize[1] + x] = f->data[2][y * f->linesize[2] + x] = 128;
            f->pts = i;
            avcodec_send_frame(ve, f);
            drain(ve, vs);
        }
        // A null frame tells the encoder that no more input comes, so the drain gets the packets
        // it held back.
        avcodec_send_frame(ve, nullptr);
        drain(ve, vs);
        av_frame_free(&f);
        if (ae) {
            AVFrame* a = av_frame_alloc();
            a->format = ae->sample_fmt;
            a->nb_samples = ae->frame_size;
            av_channel_layout_copy(&a->ch_layout, &ae->ch_layout);
            a->sample_rate = 44100;
            av_frame_get_buffer(a, 0);
            // Samples to match the video: 10 pictures at 25 fps give 17640. Whole frames are sent,
            // so with 1024 samples each the loop sends 18.
            const int total = 44100 * frames / fps;
            for (int at = 0; at < total; at += ae->frame_size) {
                av_frame_make_writable(a);
                auto* s = reinterpret_cast<float*>(a->data[0]);
                for (int k = 0; k < ae->frame_size; ++k) s[k] = 0.3f * std::sin(2.0f * 3.14159f * 440.0f * (at + k) / 44100.0f);
                a->pts = at;
                avcodec_send_frame(ae, a);
                drain(ae, as);
            }
            avcodec_send_frame(ae, nullptr);
            drain(ae, as);
            av_frame_free(&a);
        }
        ok = av_write_trailer(oc) >= 0;
    }
    av_packet_free(&pkt);
    avcodec_free_context(&ve);
    if (ae) avcodec_free_context(&ae);
    // Freeing the format context does not close the file, so it is closed first; pb is null if it
    // was not opened.
    if (oc->pb) avio_closep(&oc->pb);
    avformat_free_context(oc);
    return ok;
}
