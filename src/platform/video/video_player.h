// Plays a local video file into a texture, with its sound through the audio layer: decoded with
// FFmpeg as playback time passes (real frame time, so a paused game does not stop it). Headless
// it decodes the same frames, so a run can tell that a video played to its end.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/core.h"

class Texture2D;
class AudioSource;
struct AudioClip;

// What a file holds, read without playing it.
struct VideoInfo {
    int width = 0, height = 0;
    double duration = 0.0;  // seconds
    bool hasAudio = false;
};

namespace VideoFile {
// Opens the file and decodes its first picture: none (with the reason) when that fails.
std::optional<VideoInfo> probe(const std::string& path, std::string* error = nullptr);
// The whole sound track as mono samples at 44.1 kHz, or none when there is no sound.
std::shared_ptr<AudioClip> decodeAudio(const std::string& path);
}  // namespace VideoFile

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // The file to play (a local path).
    std::string url;
    // Where the pictures go; made on Play when unset.
    std::shared_ptr<Texture2D> targetTexture;
    bool isLooping = false;
    bool playSound = true;
    // Raised once at the end of the video; and when a file cannot be played (with the reason).
    std::function<void()> loopPointReached;
    std::function<void(const std::string&)> errorReceived;

    // Opens `url` and starts playing; false (after errorReceived) when it cannot be decoded.
    bool Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool reachedEnd() const { return ended_; }
    int framesDecoded() const { return frames_; }
    double time() const { return clock_; }
    const VideoInfo& info() const { return info_; }

    void Update() override;
    void OnDestroy() override;

private:
    // What the two backends (FFmpeg, the browser's video element) share lives in
    // video_player_common.cpp; each backend has its own Decoder, so only it can close one.
    struct Decoder;
    void fail(const std::string& why);
    // Stops what plays and clears the counters, as every Play() starts.
    void restart();
    // The stream is over: tell, and start again when looping.
    void endOfStream();
    void closeDecoder();
    std::unique_ptr<Decoder> dec_;
    VideoInfo info_;
    bool playing_ = false;
    bool ended_ = false;
    int frames_ = 0;
    double clock_ = 0.0;
    Handle<AudioSource> sound_;
};
