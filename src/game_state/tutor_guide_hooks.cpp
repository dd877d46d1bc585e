// Screens tell the guided tutorial where the user is; without the guide overlay nothing happens.
#include "game_state/tutor_guide_hooks.h"

#include "game_state/tags.h"
#include "platform/core/core.h"

bool TutorGuideHooks::running() { return GameObject::FindWithTag(Tags::kTutorGuide) != nullptr; }

void TutorGuideHooks::step(TutorGuideState s, bool recheck) {
    if (!running()) return;
    if (setStep) setStep(s, recheck);
    else Debug::Logf("Guided tutorial: step {}", static_cast<int>(s));
}

bool TutorGuideHooks::isAt(TutorGuideState s) { return running() && currentStep && currentStep() == s; }
