#pragma once
// What to send: method, address, headers, raw body, timeout and, for HTTPS,
// an extra CA file. Peer and host-name verification are always on.
#include <string>
#include <utility>
#include <vector>

namespace engine::http {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent as is with Post
    // Seconds on the client's clock; 0 or less waits without a limit.
    double timeoutSeconds = 0;
    // PEM file of CA certificates to trust instead of the system's; empty
    // takes the setting "http.caFile", and without it the system store.
    std::string caFile;

    static HttpRequest get(std::string url, double timeoutSeconds = 0) {
        HttpRequest r;
        r.url = std::move(url);
        r.timeoutSeconds = timeoutSeconds;
        return r;
    }
    static HttpRequest post(std::string url, std::string body, double timeoutSeconds = 0) {
        HttpRequest r = get(std::move(url), timeoutSeconds);
        r.method = HttpMethod::Post;
        r.body = std::move(body);
        return r;
    }
};

}  // namespace engine::http
