// The table may spell its paths out.
inline constexpr const char* kMainMenu = "Menus/MainMenu";
