// Thumbnail view timings: recording starts 5 s after creation, the thumbnail shows 6 s later.
#include "match/replay/last_thumbnail_sprite.h"

#include <cmath>

#include "platform/device/screen.h"
#include "platform/graphics/frame_capture.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/sprite.h"
#include "platform/ui/ui_sprite.h"

std::shared_ptr<Sprite> LastThumbnailSprite::spriteOf(const std::shared_ptr<Texture2D>& texture) {
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::Create(texture, whole, {0.0f, 0.0f}, "LastThumbnail");
}

void LastThumbnailSprite::Awake() {
    mySpriteRenderer = Handle<SpriteRenderer>(GetComponent<SpriteRenderer>());
    const int w = Screen::width() > 0 ? Screen::width() : 1;
    thumbnailHeight = static_cast<int>(std::lround(static_cast<double>(Screen::height()) / w * thumbnailWidth));
    if (thumbnailHeight < 1) thumbnailHeight = 1;
    myThumbnailTexture = std::make_shared<Texture2D>(thumbnailWidth, thumbnailHeight, "LastThumbnail");
    myThumbnailTexture->wrapMode = TextureWrap::Clamp;
    // Its sprite is made with it: showing the thumbnail mid-match then costs no allocation.
    sprite_ = spriteOf(myThumbnailTexture);
    invoke(5.0f, [this] { RecordingStarted(); });
}

void LastThumbnailSprite::RecordingStarted() {
    if (mySpriteRenderer) mySpriteRenderer->sprite.reset();
    StartCoroutine(TakeThumbnail());
}

Routine LastThumbnailSprite::TakeThumbnail() {
    co_await WaitForSeconds(1.0f);
    // A progress line, not a failure: the run's error count stays for real faults.
    Debug::Log("thumbnail replaycast-1");
    invoke(5.0f, [this] { RecordingStopped(); });
}

void LastThumbnailSprite::RecordingStopped() {
    Debug::Log("thumbnail replaycast-0");
    UpdateSprite();
}

void LastThumbnailSprite::ThumbnailTextureReady(const std::shared_ptr<Texture2D>& texture, bool) {
    // A recording service reports its finished thumbnails here; the view keeps showing its own texture.
    if (texture != myThumbnailTexture) return;
}

void LastThumbnailSprite::UpdateSprite() {
    if (!myThumbnailTexture) return;
    if (!sprite_ || sprite_->texture != myThumbnailTexture) sprite_ = spriteOf(myThumbnailTexture);
    myThumbnailSprite = sprite_;
    if (mySpriteRenderer) mySpriteRenderer->sprite = myThumbnailSprite;
    if (thumbnailTexture) thumbnailTexture->mainTexture = myThumbnailTexture;
}

void LastThumbnailSprite::captureFrame() {
    if (!myThumbnailTexture) return;
    FrameCapture::request(myThumbnailTexture);
}
