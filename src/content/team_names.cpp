// Display names of the catalogue's teams: the keys stay as saves, flags and sprites store them.
#include "content/team_names.h"

#include "platform/ui/localization.h"

namespace content {
namespace {
constexpr struct {
    const char* key;
    const char* text;
} kNames[] = {
    {"Newzealand", "New Zealand"},
    {"Austrailia", "Australia"},
    {"PNG", "Papua New Guinea"},
    {"Dominican", "Dominican Republic"},
};
}  // namespace

void registerTeamNames() {
    for (const auto& n : kNames) Localization::add(n.key, Localization::defaultLanguage, n.text);
}

std::string teamDisplayName(const std::string& team) {
    if (auto text = Localization::find(team)) return *text;
    // Before the table is filled (a screen built on its own) the English names still hold.
    for (const auto& n : kNames)
        if (team == n.key) return n.text;
    return team;
}
}  // namespace content
