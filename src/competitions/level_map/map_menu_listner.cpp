// The level map: each level's lock and stars from the stored progress; reaching a level sets its match up.
#include "competitions/level_map/map_menu_listner.h"

#include <string>

#include "competitions/level_map/level_map.h"
#include "competitions/versus/versus_setup.h"
#include "game_state/game_constants.h"
#include "game_state/story_mode_constants.h"
#include "platform/ui/ui.h"
#include "game_state/screen_paths.h"
#include "content/captions.h"

namespace {
using MS = MenuManager::MenuState;
// An open level's number is dark on its white node (white on white showed no number).
constexpr Vector4 kOpenNumber{0.06f, 0.09f, 0.16f, 1.0f};
// A locked level's number is light on its greyed node.
constexpr Vector4 kLockedNumber{0.95f, 0.95f, 0.95f, 1.0f};

// Level 7 has row 1 and col 1; odd rows run backwards, so x = 3 and the node is at (320, -110).
// Level 6 gets x = 4 and so sits right above level 5.
Vector2 nodeAt(int level) {
    // A path that winds up the screen: five nodes a row, rows alternating direction.
    const int row = (level - 1) / 5, col = (level - 1) % 5;
    const int x = row % 2 == 0 ? col : 4 - col;
    return {-640.0f + x * 320.0f, -300.0f + row * 190.0f};
}
}  // namespace

// Takes the number from the parent node's name, so a node named "Level7" shows "7". It needs the
// label's direct parent to be the node.
void MapLevelNo::Start() {
    Transform* node = transform().parent();
    auto* label = GetComponent<UILabel>();
    if (!node || !label) return;
    std::string name = node->gameObject()->name;
    // rfind from position 0 tests only for a leading "Level"; other names are shown whole.
    if (name.rfind("Level", 0) == 0) name.erase(0, 5);
    label->setText(name);
    label->depth = 3;
    Transform* lock = node->Find("Lock");
    // Works whichever Start runs first. Before the map's own Start the lock is still as built, and
    // that Start sets the colour afterwards; after it, the lock's state already matches the level.
    if (lock && lock->gameObject()->activeSelf()) label->setColor(kLockedNumber);
}

// While the screen is disabled, level selections are ignored; both level handlers check this flag.
void MapMenuListner::OnEnable() { listening_ = true; }
void MapMenuListner::OnDisable() { listening_ = false; }

// Entry k - 1 of the list is level k. Progress is read once here, and the lock, button, number
// colour and stars of a node are all set from it.
void MapMenuListner::Start() {
    for (int k = 1; k <= static_cast<int>(levels.size()); ++k) {
        GameObject* node = levels[static_cast<size_t>(k - 1)].get();
        if (!node) continue;
        const bool open = LevelMap::isOpen(k);
        if (Transform* lock = node->transform().Find("Lock")) lock->gameObject()->SetActive(!open);
        // Disables the button on a closed level; OnLevelSelected checks again for itself.
        if (auto* b = node->GetComponent<UIButton>()) b->setIsEnabled(open);
        if (Transform* n = node->transform().Find("Number"))
            if (auto* label = n->gameObject()->GetComponent<UILabel>()) label->setColor(open ? kOpenNumber : kLockedNumber);
        const int stars = LevelMap::stars(k);
        for (int s = 1; s <= 3; ++s)
            if (Transform* t = node->transform().Find("Star" + std::to_string(s)))
                if (auto* sprite = t->gameObject()->GetComponent<UISprite>())
                    sprite->spriteName = s <= stars ? "activeStar" : "passiveStar";
    }
}

void MapMenuListner::OnLevelSelected(int level) {
    if (!listening_ || !LevelMap::isOpen(level)) return;
    // With a confirmation set, the tap only remembers the level; no match is set up and the screen
    // stays.
    if (confirmation) {
        SelectedLevelNumber = level;
        return;
    }
    OnLevelReached(level);
}

// Repeats the listening and open checks, so a direct call is held to the same rule as a tap. The
// level and opponent are set before leaving, ready for the versus screen.
void MapMenuListner::OnLevelReached(int level) {
    if (!listening_ || !LevelMap::isOpen(level)) return;
    GameConstants::MapLevelNo = level;
    StoryModeConstants::playingMapLevel = level;
    VersusSetup::setOpponent(LevelMap::opponentOf(level));
    // Passes the current menu state back in, so only the screen changes.
    goTo(MenuManager::state, ScreenPaths::kVersusMenu);
}

void MapMenuListner::backButtonClicked() { goTo(MS::MAIN_MENU, ScreenPaths::kMainMenu); }

void buildMapMenu(GameObject& root) {
    using L = MapMenuListner;
    auto s = ScreenBuilder<L>::screen(root);
    kit::addBackdrop(root);
    L* l = s.listener();
    s.label("Title", Captions::kLevelMap, 72, kit::kTitleAt);
    s.button("BackButton", Captions::kBack, &L::backButtonClicked, kit::kBackAt, kit::kBackSize);
    auto path = s.inside(s.group("Path", {0, -40}));
    for (int k = 1; k <= LevelMap::kLevels; ++k) {
        // The name must be "Level" and the number, as MapLevelNo reads it back. The callback
        // captures k by value, since it runs after the loop has ended.
        UIButton* b = path.iconButton("Level" + std::to_string(k), "Circle", {120, 120}, [l, k] { l->OnLevelSelected(k); },
                                      nodeAt(k));
        auto in = path.inside(b);
        // The label is a direct child of the node, which is where MapLevelNo looks for the name
        // and the lock.
        in.label("Number", "", 44, {0, 0}, Depth::Text)->gameObject()->AddComponent<MapLevelNo>();
        // The lock sits on the node's corner, clear of its number.
        in.sprite("Lock", "Lock", {50, 50}, {48, 48}, Depth::Caption);
        // The offset (st - 2) * 42 puts the three stars at -42, 0 and 42, centred under the node.
        for (int st = 1; st <= 3; ++st) in.sprite("Star" + std::to_string(st), "passiveStar", {40, 40}, {(st - 2) * 42.0f, -75}, Depth::Caption);
        // Pushed in level order, which is what lets Start treat the position as the level.
        l->levels.push_back(Handle<GameObject>(b->gameObject()));
    }
}
