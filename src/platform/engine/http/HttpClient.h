#pragma once
// HTTP over libcurl's multi interface, driven by polling: send() returns at
// once, poll() moves every transfer on without blocking the caller (beyond
// an optional short wait for socket activity) and completes the operations
// that finished. Main-thread only; there is no thread of its own.
//
// Timeouts are measured on the client's clock, so a World's client (of())
// times out on the World's real-time clock: virtual in headless runs and
// tests, the steady clock in a window. HTTPS always verifies the peer's
// certificate and its host name.
#include <functional>
#include <memory>
#include <vector>

#include "engine/http/HttpOperation.h"
#include "engine/http/HttpRequest.h"

namespace engine {
class World;
}

namespace engine::http {

class HttpClient {
public:
    using Clock = std::function<double()>;  // seconds, monotonic

    // Without a clock: the steady clock.
    explicit HttpClient(Clock clock = {});
    ~HttpClient();  // transfers still running end as Aborted
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of `world`, created on first use: polled in every frame's
    // Update pass (after the updates, before routines resume), timing out on
    // the world's real-time clock. With a manual (virtual) clock each poll
    // waits up to 3 ms of real time for socket activity while transfers
    // run, so that a real server keeps pace with frames that take no time.
    static HttpClient& of(World& world);
    // The current World's client (throws std::logic_error without a World).
    static HttpClient& current();

    // Starts a request. A bad request (empty or non-HTTP(S) address, an
    // unreadable CA file) gives an operation already done with ConnectionError.
    std::shared_ptr<HttpOperation> send(const HttpRequest& request);

    // Moves transfers on and completes those done or timed out.
    void poll();
    size_t activeCount() const { return transfers_.size(); }

    // Longest real wait for socket activity inside poll() while transfers run.
    void setPollWaitMilliseconds(int ms) { pollWaitMs_ = ms; }

private:
    struct Transfer;
    void complete(Transfer& transfer, HttpResult result, std::string error);
    void remove(size_t index);

    Clock clock_;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    int pollWaitMs_ = 0;
};

}  // namespace engine::http
