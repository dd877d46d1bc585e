// A text widget: text, font size, alignment, optional localisation key and wrapping to its width.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui_widget.h"

enum class TextAlignment { Left, Center, Right };

class UILabel : public UIWidget {
public:
    float fontSize = 40.0f;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    // Wrap lines to the widget width; otherwise the text is one line per '\n'.
    bool wrapToWidth = false;

    const std::string& text() const { return text_; }
    // Copied into the label's own storage, which it keeps: text that changes every frame within
    // the room it has costs no heap allocation.
    void setText(std::string_view t) { text_.assign(t.data(), t.size()); }
    // Room for text up to `chars` long, made while the screen is built.
    void reserveText(size_t chars) { text_.reserve(chars); }

    // Set a key to show its localised text now and after every language change.
    const std::string& localizationKey() const { return key_; }
    void setLocalizationKey(std::string key);
    // Re-reads the localised text of the key (no-op without a key).
    void localize();

    // Lines as laid out and the size they need, in UI units.
    std::vector<std::string> lines() const;
    Vector2 printedSize() const;

    void OnEnable() override { localize(); }

private:
    std::string text_;
    std::string key_;
};
