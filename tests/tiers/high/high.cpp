// The upper tier may use the lower one.
#include "high/high.h"
#include "low/low.h"
int high() { return low(); }
