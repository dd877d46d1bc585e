// The lower tier reaching up: the check must name this file.
#include "low/low.h"
#include "high/high.h"
int low() { return high(); }
