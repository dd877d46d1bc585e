/*
 * Keeps the list of requests and decides when each callback runs, leaving the transfer itself to a
 * backend. start() queues a transfer, either begun by the backend or already holding a refusal.
 * poll() then works in three stages: it moves finished results out, runs their callbacks, and
 * erases what is done. Cancelling during a poll only marks entries, because that poll still holds
 * pointers to them. The static WebRequest functions forward to the one set from webTransfers().
 */
#include "platform/net/web_transfers.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"

namespace {
bool startsWith(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

std::optional<bool>& reachableOverride() {
    static std::optional<bool> v;
    static bool registered = false;
    if (!registered) {
        // Set before add() so that a nested call cannot register the reset twice.
        registered = true;
        StaticResets::add([] { reachableOverride().reset(); });
    }
    return v;
}
}  // namespace

WebTransfers::WebTransfers() { Engine::get().addSystem(this); }
WebTransfers::~WebTransfers() {
    transfers.clear();
    Engine::get().removeSystem(this);
}

WebRequestId WebTransfers::start(const std::string& url, const Object* owner, WebRequest::Callback cb, float timeout,
                                 size_t maxBytes) {
    std::unique_ptr<WebTransfer> t = make();
    t->id = nextId++;
    t->maxBytes = maxBytes;
    t->cb = std::move(cb);
    if (owner) {
        // An empty weak_ptr also reads as expired, so this flag tells a request without an owner
        // from one whose owner is gone.
        t->hasOwner = true;
        t->owner = owner->lifeToken();
    }
    if (!startsWith(url, "http://") && !startsWith(url, "https://")) {
        WebResult r;
        r.error = "only http and https addresses are fetched: " + url;
        t->result = std::move(r);
    } else {
        begin(*t, url, timeout);
    }
    WebRequestId id = t->id;
    transfers.push_back(std::move(t));
    return id;
}

// The entry stays until the end of the next poll. Clearing `cb` also silences a request whose
// result the current poll has already taken but not yet delivered. An unknown or finished id does
// nothing.
void WebTransfers::cancel(WebRequestId id) {
    for (auto& t : transfers)
        if (t->id == id) {
            release(*t);
            t->cancelled = true;
            t->cb = nullptr;
        }
}

void WebTransfers::cancelAll() {
    for (auto& t : transfers) {
        release(*t);
        t->cancelled = true;
        t->cb = nullptr;
    }
    // Inside a poll, `done` still points at these transfers; the erase at its end removes them
    // instead.
    if (!polling) transfers.clear();
}

int WebTransfers::pending() const {
    int n = 0;
    for (auto& t : transfers) n += t->cancelled ? 0 : 1;
    return n;
}

void WebTransfers::poll() {
    if (polling) return;  // a callback that polls again
    polling = true;
    // Raw pointers stay good while callbacks start requests: the vector may reallocate, but the
    // transfers it owns do not move.
    std::vector<std::pair<WebTransfer*, WebResult>> done;
    auto take = [&done](WebTransfer* t) {
        done.push_back({t, std::move(*t->result)});
        t->result.reset();
        // Here the flag means "dealt with": the transfer is not taken twice, no longer counts as
        // pending in its own callback, and is erased below.
        t->cancelled = true;
    };
    // Answers already there (refused at the start, or set by the browser), then the backend's.
    for (auto& t : transfers)
        if (t->result && !t->cancelled) take(t.get());
    std::vector<WebTransfer*> finished;
    collect(finished);
    for (WebTransfer* t : finished)
        if (t->result && !t->cancelled) {
            release(*t);
            take(t);
        }
    // Callbacks run last: they may start or cancel requests.
    for (auto& [t, result] : done) {
        // Checked right before each call, since an earlier callback in this loop may have
        // destroyed the owner.
        bool ownerGone = t->hasOwner && t->owner.expired();
        if (!t->cb || ownerGone) continue;
        // Moved out first, so a callback that cancels its own request does not destroy the
        // function being run.
        auto cb = std::move(t->cb);
        t->cb = nullptr;
        try {
            cb(result);
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("web request callback failed: ") + ex.what());
        }
    }
    // Requests started by the callbacks are not marked, so they stay, and even one refused at once
    // waits for the next poll.
    transfers.erase(std::remove_if(transfers.begin(), transfers.end(),
                                   [this](const std::unique_ptr<WebTransfer>& t) {
                                       if (!t->cancelled) return false;
                                       release(*t);
                                       return true;
                                   }),
                    transfers.end());
    polling = false;
}

WebRequestId WebRequest::get(const std::string& url, Callback cb, float timeoutSeconds) {
    return webTransfers().start(url, nullptr, std::move(cb), timeoutSeconds, 0);
}
WebRequestId WebRequest::get(const std::string& url, const Object* owner, Callback cb, float timeoutSeconds) {
    return webTransfers().start(url, owner, std::move(cb), timeoutSeconds, 0);
}
WebRequestId WebRequest::getLimited(const std::string& url, const Object* owner, size_t maxBytes, Callback cb,
                                    float timeoutSeconds) {
    return webTransfers().start(url, owner, std::move(cb), timeoutSeconds, maxBytes);
}
void WebRequest::cancel(WebRequestId id) { webTransfers().cancel(id); }
void WebRequest::cancelAll() { webTransfers().cancelAll(); }
int WebRequest::pendingCount() { return webTransfers().pending(); }
void WebRequest::poll() { webTransfers().poll(); }

bool Network::reachable() {
    // Tests whether an answer was set, not what it is: a set `false` is returned without asking
    // the platform.
    if (auto v = reachableOverride()) return *v;
    return deviceNetworkReachable();
}
void Network::setReachable(std::optional<bool> value) { reachableOverride() = value; }
