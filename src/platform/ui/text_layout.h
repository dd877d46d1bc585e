// Headless text metrics: a fixed advance per character, close enough to the TrueType renderer to lay out labels.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace TextLayout {
// Advance of one character and the line height, as fractions of the font size.
inline constexpr float advanceRatio = 0.55f;
inline constexpr float lineHeightRatio = 1.2f;

// Number of UTF-8 code points (invalid bytes count as one each).
size_t codepointCount(std::string_view text);
// Byte length of the first `count` code points (never splits a character).
size_t bytesOfCodepoints(std::string_view text, size_t count);

float lineWidth(std::string_view line, float fontSize);
// Breaks at '\n', then at spaces to fit `maxWidth` (<= 0: no wrapping); a word longer than a line is cut.
std::vector<std::string> wrap(std::string_view text, float fontSize, float maxWidth);
struct Size {
    float width = 0.0f;
    float height = 0.0f;
};
Size measure(std::string_view text, float fontSize, float maxWidth = 0.0f);
}  // namespace TextLayout
