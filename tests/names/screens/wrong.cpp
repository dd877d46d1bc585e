// A screen path and a preference key written out where they do not belong.
void back() { open("SubMenus/SettingsMenu"); }
int coins() { return PlayerPrefs::GetInt( "COINS_KEY", 0); }
