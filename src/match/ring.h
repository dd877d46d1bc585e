// A hoop: judges each rim touch as a basket or a miss, counts the points and keeps the accuracy handicap.
#pragma once
#include <array>
#include <string>

#include "platform/core/core.h"

class Sphere;
class InGameState;
class UILabel;
class MeshCollider;

class Ring : public Behaviour {
public:
    Handle<MeshCollider> meshCollider;
    Handle<Sphere> sphere;
    Handle<InGameState> inGame;
    Handle<UILabel> scoreStatus;
    Handle<GameObject> replayButton;
    bool isAccuracyFactorAdded = false;
    int playerShootCount = 0;
    int aiShootCount = 0;
    int count = 0;
    std::array<std::string, 4> bigShoot{"BOMB", "THREE POINTS", "EPIC", "TERRIFIC"};
    std::array<std::string, 4> smallShoot{"GREAT", "CLASSIC", "AWESOME", "TWO POINTS"};

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const Collision& c) override;

    void hideReplayButton();
    void specialDunkEffects();
    Routine SetRingColliderAgain();
};
