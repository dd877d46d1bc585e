// The real "Basket_Match" scene, built fresh per test with fixed match parameters, plus handles to its parts.
#pragma once
#include <string>

#include "app/game_setup.h"
#include "game_state/game_mode_manager.h"
#include "game_state/controller_script.h"
#include "game_state/court_layout.h"
#include "match/state/in_game_state.h"
#include "match/players/player.h"
#include "match/ball_and_hoops/ring.h"
#include "match/ball_and_hoops/sphere.h"
#include "game_state/team_management_script.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "support/scene_fixture.h"

// Builds the real match scene and lets a test arrange it by hand. Call load() first: it writes the
// static match parameters, loads the scene and runs two frames, and after that the lookups find
// their objects. They search the scene at each call, so they follow a reload, while pointers kept
// from before it do not. The placing helpers write straight into players and ball, and stepUntil()
// then lets the game run.
class BasketMatchFixture : public SceneFixture {
protected:
    void SetUp() override {
        registerGame();
        SceneFixture::SetUp();
        // Input is shared by all tests, so a stick or touch still held would steer the next one;
        // it is let go before and after each test.
        InputSource::releaseAll();
    }
    void TearDown() override {
        InputSource::releaseAll();
        SceneFixture::TearDown();
    }

    // The parameters the versus screen would set, then the scene and its first frames.
    void load(GameModeManager::GameMode mode = GameModeManager::GameMode::KNOCKOUT) {
        GameModeManager::mode = mode;
        TeamManagementScript::PLAYER_QUICKNESS_VALUE = 5.0f;
        TeamManagementScript::ENEMY_QUICKNESS_VALUE = 5.0f;
        TeamManagementScript::ENEMY_DEFENCE_VALUE = 4.0f;
        TeamManagementScript::ENEMY_ACCURACY_VALUE = 6.0f;
        TeamManagementScript::ENEMY_DUNKS = 3;
        SceneManager::LoadSceneNow(SceneManager::buildIndexOf("Basket_Match"));
        step(2);
    }

    InGameState* game() const {
        GameObject* cam = GameObject::FindWithTag("MainCamera");
        return cam ? cam->GetComponent<InGameState>() : nullptr;
    }
    // Unlike game(), this does not check for a missing object, so it needs a loaded scene.
    Sphere* ball() const { return GameObject::FindWithTag("Ball")->GetComponent<Sphere>(); }
    Rigidbody* ballBody() const { return ball()->rigidbody(); }
    // Indices start at 0 and names at 1: user(0) is "Player1" and cpu(4) is "Opponent5".
    Player* user(int i) const { return byName("Player" + std::to_string(i + 1)); }
    Player* cpu(int i) const { return byName("Opponent" + std::to_string(i + 1)); }
    Ring* hoop(const char* tag) const { return GameObject::FindWithTag(tag)->GetComponent<Ring>(); }

    static Player* byName(const std::string& n) {
        GameObject* go = GameObject::Find(n);
        return go ? go->GetComponent<Player>() : nullptr;
    }

    // Takes every player off the court except the ones named.
    void keepOnly(std::initializer_list<Player*> keep) {
        for (int i = 0; i < 5; ++i)
            for (Player* p : {user(i), cpu(i)}) {
                if (!p) continue;
                bool k = false;
                for (Player* q : keep) k = k || q == p;
                // Players are switched off, not destroyed, so pointers to them stay valid.
                if (!k) p->gameObject()->SetActive(false);
            }
    }

    // Puts the ball loose at p with velocity v.
    void throwBall(Vector3 p, Vector3 v) {
        ball()->owner = nullptr;
        // A kinematic body ignores its velocity, so this comes before setVelocity().
        ballBody()->setIsKinematic(false);
        ball()->transform().setPosition(p);
        ballBody()->setVelocity(v);
    }

    // Gives the ball to the player, standing at `pos` facing `facing`.
    void giveBall(Player* p, Vector3 pos, Vector3 facing) {
        p->transform().setPosition(pos);
        p->transform().setRotation(Quat::lookRotation(facing));
        p->timeToBeSelectable = -1.0f;
        p->temporallyUnselectable = false;
        ball()->owner = p->gameObject();
        ballBody()->setVelocity(Vec3::zero);
        // One up and half a unit ahead: at the origin facing +z the ball sits at (0, 1, 0.5).
        ball()->transform().setPosition(pos + Vector3(0.0f, 1.0f, 0.0f) + 0.5f * p->transform().forward());
    }

    // Seconds are turned into frames at 60 a second, so 4.0 is at most 240 steps. The condition is
    // tested before each step, so one that already holds costs no frame.
    template <class Pred>
    bool stepUntil(Pred pred, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            step();
        }
        // The last step has not been tested yet inside the loop.
        return pred();
    }
};
