// Letter-by-letter reveal of a label's text.
#include "platform/ui/typewriter_effect.h"

#include <cmath>

#include "platform/ui/text_layout.h"

UILabel* TypewriterEffect::label() const { return GetComponent<UILabel>(); }

void TypewriterEffect::ResetToBeginning() {
    UILabel* l = label();
    if (!l) return;
    // Called while running, the label shows a part of the text: start over from the whole text.
    if (!running_ || l->text() != shown_) full_ = l->text();
    elapsed_ = 0.0;
    revealed_ = 0;
    shown_.clear();
    l->setText(shown_);
    running_ = true;
    if (full_.empty()) Finish();
}

void TypewriterEffect::Finish() {
    // Not typing: the label already shows its whole text, which may be newer than ours.
    if (!running_) return;
    running_ = false;
    if (UILabel* l = label()) l->setText(full_);
    shown_ = full_;
    onFinished();
}

void TypewriterEffect::Update() {
    if (!running_) return;
    UILabel* l = label();
    if (!l) return;
    // Someone set new text while it was being typed: type the new text instead.
    if (l->text() != shown_) {
        full_ = l->text();
        elapsed_ = 0.0;
        revealed_ = 0;
    }
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    const size_t total = TextLayout::codepointCount(full_);
    size_t want = charsPerSecond > 0.0f ? static_cast<size_t>(std::floor(elapsed_ * charsPerSecond + 1e-6)) : total;
    if (want >= total) {
        Finish();
        return;
    }
    revealed_ = want;
    shown_ = full_.substr(0, TextLayout::bytesOfCodepoints(full_, revealed_));
    l->setText(shown_);
}
