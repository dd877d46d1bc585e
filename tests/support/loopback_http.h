// An HTTP server on loopback for tests: answers GETs by path (or with one reply for every path),
// each connection on its own thread so that a slow reply never holds up another request.
//
//   LoopbackHttp server(200, R"({"adsSwitch":"0"})", 4.0);         // every path, after 4 s
//   LoopbackHttp held(200, "{}", LoopbackHttp::kHeld);  // replies once the test calls held.release()
//   LoopbackHttp web({{"/text", {200, "hello"}}, {"/hop", LoopbackHttp::redirect("/text")}});
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttp {
public:
    struct Reply {
        // A constructor rather than an aggregate, so short brace forms like {404, "nope"} need no filler.
        Reply(int status_ = 200, std::string body_ = {}, double delay = 0.0,
              std::string type = "application/json", std::string extraHeaders = {})
            : status(status_), body(std::move(body_)), delaySeconds(delay), contentType(std::move(type)),
              headers(std::move(extraHeaders)) {}
        int status;
        std::string body;
        double delaySeconds;
        std::string contentType;
        std::string headers;  // extra header lines, each ending in "\r\n"
    };
    using Routes = std::map<std::string, Reply>;

    // A delay that lasts until release(): a test steps its frames in game time to the moment the
    // answer should arrive, then lets it go, instead of waiting on the real clock.
    static constexpr double kHeld = -1.0;

    static Reply redirect(const std::string& to) { return {302, "", 0.0, "text/plain", "Location: " + to + "\r\n"}; }

    // One reply for every path.
    LoopbackHttp(int status, std::string body, double delaySeconds = 0.0, std::string contentType = "application/json")
        : fallback_{status, std::move(body), delaySeconds, std::move(contentType), ""}, hasFallback_(true) {
        start();
    }
    // Replies by path; a path without a route gets 500.
    explicit LoopbackHttp(Routes routes) : routes_(std::move(routes)) { start(); }

    ~LoopbackHttp() {
        stop_ = true;
        acceptor_.join();
        std::vector<std::thread> open;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open.swap(connections_);
        }
        for (std::thread& t : open) t.join();
        close(fd_);
    }
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    std::string url(const std::string& path = "/ads.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }
    // Lets held replies go (those waiting and any later ones).
    void release() { released_ = true; }

private:
    void start() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        listen(fd_, 16);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    void acceptLoop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            connections_.emplace_back([this, c] { serve(c); });
        }
    }

    void serve(int c) {
        std::string req;
        char buf[4096];
        while (req.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        ++requests_;
        const size_t from = req.find(' ');
        const size_t to = from == std::string::npos ? from : req.find(' ', from + 1);
        const std::string path = to == std::string::npos ? "" : req.substr(from + 1, to - from - 1);
        Reply r{500, "", 0.0, "text/plain", ""};
        if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
        else if (hasFallback_) r = fallback_;
        // Waits in small steps so that a test ending early does not wait for a slow reply.
        if (r.delaySeconds == kHeld) {
            while (!stop_ && !released_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(r.delaySeconds);
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const std::string all = "HTTP/1.1 " + std::to_string(r.status) + (r.status < 400 ? " OK" : " Error") +
                                "\r\nContent-Type: " + r.contentType + "\r\nContent-Length: " +
                                std::to_string(r.body.size()) + "\r\nConnection: close\r\n" + r.headers + "\r\n" + r.body;
        size_t off = 0;
        while (off < all.size()) {
            const ssize_t n = send(c, all.data() + off, all.size() - off, MSG_NOSIGNAL);
            if (n <= 0) break;
            off += static_cast<size_t>(n);
        }
        close(c);
    }

    Routes routes_;
    Reply fallback_;
    bool hasFallback_ = false;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> released_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};
