// Anything with a colour a colour or alpha tween can drive (UI widgets implement it).
#pragma once
#include "platform/core/math.h"

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Vector4 color() const = 0;
    virtual void setColor(Vector4 c) = 0;
};
