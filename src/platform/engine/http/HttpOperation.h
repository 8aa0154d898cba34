#pragma once
// One request in flight and, once done, its outcome. Created by HttpClient;
// a routine can co_await it (it reports isDone()).
#include <string>
#include <utility>
#include <vector>

namespace engine::http {

enum class HttpResult {
    InProgress,
    Success,          // an answer with a status below 400
    ConnectionError,  // no answer: resolve, connect, TLS or transfer failure
    ProtocolError,    // an answer with a status of 400 or more
    Timeout,          // no complete answer within the timeout
    Aborted,          // abort() or the client went away
};
const char* httpResultName(HttpResult result);

class HttpOperation {
public:
    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    // Success only: no network error, no timeout, no HTTP error status.
    bool succeeded() const { return result_ == HttpResult::Success; }
    // The HTTP status of the answer, 0 when there was none.
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    // Response headers as received (names as sent by the server).
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    // Empty on success; otherwise what went wrong, in English.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

    // Ends the transfer now (result Aborted); nothing once done.
    void abort();

private:
    friend class HttpClient;

    void finish(HttpResult result, std::string error);

    HttpResult result_ = HttpResult::InProgress;
    long status_ = 0;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string error_;
    std::string url_;
    bool abortRequested_ = false;
};

}  // namespace engine::http
