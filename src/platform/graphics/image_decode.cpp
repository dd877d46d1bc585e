// stb_image, compiled here only, with its own symbols kept private.
#include "platform/graphics/image_decode.h"

#include <cstring>

#include "platform/graphics/texture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
// Turns PNG or JPEG bytes held in memory into RGBA8 texture pixels. The header is probed before
// anything is decoded, so bad or oversized input is turned away while the texture still has its
// old contents.
constexpr int kMaxSide = 4096;
}

bool decodeImage(std::span<const uint8_t> bytes, Texture2D& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // The 64 MiB cap also keeps the size within int for the casts below.
    if (bytes.empty() || bytes.size() > 64u * 1024 * 1024) return fail("no image data");
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n)) return fail("not an image");
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return fail("image too large");
    // The final 4 forces RGBA output whatever the source holds, so a row is w * 4 bytes; n still
    // reports the source's own channel count.
    unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!px) return fail(stbi_failure_reason() ? stbi_failure_reason() : "cannot decode");
    out.resize(w, h);
    // Taken after resize(), which drops any pending draw and sets the buffer to w * h * 4 bytes.
    auto& dst = out.mutablePixels();
    // Images come top row first; textures keep the bottom row first.
    for (int y = 0; y < h; ++y) std::memcpy(dst.data() + size_t(h - 1 - y) * w * 4, px + size_t(y) * w * 4, size_t(w) * 4);
    stbi_image_free(px);
    out.Apply();
    return true;
}
