// The tier's screen table includes every screen: allowed.
#include "high/first_screen.h"
#include "high/second_screen.h"
