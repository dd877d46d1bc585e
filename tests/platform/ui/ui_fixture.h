// A fresh world with a UI root on a 1920x1080 screen and no input held, for the widget tests.
#pragma once
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "support/scene_fixture.h"

class UiFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        InputSource::releaseAll();
        UIRoot::setScreenSize(1920, 1080);
        root = ui::makeRoot();
    }
    void TearDown() override {
        InputSource::releaseAll();
        SceneFixture::TearDown();
    }
    GameObject* root = nullptr;
};
