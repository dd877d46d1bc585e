// A screen of the upper tier.
#pragma once
class GameObject;
void buildFirstScreen(GameObject& root);
