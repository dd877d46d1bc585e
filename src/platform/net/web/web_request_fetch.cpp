// Web requests through the browser's fetch (emscripten's Fetch API) in place of libcurl: the same
// rules (http and https only, an HTTP status of 400 or more is an error, a size limit, owners and
// cancelling), with every callback still run by the frame's poll, never from the browser's event.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/net/web_transfers.h"

namespace {
struct Transfer : WebTransfer {
    emscripten_fetch_t* fetch = nullptr;
};

// The browser's answer, kept for the next poll.
void finished(emscripten_fetch_t* f, bool success) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (!t) {
        emscripten_fetch_close(f);
        return;
    }
    WebResult r;
    r.status = f->status;
    const size_t n = static_cast<size_t>(f->numBytes);
    if (t->maxBytes && n > t->maxBytes) {
        r.error = "larger than " + std::to_string(t->maxBytes) + " bytes";
    } else {
        if (f->data && n) r.text.assign(f->data, n);
        if (success && f->status < 400) {
            r.ok = true;
        } else if (f->status >= 400) {
            r.error = "HTTP " + std::to_string(f->status);
        } else {
            r.error = f->statusText[0] ? std::string(f->statusText) : std::string("no answer from the server");
        }
        r.bytes.assign(r.text.begin(), r.text.end());
    }
    t->result = std::move(r);
    t->fetch = nullptr;
    emscripten_fetch_close(f);
}
void onSuccess(emscripten_fetch_t* f) { finished(f, true); }
void onError(emscripten_fetch_t* f) { finished(f, false); }

class FetchTransfers : public WebTransfers {
public:
    ~FetchTransfers() override {
        cancelAll();
        transfers.clear();
    }

protected:
    std::unique_ptr<WebTransfer> make() override { return std::make_unique<Transfer>(); }

    void begin(WebTransfer& base, const std::string& url, float timeout) override {
        auto& t = static_cast<Transfer&>(base);
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(std::max(0.001f, timeout) * 1000.0f);
        attr.onsuccess = onSuccess;
        attr.onerror = onError;
        attr.userData = &t;
        t.fetch = emscripten_fetch(&attr, url.c_str());
        if (!t.fetch && !t.result) {
            WebResult r;
            r.error = "cannot start a request";
            t.result = std::move(r);
        }
    }

    void release(WebTransfer& base) override {
        auto& t = static_cast<Transfer&>(base);
        if (t.fetch) {
            t.fetch->userData = nullptr;
            emscripten_fetch_close(t.fetch);
            t.fetch = nullptr;
        }
    }
};
}  // namespace

WebTransfers& webTransfers() {
    static FetchTransfers s;
    return s;
}

// clang-format off
EM_JS(int, cv_browser_online, (), { return navigator.onLine === false ? 0 : 1; });
// clang-format on

bool deviceNetworkReachable() { return cv_browser_online() != 0; }
