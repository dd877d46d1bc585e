// A fresh menu world: the menus' templates registered, touches through the real UI hit test.
#pragma once
#include <string>

#include "app/game_setup.h"
#include "platform/input/input.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"
#include "support/ui_fixture.h"

class MenuFixture : public UiFixture {
protected:
    void SetUp() override {
        registerGame();
        UiFixture::SetUp();
        PlayerPrefs::DeleteAll();
        UIRoot::setScreenSize(1920, 1080);
        UICamera::get();
        InputSource::releaseAll();
    }

    // Press and release through the hit test, as a finger would; false when the touch cannot land on it.
    bool click(GameObject* target) {
        if (!target) return false;
        std::string why;
        if (!UICamera::responds(target, &why)) {
            ADD_FAILURE() << target->transform().path() << ": " << why;
            return false;
        }
        auto pt = UICamera::screenPointOf(target);
        if (!pt) return false;
        const int before = UICamera::clickCount();
        const std::string path = target->transform().path();
        Handle<GameObject> t(target);
        InputSource::mouseMove(*pt);
        InputSource::mouseDown(0);
        step();
        InputSource::mouseUp(0);
        step();
        // A click that closed its panel leaves no target behind to compare.
        GameObject* clicked = UICamera::lastClicked();
        if (UICamera::clickCount() == before || (t && clicked != t.get())) {
            ADD_FAILURE() << "the click did not reach " << path;
            return false;
        }
        return true;
    }
    bool click(const std::string& path) {
        GameObject* go = find(path);
        if (!go) ADD_FAILURE() << "no object " << path;
        return click(go);
    }
    void tapKey(KeyCode k) {
        InputSource::keyDown(k);
        step();
        InputSource::keyUp(k);
        step();
    }
};

// A screen stand-in that counts what the dialogs call on it.
class DialogProbe : public Behaviour {
public:
    int confirmed = 0, closed = 0;
};
