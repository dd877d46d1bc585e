// A button: click and press/release events, an enabled flag that also switches its touch target, state sprites.
#pragma once
#include <string>

#include "platform/ui/ui_events.h"
#include "platform/ui/ui_sprite.h"

class UIButton : public Behaviour, public UIEventReceiver {
public:
    UIEvent<> onClick;
    // true on press, false on release.
    UIEvent<bool> onPress;

    // Sprite names per state; an empty name keeps the normal sprite.
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    // Tint of the disabled look when there is no disabled sprite.
    Vector4 disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The sprite that shows the state (the one on this object when none is set).
    Handle<UISprite> target;

    // A disabled button ignores touches and its touch target lets them through to what is below;
    // with a touch target, the target's enabled flag is the state.
    bool isEnabled() const;
    void setIsEnabled(bool enabled);
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    void Awake() override;
    void Update() override;
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnHover(bool over) override;
    // Shows the sprite of the current state.
    void refreshLook();

private:
    UISprite* targetSprite() const;
    bool enabled_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool lookIsDisabled_ = false;
    Vector4 normalColor_{1.0f};
    bool normalColorKnown_ = false;
};
