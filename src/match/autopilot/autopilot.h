// Plays the user's side of a match through the same input a person gives: the stick axes and touches on the HUD.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/core.h"

class Sphere;
class InGameState;
class Player;
class SummaryMenuManager;
class PauseMenuListener;

class Autopilot : public Behaviour {
public:
    // Who plays: the expert sees the match as the game holds it and answers at once; the novice
    // (NovicePilot) sees only the screen and answers a reaction time later; the keyboard novice
    // (KeyboardPilot) plays the novice's plan on the keys.
    enum class Pilot { Expert, Novice, Keyboard };
    static const char* pilotName(Pilot p);
    static std::optional<Pilot> pilotByName(std::string_view name);

    // When on, every "Basket_Match" that loads gets a pilot of the chosen kind (the simulator,
    // the demo and scripts).
    static void enableForMatches(bool on);
    static bool enabledForMatches();
    static void usePilot(Pilot p);
    static Pilot pilot();
    // Off again for a fresh world; the scene listener stays, it is wired once per process.
    static void resetStatics();
    // Adds a pilot of the chosen kind (or of `p`) to the current scene, on an object of its own.
    static Autopilot* attach();
    static Autopilot* attach(Pilot p);

    // Seconds of open play between visits to the pause menu; 0 never pauses.
    float pauseEvery = 0.0f;
    // Real seconds a summary or the pause menu stays up before its button is pressed.
    float summaryDelay = 1.5f;
    float pauseDelay = 0.5f;
    // How it plays: the share of possessions that take an offered dunk, of defensive duels it lets go
    // and of shots it tries to block.
    float dunkChance = 0.6f;
    float lazyDefence = 0.3f;
    float blockChance = 0.5f;
    // The share of possessions played for a three: a shot from beyond the three-point distance,
    // no dunk.
    float threeChance = 0.3f;

    // What it has pressed, for the simulator's report and tests.
    int continuesPressed = 0;
    int pausesOpened = 0;
    int shotsTaken = 0;
    int dunksTried = 0;
    int passesMade = 0;
    int blocksTried = 0;
    int throwInsTaken = 0;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Stick values that move a player along the world direction `dir` as the match camera sees it.
    static Vector2 stickFor(const Vector3& dir, const Transform& camera);

protected:
    // One frame of the match while the game runs.
    virtual void playMatch();
    // Hands this frame's stick to the game: the expert reports the axes as the stick kit does.
    virtual void applyStick();
    // Opens the pause menu when `pauseEvery` seconds of play have passed; true when it did.
    bool pauseIfDue();

    // Looked for every frame while a menu may be up.
    KeptComponents<SummaryMenuManager> summaries_;
    KeptComponents<PauseMenuListener> pauses_;
    // One finger on one HUD button: down for some frames, then up.
    struct Finger {
        Handle<GameObject> target;
        Vector2 point{0.0f};
        int framesLeft = 0;
        bool down = false;
    };
    enum Button { Pass, Block, TapShoot, Dunk, PauseBtn, ResumeBtn, ContinueBtn, kButtons };

    bool findScene();
    void attack(Player& carrier);
    void defend(Player* steered);
    void takeThrowIn();
    void handleMenus();
    void steer(const Vector3& from, const Vector3& to);
    // Presses the named button for `frames` frames when a touch can reach it; false otherwise.
    virtual bool press(Button b, GameObject* target, int frames);
    bool pressed(Button b) const { return fingers_[b].down; }
    virtual void release(Button b);
    void updateFingers();
    GameObject* findButton(const char* name) const;

    Handle<Sphere> ball_;
    Handle<InGameState> game_;
    Handle<GameObject> camera_;
    std::array<Finger, kButtons> fingers_{};
    Vector2 stick_{0.0f};
    float playSeconds_ = 0.0f;    // open play since the last pause
    float menuWait_ = 0.0f;       // real seconds the current menu has been up
    float throwInWait_ = -1.0f;   // seconds left before the user's throw-in
    float shotRange_ = 7.0f;      // this possession's shooting distance
    float holdSeconds_ = 0.0f;    // how long the current carrier has had the ball
    float blockCooldown_ = 0.0f;
    float actionWait_ = 0.0f;
    bool wantDunk_ = false;      // this possession takes a dunk when offered
    Handle<GameObject> lastCarrier_;
    Handle<GameObject> lastDefender_;
    bool chaseLazy_ = false;
    float reaction_ = 0.0f;
    Vector3 chaseTarget_{0.0f};
};
