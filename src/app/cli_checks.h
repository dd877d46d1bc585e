// Checks for command-line values that CLI11's own validators let through (NaN, empty text, "-1"
// read as a huge unsigned seed), so every option refuses what it cannot honour.
#pragma once
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace cli {
// A finite number within [lo, hi]; NaN and infinities are refused by name.
inline CLI::Validator finiteIn(double lo, double hi) {
    return CLI::Validator(
        [lo, hi](std::string& v) -> std::string {
            char* end = nullptr;
            errno = 0;
            const double d = std::strtod(v.c_str(), &end);
            if (v.empty() || end != v.c_str() + v.size()) return "'" + v + "' is not a number";
            if (!std::isfinite(d)) return "'" + v + "' is not a finite number";
            if (d < lo || d > hi) return "'" + v + "' is outside " + CLI::detail::to_string(lo) + " to " + CLI::detail::to_string(hi);
            return {};
        },
        "NUMBER in [" + CLI::detail::to_string(lo) + ", " + CLI::detail::to_string(hi) + "]");
}

// A whole number of digits only, within [lo, hi]; no sign, so "-1" cannot wrap around.
inline CLI::Validator wholeIn(unsigned long long lo, unsigned long long hi) {
    return CLI::Validator(
        [lo, hi](std::string& v) -> std::string {
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
                return "'" + v + "' is not a whole number of 0 or more";
            errno = 0;
            const unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
            if (errno == ERANGE || n < lo || n > hi)
                return "'" + v + "' is outside " + std::to_string(lo) + " to " + std::to_string(hi);
            return {};
        },
        "INT in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
}

// Text that must not be empty: an empty value is refused, never read as "not given".
inline CLI::Validator nonEmpty(const char* what) {
    return CLI::Validator(
        [what](std::string& v) { return v.empty() ? std::string("needs a ") + what + "; an empty one is refused" : std::string(); },
        "TEXT");
}
}  // namespace cli
