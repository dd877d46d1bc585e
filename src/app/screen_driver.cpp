/*
 * Presses the game's own buttons through mouse input: find resolves a child under a scene root,
 * tap waits until the hit test lands on exactly that object, then clicks it and checks that the
 * click counter rose.
 */
#include "app/screen_driver.h"

#include <optional>

#include "platform/input/input.h"
#include "platform/ui/ui.h"

GameObject* ScreenDriver::screen(const std::string& name) {
    for (GameObject* r : Engine::get().rootObjects())
        if (!r->destroyRequested() && r->name == name) return r;
    return nullptr;
}

GameObject* ScreenDriver::find(const std::string& root, const std::string& child) {
    GameObject* r = screen(root);
    Transform* t = r ? r->transform().Find(child) : nullptr;
    return t ? t->gameObject() : nullptr;
}

bool ScreenDriver::tap(const std::string& root, const std::string& child, float seconds) {
    const std::string path = root + "/" + child;
    std::optional<Vector2> pt;
    auto reachable = [&] {
        GameObject* go = find(root, child);
        if (!go || !UICamera::responds(go)) return false;
        pt = UICamera::screenPointOf(go);
        // Another object at that point, such as a dialog, fails this frame's test and the wait
        // goes on.
        return pt && UICamera::raycast(*pt) == go;
    };
    if (!until(reachable, seconds, path)) {
        why = "could not press " + path;
        return false;
    }
    const int before = UICamera::clickCount();
    InputSource::mouseMove(*pt);
    InputSource::mouseDown(0);
    // Down and up fall in separate frames, so the game sees each one.
    frame();
    InputSource::mouseUp(0);
    frame();
    if (UICamera::clickCount() > before) return true;
    why = "the press of " + path + " did not arrive";
    return false;
}
