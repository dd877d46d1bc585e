// Button state: enabled flag tied to the touch target, state sprites and the click/press events.
#include "platform/ui/ui_button.h"

#include "platform/physics/physics.h"

UISprite* UIButton::targetSprite() const {
    if (UISprite* s = target.get()) return s;
    return GetComponent<UISprite>();
}

void UIButton::Awake() {
    if (UISprite* s = targetSprite()) {
        if (normalSprite.empty()) normalSprite = s->spriteName;
        normalColor_ = s->color();
        normalColorKnown_ = true;
    }
    refreshLook();
}

bool UIButton::isEnabled() const {
    // The touch target is the state: the tutorial switches colliders directly and the button follows.
    if (auto* c = GetComponent<BoxCollider>()) return c->enabled();
    return enabled_;
}

void UIButton::setIsEnabled(bool enabled) {
    enabled_ = enabled;
    if (auto* c = GetComponent<BoxCollider>()) c->setEnabled(enabled);
    if (!enabled) pressed_ = hovered_ = false;
    refreshLook();
}

void UIButton::Update() { refreshLook(); }

void UIButton::OnPress(bool pressed) {
    if (!isEnabled()) return;
    pressed_ = pressed;
    refreshLook();
    onPress(pressed);
}

void UIButton::OnClick() {
    if (!isEnabled()) return;
    onClick();
}

void UIButton::OnHover(bool over) {
    hovered_ = over && isEnabled();
    refreshLook();
}

void UIButton::refreshLook() {
    UISprite* s = targetSprite();
    if (!s) return;
    if (!normalColorKnown_) {
        normalColor_ = s->color();
        normalColorKnown_ = true;
    }
    const bool disabled = !isEnabled();
    const std::string* name = &normalSprite;
    if (disabled && !disabledSprite.empty()) name = &disabledSprite;
    else if (!disabled && pressed_ && !pressedSprite.empty()) name = &pressedSprite;
    else if (!disabled && hovered_ && !hoverSprite.empty()) name = &hoverSprite;
    if (!name->empty() && s->spriteName != *name) s->spriteName = *name;
    // Without a disabled sprite, the disabled look is a grey tint that keeps the alpha tweens own.
    const bool tint = disabled && disabledSprite.empty();
    if (tint != lookIsDisabled_) {
        Vector4 c = s->color();
        if (tint) {
            normalColor_ = c;
            s->setColor({disabledColor.x, disabledColor.y, disabledColor.z, c.w});
        } else {
            s->setColor({normalColor_.x, normalColor_.y, normalColor_.z, c.w});
        }
        lookIsDisabled_ = tint;
    }
}
