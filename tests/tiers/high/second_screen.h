// Another screen of the upper tier.
#pragma once
class GameObject;
void buildSecondScreen(GameObject& root);
