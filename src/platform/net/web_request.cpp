// libcurl multi transfers polled by a frame system; callbacks run on the main loop only.
#include "platform/net/web_request.h"

#include "platform/net/curl_api.h"
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <memory>

#include "platform/net/web_transfers.h"

namespace {
// One request's curl side. Curl keeps raw pointers to this object and its `errbuf` from begin()
// on, so it must stay at one address until release() frees the handle.
struct Transfer : WebTransfer {
    CURL* easy = nullptr;
    std::string body;
    char errbuf[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
};

// Runs inside curl_multi_perform, once per chunk. With a limit of 10 and 8 bytes held, a chunk of
// 2 is kept and a chunk of 3 is refused whole. Returning less than was offered makes curl fail the
// transfer.
size_t onData(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (t->maxBytes && t->body.size() + size * n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->body.append(p, size * n);
    return size * n;
}

class CurlTransfers : public WebTransfers {
public:
    CURLM* multi = nullptr;
    const CurlApi* cu = nullptr;  // opened by the first request

    ~CurlTransfers() override {
        cancelAll();
        // A cancelAll() made during a poll only marks the transfers, so they are dropped here too;
        // the multi handle goes last, once no easy handle is left in it.
        transfers.clear();
        if (multi) cu->curl_multi_cleanup(multi);
    }

protected:
    std::unique_ptr<WebTransfer> make() override { return std::make_unique<Transfer>(); }

    // Opens libcurl and its transfer set on first use; the reason when it cannot.
    bool ready(std::string& why) {
        // A set `multi` implies a set `cu`, which the other methods rely on. After a failure the
        // next request tries again.
        if (multi) return true;
        if (!cu) cu = CurlApi::load(why);
        if (!cu) return false;
        multi = cu->curl_multi_init();
        if (!multi) why = "cannot start a request";
        return multi != nullptr;
    }

    // A failed start leaves a result and a null `easy`, so the next poll reports it and release()
    // has nothing to undo.
    void begin(WebTransfer& base, const std::string& url, float timeout) override {
        auto& t = static_cast<Transfer&>(base);
        auto refuse = [&](std::string why) {
            WebResult r;
            r.error = std::move(why);
            t.result = std::move(r);
        };
        if (std::string why; !ready(why)) return refuse(why);
        if (!(t.easy = cu->curl_easy_init())) return refuse("cannot start a request");
        CURL* e = t.easy;
        cu->curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        cu->curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // The scheme check in start() sees only the first address; this holds each redirect to the
        // same rule.
        cu->curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        cu->curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        cu->curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(WebRequest::kMaxRedirects));
        cu->curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        cu->curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        cu->curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // The floor matters because curl takes a total timeout of 0 as no limit: 0 or a negative
        // value becomes 1 ms, 30 becomes 30000.
        long ms = static_cast<long>(std::max(0.001f, timeout) * 1000.0f);
        cu->curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        cu->curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        cu->curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
        cu->curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        cu->curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
        // Lets collect() get from a finished easy handle back to its transfer.
        cu->curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        cu->curl_easy_setopt(e, CURLOPT_USERAGENT, "courtvale/" COURTVALE_VERSION);
        cu->curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // Fails early when the server announces a larger size; onData catches bodies whose length
        // was not announced.
        if (t.maxBytes) cu->curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
        if (cu->curl_multi_add_handle(multi, e) != CURLM_OK) {
            cu->curl_easy_cleanup(e);
            // The handle never joined the set, so release() must not find it and try to remove it.
            t.easy = nullptr;
            refuse("cannot start a request");
        }
    }

    WebResult finish(Transfer& t, CURLcode code) {
        WebResult r;
        cu->curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Tested first: a stop by onData reaches here as a write error, which would hide the real
        // reason. Only this case drops the body; an HTTP error keeps the page the server sent.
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
        // The copy has to come before the move below, which empties `body`.
        r.bytes.assign(t.body.begin(), t.body.end());
        r.text = std::move(t.body);
        return r;
    }

    void collect(std::vector<WebTransfer*>& finished) override {
        if (!multi) return;
        int running = 0;
        cu->curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = cu->curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            cu->curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t || t->cancelled) continue;
            // The handle is left in the set here, since removing it would invalidate the message
            // being read; poll() releases it afterwards.
            t->result = finish(*t, m->data.result);
            finished.push_back(t);
        }
    }

    // May be called repeatedly for one transfer, as poll() does for finished ones; the null `easy`
    // makes later calls do nothing. Curl wants the handle out of the set before it is cleaned up.
    void release(WebTransfer& base) override {
        auto& t = static_cast<Transfer&>(base);
        if (t.easy) {
            cu->curl_multi_remove_handle(multi, t.easy);
            cu->curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
    }
};
}  // namespace

WebTransfers& webTransfers() {
    static CurlTransfers s;
    return s;
}

bool deviceNetworkReachable() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network. Otherwise the walk stops at the first interface that
    // has an address, is up and running, and is not loopback.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}
