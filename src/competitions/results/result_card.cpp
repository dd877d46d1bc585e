// The result card: drawn with the generated art's canvas, encoded as PNG, saved like the saves.
#include "competitions/results/result_card.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "content/paint.h"
#include "content/team_names.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"

// The encoder's functions stay private to this file (the window's screenshots have their own).
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ResultCard {
namespace {
// The team's flag scaled into the box (x, y, w, h; y down), nearest pixel.
void drawFlag(paint::Canvas& c, const std::string& team, int x, int y, int w, int h) {
    auto sp = Sprites::get(team);
    if (!sp || !sp->texture) {
        c.rect(float(x), float(y), float(x + w), float(y + h), Color::grey());
        return;
    }
    const auto& px = sp->texture->pixels();
    const int tw = sp->texture->width();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Canvas rows run down, texture rows up.
            const int sx = int(sp->rect.x + (i + 0.5f) * sp->rect.width / w);
            const int sy = int(sp->rect.y + (h - 1 - j + 0.5f) * sp->rect.height / h);
            const size_t k = (size_t(sy) * size_t(tw) + size_t(sx)) * 4;
            if (k + 3 >= px.size()) continue;
            c.blend(x + i, y + j, Color(px[k] / 255.0f, px[k + 1] / 255.0f, px[k + 2] / 255.0f, 1.0f), px[k + 3] / 255.0f);
        }
}
std::string upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}
// Text of the pixel font centred on x (its glyphs are 6 units wide a character at scale 1).
void centred(paint::Canvas& c, const std::string& s, float x, float y, float scale, Color col) {
    c.text(s, x - float(s.size()) * 6.0f * scale * 0.5f, y, scale, col);
}
}  // namespace

std::string write(const std::string& team1, const std::string& team2, int own, int other, std::string& why) {
    Texture2D card(kWidth, kHeight, "ResultCard");
    paint::Canvas c(card);
    c.fill(Color(0.06f, 0.09f, 0.16f, 1.0f));
    c.rect(0, 0, kWidth, 60, Color::hex(0xf97316));
    centred(c, "COURTVALE", kWidth / 2.0f, 16, 4.0f, Color::white());
    drawFlag(c, team1, 60, 110, 180, 120);
    drawFlag(c, team2, kWidth - 240, 110, 180, 120);
    const auto name = [](const std::string& t) { return upper(content::teamDisplayName(t)).substr(0, 14); };
    centred(c, name(team1), 150, 250, 3.0f, Color::white());
    centred(c, name(team2), kWidth - 150.0f, 250, 3.0f, Color::white());
    centred(c, std::to_string(own) + "-" + std::to_string(other), kWidth / 2.0f, 140, 8.0f, Color::white());
    const char* verdict = own > other ? "WON" : own < other ? "LOST" : "DRAW";
    centred(c, verdict, kWidth / 2.0f, 320, 5.0f, Color::hex(0x22c55e));

    // Rows top first for the file.
    const auto& px = card.pixels();
    std::vector<uint8_t> rows(px.size());
    const size_t stride = size_t(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(&px[size_t(kHeight - 1 - y) * stride], stride, &rows[size_t(y) * stride]);
    std::vector<uint8_t> png;
    const int ok = stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, kWidth, kHeight, 4, rows.data(), int(stride));
    if (!ok) {
        why = "the picture could not be encoded";
        return "";
    }
    const std::string folder = DataFolder::path();
    if (folder.empty()) {
        why = "there is no data folder";
        return "";
    }
    const std::string path = folder + "/" + kFileName;
    if (!Files::writeBytes(path, png)) {
        why = "the data folder could not be written";
        return "";
    }
    return path;
}
}  // namespace ResultCard
