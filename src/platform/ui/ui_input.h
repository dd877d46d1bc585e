// Editable text: takes typed characters while selected, with a character limit, change and submit events.
#pragma once
#include <string>

#include "platform/ui/ui_events.h"
#include "platform/ui/ui_label.h"

class UIInput : public Behaviour, public UIEventReceiver {
public:
    // The label that shows the text (the one on this object or a child when none is set).
    Handle<UILabel> label;
    // Characters (code points) kept at most; 0 keeps any number.
    int characterLimit = 0;
    // Shown while the text is empty.
    std::string defaultText;
    UIEvent<const std::string&> onChange;
    UIEvent<const std::string&> onSubmit;

    const std::string& value() const { return value_; }
    // Sets the text (cut to the limit) and raises onChange when it changed.
    void setValue(std::string v);
    // Appends typed text at the end, up to the limit.
    void insert(std::string_view typed);
    void backspace();
    void submit();

    bool isSelected() const { return selected_; }
    void setSelected(bool s);

    void Awake() override;
    void Start() override { show(); }
    void Update() override;
    void OnSelect(bool selected) override { setSelected(selected); }

private:
    UILabel* shownLabel() const;
    void show();
    std::string value_;
    bool selected_ = false;
};
