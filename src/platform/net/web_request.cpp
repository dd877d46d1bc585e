// libcurl multi transfers polled by a frame system; callbacks run on the main loop only.
#include "platform/net/web_request.h"

#include "platform/net/curl_api.h"
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"

namespace {
// Runs each GET as a Transfer held by the one WebSystem, with its address given to libcurl as
// write target and private pointer. start() queues it; poll() moves the data, gathers finished and
// refused transfers in a local list, runs their callbacks, then erases the entries marked
// `cancelled`. That flag is set on delivery as well as on cancelling, so it means "done with".
// Nothing here locks, so all calls must come from one thread.
struct Transfer {
    WebRequestId id = 0;
    CURL* easy = nullptr;
    WebRequest::Callback cb;
    // A weak_ptr that was never set also reads as expired, so this flag tells a request without an
    // owner from one whose owner is gone.
    bool hasOwner = false;
    std::weak_ptr<LifeToken> owner;
    std::string body;
    char errbuf[CURL_ERROR_SIZE] = {};
    std::optional<WebResult> early;  // refused before it started
    bool cancelled = false;
    size_t maxBytes = 0;  // 0: no limit
    bool tooLarge = false;
};

// Returning less than was offered makes libcurl abort the transfer, and tooLarge lets finish()
// name the limit as the cause. With maxBytes 1000 and 900 bytes held, a chunk of 100 still fits,
// while one of 200 is refused whole.
size_t onData(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (t->maxBytes && t->body.size() + size * n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->body.append(p, size * n);
    return size * n;
}

bool startsWith(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

class WebSystem : public EngineSystem {
public:
    CURLM* multi = nullptr;
    // Held by pointer so that a Transfer keeps its address when the vector grows: libcurl and the
    // list in poll() point straight at it.
    std::vector<std::unique_ptr<Transfer>> transfers;
    WebRequestId nextId = 1;
    // True while poll() runs. Entries must not be erased then, because poll() still holds raw
    // pointers to them.
    bool polling = false;

    const CurlApi* cu = nullptr;  // opened by the first request

    WebSystem() { Engine::get().addSystem(this); }
    ~WebSystem() override {
        // The easy handles leave the multi handle and are cleaned up before the multi handle
        // itself goes.
        cancelAll();
        transfers.clear();
        if (multi) cu->curl_multi_cleanup(multi);
        Engine::get().removeSystem(this);
    }
    // Opens libcurl and its transfer set on first use; the reason when it cannot.
    bool ready(std::string& why) {
        // A set `multi` implies a set `cu`, which release() and finish() rely on.
        if (multi) return true;
        if (!cu) cu = CurlApi::load(why);
        if (!cu) return false;
        multi = cu->curl_multi_init();
        if (!multi) why = "cannot start a request";
        return multi != nullptr;
    }
    void beginFrame() override { poll(); }
    // A wiped world drops every request with it.
    void reset() override { cancelAll(); }

    // The handle must leave the multi handle before it is cleaned up. Nulling it makes a second
    // call do nothing, so cancelling and the final sweep in poll() can both call this.
    void release(Transfer& t) {
        if (t.easy) {
            cu->curl_multi_remove_handle(multi, t.easy);
            cu->curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
    }
    void cancelAll() {
        for (auto& t : transfers) {
            release(*t);
            t->cancelled = true;
            t->cb = nullptr;
        }
        // When a callback cancels everything, the entries are only marked here, and the running
        // poll() erases them.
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
        // A refused transfer joins the list like the others, without an easy handle; poll() takes
        // its result from `early`.
        auto refuse = [&](std::string why) {
            WebResult r;
            r.error = std::move(why);
            t->early = std::move(r);
        };
        if (!startsWith(url, "http://") && !startsWith(url, "https://")) {
            refuse("only http and https addresses are fetched: " + url);
        } else if (std::string why; !ready(why)) {
            refuse(why);
        } else if (!(t->easy = cu->curl_easy_init())) {
            refuse("cannot start a request");
        } else {
            CURL* e = t->easy;
            cu->curl_easy_setopt(e, CURLOPT_URL, url.c_str());
            cu->curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            cu->curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            cu->curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            cu->curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(WebRequest::kMaxRedirects));
            cu->curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            cu->curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
            cu->curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            // CURLOPT_TIMEOUT_MS takes 0 as no limit, so zero and negative timeouts are raised to
            // 1 ms. A timeout of 2.5 becomes 2500.
            long ms = static_cast<long>(std::max(0.001f, timeout) * 1000.0f);
            cu->curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
            cu->curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
            cu->curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
            cu->curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
            cu->curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
            cu->curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
            cu->curl_easy_setopt(e, CURLOPT_USERAGENT, "courtvale/" COURTVALE_VERSION);
            cu->curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
            // Lets libcurl refuse a body whose announced size is over the limit; onData() catches
            // those whose size is not known beforehand.
            if (maxBytes) cu->curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
            if (cu->curl_multi_add_handle(multi, e) != CURLM_OK) {
                // The handle never joined the multi handle, so it is cleaned up directly instead
                // of through release().
                cu->curl_easy_cleanup(e);
                t->easy = nullptr;
                refuse("cannot start a request");
            }
        }
        WebRequestId id = t->id;
        transfers.push_back(std::move(t));
        return id;
    }

    // Needs the easy handle, so it must run before release(). A 404 gives ok false and the error
    // "HTTP 404" but keeps the body; only a body over the limit is dropped.
    WebResult finish(Transfer& t, CURLcode code) {
        WebResult r;
        cu->curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "larger than " + std::to_string(t.maxBytes) + " bytes";
            t.body.clear();
        } else if (code != CURLE_OK) {
            r.error = t.errbuf[0] ? t.errbuf : cu->curl_easy_strerror(code);
        } else if (r.status >= 400) {
            r.error = "HTTP " + std::to_string(r.status);
        } else {
            r.ok = true;
        }
        // The bytes are copied first, because the next line moves the body away.
        r.bytes.assign(t.body.begin(), t.body.end());
        r.text = std::move(t.body);
        return r;
    }

    void poll() {
        if (polling) return;  // a callback that polls again
        polling = true;
        int running = 0;
        if (multi) cu->curl_multi_perform(multi, &running);
        std::vector<std::pair<Transfer*, WebResult>> done;
        for (auto& t : transfers)
            if (t->early && !t->cancelled) {
                done.push_back({t.get(), std::move(*t->early)});
                t->early.reset();
                t->cancelled = true;
            }
        int left = 0;
        while (CURLMsg* m = multi ? cu->curl_multi_info_read(multi, &left) : nullptr) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            cu->curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t || t->cancelled) continue;
            // finish() reads the status from the handle, and libcurl's message is no longer valid
            // once its handle has been removed, so release() comes after both are used.
            done.push_back({t, finish(*t, m->data.result)});
            release(*t);
            t->cancelled = true;
        }
        // Callbacks run last: they may start or cancel requests.
        for (auto& [t, result] : done) {
            // Checked right before each call, so a callback that destroys another request's owner,
            // or cancels that request, silences it even within this poll.
            bool ownerGone = t->hasOwner && t->owner.expired();
            if (!t->cb || ownerGone) continue;
            // Moved out first, so a callback that cancels its own request clears only the empty
            // member and not the function being run.
            auto cb = std::move(t->cb);
            t->cb = nullptr;
            // An escaping exception would skip the remaining callbacks and leave `polling` true,
            // after which every later poll would return at once.
            try {
                cb(result);
            } catch (const std::exception& ex) {
                Debug::LogError(std::string("web request callback failed: ") + ex.what());
            }
        }
        // Requests started by the callbacks are not marked, so they stay for the next poll.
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
        // Emptying the override brings the real interface check back.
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
// Only marks the entry, since this may be called from a callback inside poll(); the next sweep
// erases it. An unknown id changes nothing.
void WebRequest::cancel(WebRequestId id) {
    for (auto& t : sys().transfers)
        if (t->id == id) {
            sys().release(*t);
            t->cancelled = true;
            t->cb = nullptr;
        }
}
void WebRequest::cancelAll() { sys().cancelAll(); }
// A refused request counts as pending until a poll takes it up; one whose callback is running no
// longer counts.
int WebRequest::pendingCount() {
    int n = 0;
    for (auto& t : sys().transfers) n += t->cancelled ? 0 : 1;
    return n;
}
void WebRequest::poll() { sys().poll(); }

bool Network::reachable() {
    // Tests whether an override is set, not its value, so a forced false is returned here too.
    if (auto v = reachableOverride()) return *v;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // Stops at the first match. An entry may come without an address, hence the null test.
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}
void Network::setReachable(std::optional<bool> value) { reachableOverride() = value; }
