// What the main menu and the header bar over it both offer: the settings panel, more games and the
// social page (in neither screen: screens reach each other by template path only).
#pragma once

namespace MenuActions {
void openSettings();
void moreGames();
void openSocialPage();
}  // namespace MenuActions
