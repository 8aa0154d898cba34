/*
 * Accepts connections on one background thread, reads one request from each, records it and then
 * answers, stalls, sends garbage or closes, as the current behaviour says. The constructor has the
 * socket listening before it starts the thread, so a client may connect as soon as the object
 * exists. serve() owns each accepted descriptor and handle() owns the TLS session on top of it.
 * The test's thread and the server thread share the reply and the request list under the mutex,
 * and the flags and counters as atomics.
 */
#include "support/https/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t MaxRequestBytes = 64 * 1024;

// A status not listed still gets a valid status line, with a filler phrase after its number.
const char* reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// Reads and writes one connection, over TLS or not.
struct Connection {
    int fd;
    SSL* ssl = nullptr;
    int read(char* buf, int n) { return ssl ? SSL_read(ssl, buf, n) : static_cast<int>(::recv(fd, buf, n, 0)); }
    // One send may take only part of the data, so it loops from the offset reached. False means
    // that the peer has gone or the send timeout has passed; an empty string succeeds without a
    // write.
    bool writeAll(const std::string& s) {
        size_t off = 0;
        while (off < s.size()) {
            const int n = ssl ? SSL_write(ssl, s.data() + off, static_cast<int>(s.size() - off))
                              : static_cast<int>(::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL));
            if (n <= 0) return false;
            off += static_cast<size_t>(n);
        }
        return true;
    }
};

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::optional<TestCertificates> tls)
    : LoopbackHttpServer(std::move(tls), Options{}) {}

LoopbackHttpServer::LoopbackHttpServer(std::optional<TestCertificates> tls, Options options)
    : tls_(std::move(tls)), options_(options) {
    // TLS writes to a client that hung up must fail, not end the test program.
    ::signal(SIGPIPE, SIG_IGN);
    if (tls_) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        if (!ctx || SSL_CTX_use_certificate_file(ctx, tls_->certFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx, tls_->keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            if (ctx) SSL_CTX_free(ctx);
            throw std::runtime_error("LoopbackHttpServer: cannot load the certificate");
        }
        ctx_ = ctx;
    }
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it chose.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 8) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    end_ = std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(options_.lifetimeSeconds));
    // Started last, since serve() reads the socket, the end time and the options without a lock.
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The thread must be joined before the context is freed, because handle() creates its sessions
    // from it.
    stop();
    if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void LoopbackHttpServer::stop() {
    // The thread sees the flag at its next check, and the socket is closed only after the join, so
    // it is never polled once closed. A second call finds nothing left to do.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

void LoopbackHttpServer::setReply(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::serve() {
    while (!stop_ && std::chrono::steady_clock::now() < end_ && connections_ < options_.maxConnections) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout lets the loop look at the stop flag and the end time even when no
        // client comes.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // Counted before the handshake, so a client that rejects the certificate still shows up in
        // connections().
        ++connections_;
        timeval tv{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        handle(fd);
        ::close(fd);
    }
}

void LoopbackHttpServer::handle(int fd) {
    Connection c{fd};
    if (ctx_) {
        c.ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
        SSL_set_fd(c.ssl, fd);
        if (SSL_accept(c.ssl) != 1) {  // e.g. the client refused our certificate
            // Empties this thread's OpenSSL error queue, so that the failure is not taken for one
            // of the next connection. The descriptor stays open here for serve() to close.
            ERR_clear_error();
            SSL_free(c.ssl);
            return;
        }
    }
    // The request head, then as much body as Content-Length says.
    std::string data;
    char buf[4096];
    size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos && data.size() < MaxRequestBytes) {
        const int n = c.read(buf, sizeof buf);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        // Searches all the data again, so a blank line split between two reads is still found.
        headEnd = data.find("\r\n\r\n");
    }
    if (headEnd != std::string::npos) {
        Request r;
        r.head = data.substr(0, headEnd);
        const std::string line = r.head.substr(0, r.head.find("\r\n"));
        // For "GET /a HTTP/1.1" s1 is 3 and s2 is 6, so the target is the 2 characters from index
        // 4, "/a". Without a second space the target runs to the end of the line; without any it
        // stays empty.
        const size_t s1 = line.find(' '), s2 = line.find(' ', s1 + 1);
        r.method = line.substr(0, s1);
        if (s1 != std::string::npos) r.target = line.substr(s1 + 1, s2 - s1 - 1);
        size_t length = 0;
        // The leading line break ties the match to the start of a header line. With neither
        // spelling present the length stays 0, and the body is just what arrived along with the
        // head.
        for (const char* key : {"\r\nContent-Length:", "\r\ncontent-length:"})
            if (size_t at = r.head.find(key); at != std::string::npos)
                length = std::strtoul(r.head.c_str() + at + std::strlen(key), nullptr, 10);
        r.body = data.substr(headEnd + 4);
        while (r.body.size() < length && r.body.size() < MaxRequestBytes) {
            const int n = c.read(buf, sizeof buf);
            if (n <= 0) break;
            r.body.append(buf, static_cast<size_t>(n));
        }
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            // Recorded before anything is sent, so a test whose client already has its answer
            // finds the request in requests(). The reply is copied so that the lock is not held
            // while writing.
            requests_.push_back(r);
            reply = reply_;
        }
        switch (behaviour_.load()) {
            case Behaviour::Answer:
                c.writeAll("HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) +
                           "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " +
                           std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
                break;
            case Behaviour::NeverAnswer:
                while (!stop_ && std::chrono::steady_clock::now() < end_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                break;
            case Behaviour::Garbage: c.writeAll("\x16\x03garbage, not an answer\r\n\r\n"); break;
            case Behaviour::Close: break;
        }
    }
    if (c.ssl) {
        SSL_shutdown(c.ssl);
        SSL_free(c.ssl);
    }
}
