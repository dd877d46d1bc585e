// The thumbnail view of the last replay: a texture shown on a sprite renderer and a UI texture widget.
#pragma once
#include <memory>

#include "platform/core/core.h"

class Texture2D;
struct Sprite;
class SpriteRenderer;
class UITexture;

class LastThumbnailSprite : public Behaviour {
public:
    std::shared_ptr<Texture2D> myThumbnailTexture;
    std::shared_ptr<Sprite> myThumbnailSprite;
    Handle<SpriteRenderer> mySpriteRenderer;
    Handle<UITexture> thumbnailTexture;
    bool thumbnailReady = false;
    int thumbnailWidth = 128;
    int thumbnailHeight = 128;

    void Awake() override;

    void RecordingStarted();
    void RecordingStopped();
    // The recording service's callback for a finished thumbnail.
    void ThumbnailTextureReady(const std::shared_ptr<Texture2D>& texture, bool portrait);
    void UpdateSprite();
    Routine TakeThumbnail();

    // Asks the window for a copy of the next drawn frame (a replay's basket) in the thumbnail texture.
    void captureFrame();

private:
    static std::shared_ptr<Sprite> spriteOf(const std::shared_ptr<Texture2D>& texture);
    std::shared_ptr<Sprite> sprite_;  // made with the texture
};
