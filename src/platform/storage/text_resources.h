// Text resources compiled into the program (default configurations, localisation tables), by name.
#pragma once
#include <optional>
#include <string>

class TextResources {
public:
    static void add(const std::string& name, std::string text);
    static std::optional<std::string> load(const std::string& name);
    static bool has(const std::string& name);
};
