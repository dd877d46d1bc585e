// Small promotion helpers: a button that opens a store page, and an object shown only online.
#pragma once
#include <string>

#include "platform/core/core.h"

class OpenUrlOnButtonClick : public Behaviour {
public:
    std::string androidURL;  // a package id
    void OnClick();
};

class CheckIfInternet : public Behaviour {
public:
    void OnEnable() override;
};
