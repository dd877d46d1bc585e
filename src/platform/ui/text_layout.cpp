// Fixed-advance text metrics and word wrapping on UTF-8 text.
#include "platform/ui/text_layout.h"

#include <algorithm>

namespace TextLayout {
namespace {
// Length of the UTF-8 sequence starting at byte `c`; stray bytes count as one.
size_t seqLen(unsigned char c) {
    // The high bits of the lead byte give the length: 0xC3 masked with 0xE0 is 0xC0, so two bytes.
    // A continuation byte such as 0x80 matches no pattern and falls through to one.
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}
// `i` must be inside the text. The result is at least i + 1, so loops stepping with it always end.
size_t nextChar(std::string_view s, size_t i) {
    size_t n = seqLen(static_cast<unsigned char>(s[i]));
    // A sequence cut short by the end of the text or a non-continuation byte counts as one byte.
    for (size_t k = 1; k < n; ++k)
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return i + 1;
    return i + n;
}
}  // namespace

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

float lineWidth(std::string_view line, float fontSize) {
    return static_cast<float>(codepointCount(line)) * fontSize * advanceRatio;
}

std::vector<std::string> wrap(std::string_view text, float fontSize, float maxWidth) {
    std::vector<std::string> out;
    const float advance = fontSize * advanceRatio;
    // Characters per line, with 0 meaning no wrapping. Font size 20 gives an advance of 11, so a
    // width of 110 holds 10. The small addition keeps a quotient that rounds to just under a whole
    // number from losing a character, and the minimum of 1 lets the cutting loop below make
    // progress.
    const size_t perLine =
        maxWidth > 0.0f && advance > 0.0f ? std::max<size_t>(1, static_cast<size_t>(maxWidth / advance + 1e-4f)) : 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        // Each paragraph yields at least one line, so empty text gives one empty line and a
        // trailing newline adds another.
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (perLine == 0) {
            out.emplace_back(para);
        } else {
            // Greedy fill by words; a word longer than a line is cut at the line length.
            std::string line;
            size_t lineChars = 0;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                size_t wc = codepointCount(word);
                // The extra 1 is the space that would join the word to the line.
                if (lineChars > 0 && lineChars + 1 + wc > perLine) {
                    out.push_back(line);
                    line.clear();
                    lineChars = 0;
                }
                // The line is empty here, since a word this long has already pushed out anything
                // before it. With 4 per line, "abcdefghij" gives "abcd" and "efgh", and "ij" stays
                // to start the next line.
                while (wc > perLine) {
                    size_t cut = bytesOfCodepoints(word, perLine - lineChars);
                    line.append(word.substr(0, cut));
                    out.push_back(line);
                    line.clear();
                    lineChars = 0;
                    word.remove_prefix(cut);
                    wc = codepointCount(word);
                }
                // Repeated spaces arrive as empty words: within a line they are kept, at its start
                // they add nothing.
                if (lineChars > 0) {
                    line.push_back(' ');
                    ++lineChars;
                }
                line.append(word);
                lineChars += wc;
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

Size measure(std::string_view text, float fontSize, float maxWidth) {
    Size s;
    auto lines = wrap(text, fontSize, maxWidth);
    for (auto& l : lines) s.width = std::max(s.width, lineWidth(l, fontSize));
    // Blank lines count towards the height, so empty text at font size 20 still measures 24 high.
    s.height = static_cast<float>(lines.size()) * fontSize * lineHeightRatio;
    return s;
}
}  // namespace TextLayout
