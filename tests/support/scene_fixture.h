// A fresh world per test, stepped frame by frame at a fixed rate with a fixed seed.
#pragma once
#include <gtest/gtest.h>

#include "platform/core/core.h"

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Steps `frames` frames of `dt` real seconds each.
    void step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps whole frames until `seconds` of real time have passed.
    void stepSeconds(float seconds, float dt = 1.0f / 60.0f);
};
