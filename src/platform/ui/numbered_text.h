// Label texts that show numbers (a score, a clock), kept between frames.
#pragma once
#include <array>
#include <cstddef>
#include <string>

// A label's text made from a few numbers (a score, a clock, a round), made again only when one of
// them changes: the labels that show them are refreshed every frame.
template <size_t N>
class NumberedText {
public:
    template <class Make>
    const std::string& get(const std::array<int, N>& numbers, Make&& make) {
        if (!made_ || numbers != numbers_) {
            text_ = make();
            numbers_ = numbers;
            made_ = true;
        }
        return text_;
    }

private:
    std::array<int, N> numbers_{};
    std::string text_;
    bool made_ = false;
};
