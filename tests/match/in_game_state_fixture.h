// A small court for the match controller: two hoops, five still players a side, the ball, spots, the clock and the ad object.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "support/recording_ad_controller.h"
#include "app/game_setup.h"
#include "game_state/game_constants.h"
#include "game_state/game_mode_manager.h"
#include "match/state/in_game_state.h"
#include "match/players/player.h"
#include "match/state/scorer_time_hud.h"
#include "match/ball_and_hoops/sphere.h"
#include "platform/animation/animation.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"

class InGameStateFixture : public SceneFixture {
protected:
    InGameState* game = nullptr;
    ScorerTimeHUD* clock = nullptr;
    Sphere* sphere = nullptr;
    GameObject* playerRing = nullptr;
    GameObject* opponentRing = nullptr;
    GameObject* dunkPlayer = nullptr;
    GameObject* dunkOpponent = nullptr;
    std::vector<GameObject*> users, computers;
    RecordingAdController* adController = nullptr;

    void SetUp() override {
        registerGame();
        SceneFixture::SetUp();
    }

    // Players and ball stay still (their own behaviours are off) so only the controller acts.
    void buildCourt(GameMode mode = GameMode::KNOCKOUT) {
        GameModeManager::mode = mode;
        Engine::BuildScope scope;
        GameObject* ui = GameObject::Create("AdController");
        ui->tag = "UI";
        adController = ui->AddComponent<RecordingAdController>();

        playerRing = object("HoopA", "PlayerRing", {0, 3, -14});
        opponentRing = object("HoopB", "OponentRing", {0, 3, 14});
        dunkPlayer = object("DunkA", "dunkPlayer", {0, 3, -13});
        dunkOpponent = object("DunkB", "dunkOpponent", {0, 3, 13});

        GameObject* ball = object("Ball", "Ball", {0, 1, 0});
        // No floor here, so the ball floats.
        ball->AddComponent<Rigidbody>()->setUseGravity(false);
        sphere = ball->AddComponent<Sphere>();
        sphere->setEnabled(false);

        GameObject* homeParent = object("HomeTeam", "Untagged", {0, 0, 0});
        GameObject* awayParent = object("AwayTeam", "Untagged", {0, 0, 0});
        for (int i = 0; i < 5; ++i) {
            users.push_back(player("Home" + std::to_string(i), "PlayerTeam", homeParent, {-4.0f + 2.0f * i, 0, -3.0f - i}));
            computers.push_back(player("Away" + std::to_string(i), "OponentTeam", awayParent, {-4.0f + 2.0f * i, 0, 3.0f + i}));
        }

        GameObject* timer = object("Clock", "Timer", {0, 0, 0});
        clock = timer->AddComponent<ScorerTimeHUD>();

        GameObject* cam = object("Main Camera", "MainCamera", {-18, 17, 0});
        cam->transform().LookAt(Vec3::zero);
        game = cam->AddComponent<InGameState>();
        game->sphere = Handle<Sphere>(sphere);
        game->playerParent = Handle<GameObject>(homeParent);
        game->opponentParent = Handle<GameObject>(awayParent);
        game->throwPlayer = Handle<GameObject>(object("KickOffA", "Untagged", {0, 0, -12}));
        game->throwOponent = Handle<GameObject>(object("KickOffB", "Untagged", {0, 0, 12}));
        game->center = Handle<GameObject>(object("Centre", "Untagged", {0, 0.5f, 0}));
    }

    // A new court in place of the last one, as a fresh test would have it (for tables of cases).
    void freshCourt(GameMode mode = GameMode::KNOCKOUT) {
        SceneFixture::SetUp();
        users.clear();
        computers.clear();
        buildCourt(mode);
    }

    GameObject* object(const std::string& name, const std::string& tag, Vector3 pos, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->tag = tag;
        go->transform().setPosition(pos);
        return go;
    }

    GameObject* player(const std::string& name, const std::string& tag, GameObject* parent, Vector3 pos) {
        GameObject* go = object(name, tag, pos, parent);
        auto* anim = go->AddComponent<Animation>();
        for (const char* clip : {"pass", "idle", "block"}) anim->AddClip(std::make_shared<AnimationClip>(clip, 1.0f));
        auto* p = go->AddComponent<Player>();
        p->setEnabled(false);
        p->resetPosition = pos;
        return go;
    }

    Player* P(GameObject* go) const { return go->GetComponent<Player>(); }

    // Puts the clock just short of the end of round `round` (1-based) and lets it reach it.
    void playToRoundEnd(int round) {
        clock->timeMatch = static_cast<float>(round) * 2400.0f - 0.01f;
        step(3);
        ASSERT_FALSE(clock->isTimeRunning) << "round " << round << " should have stopped the clock";
    }

    // What the round summary's continue button does to the match.
    void continueFromSummary() {
        game->swapPositions();
        Time::timeScale = 1.0f;
    }

    // A basket as the hoop reports it.
    void basket(bool byUser, int points) {
        if (byUser) game->score_local += points;
        else game->score_visiting += points;
        game->scoredbyPlayer = byUser;
        game->scoredbyOponent = !byUser;
        game->scoredBy = byUser ? "OponentRing" : "PlayerRing";
        game->hasGoal = true;
        game->state = InGameState::GameState::SCORED;
    }
};
