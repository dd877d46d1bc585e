// The table may spell its keys out, and make keys from them.
inline int coins() { return PlayerPrefs::GetInt("COINS_KEY", 0); }
