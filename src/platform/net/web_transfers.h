// What the two request backends share (libcurl on the desktop, the browser's fetch on the web):
// ids, owners, cancelling, the http-only rule, and a poll that runs every callback from the
// frame, last, never from inside a transfer's own event. A backend only starts, collects and
// releases its transfers.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/net/web_request.h"

struct LifeToken;

struct WebTransfer {
    virtual ~WebTransfer() = default;
    WebRequestId id = 0;
    WebRequest::Callback cb;
    bool hasOwner = false;
    std::weak_ptr<LifeToken> owner;
    size_t maxBytes = 0;              // 0: no limit
    std::optional<WebResult> result;  // the answer, or set at once when the request is refused
    bool cancelled = false;
};

class WebTransfers : public EngineSystem {
public:
    WebTransfers();
    // A backend's destructor calls cancelAll() first: releasing needs the backend alive.
    ~WebTransfers() override;

    WebRequestId start(const std::string& url, const Object* owner, WebRequest::Callback cb, float timeout,
                       size_t maxBytes);
    void cancel(WebRequestId id);
    void cancelAll();
    int pending() const;
    void poll();

    void beginFrame() override { poll(); }
    // A wiped world drops every request with it.
    void reset() override { cancelAll(); }

protected:
    virtual std::unique_ptr<WebTransfer> make() = 0;
    // Starts `t` towards an http or https `url`, or sets its result to why it cannot.
    virtual void begin(WebTransfer& t, const std::string& url, float timeout) = 0;
    // Moves the answers of finished transfers into their results, in the order they finished.
    virtual void collect(std::vector<WebTransfer*>& finished) { (void)finished; }
    virtual void release(WebTransfer& t) = 0;

    std::vector<std::unique_ptr<WebTransfer>> transfers;

private:
    WebRequestId nextId = 1;
    bool polling = false;
};

// The backend's one transfer set, made on first use.
WebTransfers& webTransfers();
// Whether the device has a network, asked of the platform (the setting of tests comes first).
bool deviceNetworkReachable();
