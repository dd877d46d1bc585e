// Reveals a label's text letter by letter at a rate, then raises its finished event.
#pragma once
#include <string>

#include "platform/ui/ui_events.h"
#include "platform/ui/ui_label.h"

class TypewriterEffect : public Behaviour {
public:
    float charsPerSecond = 20.0f;
    // Menus run it while the game is paused.
    bool ignoreTimeScale = true;
    UIEvent<> onFinished;

    // Starts again from the label's current full text.
    void ResetToBeginning();
    // Shows the whole text now.
    void Finish();
    bool isActive() const { return running_; }
    const std::string& fullText() const { return full_; }

    void OnEnable() override { ResetToBeginning(); }
    void Update() override;

private:
    UILabel* label() const;
    std::string full_;
    std::string shown_;
    double elapsed_ = 0.0;
    size_t revealed_ = 0;
    bool running_ = false;
};
