// Hoop area trigger: leaving it clears a player's in-area flag.
#include "match/area.h"

#include "match/player.h"
#include "platform/physics/physics.h"

void Area::OnTriggerExit(Collider& other) {
    GameObject* go = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (Player* p = go->GetComponent<Player>()) p->inArea = false;
}
