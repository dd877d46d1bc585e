// One squad player: name, shirt number and the four skills, as the squad file stores them.
#pragma once
#include <string>

struct TeamManagement {
    std::string PlayerName;
    std::string ShirtNumber;
    float Aggression = 0.0f;
    float Dribling = 0.0f;
    float Physical = 0.0f;
    float BallControl = 0.0f;

    TeamManagement() = default;
    TeamManagement(std::string num, std::string name, float aggression, float dribling, float physical,
                   float ballControl)
        : PlayerName(std::move(name)), ShirtNumber(std::move(num)), Aggression(aggression), Dribling(dribling),
          Physical(physical), BallControl(ballControl) {}

    // The mean of the four skills, 0 to 100.
    float average() const { return (Aggression + Dribling + Physical + BallControl) / 4.0f; }
    bool operator==(const TeamManagement&) const = default;
};
