// Web requests against a small HTTP server on loopback run by the test itself.
#include "platform/net/web_request.h"

#include <chrono>
#include <thread>

#include "support/loopback_http.h"
#include "support/scene_fixture.h"

namespace {
// Answers by path: /text, /bytes, /missing (404), /slow (answers after 3 s), /loop (redirects to itself),
// /hop (one redirect to /text); any other path 500.
LoopbackHttp::Routes routes() {
    return {{"/text", {200, "hello court"}},
            {"/bytes", {200, std::string("\x00\x01\xff\x00z", 5)}},
            {"/missing", {404, "nope"}},
            {"/slow", {200, "late", 3.0}},
            {"/loop", LoopbackHttp::redirect("/loop")},
            {"/hop", LoopbackHttp::redirect("/text")}};
}

class Web : public SceneFixture {
protected:
    LoopbackHttp server{routes()};
    // Steps frames (each polls the requests) until `done` or a real-time limit.
    bool stepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::optional<WebResult> fetch(const std::string& url, float timeout = 5.0f) {
        std::optional<WebResult> got;
        WebRequest::get(url, [&](const WebResult& r) { got = r; }, timeout);
        stepUntil([&] { return got.has_value(); });
        return got;
    }
};

class Owner : public Behaviour {
public:
    int calls = 0;
};
}  // namespace

TEST_F(Web, TextBytesAndRedirect) {
    auto r = fetch(server.url("/text"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->text, "hello court");
    EXPECT_TRUE(r->error.empty());

    r = fetch(server.url("/bytes"));
    ASSERT_TRUE(r && r->ok);
    EXPECT_EQ(r->bytes, (std::vector<uint8_t>{0, 1, 255, 0, 'z'}));

    r = fetch(server.url("/hop"));
    ASSERT_TRUE(r && r->ok) << (r ? r->error : "no answer");
    EXPECT_EQ(r->text, "hello court");
}

TEST_F(Web, FailuresAreReportedAsErrors) {
    struct Case {
        std::string url;
        float timeout;
        long status;
    };
    std::vector<Case> cases = {
        {server.url("/missing"), 5.0f, 404},
        {server.url("/nothing"), 5.0f, 500},
        {server.url("/loop"), 5.0f, 302},  // stops after the redirect limit
        {server.url("/slow"), 0.3f, 0},
        {"http://127.0.0.1:1/", 5.0f, 0},  // refused connection
    };
    for (auto& c : cases) {
        auto r = fetch(c.url, c.timeout);
        ASSERT_TRUE(r) << c.url;
        EXPECT_FALSE(r->ok) << c.url;
        EXPECT_FALSE(r->error.empty()) << c.url;
        EXPECT_EQ(r->status, c.status) << c.url << ": " << r->error;
    }
}

TEST_F(Web, OnlyHttpSchemesAndTheRefusalArrivesOnTheNextPoll) {
    for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "httpx://a", "javascript:alert(1)"}) {
        bool called = false;
        WebResult got;
        WebRequest::get(url, [&](const WebResult& r) {
            called = true;
            got = r;
        });
        EXPECT_FALSE(called) << "callback ran inside get() for " << url;
        step(1);
        ASSERT_TRUE(called) << url;
        EXPECT_FALSE(got.ok);
        EXPECT_NE(got.error.find("http"), std::string::npos) << got.error;
    }
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(WebRequest::pendingCount(), 0);
}

TEST_F(Web, CancelledOrOrphanedRequestsNeverCallBack) {
    bool cancelledCalled = false;
    WebRequestId id = WebRequest::get(server.url("/text"), [&](const WebResult&) { cancelledCalled = true; });
    WebRequest::cancel(id);

    GameObject* go = GameObject::Create("fetcher");
    auto* owner = go->AddComponent<Owner>();
    // The callback writes into the owner: after its destruction that would be a use after free.
    // It times out well after the owner is gone, so the answer cannot beat the destruction.
    WebRequest::get(server.url("/slow"), owner, [owner](const WebResult&) { ++owner->calls; }, 0.4f);
    Destroy(go);

    bool controlDone = false;
    WebRequest::get(server.url("/text"), [&](const WebResult&) { controlDone = true; });
    ASSERT_TRUE(stepUntil([&] { return controlDone; }));
    ASSERT_TRUE(stepUntil([&] { return WebRequest::pendingCount() == 0; }));
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(WebRequest::pendingCount(), 0);

    // A living owner does get its answer.
    go = GameObject::Create("fetcher2");
    owner = go->AddComponent<Owner>();
    WebRequest::get(server.url("/text"), owner, [owner](const WebResult&) { ++owner->calls; });
    ASSERT_TRUE(stepUntil([&] { return owner->calls == 1; }));
}

TEST_F(Web, ReachabilityCanBeFixed) {
    Network::setReachable(false);
    EXPECT_FALSE(Network::reachable());
    Network::setReachable(true);
    EXPECT_TRUE(Network::reachable());
    StaticResets::resetAll();
    (void)Network::reachable();  // the real check runs without failing
}
