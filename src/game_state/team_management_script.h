// The match parameters: the user's team qualities as last read, the opponent's strength and the computer side's shot factors.
#pragma once

struct TeamManagementScript {
    static inline float PLAYER_ACCURACY_VALUE = 0.0f;
    static inline float PLAYER_QUICKNESS_VALUE = 0.0f;
    static inline int PLAYER_DUNKS = 0;
    static inline float ENEMY_DEFENCE_VALUE = 0.0f;
    static inline float ENEMY_ACCURACY_VALUE = 0.0f;
    static inline float ENEMY_QUICKNESS_VALUE = 0.0f;
    static inline float NUMBER_OF_PLAYERS = 0.0f;
    static inline float NUMBER_OF_ROUNDS = 0.0f;
    static inline int MAP_DUNKS = 0;
    static inline int ENEMY_DUNKS = 0;
    static inline float enemySmallThrow = 0.0f;
    static inline float enemyMediumThrow = 0.0f;
    static inline float enemyLargeThrow = 0.0f;
    static inline float enemyxLargeThrow = 0.0f;

    // What the stored qualities may hold: accuracy is a percentage, quickness stops where buying stops.
    static constexpr float kMinAccuracy = 0.0f;
    static constexpr float kMaxAccuracy = 100.0f;
    static constexpr float kMinQuickness = 0.0f;
    static constexpr float kMaxQuickness = 7.0f;

    static float getMyTeamAccuracy();
    static void setMyTeamAccuracy(float value);
    static float getMyTeamQuickness();
    static void setMyTeamQuickness(float value);
    static int getMyTeamDunks();
    static void setMyTeamDunks(int value);
    static void TrainingModeValues();

    static void resetStatics();
};
