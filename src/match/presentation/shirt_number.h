// A player's own shirt: the team's kit with his number and name printed on it, made once the match has drawn the kits.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/core.h"

class Material;

class ShirtNumber : public Behaviour {
public:
    std::string number;
    std::string name;
    bool homeSide = false;
    std::shared_ptr<Material> teamKit;  // the side's kit (the shorts wear it)
    std::shared_ptr<Material> shirt;    // this player's shirt

    // Whether shirts get their own lettered texture. Off where nothing is drawn (headless runs and
    // tests): the shirt then wears the side's kit texture and no pixels are painted for it.
    static inline bool paintShirts = false;

    // Runs after the match controller has drawn the visitors' kit.
    void Start() override;
    // The kit number a material shows (1..12), 0 when it shows none.
    static int kitOf(const Material& m);

    struct Lettering {
        std::string number, name;
    };
    // What the user's five on court wear: the squad's first five in line-up order (read from the
    // squad file when none is in memory yet); places the squad does not fill take the numbers and
    // names a new squad starts with.
    static std::array<Lettering, 5> userLineUp();
    // What the computer side wears: the team's own roster.
    static std::array<Lettering, 5> opponentLineUp(const std::string& team);
};
