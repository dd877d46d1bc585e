// The lower tier reaching up with angle brackets: the check must name this file too.
#include <high/high.h>
int lowByAngle() { return high(); }
