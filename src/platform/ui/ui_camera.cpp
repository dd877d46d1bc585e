// Hit testing of UI touch targets and routing of mouse and touch events to them.
#include "platform/ui/ui_camera.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_widget.h"

namespace {
constexpr int kMousePointer = -1;

// The deepest widget on `go` (any, when `anyDepth`), looking below it when `children`.
void widgetDepth(const GameObject* go, bool children, int& d, bool& any) {
    for (auto& c : go->components())
        if (auto* w = dynamic_cast<UIWidget*>(c.get()); w && !w->destroyRequested()) {
            d = any ? std::max(d, w->depth) : w->depth;
            any = true;
        }
    if (!children) return;
    for (GameObject* ch : go->transform().children())
        if (ch->activeInHierarchy()) widgetDepth(ch, true, d, any);
}

// Sort key of a target: its widget depth (the widgets on it, else those under it).
int depthOf(const GameObject* go) {
    int d = 0;
    bool any = false;
    widgetDepth(go, false, d, any);
    if (!any && go->activeInHierarchy()) widgetDepth(go, true, d, any);
    return d;
}

struct Hit {
    GameObject* go;
    int depth;
    int order;
};

// Lists kept between touches, with room made before the first frame: a touch costs no heap
// allocation (a screen has a few dozen touch targets).
template <class T>
std::vector<T> withRoom(size_t n) {
    std::vector<T> v;
    v.reserve(n);
    return v;
}
std::vector<Hit> g_hits = withRoom<Hit>(128);
std::vector<BoxCollider*> g_targets = withRoom<BoxCollider*>(256);
// A scene holds thousands of components and a touch wants its few dozen boxes.
KeptComponents<BoxCollider> g_boxes;
std::vector<GameObject*> g_roots = withRoom<GameObject*>(64);
std::vector<GameObject*> g_raycastAll = withRoom<GameObject*>(128);
std::vector<std::pair<Handle<Component>, UIEventReceiver*>> g_receivers =
    withRoom<std::pair<Handle<Component>, UIEventReceiver*>>(16);

// Numbers the hits by their place in a depth-first walk of the hierarchy.
void numberHierarchy(GameObject* go, std::vector<Hit>& hits, int& next) {
    const int n = next++;
    for (Hit& h : hits)
        if (h.go == go) h.order = n;
    for (GameObject* c : go->transform().children()) numberHierarchy(c, hits, next);
}

UIRect targetRect(const BoxCollider& c, const UIRoot* root) {
    Vector3 center = c.center();
    Vector3 size = c.size();
    return uiRectOf(c.transform(), {center.x, center.y}, {size.x, size.y}, root);
}

// Outside the clip region of any scroll view above it, a target cannot be touched.
bool clippedAt(const GameObject* go, Vector2 uiPoint) {
    for (Transform* p = go->transform().parent(); p; p = p->parent())
        if (auto* sv = p->gameObject()->GetComponent<UIScrollView>(); sv && sv->isActiveAndEnabled() && sv->clips(uiPoint))
            return true;
    return false;
}

template <class Fn>
void sendTo(GameObject* go, Fn&& fn) {
    if (!go) return;
    // The receivers are noted first (a handler may add components); the list's storage is kept
    // between touches, and a handler that sends again gets a list of its own.
    auto& scratch = g_receivers;
    std::vector<std::pair<Handle<Component>, UIEventReceiver*>> receivers;
    receivers.swap(scratch);
    receivers.clear();
    for (auto& c : go->components())
        if (auto* r = dynamic_cast<UIEventReceiver*>(c.get())) receivers.emplace_back(c.get(), r);
    for (auto& [h, r] : receivers) {
        Component* c = h.get();
        if (c && !c->destroyRequested() && c->isActiveAndEnabled()) fn(*r);
    }
    receivers.clear();
    scratch.swap(receivers);
}

UICamera* g_camera = nullptr;
}  // namespace

UICamera& UICamera::get() {
    // Never destroyed: the engine keeps a pointer to its systems until the process ends.
    if (!g_camera) {
        g_camera = new UICamera();
        Engine::get().addSystem(g_camera);
    }
    return *g_camera;
}

bool UICamera::responds(const GameObject* go, std::string* whyNot) {
    auto fail = [&](const char* why) {
        if (whyNot) *whyNot = why;
        return false;
    };
    if (!go || go->destroyRequested()) return fail("it does not exist");
    if (!go->activeInHierarchy()) return fail("it is inactive");
    auto* c = go->GetComponent<BoxCollider>();
    if (!c) return fail("it has no touch target (BoxCollider)");
    if (!c->enabled()) return fail("its touch target is disabled");
    if (!UIRoot::of(go)) return fail("it is not under a UIRoot");
    return true;
}

std::vector<GameObject*> UICamera::raycastAll(Vector2 screenPixels) {
    std::vector<GameObject*> out;
    raycastAll(screenPixels, out);
    return out;
}

void UICamera::raycastAll(Vector2 screenPixels, std::vector<GameObject*>& out) {
    out.clear();
    const Vector2 p = UIRoot::screenToUI(screenPixels);
    // Kept between calls: every touch tests the targets, and no callback runs inside.
    std::vector<Hit>& hits = g_hits;
    std::vector<BoxCollider*>& targets = g_targets;
    std::vector<GameObject*>& roots = g_roots;
    hits.clear();
    g_boxes.active(targets);
    for (BoxCollider* c : targets) {
        GameObject* go = c->gameObject();
        if (!c->enabled() || go->destroyRequested()) continue;
        const UIRoot* root = UIRoot::of(go);
        if (!root || !targetRect(*c, root).contains(p) || clippedAt(go, p)) continue;
        hits.push_back({go, depthOf(go), 0});
    }
    if (hits.size() > 1) {
        int next = 0;
        Engine::get().rootObjects(roots);
        for (GameObject* r : roots) numberHierarchy(r, hits, next);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order > b.order;
    });
    for (auto& h : hits)
        if (std::find(out.begin(), out.end(), h.go) == out.end()) out.push_back(h.go);
}

GameObject* UICamera::raycast(Vector2 screenPixels) {
    std::vector<GameObject*>& all = g_raycastAll;
    raycastAll(screenPixels, all);
    return all.empty() ? nullptr : all.front();
}

std::optional<Vector2> UICamera::screenPointOf(const GameObject* go) {
    if (!go) return std::nullopt;
    const UIRoot* root = UIRoot::of(go);
    if (!root) return std::nullopt;
    if (auto* c = go->GetComponent<BoxCollider>()) return UIRoot::uiToScreen(targetRect(*c, root).center());
    if (auto* w = go->GetComponent<UIWidget>()) return UIRoot::uiToScreen(w->rootRect().center());
    return UIRoot::uiToScreen(root->toRootSpace(go->transform().position()));
}

Vector2 UICamera::currentPoint() { return get().current_; }

void UICamera::inputText(std::string_view utf8) {
    if (GameObject* go = get().selected_.get())
        if (auto* in = go->GetComponent<UIInput>(); in && in->isActiveAndEnabled()) in->insert(utf8);
}

GameObject* UICamera::selectedObject() { return get().selected_.get(); }
GameObject* UICamera::hoveredObject() { return get().hovered_.get(); }
GameObject* UICamera::lastClicked() { return get().lastClicked_.get(); }
int UICamera::clickCount() { return get().clicks_; }

void UICamera::select(GameObject* go) {
    // Only editable text takes focus; a touch anywhere else drops it.
    if (go && !go->GetComponent<UIInput>()) go = nullptr;
    GameObject* old = selected_.get();
    if (old == go) return;
    selected_ = go;
    sendTo(old, [](UIEventReceiver& r) { r.OnSelect(false); });
    sendTo(go, [](UIEventReceiver& r) { r.OnSelect(true); });
}

void UICamera::hover(GameObject* go) {
    GameObject* old = hovered_.get();
    if (old == go) return;
    hovered_ = go;
    sendTo(old, [](UIEventReceiver& r) { r.OnHover(false); });
    sendTo(go, [](UIEventReceiver& r) { r.OnHover(true); });
}

UICamera::Pointer* UICamera::pointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void UICamera::pointerDown(int id, Vector2 screen) {
    GameObject* target = raycast(screen);
    Pointer* found = pointer(id);
    if (!found) {
        pointers_.emplace_back();
        found = &pointers_.back();
        found->id = id;
    }
    Pointer& ptr = *found;
    ptr.pressed = target;
    ptr.lastUI = UIRoot::screenToUI(screen);
    ptr.startUI = ptr.lastUI;
    ptr.dragging = false;
    ptr.scrolled = false;
    current_ = ptr.lastUI;
    select(target);
    sendTo(target, [](UIEventReceiver& r) { r.OnPress(true); });
}

void UICamera::pointerMove(int id, Vector2 screen) {
    Pointer* found = pointer(id);
    if (!found) return;
    Pointer& ptr = *found;
    GameObject* target = ptr.pressed.get();
    const Vector2 p = UIRoot::screenToUI(screen);
    const Vector2 delta = p - ptr.lastUI;
    if (!target || delta == Vector2(0.0f)) {
        ptr.lastUI = p;
        return;
    }
    if (!ptr.dragging && glm::length(p - ptr.startUI) < dragThreshold) return;
    ptr.dragging = true;
    ptr.lastUI = p;
    current_ = p;
    sendTo(target, [&](UIEventReceiver& r) { r.OnDrag(p, delta); });
    // Dragging anything but a slider inside a scroll view moves the view.
    if (!target->GetComponent<UISlider>())
        if (auto* sv = target->GetComponentInParent<UIScrollView>(); sv && sv->isActiveAndEnabled()) {
            sv->scroll(delta);
            ptr.scrolled = true;
        }
}

void UICamera::pointerUp(int id, Vector2 screen) {
    Pointer* found = pointer(id);
    if (!found) return;
    Pointer ptr = *found;
    pointers_.erase(pointers_.begin() + (found - pointers_.data()));
    GameObject* target = ptr.pressed.get();
    if (!target) return;
    current_ = UIRoot::screenToUI(screen);
    sendTo(target, [](UIEventReceiver& r) { r.OnPress(false); });
    // A click is a press and a release on the same target that still responds; a scroll is not a click.
    if (ptr.scrolled || raycast(screen) != target) return;
    lastClicked_ = target;
    ++clicks_;
    sendTo(target, [](UIEventReceiver& r) { r.OnClick(); });
}

void UICamera::afterUpdate() {
    const Vector2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) pointerDown(kMousePointer, mouse);
    else if (Input::GetMouseButton(0)) pointerMove(kMousePointer, mouse);
    if (Input::GetMouseButtonUp(0)) pointerUp(kMousePointer, mouse);

    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: pointerMove(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: pointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: {
                // A cancelled touch lets go without a click.
                if (Pointer* p = pointer(t.fingerId)) {
                    GameObject* target = p->pressed.get();
                    pointers_.erase(pointers_.begin() + (p - pointers_.data()));
                    sendTo(target, [](UIEventReceiver& r) { r.OnPress(false); });
                }
                break;
            }
        }
    }
    // Hover follows the mouse while no button is held; the hit test runs only when it moved.
    if (mouse != lastMouse_ && !Input::GetMouseButton(0) && !pointer(kMousePointer)) hover(raycast(mouse));
    lastMouse_ = mouse;
}

void UICamera::reset() {
    pointers_.clear();
    selected_.reset();
    hovered_.reset();
    lastClicked_.reset();
    clicks_ = 0;
    current_ = Vector2(0.0f);
    lastMouse_ = Vector2(-1.0f);
}
