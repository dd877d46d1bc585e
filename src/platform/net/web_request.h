// Web requests (GET of text or bytes) completed as callbacks on the main loop, and reachability.
//
// Requests run on libcurl's multi interface, polled once a frame at the start of the frame; no
// threads. Only http and https are accepted, certificates are checked, redirects are limited,
// and an HTTP status of 400 or more is an error. A request tied to an owner (a component) is
// dropped without its callback once the owner is destroyed; any request can be cancelled.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Object;

struct WebResult {
    bool ok = false;
    long status = 0;             // HTTP status; 0 when no response arrived
    std::string text;            // the body as received
    std::vector<uint8_t> bytes;  // the same body as bytes
    std::string error;           // empty when ok
};

using WebRequestId = uint64_t;

class WebRequest {
public:
    using Callback = std::function<void(const WebResult&)>;
    static constexpr int kMaxRedirects = 5;

    // Starts a GET. Even a request refused at once (bad scheme) reports on the next poll, never
    // inside this call.
    static WebRequestId get(const std::string& url, Callback cb, float timeoutSeconds = 30.0f);
    static WebRequestId get(const std::string& url, const Object* owner, Callback cb, float timeoutSeconds = 30.0f);
    // A GET that is stopped, and reported as failed, once the body would pass `maxBytes`.
    static WebRequestId getLimited(const std::string& url, const Object* owner, size_t maxBytes, Callback cb,
                                   float timeoutSeconds = 30.0f);
    static void cancel(WebRequestId id);
    static void cancelAll();
    static int pendingCount();
    // Advances transfers and runs the callbacks of finished ones; the frame does this, tests may too.
    static void poll();
};

class Network {
public:
    // True when some network interface other than loopback is up (cheap, no traffic), unless set.
    static bool reachable();
    // Fixes the answer (tests, the simulator); none restores the real check.
    static void setReachable(std::optional<bool> value);
};
