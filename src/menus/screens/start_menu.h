// The menu scene's start screen: quick match, a demo match and quit, and the persistent menu music.
#pragma once

class GameObject;

namespace StartMenu {
// Builds the start screen into the current scene (the menu scene builder calls it).
void build();
// Button handlers, by the names the screen binds.
void quickMatchButtonClicked();
void demoMatchButtonClicked();
void quitButtonClicked();
}  // namespace StartMenu
