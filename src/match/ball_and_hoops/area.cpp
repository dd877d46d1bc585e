// Hoop area trigger: leaving it clears a player's in-area flag.
#include "match/ball_and_hoops/area.h"

#include "match/players/player.h"
#include "platform/physics/physics.h"

void Area::OnTriggerExit(Collider& other) {
    GameObject* go = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (Player* p = go->GetComponent<Player>()) p->inArea = false;
}
