// A one-route HTTP server on loopback for tests: answers every GET after a delay with a fixed
// status and body, on its own thread.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// Serves canned HTTP answers to code under test that makes real network requests. The constructor
// binds and listens before it starts the worker thread, so url() is usable as soon as the object
// exists. The worker takes one connection at a time: it reads the request head, waits out the
// delay, sends the whole answer and closes. The test thread and the worker share only the atomic
// stop flag and request count while it runs, and the destructor joins the worker before closing
// the listening socket.
class LoopbackHttp {
public:
    LoopbackHttp(int status, std::string body, double delaySeconds = 0.0, std::string contentType = "application/json")
        : status_(status), body_(std::move(body)), delay_(delaySeconds), type_(std::move(contentType)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at zero, so the system picks a free one and getsockname() reads it
        // back; servers running side by side therefore never need agreed port numbers.
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        listen(fd_, 8);
        thread_ = std::thread([this] { run(); });
    }
    ~LoopbackHttp() {
        // The order matters: the flag lets run() leave its loop, the join waits for that, and only
        // then may the descriptor it polls be closed.
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string url(const std::string& path = "/ads.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Counts accepted connections, before anything is read from them. Every answer closes its
    // connection, so a client needs a new one for each request.
    int requests() const { return requests_; }

private:
    void run() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms timeout brings the loop back to check stop_; a plain blocking accept()
            // would leave the destructor waiting for a client that never comes.
            if (poll(&p, 1, 50) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++requests_;
            char buf[4096];
            std::string req;
            // A request head may arrive in several pieces, so reading goes on until the blank line
            // that ends it, or until the client stops sending.
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, size_t(n));
            }
            // Slept in 20 ms slices so that a long delay does not hold up the destructor.
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(delay_);
            while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::string head = "HTTP/1.1 " + std::to_string(status_) + (status_ < 400 ? " OK" : " Error") +
                               "\r\nContent-Type: " + type_ + "\r\nContent-Length: " + std::to_string(body_.size()) +
                               "\r\nConnection: close\r\n\r\n";
            std::string all = head + body_;
            size_t off = 0;
            // send() may take only part of a large body, so the rest is sent from the new offset.
            // MSG_NOSIGNAL turns a client that hung up into an error return instead of a signal
            // that would end the test process.
            while (off < all.size()) {
                ssize_t n = send(c, all.data() + off, all.size() - off, MSG_NOSIGNAL);
                if (n <= 0) break;
                off += size_t(n);
            }
            close(c);
        }
    }
    int status_;
    std::string body_;
    double delay_;
    std::string type_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
