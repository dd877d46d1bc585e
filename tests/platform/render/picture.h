// Screenshot checks shared by the window tests: is a display there, and a loaded PNG's pixels.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

inline bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    bool load(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!data) return false;
        px.assign(data, data + size_t(w) * h * 4);
        stbi_image_free(data);
        return true;
    }
    // Pixel at screen pixels (y up).
    const uint8_t* at(int x, int y) const { return &px[(size_t(h - 1 - y) * w + x) * 4]; }
    // Near-white pixels in a box of image rows (y down).
    int brightPixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const uint8_t* p = &px[(size_t(y) * w + x) * 4];
                n += p[0] > 230 && p[1] > 230 && p[2] > 230;
            }
        return n;
    }
    size_t distinctColours(int x0, int y0, int x1, int y1) const {
        std::set<uint32_t> s;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const uint8_t* p = &px[(size_t(y) * w + x) * 4];
                s.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        return s.size();
    }
};
