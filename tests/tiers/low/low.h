// A header of the lower tier.
#pragma once
int low();
