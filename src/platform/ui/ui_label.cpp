// Label text, localisation and layout.
#include "platform/ui/ui_label.h"

#include "platform/ui/localization.h"
#include "platform/ui/text_layout.h"

void UILabel::setLocalizationKey(std::string key) {
    key_ = std::move(key);
    localize();
}

void UILabel::localize() {
    if (key_.empty()) return;
    // A key with no text in any language keeps what the label shows (screens use the text as its key).
    if (auto t = Localization::find(key_)) text_ = *t;
}

std::vector<std::string> UILabel::lines() const {
    return TextLayout::wrap(text_, fontSize, wrapToWidth ? width_ : 0.0f, bold);
}

Vector2 UILabel::printedSize() const {
    auto s = TextLayout::measure(text_, fontSize, wrapToWidth ? width_ : 0.0f, bold);
    return {s.width, s.height};
}
