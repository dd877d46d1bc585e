/*
 * Ends the screen's dialog subscription when it is destroyed, and changes the button row for the
 * derived screens: the next arrow bounces, or the next and restart buttons are destroyed.
 */
#include "competitions/results/competition_match_end.h"

#include "menu_kit/alert_dialog_manager.h"
#include "platform/tween/tween.h"

void CompetitionMatchEnd::OnDestroy() {
    AlertDialogManager::unsubscribe(this);
    MenuScreen::OnDestroy();
}

void CompetitionMatchEnd::bounceNextArrow() {
    if (!nextMatchButton || nextMatchButton->transform().childCount() == 0) return;
    GameObject* arrow = nextMatchButton->transform().GetChild(0)->gameObject();
    const Vector3 home = arrow->transform().localPosition();
    TweenParams p;
    p.duration = 1.0f;
    p.local = true;
    p.loop = LoopType::Loop;
    p.ignoreTimeScale = true;
    // Only y differs from home, so the arrow moves straight along the vertical.
    Tween::moveFrom(arrow, Vector3(home.x, 73.0f, home.z), p);
}

void CompetitionMatchEnd::removeNextAndRestart() {
    if (nextMatchButton) Destroy(nextMatchButton.get());
    if (restartButton) Destroy(restartButton.get());
}
