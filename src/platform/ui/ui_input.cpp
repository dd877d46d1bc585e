// Editable text: typed characters, backspace, the limit, and submit on Return.
#include "platform/ui/ui_input.h"

#include "platform/input/input.h"
#include "platform/ui/text_layout.h"

// Typing, backspace and code all change the text through setValue, which cuts it to the limit,
// refreshes the label and raises onChange only when the text differs. Focus arrives through
// OnSelect, and Update handles keys only while it is held. The label shows the placeholder when
// the text is empty and unfocused.
UILabel* UIInput::shownLabel() const {
    if (UILabel* l = label.get()) return l;
    if (UILabel* l = GetComponent<UILabel>()) return l;
    return gameObject()->GetComponentInChildren<UILabel>(true);
}

void UIInput::Awake() {
    // Starts from what the label shows, unless that is the placeholder.
    if (UILabel* l = shownLabel(); l && value_.empty() && l->text() != defaultText) setValue(l->text());
    show();
}

void UIInput::show() {
    UILabel* l = shownLabel();
    if (!l) return;
    l->setText(value_.empty() && !selected_ ? defaultText : value_);
}

void UIInput::setValue(std::string v) {
    if (characterLimit > 0) v.resize(TextLayout::bytesOfCodepoints(v, static_cast<size_t>(characterLimit)));
    if (v == value_) {
        show();
        return;
    }
    value_ = std::move(v);
    show();
    onChange(value_);
}

void UIInput::insert(std::string_view typed) {
    std::string v = value_;
    for (char ch : typed)
        // Control characters never belong in a name field; Return submits instead.
        if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) v.push_back(ch);
    setValue(std::move(v));
}

void UIInput::backspace() {
    if (value_.empty()) return;
    // Counts code points, not bytes, so a multi-byte character goes whole: "aé" is 3 bytes but 2
    // code points, and 1 byte stays.
    size_t n = TextLayout::codepointCount(value_);
    setValue(value_.substr(0, TextLayout::bytesOfCodepoints(value_, n - 1)));
}

void UIInput::submit() {
    // Handlers get a copy, so one that clears the field does not change what later handlers
    // receive.
    std::string v = value_;
    onSubmit(v);
}

void UIInput::setSelected(bool s) {
    if (s == selected_) return;
    selected_ = s;
    show();
}

void UIInput::Update() {
    if (!selected_) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) backspace();
    if (Input::GetKeyDown(KeyCode::Return)) {
        setSelected(false);
        submit();
    }
}
