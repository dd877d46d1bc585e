// The queue of notices waiting for a screen.
#include "platform/core/player_notices.h"

namespace {
std::vector<std::string>& queue() {
    static std::vector<std::string> q;
    return q;
}
}  // namespace

void PlayerNotices::post(std::string text) { queue().push_back(std::move(text)); }

std::vector<std::string> PlayerNotices::take() {
    std::vector<std::string> out;
    out.swap(queue());
    return out;
}

bool PlayerNotices::pending() { return !queue().empty(); }
