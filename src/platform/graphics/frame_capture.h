// A copy of the next drawn 3D frame, scaled into a texture: a component asks, the window's renderer fills it.
// Headless nothing draws, so a request stays pending and the texture keeps what it had.
#pragma once
#include <memory>

#include "platform/graphics/texture.h"

class FrameCapture {
public:
    // Only the latest request is kept; the texture's size is the size of the copy.
    static void request(const std::shared_ptr<Texture2D>& into) { pending_ = into; }
    static bool pending() { return !pending_.expired(); }
    // The renderer takes the request once the 3D scene is drawn (none when nothing was asked).
    static std::shared_ptr<Texture2D> take() {
        auto t = pending_.lock();
        pending_.reset();
        return t;
    }
    static void reset() { pending_.reset(); }

private:
    static inline std::weak_ptr<Texture2D> pending_;
};
