// Screen-building helpers: named children with their widgets and touch targets on the UI layer.
#include "platform/ui/ui_builders.h"

#include "platform/physics/physics.h"
#include "platform/ui/ui_camera.h"

namespace ui {
// Builds UI objects in code: each helper creates a named object on the UI layer, adds its widgets
// and returns the main one for further setup. The larger helpers are composed of the smaller ones,
// with makeObject placing a child in its parent's local space and addTouchTarget giving it a
// collider of the widget's size. Fills and input labels are children drawn at depth + 1, so
// callers stacking widgets should leave that depth free.
GameObject* makeRoot(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->layer = Layers::UI;
    go->AddComponent<UIRoot>();
    return go;
}

GameObject* makeObject(GameObject* parent, const std::string& name, Vector2 position) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = Layers::UI;
    go->transform().setLocalPosition({position.x, position.y, 0.0f});
    return go;
}

BoxCollider* addTouchTarget(GameObject* go, Vector2 size) {
    // An existing collider is reused, so calling this again resizes the touch area and does not
    // add a second one.
    auto* c = go->GetComponent<BoxCollider>();
    if (!c) c = go->AddComponent<BoxCollider>();
    c->setSize({size.x, size.y, 1.0f});
    return c;
}

UILabel* makeLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                   Vector2 position, int depth) {
    auto* l = makeObject(parent, name, position)->AddComponent<UILabel>();
    l->fontSize = fontSize;
    l->depth = depth;
    l->setText(text);
    // Taken last, because the printed size depends on the font size and text set above.
    l->setSize(l->printedSize());
    return l;
}

UISprite* makeSprite(GameObject* parent, const std::string& name, const std::string& spriteName, Vector2 size,
                     Vector2 position, int depth) {
    auto* s = makeObject(parent, name, position)->AddComponent<UISprite>();
    s->spriteName = spriteName;
    s->setSize(size);
    s->depth = depth;
    return s;
}

UIButton* makeButton(GameObject* parent, const std::string& name, const std::string& spriteName, Vector2 size,
                     Vector2 position, std::function<void()> onClick, int depth) {
    UISprite* s = makeSprite(parent, name, spriteName, size, position, depth);
    // Collider, sprite and button share one object; later changes to the sprite's size do not pass
    // through here, so the touch area needs its own call.
    addTouchTarget(s->gameObject(), size);
    auto* b = s->gameObject()->AddComponent<UIButton>();
    b->normalSprite = spriteName;
    b->target = s;
    // An empty function is not registered; handlers can still be added to onClick afterwards.
    if (onClick) b->onClick.add(std::move(onClick));
    return b;
}

UIProgressBar* makeProgressBar(GameObject* parent, const std::string& name, const std::string& spriteName,
                               Vector2 size, Vector2 position, float value, int depth) {
    GameObject* go = makeObject(parent, name, position);
    auto* bar = go->AddComponent<UIProgressBar>();
    bar->depth = depth;
    bar->setSize(size);
    // The fill starts at the full size of the bar and is attached before updateFill is called. The
    // bar has no background sprite of its own.
    UISprite* fill = makeSprite(go, "Fill", spriteName, size, {0, 0}, depth + 1);
    bar->fill = fill;
    bar->setValue(value);
    bar->updateFill();
    return bar;
}

UISlider* makeSlider(GameObject* parent, const std::string& name, const std::string& spriteName, Vector2 size,
                     Vector2 position, float value, const std::string& fillSprite, int depth) {
    GameObject* go = makeObject(parent, name, position);
    auto* back = go->AddComponent<UISprite>();
    back->spriteName = spriteName;
    back->setSize(size);
    back->depth = depth;
    auto* slider = go->AddComponent<UISlider>();
    slider->depth = depth;
    slider->setSize(size);
    // Without a fill sprite of its own, the fill uses the background's sprite. The background sits
    // on the slider's object itself, and only the fill is a child.
    UISprite* fill = makeSprite(go, "Fill", fillSprite.empty() ? spriteName : fillSprite, size, {0, 0}, depth + 1);
    slider->fill = fill;
    addTouchTarget(go, size);
    slider->setValue(value);
    slider->updateFill();
    return slider;
}

UIInput* makeInput(GameObject* parent, const std::string& name, const std::string& spriteName, Vector2 size,
                   Vector2 position, float fontSize, int depth) {
    UISprite* back = makeSprite(parent, name, spriteName, size, position, depth);
    GameObject* go = back->gameObject();
    addTouchTarget(go, size);
    UILabel* label = makeLabel(go, "Label", "", fontSize, {0, 0}, depth + 1);
    // makeLabel sized the label to its empty text, so it is given the whole field here.
    label->setSize(size);
    auto* in = go->AddComponent<UIInput>();
    in->label = label;
    return in;
}
}  // namespace ui
