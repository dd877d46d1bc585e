// The lower tier reaching up by a relative path, which the include path cannot stop.
#include "../high/high.h"
int lowByPath() { return high(); }
