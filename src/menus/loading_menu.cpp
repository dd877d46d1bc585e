// The loading panel: a backdrop that takes every touch, a clipart and its caption.
#include "menus/loading_menu.h"

#include "menu_kit/screen_kit.h"
#include "platform/ui/ui.h"
#include "content/captions.h"

void LoadingMenuManager::Start() {
    // Real time: it also covers a paused match while the menu scene loads.
    invoke(kLongestShow, [this] { Destroy(transform().root()->gameObject()); }, "close", true);
}

void buildLoadingMenu(GameObject& root) {
    using L = LoadingMenuManager;
    kit::makeRoot(root);
    ScreenBuilder<L> s(&root, root.AddComponent<L>(), Look::overlay());
    UISprite* back = s.sprite("Backdrop", "Panel", {UIRoot::referenceWidth, UIRoot::referenceHeight}, {0, 0});
    ui::addTouchTarget(back->gameObject(), {UIRoot::referenceWidth, UIRoot::referenceHeight});
    s.listener()->clipart = s.sprite("Clipart", "Play", {200, 200}, {0, 60}, Depth::OverlayBack)->gameObject();
    s.label("Label", Captions::kLoading, 64, {0, -120});
}
