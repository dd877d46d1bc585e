/*
 * Passes as soon as the core header compiles and the test program links.
 */
#include <gtest/gtest.h>
#include "platform/core/core.h"
TEST(Smoke, Builds) { SUCCEED(); }
