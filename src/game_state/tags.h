// The object tags the game finds objects by, one name each.
#pragma once

namespace Tags {
// The match scene.
inline constexpr const char* kPlayerTeam = "PlayerTeam";    // the user's players
inline constexpr const char* kOponentTeam = "OponentTeam";  // the computer's players
inline constexpr const char* kBall = "Ball";
inline constexpr const char* kPlayerRing = "PlayerRing";    // the hoop the user's side defends
inline constexpr const char* kOponentRing = "OponentRing";  // the hoop the user's side attacks
inline constexpr const char* kDunkPlayer = "dunkPlayer";
inline constexpr const char* kDunkOpponent = "dunkOpponent";
inline constexpr const char* kGoalRings = "GoalRings";
inline constexpr const char* kTimer = "Timer";
inline constexpr const char* kRoundCounter = "RoundCounter";
inline constexpr const char* kBlockButton = "blockButton";
inline constexpr const char* kReplayButton = "replayButton";
inline constexpr const char* kHud = "HUD";
inline constexpr const char* kHudManager = "HUDManager";
inline constexpr const char* kHudScores = "HudScores";
inline constexpr const char* kMobileJoystick = "MobileJoystick";
inline constexpr const char* kJoystick = "joystick";
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kPlayerSelected = "PlayerSelected";
inline constexpr const char* kUntagged = "Untagged";
// The menus.
inline constexpr const char* kUi = "UI";  // the root that carries the ad controller
inline constexpr const char* kHeaderMenu = "HeaderMenu";
inline constexpr const char* kHeader = "Header";
inline constexpr const char* kTutorGuide = "TutorGuide";
inline constexpr const char* kNoAdsAlert = "NoAdsAlert";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kTeams = "Teams";
inline constexpr const char* kPlaybutton = "playbutton";
}  // namespace Tags
