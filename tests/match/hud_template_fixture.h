// A small match scene for the HUD, camera and panels: ball, one player a side, two hoops, the match
// camera, and the HUD from its template; the match components that would play are kept still.
#pragma once
#include <string>

#include "game_state/game_mode_manager.h"
#include "match/camera/camera_game.h"
#include "match/hud/hud_template.h"
#include "match/hud/hudmanager_script.h"
#include "match/state/in_game_state.h"
#include "match/players/player.h"
#include "match/ball_and_hoops/sphere.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/ui.h"
#include "support/scene_fixture.h"

class MatchHudFixture : public SceneFixture {
protected:
    GameObject* ball = nullptr;
    Sphere* sphere = nullptr;
    GameObject* user = nullptr;      // tagged "PlayerTeam"
    GameObject* computer = nullptr;  // tagged "OponentTeam"
    GameObject* playerRing = nullptr;
    GameObject* opponentRing = nullptr;
    GameObject* cam = nullptr;
    InGameState* game = nullptr;
    Camera_Game* camera = nullptr;
    GameObject* hudRoot = nullptr;
    HudmanagerScript* hud = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        PlayerPrefs::DeleteAll();
        registerMatchScreens();
        UIRoot::setScreenSize(1920, 1080);
        UICamera::get();
        InputSource::releaseAll();
    }

    // Builds the scene in `mode`; the HUD is left out when `withHud` is false.
    void buildScene(GameMode mode, bool withHud = true) {
        GameModeManager::mode = mode;
        Engine::BuildScope scope;
        ball = GameObject::Create("Ball");
        ball->tag = "Ball";
        ball->transform().setPosition({0, 1, 0});
        sphere = ball->AddComponent<Sphere>();
        sphere->setEnabled(false);
        user = makePlayer("User", "PlayerTeam", {0, 0, -2});
        computer = makePlayer("Computer", "OponentTeam", {0, 0, 2});
        playerRing = makeHoop("PlayerHoop", "PlayerRing", {0, 3, -14});
        opponentRing = makeHoop("OpponentHoop", "OponentRing", {0, 3, 14});
        // The camera comes before the HUD, as in the match scene.
        cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({-18, 17, 0});
        cam->AddComponent<Camera>();
        game = cam->AddComponent<InGameState>();
        game->setEnabled(false);
        camera = cam->AddComponent<Camera_Game>();
        if (withHud) hudRoot = Resources::Instantiate(kMatchHudPath);
        if (hudRoot) hud = hudRoot->GetComponentInChildren<HudmanagerScript>(true);
    }

    GameObject* makePlayer(const std::string& name, const std::string& tag, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform().setPosition(pos);
        go->AddComponent<Player>()->setEnabled(false);
        return go;
    }
    GameObject* makeHoop(const std::string& name, const std::string& tag, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform().setPosition(pos);
        return go;
    }

    // Gives `holder` the ball `distance` from the point it attacks (set up here when it has none).
    void holdAt(GameObject* holder, float distance) {
        Player* p = holder->GetComponent<Player>();
        if (!p->dunkTransformation) {
            GameObject* point = GameObject::Create(holder->name + "AttackPoint");
            point->transform().setPosition({0, 2.8f, 13.5f});
            p->dunkTransformation = point;
        }
        sphere->owner = holder;
        ball->transform().setPosition(p->dunkTransformation->transform().position() - Vector3(0, 0, distance));
        sphere->goalDistanceFromPlayer = distance;
    }

    // Any object under the HUD by name, active or not.
    GameObject* hudPart(const std::string& name) const {
        Transform* t = hudRoot ? hudRoot->transform().FindDeep(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }

    // Touches through the UI hit test, as a finger would.
    void press(GameObject* target) {
        ASSERT_NE(target, nullptr);
        auto pt = UICamera::screenPointOf(target);
        ASSERT_TRUE(pt.has_value()) << target->name;
        InputSource::mouseMove(*pt);
        InputSource::mouseDown(0);
        step();
    }
    void release() {
        InputSource::mouseUp(0);
        step();
    }
    void click(GameObject* target) {
        press(target);
        release();
    }
};
