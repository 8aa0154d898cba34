#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port), over TLS when given
// certificates, for tests. One thread serves one connection at a time. It is
// bounded: it serves at most `maxConnections` connections and stops by
// itself after `lifetimeSeconds` of real time, and reading or writing one
// connection gives up after 2 s. The destructor stops it.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/https/TestCertificates.h"

class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;  // "/api/ad-profile"
        std::string head;    // request line and headers as received
        std::string body;
    };
    enum class Behaviour {
        Answer,       // the reply below
        NeverAnswer,  // reads the request, then holds the connection silently
        Garbage,      // writes bytes that are no HTTP answer, then closes
        Close,        // closes right after reading the request
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };
    struct Options {
        int maxConnections = 16;
        double lifetimeSeconds = 30;
    };

    // Plain HTTP without certificates.
    explicit LoopbackHttpServer(std::optional<TestCertificates> tls = std::nullopt);
    LoopbackHttpServer(std::optional<TestCertificates> tls, Options options);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void setBehaviour(Behaviour b) { behaviour_ = b; }
    void setReply(Reply reply);

    int port() const { return port_; }
    // "https://127.0.0.1:PORT" + path (http:// without TLS).
    std::string url(const std::string& path) const;
    // Requests read so far, in order.
    std::vector<Request> requests() const;
    // Connections accepted (also those whose TLS handshake failed).
    int connections() const { return connections_; }

    void stop();

private:
    void serve();
    void handle(int fd);

    std::optional<TestCertificates> tls_;
    Options options_;
    void* ctx_ = nullptr;  // SSL_CTX*
    int listenFd_ = -1;
    int port_ = 0;
    std::chrono::steady_clock::time_point end_;
    std::atomic<Behaviour> behaviour_{Behaviour::Answer};
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    Reply reply_;
    std::vector<Request> requests_;
    std::thread thread_;
};
