// The arena's small decorations: random backdrop and arena floor, team flags, shields, cheerleaders, spent effects.
#pragma once
#include <memory>
#include <string>

#include "platform/core/core.h"

class Material;

// Draws one of five arena looks when the match starts.
class GroundTextures : public Behaviour {
public:
    std::shared_ptr<Material> bg;
    std::shared_ptr<Material> ground;
    static inline int TexturesNumber = 1;

    void Start() override;
    static void resetStatics() { TexturesNumber = 1; }
};

// The two teams' flags hanging in the arena.
class FlagScript : public Behaviour {
public:
    std::shared_ptr<Material> ownFlag;
    std::shared_ptr<Material> OppFlag;
    static inline Handle<FlagScript> share;

    void OnEnable() override;
    static void resetStatics() { share.reset(); }

private:
    void showFlags();
};

// A shield whose colour comes from the preference named by `localOrVisiting`.
class SetShield : public Behaviour {
public:
    std::string localOrVisiting;
    void Start() override;
    // The colour shown when the preference was never stored (the shield picker's first choice).
    static std::string defaultShield(const std::string& key) { return key == "Local" ? "Blue" : "Green"; }
};

// Every child dances the same routine, drawn once.
class DancingGirlsManager : public Behaviour {
public:
    void Awake() override;
};

// Removes its object a little after it appears.
class DestroyItself : public Behaviour {
public:
    void Start() override;
};
