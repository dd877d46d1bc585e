// A player's own shirt: the team's kit with his number printed on it, made once the match has drawn the kits.
#pragma once
#include <memory>

#include "platform/core/core.h"

class Material;

class ShirtNumber : public Behaviour {
public:
    int number = 0;
    bool homeSide = false;
    std::shared_ptr<Material> teamKit;  // the side's kit (the shorts wear it)
    std::shared_ptr<Material> shirt;    // this player's shirt

    // Runs after the match controller has drawn the visitors' kit.
    void Start() override;
    // The kit number a material shows (1..12), 0 when it shows none.
    static int kitOf(const Material& m);
};
