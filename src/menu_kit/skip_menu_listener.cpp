/*
 * Hides the tapped object by deactivating it, without destroying it, and ignores taps under any
 * other name than "btnSkip".
 */
#include "menu_kit/skip_menu_listener.h"

void SkipMenuListener::OnClick() {
    if (name() == "btnSkip") gameObject()->SetActive(false);
}
