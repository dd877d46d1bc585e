// Font advances and word wrapping on UTF-8 text.
#include "platform/ui/text_layout.h"

#include <algorithm>

namespace TextLayout {
namespace {
// Advances of ' ' to '~' in thousandths of the font size, read from DejaVuSans.ttf and
// DejaVuSans-Bold.ttf (the fonts the window draws with).
constexpr short kRegular[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,
    603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,
    500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};
constexpr short kBold[95] = {
    348, 456, 521, 838, 696, 1002, 872, 306, 457, 457, 523, 838, 380, 415, 380, 365,
    696, 696, 696, 696, 696, 696, 696, 696, 696, 696, 400, 400, 838, 838, 838, 580,
    1000, 774, 762, 734, 830, 683, 683, 821, 837, 372, 372, 775, 637, 995, 837, 850,
    733, 850, 770, 720, 682, 812, 774, 1103, 771, 724, 725, 457, 365, 457, 838, 500,
    500, 675, 716, 593, 716, 678, 435, 716, 712, 343, 343, 665, 343, 1042, 712, 687,
    716, 716, 493, 595, 478, 712, 652, 924, 645, 652, 582, 712, 365, 712, 838};
// Letters outside ASCII (accents, other scripts) are given a wide capital's advance.
constexpr float kOther = 0.78f;

// Length of the UTF-8 sequence starting at byte `c`; stray bytes count as one.
size_t seqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}
size_t nextChar(std::string_view s, size_t i) {
    size_t n = seqLen(static_cast<unsigned char>(s[i]));
    // A sequence cut short by the end of the text or a non-continuation byte counts as one byte.
    for (size_t k = 1; k < n; ++k)
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return i + 1;
    return i + n;
}
// Advance of the character at byte i (only ASCII is looked up; anything else is wide).
float advanceAt(std::string_view s, size_t i, bool bold) {
    const auto c = static_cast<unsigned char>(s[i]);
    return c < 0x80 ? advance(c, bold) : kOther;
}
}  // namespace

float advance(char32_t c, bool bold) {
    if (c < 32) return 0.0f;
    if (c > 126) return kOther;
    return (bold ? kBold : kRegular)[c - 32] / 1000.0f;
}

size_t codepointCount(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i = nextChar(text, i)) ++n;
    return n;
}

// A count beyond the end gives the whole byte length.
size_t bytesOfCodepoints(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) i = nextChar(text, i);
    return i;
}

float lineWidth(std::string_view line, float fontSize, bool bold) {
    float em = 0.0f;
    for (size_t i = 0; i < line.size(); i = nextChar(line, i)) em += advanceAt(line, i, bold);
    return em * fontSize;
}

std::vector<std::string> wrap(std::string_view text, float fontSize, float maxWidth, bool bold) {
    std::vector<std::string> out;
    // In font-size units, with a little slack so a line that fits exactly is not broken by rounding.
    const float room = fontSize > 0.0f ? maxWidth / fontSize + 1e-4f : 0.0f;
    const float space = advance(' ', bold);
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0.0f || fontSize <= 0.0f) {
            out.emplace_back(para);
        } else {
            // Greedy fill by words; a word longer than a line is cut where the line is full.
            std::string line;
            float used = 0.0f;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                const float w = lineWidth(word, 1.0f, bold);
                if (!line.empty() && used + space + w > room) {
                    out.push_back(line);
                    line.clear();
                    used = 0.0f;
                }
                if (!line.empty()) {
                    line.push_back(' ');
                    used += space;
                }
                for (size_t k = 0; k < word.size();) {
                    const size_t next = nextChar(word, k);
                    const float a = advanceAt(word, k, bold);
                    if (used > 0.0f && used + a > room) {
                        out.push_back(line);
                        line.clear();
                        used = 0.0f;
                    }
                    line.append(word.substr(k, next - k));
                    used += a;
                    k = next;
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

Size measure(std::string_view text, float fontSize, float maxWidth, bool bold) {
    Size s;
    auto lines = wrap(text, fontSize, maxWidth, bold);
    for (auto& l : lines) s.width = std::max(s.width, lineWidth(l, fontSize, bold));
    s.height = static_cast<float>(lines.size()) * fontSize * lineHeightRatio;
    return s;
}
}  // namespace TextLayout
