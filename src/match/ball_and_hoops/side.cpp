// Sideline wall and trigger: throw-ins for the ball, the way home for players who step out.
#include "match/ball_and_hoops/side.h"

#include "game_state/tags.h"
#include "match/state/in_game_state.h"
#include "match/players/player.h"
#include "match/ball_and_hoops/sphere.h"
#include "platform/physics/physics.h"

namespace {
using GS = InGameState::GameState;
}

// The throw-in spot is where the ball is at this moment, and the ball is freed first so nobody
// counts as its holder.
void Side::startThrowIn() {
    if (!sphere || !sphere->inGame) return;
    InGameState& g = *sphere->inGame;
    sphere->owner = nullptr;
    g.state = GS::THROW_IN;
    g.positionSide = sphere->transform().position();
    g.baseLine = baseLine;
}

void Side::OnTriggerEnter(Collider& other) {
    if (!sphere || !sphere->inGame) return;
    GameObject* go = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    InGameState& g = *sphere->inGame;
    const bool isPlayer = go->CompareTag(Tags::kPlayerTeam) || go->CompareTag(Tags::kOponentTeam);
    // A player who steps out without the ball is sent home and cannot be picked for 0.5 s; the
    // holder is spared, since the ball going out with him decides the play.
    if (isPlayer && g.state == GS::PLAYING && sphere->owner.get() != go) {
        if (Player* p = go->GetComponent<Player>()) {
            p->temporallyUnselectable = true;
            p->timeToBeSelectable = 0.5f;
            p->state = Player::Player_State::GO_ORIGIN;
        }
    }
    // Either touch restarts a throw-in under way. startThrowIn sets THROW_IN, so the PLAYING test
    // below then fails and one touch starts at most one throw-in.
    if (g.state == GS::THROW_IN_DOING && (isPlayer || go->CompareTag(Tags::kBall))) startThrowIn();
    if (go->CompareTag(Tags::kBall) && g.state == GS::PLAYING) startThrowIn();
}

void Side::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag(Tags::kBall) || !sphere || !sphere->inGame) return;
    InGameState& g = *sphere->inGame;
    g.state = GS::THROW_IN;
    g.positionSide = sphere->transform().position();
    g.baseLine = baseLine;
}
