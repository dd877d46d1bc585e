// What a player would find wrong with the screens on show: text that does not fit or that prints
// over other text, controls that overlap, lie off screen or under the header bar, dialogs the
// screen behind shows through, and text in the colour of what lies under it.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace layout {

// One thing drawn: a widget that shows something (a sprite that exists, a texture, a label with text).
struct Drawn {
    UIWidget* widget = nullptr;
    GameObject* root = nullptr;  // the panel it belongs to
    UIRect rect;                 // for a label: where its text prints
    int depth = 0;
    int order = 0;               // hierarchy order, as the renderer breaks depth ties
    bool text = false;
    bool opaque = false;         // draws over all of its rect (an opaque sprite or texture)
    Vector4 colour{1.0f};        // tint times the sprite's mean colour, alpha as drawn
};

inline std::string pathOf(const Component* c) { return c->transform().path(); }

// Mean colour and alpha of a sprite's pixels (white when it has none to read).
inline Vector4 meanColour(const Sprite& s) {
    if (!s.texture) return Vector4(1.0f);
    const auto& px = s.texture->pixels();
    const int tw = s.texture->width();
    if (px.empty() || tw <= 0) return Vector4(1.0f);
    Vector4 sum(0.0f);
    int n = 0;
    for (int y = int(s.rect.y); y < int(s.rect.y + s.rect.height); ++y)
        for (int x = int(s.rect.x); x < int(s.rect.x + s.rect.width); ++x) {
            const size_t i = (size_t(y) * size_t(tw) + size_t(x)) * 4;
            if (i + 3 >= px.size()) continue;
            const float a = px[i + 3] / 255.0f;
            sum += Vector4(px[i] / 255.0f * a, px[i + 1] / 255.0f * a, px[i + 2] / 255.0f * a, a);
            ++n;
        }
    if (n == 0 || sum.w <= 0.0f) return Vector4(1.0f, 1.0f, 1.0f, 0.0f);
    return {sum.x / sum.w, sum.y / sum.w, sum.z / sum.w, sum.w / float(n)};
}

// Whether a sprite widget draws an opaque pixel at root-space point p (a nine-sliced sprite, a
// frame or a button, is taken as filling its rectangle).
inline bool opaqueAt(const UIWidget* w, Vector2 p) {
    auto* s = dynamic_cast<const UISprite*>(w);
    if (!s) return w->finalAlpha() >= 0.5f;
    auto sp = Sprites::get(s->spriteName);
    if (!sp || !sp->texture) return false;
    const UIRect r = w->rootRect();
    if (!r.contains(p)) return false;
    if (sp->border != Vector4(0.0f)) return w->finalAlpha() >= 0.5f;
    const Vector2 uv = (p - r.min) / glm::max(r.size(), Vector2(1e-3f));
    const int tw = sp->texture->width();
    const int x = int(sp->rect.x + std::clamp(uv.x, 0.0f, 0.999f) * sp->rect.width);
    const int y = int(sp->rect.y + std::clamp(uv.y, 0.0f, 0.999f) * sp->rect.height);
    const auto& px = sp->texture->pixels();
    const size_t i = (size_t(y) * size_t(tw) + size_t(x)) * 4 + 3;
    return i < px.size() && px[i] / 255.0f * w->finalAlpha() >= 0.5f;
}
// Points over a rectangle (an n x n grid just inside it).
inline std::vector<Vector2> samples(const UIRect& r, int n = 3) {
    std::vector<Vector2> out;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            out.push_back(r.min + r.size() * Vector2(0.05f + 0.9f * i / float(n - 1), 0.05f + 0.9f * j / float(n - 1)));
    return out;
}

// Where a label's text prints, in root space: its lines' size around its centre, moved to its edge
// when aligned left or right. Glyphs fill about the middle of a line's height.
inline UIRect printedRect(const UILabel& l) {
    const UIRect box = l.rootRect();
    // A label scaled with its parent (a panel growing in) prints at that scale, as the window draws it.
    float k = 1.0f;
    if (l.width() > 0.0f && l.height() > 0.0f) k = std::min(box.size().x / l.width(), box.size().y / l.height());
    const Vector2 size = l.printedSize() * k;
    const float ink = std::max(0.0f, size.y - l.fontSize * k * 0.3f);
    const Vector2 c = box.center();
    float x0 = c.x - size.x * 0.5f;
    if (l.alignment == TextAlignment::Left) x0 = box.min.x;
    if (l.alignment == TextAlignment::Right) x0 = box.max.x - size.x;
    return {{x0, c.y - ink * 0.5f}, {x0 + size.x, c.y + ink * 0.5f}};
}

inline float overlapArea(const UIRect& a, const UIRect& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}
inline bool inside(const UIRect& inner, const UIRect& outer, float slack = 1.0f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}
inline bool isAncestor(const GameObject* a, const GameObject* b) {
    for (const Transform* t = &b->transform(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

// Relative luminance and the contrast ratio of two colours (1 the same, 21 black on white).
inline float luminance(Vector4 c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.x) + 0.7152f * lin(c.y) + 0.0722f * lin(c.z);
}
inline float contrast(Vector4 a, Vector4 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Everything drawn under the UI roots in `roots`, in draw order.
inline std::vector<Drawn> drawnIn(const std::vector<GameObject*>& roots) {
    std::vector<Drawn> out;
    int order = 0;
    for (GameObject* root : roots) {
        for (UIWidget* w : root->GetComponentsInChildren<UIWidget>(false)) {
            ++order;
            if (!w->isVisible() || !UIRoot::of(w->gameObject())) continue;
            Drawn d;
            d.widget = w;
            d.root = root;
            d.depth = w->depth;
            d.order = order;
            d.rect = w->rootRect();
            const float alpha = w->finalAlpha();
            if (auto* l = dynamic_cast<UILabel*>(w)) {
                if (l->text().empty()) continue;
                d.text = true;
                d.rect = printedRect(*l);
                d.colour = Vector4(Vector3(w->color()), alpha);
            } else if (auto* s = dynamic_cast<UISprite*>(w)) {
                auto sp = Sprites::get(s->spriteName);
                if (!sp) continue;
                const Vector4 m = meanColour(*sp);
                d.colour = Vector4(Vector3(w->color()) * Vector3(m), alpha * m.w);
                d.opaque = d.colour.w >= 0.97f && s->fillAmount >= 1.0f;
            } else if (auto* t = dynamic_cast<UITexture*>(w)) {
                if (!t->texture()) continue;
                d.colour = Vector4(Vector3(w->color()), alpha);
                d.opaque = alpha >= 0.97f;
            } else {
                continue;  // a bar or slider draws through its fill sprite
            }
            if (d.rect.size().x <= 0.5f || d.rect.size().y <= 0.5f) continue;
            out.push_back(d);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    return out;
}

// A control: something a tap is meant for (a button, slider or editable text that responds now).
inline bool coversScreen(const UIRect& r) { return r.size().x >= 1900.0f && r.size().y >= 1000.0f; }
inline bool isControl(GameObject* go) {
    if (!UICamera::responds(go)) return false;
    return go->GetComponent<UIButton>() || go->GetComponent<UISlider>() || go->GetComponent<UIInput>();
}
inline UIRect touchRect(GameObject* go) {
    auto* c = go->GetComponent<BoxCollider>();
    const Vector3 s = c ? c->size() : Vector3(0.0f);
    const Vector3 o = c ? c->center() : Vector3(0.0f);
    return uiRectOf(go->transform(), {o.x, o.y}, {s.x, s.y}, UIRoot::of(go));
}
inline std::vector<GameObject*> controlsIn(GameObject* root) {
    std::vector<GameObject*> out;
    for (BoxCollider* c : root->GetComponentsInChildren<BoxCollider>(false))
        if (isControl(c->gameObject())) out.push_back(c->gameObject());
    return out;
}

struct Options {
    // The header bar's rectangle when the screen shows under it (full screens of the menus).
    GameObject* header = nullptr;
    // The screen is a dialog over another: its text must lie on its own opaque panel.
    bool dialog = false;
    // Screens open under this one (a result screen under a question): nothing of theirs may draw
    // over this one's text.
    std::vector<GameObject*> behind;
    // Names of controls that share a place and never show together (the HUD's pass and block).
    std::vector<std::pair<std::string, std::string>> alternates;
};

// Two objects that belong to controls which never show together.
inline bool alternates(const Options& opt, const GameObject* a, const GameObject* b) {
    auto under = [](const GameObject* go, const std::string& name) {
        for (const Transform* t = &go->transform(); t; t = t->parent())
            if (t->gameObject()->name == name) return true;
        return false;
    };
    for (const auto& [x, y] : opt.alternates)
        if ((under(a, x) && under(b, y)) || (under(a, y) && under(b, x))) return true;
    return false;
}

// The faults of the panel `root` as shown now (with the header, when given).
inline std::vector<std::string> faults(GameObject* root, const Options& opt = {}) {
    std::vector<std::string> out;
    const Vector2 half = UIRoot::screenSize() / UIRoot::pixelsPerUnit() * 0.5f;
    const UIRect screen{-half, half};
    std::vector<GameObject*> roots{root};
    if (opt.header) roots.push_back(opt.header);
    for (GameObject* b : opt.behind) roots.push_back(b);
    auto isBehind = [&](GameObject* r) { return std::find(opt.behind.begin(), opt.behind.end(), r) != opt.behind.end(); };
    const std::vector<Drawn> drawn = drawnIn(roots);
    const std::vector<GameObject*> controls = controlsIn(root);

    // Controls wholly on screen, and never two on one spot.
    for (size_t i = 0; i < controls.size(); ++i) {
        const UIRect a = touchRect(controls[i]);
        if (!inside(a, screen)) out.push_back("off screen: " + controls[i]->transform().path());
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (isAncestor(controls[i], controls[j]) || isAncestor(controls[j], controls[i])) continue;
            // A tap-anywhere area under a whole screen lies under its buttons by design.
            if (coversScreen(touchRect(controls[i])) || coversScreen(touchRect(controls[j]))) continue;
            if (alternates(opt, controls[i], controls[j])) continue;
            if (overlapArea(a, touchRect(controls[j])) > 4.0f)
                out.push_back("controls overlap: " + controls[i]->transform().path() + " and " +
                              controls[j]->transform().path());
        }
    }

    // Nothing of the screen under the header bar but a whole-screen backdrop.
    if (opt.header) {
        const Transform* barT = opt.header->transform().FindDeep("Bar");
        const UIWidget* bar = barT ? barT->gameObject()->GetComponent<UIWidget>() : nullptr;
        if (bar) {
            const UIRect b = bar->rootRect();
            for (const Drawn& d : drawn) {
                if (d.root != root) continue;
                const Vector2 s = d.widget->rootRect().size();
                if (s.x >= 1900.0f && s.y >= 1000.0f) continue;
                if (overlapArea(d.rect, b) > 4.0f) out.push_back("under the header: " + pathOf(d.widget));
            }
        }
    }

    // The window draws every sprite the right way round: a mirrored one (a left arrow made by
    // flipping a right one) points the wrong way.
    for (const Drawn& d : drawn) {
        if (d.text) continue;
        for (const Transform* t = &d.widget->transform(); t; t = t->parent()) {
            const Vector3 s = t->localScale();
            if (s.x < 0.0f || s.y < 0.0f) {
                out.push_back("mirrored, drawn unmirrored: " + pathOf(d.widget));
                break;
            }
        }
    }

    // No large shape of the screen (a bubble, a panel) is drawn over a control, not even its edge.
    for (GameObject* c : controls) {
        const UIRect cr = touchRect(c);
        const UIWidget* cw = c->GetComponent<UIWidget>();
        size_t at = drawn.size();
        for (size_t k = 0; k < drawn.size(); ++k)
            if (drawn[k].widget == cw) at = k;
        if (at == drawn.size()) continue;
        for (size_t k = at + 1; k < drawn.size(); ++k) {
            const Drawn& o = drawn[k];
            if (o.text || o.root != root || isAncestor(c, o.widget->gameObject()) || isAncestor(o.widget->gameObject(), c) ||
                alternates(opt, c, o.widget->gameObject()))
                continue;
            const Vector2 os = o.widget->rootRect().size();
            if (os.x < 100.0f || os.y < 100.0f || coversScreen(o.widget->rootRect()) || overlapArea(cr, o.rect) <= 4.0f) continue;
            const UIRect both{glm::max(cr.min, o.rect.min), glm::min(cr.max, o.rect.max)};
            bool hit = false;
            for (Vector2 q : samples(both, 9)) hit = hit || opaqueAt(o.widget, q);
            if (hit) out.push_back("control under a shape: " + c->transform().path() + " under " + pathOf(o.widget));
        }
    }

    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& t = drawn[i];
        if (!t.text || isBehind(t.root)) continue;
        auto* l = static_cast<UILabel*>(t.widget);
        const std::string name = pathOf(l) + " \"" + l->text() + "\"";
        // Text fits the widget it sits on (a caption its button, a line its panel) and the screen.
        UIWidget* box = nullptr;
        for (Transform* p = l->transform().parent(); p && !box; p = p->parent())
            for (UIWidget* w : p->gameObject()->GetComponents<UIWidget>()) {
                auto* s = dynamic_cast<UISprite*>(w);
                if (s && Sprites::get(s->spriteName) && s->isVisible()) box = w;
                if (dynamic_cast<UITexture*>(w) && w->isVisible()) box = w;
                if (box) break;
            }
        // (A caption set beside its widget, a name under a flag, has no box but must print over nothing.)
        if (box && box->rootRect().contains(l->rootRect().center())) {
            bool fits = inside(t.rect, box->rootRect(), 2.0f);
            // On a shaped sprite (a speech bubble with its tail) the text must lie on its body.
            for (Vector2 q : samples(t.rect)) fits = fits && opaqueAt(box, q);
            if (!fits) out.push_back("text wider or taller than its box: " + name);
        }
        if (l->wrapToWidth && !inside(t.rect, l->rootRect(), 2.0f))
            out.push_back("text wider or taller than its box: " + name);
        if (!inside(t.rect, screen)) out.push_back("text off screen: " + name);

        // What lies under the text: its colour must differ from the text's, and in a dialog the
        // text must lie on the dialog's own opaque panel, not on the screen behind.
        Vector3 under(0.0f);  // the 3D view behind every screen reads as dark
        bool backed = false;
        for (size_t j = 0; j < i; ++j) {
            const Drawn& u = drawn[j];
            if (u.text || !u.rect.contains(t.rect.center())) continue;
            under = under * (1.0f - u.colour.w) + Vector3(u.colour) * u.colour.w;
            if (u.root == t.root && u.opaque && inside(t.rect, u.rect, 2.0f)) backed = true;
        }
        if (opt.dialog && t.root == root && !backed) out.push_back("dialog text over what is behind: " + name);
        if (contrast(t.colour, Vector4(under, 1.0f)) < 1.8f) out.push_back("text in the colour under it: " + name);

        // Text prints over no control but its own.
        // (A tap-anywhere area under a whole screen is no control to miss.)
        for (GameObject* c : controls)
            if (t.root == root && !isAncestor(c, l->gameObject()) && !coversScreen(touchRect(c)) &&
                overlapArea(t.rect, touchRect(c)) > 4.0f)
                out.push_back("text over a control: " + name + " on " + c->transform().path());

        // Nothing prints over text: no other text, and nothing drawn after it.
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn& o = drawn[j];
            if (t.root == root && isBehind(o.root)) {
                if (overlapArea(t.rect, o.rect) > 4.0f)
                    out.push_back("text under the screen behind: " + name + " under " + pathOf(o.widget));
                continue;
            }
            if (o.root != t.root && !(opt.header && (o.root == opt.header || t.root == opt.header))) continue;
            if (overlapArea(t.rect, o.rect) <= 4.0f) continue;
            if (alternates(opt, t.widget->gameObject(), o.widget->gameObject())) continue;
            if (o.text) {
                out.push_back("texts overlap: " + name + " and " + pathOf(o.widget) + " \"" +
                              static_cast<UILabel*>(o.widget)->text() + "\"");
            } else if (!isAncestor(o.widget->gameObject(), l->gameObject()) && o.colour.w >= 0.3f) {
                out.push_back("covered text: " + name + " under " + pathOf(o.widget));
            }
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
}  // namespace layout
