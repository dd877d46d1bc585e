// A screen including another screen of its tier: the check must name this file.
#include "high/first_screen.h"
#include "high/second_screen.h"
void buildFirstScreen(GameObject& root) { buildSecondScreen(root); }
