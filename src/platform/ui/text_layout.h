// Headless text metrics: the advances of the game's TrueType font (DejaVu Sans), so that labels
// laid out without a window take the room the window's text takes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace TextLayout {
// The line height as a fraction of the font size.
inline constexpr float lineHeightRatio = 1.2f;

// Number of UTF-8 code points (invalid bytes count as one each).
size_t codepointCount(std::string_view text);
// Byte length of the first `count` code points (never splits a character).
size_t bytesOfCodepoints(std::string_view text, size_t count);

// Advance of one code point as a fraction of the font size.
float advance(char32_t c, bool bold = false);
float lineWidth(std::string_view line, float fontSize, bool bold = false);
// Breaks at '\n', then at spaces to fit `maxWidth` (<= 0: no wrapping); a word longer than a line is cut.
std::vector<std::string> wrap(std::string_view text, float fontSize, float maxWidth, bool bold = false);
struct Size {
    float width = 0.0f;
    float height = 0.0f;
};
Size measure(std::string_view text, float fontSize, float maxWidth = 0.0f, bool bold = false);
}  // namespace TextLayout
