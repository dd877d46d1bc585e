// Builds the "Basket_Match" scene: court, hoops, edge volumes, spots, two teams, ball, camera and HUD anchors.
#pragma once

void buildMatchScene();