// Restores every static holder to its process-start values, so each test starts like a fresh launch.
#pragma once
#include <functional>

class StaticResets {
public:
    // Holders call this from their module's registration function.
    static void add(std::function<void()> fn);
    static void resetAll();
};
