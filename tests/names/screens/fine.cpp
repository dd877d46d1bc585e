// Opens "Menus/MainMenu"; a comment may name a screen or PlayerPrefs::GetInt("COINS_KEY", 0).
void back() { open(kMainMenu); }  // "SubMenus/SettingsMenu" after a statement too
int coins() { return PlayerPrefs::GetInt(PrefKeys::kCoins, 0); }
