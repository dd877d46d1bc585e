// A header of the upper tier.
#pragma once
int high();
