// Web requests through the browser's fetch (emscripten's Fetch API) in place of libcurl: the same
// rules (http and https only, an HTTP status of 400 or more is an error, a size limit, owners and
// cancelling), with every callback still run by the frame's poll, never from the browser's event.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"
#include "platform/net/web_request.h"

namespace {
struct Transfer {
    WebRequestId id = 0;
    emscripten_fetch_t* fetch = nullptr;
    WebRequest::Callback cb;
    bool hasOwner = false;
    std::weak_ptr<LifeToken> owner;
    size_t maxBytes = 0;
    std::optional<WebResult> result;  // set by the browser's answer, or at once when refused
    bool cancelled = false;
};

bool startsWith(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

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

class WebSystem : public EngineSystem {
public:
    std::vector<std::unique_ptr<Transfer>> transfers;
    WebRequestId nextId = 1;
    bool polling = false;

    WebSystem() { Engine::get().addSystem(this); }
    ~WebSystem() override {
        cancelAll();
        transfers.clear();
        Engine::get().removeSystem(this);
    }
    void beginFrame() override { poll(); }
    void reset() override { cancelAll(); }

    void release(Transfer& t) {
        if (t.fetch) {
            t.fetch->userData = nullptr;
            emscripten_fetch_close(t.fetch);
            t.fetch = nullptr;
        }
    }
    void cancelAll() {
        for (auto& t : transfers) {
            release(*t);
            t->cancelled = true;
            t->cb = nullptr;
        }
        if (!polling) transfers.clear();
    }

    WebRequestId start(const std::string& url, const Object* owner, WebRequest::Callback cb, float timeout,
                       size_t maxBytes = 0) {
        auto t = std::make_unique<Transfer>();
        t->id = nextId++;
        t->maxBytes = maxBytes;
        t->cb = std::move(cb);
        if (owner) {
            t->hasOwner = true;
            t->owner = owner->lifeToken();
        }
        if (!startsWith(url, "http://") && !startsWith(url, "https://")) {
            WebResult r;
            r.error = "only http and https addresses are fetched: " + url;
            t->result = std::move(r);
        } else {
            emscripten_fetch_attr_t attr;
            emscripten_fetch_attr_init(&attr);
            std::strcpy(attr.requestMethod, "GET");
            attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
            attr.timeoutMSecs = static_cast<unsigned long>(std::max(0.001f, timeout) * 1000.0f);
            attr.onsuccess = onSuccess;
            attr.onerror = onError;
            attr.userData = t.get();
            t->fetch = emscripten_fetch(&attr, url.c_str());
            if (!t->fetch && !t->result) {
                WebResult r;
                r.error = "cannot start a request";
                t->result = std::move(r);
            }
        }
        WebRequestId id = t->id;
        transfers.push_back(std::move(t));
        return id;
    }

    void poll() {
        if (polling) return;
        polling = true;
        std::vector<std::pair<Transfer*, WebResult>> done;
        for (auto& t : transfers)
            if (t->result && !t->cancelled) {
                done.push_back({t.get(), std::move(*t->result)});
                t->result.reset();
                t->cancelled = true;
            }
        for (auto& [t, result] : done) {
            bool ownerGone = t->hasOwner && t->owner.expired();
            if (!t->cb || ownerGone) continue;
            auto cb = std::move(t->cb);
            t->cb = nullptr;
            try {
                cb(result);
            } catch (const std::exception& ex) {
                Debug::LogError(std::string("web request callback failed: ") + ex.what());
            }
        }
        transfers.erase(std::remove_if(transfers.begin(), transfers.end(),
                                       [this](const std::unique_ptr<Transfer>& t) {
                                           if (!t->cancelled) return false;
                                           release(*t);
                                           return true;
                                       }),
                        transfers.end());
        polling = false;
    }
};

WebSystem& sys() {
    static WebSystem s;
    return s;
}

std::optional<bool>& reachableOverride() {
    static std::optional<bool> v;
    static bool registered = false;
    if (!registered) {
        registered = true;
        StaticResets::add([] { reachableOverride().reset(); });
    }
    return v;
}
}  // namespace

WebRequestId WebRequest::get(const std::string& url, Callback cb, float timeoutSeconds) {
    return sys().start(url, nullptr, std::move(cb), timeoutSeconds);
}
WebRequestId WebRequest::get(const std::string& url, const Object* owner, Callback cb, float timeoutSeconds) {
    return sys().start(url, owner, std::move(cb), timeoutSeconds);
}
WebRequestId WebRequest::getLimited(const std::string& url, const Object* owner, size_t maxBytes, Callback cb,
                                    float timeoutSeconds) {
    return sys().start(url, owner, std::move(cb), timeoutSeconds, maxBytes);
}
void WebRequest::cancel(WebRequestId id) {
    for (auto& t : sys().transfers)
        if (t->id == id) {
            sys().release(*t);
            t->cancelled = true;
            t->cb = nullptr;
        }
}
void WebRequest::cancelAll() { sys().cancelAll(); }
int WebRequest::pendingCount() {
    int n = 0;
    for (auto& t : sys().transfers) n += t->cancelled ? 0 : 1;
    return n;
}
void WebRequest::poll() { sys().poll(); }

// clang-format off
EM_JS(int, cv_browser_online, (), { return navigator.onLine === false ? 0 : 1; });
// clang-format on

bool Network::reachable() {
    if (auto v = reachableOverride()) return *v;
    return cv_browser_online() != 0;
}
void Network::setReachable(std::optional<bool> value) { reachableOverride() = value; }
