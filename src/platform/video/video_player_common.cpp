/*
 * The playback state changes that do not depend on how a video is decoded. Every way out of
 * playing clears the flag and closes the decoder before a callback runs, so callbacks see a
 * stopped player.
 */
#include "platform/video/video_player.h"

#include "platform/audio/audio.h"
#include "platform/core/log.h"

void VideoPlayer::fail(const std::string& why) {
    playing_ = false;
    closeDecoder();
    Debug::LogWarning("video " + url + " cannot be played: " + why);
    if (errorReceived) errorReceived(why);
}

void VideoPlayer::restart() {
    Stop();
    ended_ = false;
    frames_ = 0;
    clock_ = 0.0;
}

void VideoPlayer::Stop() {
    playing_ = false;
    closeDecoder();
    if (AudioSource* s = sound_.get()) s->Stop();
}

void VideoPlayer::endOfStream() {
    playing_ = false;
    ended_ = true;
    closeDecoder();
    if (loopPointReached) loopPointReached();
    if (isLooping && !url.empty()) Play();
}

void VideoPlayer::OnDestroy() { Stop(); }
