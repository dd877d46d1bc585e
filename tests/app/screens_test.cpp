// Every screen of every subsystem's table builds headless, each of its buttons reaches a handler,
// and a screen closes by destroying its root.
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "match/hud/hud_template.h"
#include "menu_kit/screen_kit.h"
#include "menus/menus_module.h"
#include "platform/ui/ui.h"
#include "support/scene_fixture.h"

namespace {
class Screens : public SceneFixture {
protected:
    void SetUp() override {
        registerGame();
        SceneFixture::SetUp();
    }
    // Builds the table's screens one at a time. A null root ends the whole walk, as `ASSERT_NE`
    // returns from this function, while a failed `EXPECT` lets the remaining buttons and screens
    // be checked.
    void checkTable(std::span<const ScreenEntry> table) {
        for (const ScreenEntry& e : table) {
            SCOPED_TRACE(e.path);
            GameObject* root = Resources::Instantiate(e.path);
            ASSERT_NE(root, nullptr);
            step();
            int buttons = 0;
            for (UIButton* b : root->GetComponentsInChildren<UIButton>(true)) {
                ++buttons;
                // A handler on either event is enough.
                const bool bound = !b->onClick.empty() || !b->onPress.empty();
                EXPECT_TRUE(bound) << b->gameObject()->name << " has no handler";
            }
            // With no buttons the loop above would pass without checking anything.
            EXPECT_GT(buttons, 0);
            if (auto* screen = root->GetComponent<MenuScreen>()) {
                // Copied because closing destroys the root, and the lookup below still needs its
                // name.
                const std::string name = root->name;
                screen->close();
                step();
                EXPECT_EQ(GameObject::Find(name), nullptr) << "still there after closing";
            }
            // Clears the world between entries, including roots without a `MenuScreen`, which
            // nothing above closes.
            Engine::get().reset();
        }
    }
};

TEST_F(Screens, MatchScreensBuildAndBindEveryButton) { checkTable(matchScreens()); }
TEST_F(Screens, MenuScreensBuildAndBindEveryButton) { checkTable(menuScreens()); }
}  // namespace
