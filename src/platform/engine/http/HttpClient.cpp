/*
 * Runs HTTP requests over one libcurl multi handle, on the thread that calls poll(). send() checks
 * a request, sets up an easy handle and queues a Transfer, whose callbacks fill the shared
 * HttpOperation as bytes arrive. poll() lets libcurl work, turns its finished messages into
 * results, applies the deadlines and then drops the transfers whose operation is done. That done
 * state ties the parts together: an answer, a timeout or the caller's abort sets it, and poll()
 * frees the handle afterwards.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/base/Settings.h"
#include "engine/core/World.h"

namespace engine::http {

namespace {

constexpr const char* CaFileSetting = "http.caFile";
constexpr int ManualClockPollWaitMs = 3;

// If the initialisation throws, the flag stays unset and the next client tries again.
void ensureCurlGlobal() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("curl_global_init failed");
    });
}

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A CR or LF would end the header line early and turn the rest into a line of its own, so send()
// refuses it.
bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool isHttpUrl(const std::string& url) {
    auto startsWith = [&](const char* p) {
        const std::string prefix(p);
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::string trim(std::string s) {
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    // For text of whitespace alone b is npos, and the substr below would throw.
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::map<const World*, std::weak_ptr<HttpClient>>& worldClients() {
    static std::map<const World*, std::weak_ptr<HttpClient>> map;
    return map;
}

}  // namespace

// The libcurl callbacks hold this object's raw address, so it is kept in a unique_ptr and stays
// put when transfers_ grows or shifts.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpOperation> op;
    double deadline = 0;  // 0: none
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list, which libcurl
        // does not copy.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        // Taking fewer bytes than offered makes libcurl fail the transfer; the error reported for
        // that is ignored, as finish() keeps the first result.
        if (t->op->isDone()) return 0;  // aborted: stop the transfer
        t->op->body_.append(data, size * count);
        return size * count;
    }
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::string line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            t->op->headers_.clear();  // a new answer (after 100 Continue)
        } else if (const size_t colon = line.find(':'); colon != std::string::npos) {
            // Splits at the first colon only: "X-Time: 10:30\r\n" is stored as "X-Time" and
            // "10:30". The blank line that ends the headers has no colon and is skipped.
            t->op->headers_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
        return size * count;
    }
};

HttpClient::HttpClient(Clock clock) : clock_(clock ? std::move(clock) : Clock(steadySeconds)) {
    ensureCurlGlobal();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
}

HttpClient::~HttpClient() {
    // Callers may still hold these operations, so each one is finished before its transfer goes;
    // otherwise it would stay in progress for good. All easy handles must be out before the multi
    // handle is cleaned up.
    while (!transfers_.empty()) {
        transfers_.back()->op->finish(HttpResult::Aborted, "Request aborted");
        remove(transfers_.size() - 1);
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::of(World& world) {
    auto& clients = worldClients();
    if (auto it = clients.find(&world); it != clients.end()) {
        if (auto existing = it->second.lock()) return *existing;
        // The entry is left from a destroyed client, for instance of an earlier World at the same
        // address.
        clients.erase(it);
    }
    World* w = &world;
    auto client = std::make_shared<HttpClient>([w] { return w->clock().realtimeSinceStartup(); });
    if (world.clock().mode() == ClockMode::Manual) client->setPollWaitMilliseconds(ManualClockPollWaitMs);
    clients[&world] = client;
    // The hook owns the client, so it lives exactly as long as the world.
    world.addPassHook(FramePass::Update, [client] { client->poll(); });
    return *client;
}

HttpClient& HttpClient::current() { return of(World::require()); }

std::shared_ptr<HttpOperation> HttpClient::send(const HttpRequest& request) {
    auto op = std::make_shared<HttpOperation>();
    op->url_ = request.url;
    // Each refusal below returns an operation that is already done and never enters transfers_, so
    // callers check failures in one way.
    if (!isHttpUrl(request.url)) {
        op->finish(HttpResult::ConnectionError, "Unsupported or empty address: " + request.url);
        return op;
    }
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos) {
            op->finish(HttpResult::ConnectionError, "Malformed request header: " + name);
            return op;
        }
    }
    std::string caFile = request.caFile;
    if (caFile.empty()) caFile = Settings::global().getString(CaFileSetting, "");
    if (!caFile.empty() && !std::ifstream(caFile).good()) {
        op->finish(HttpResult::ConnectionError, "CA file cannot be read: " + caFile);
        return op;
    }

    auto t = std::make_unique<Transfer>();
    t->op = op;
    t->easy = curl_easy_init();
    if (!t->easy) {
        op->finish(HttpResult::ConnectionError, "curl_easy_init failed");
        return op;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed to the caller as it is: a 302 ends as Success with status 302.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which copies at once and would otherwise
        // stop at the first zero byte. The copy lets the request go away after send() returns.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    for (const auto& [name, value] : request.headers) {
        // libcurl's "Name;" form sends a header with an empty value; "Name:" would leave the
        // header out.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    // Sent at 10 s with a timeout of 5, the deadline is 15, and the first poll() at or after 15
    // ends it.
    if (request.timeoutSeconds > 0) t->deadline = clock_() + request.timeoutSeconds;

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        op->finish(HttpResult::ConnectionError, "curl_multi_add_handle failed");
        return op;
    }
    transfers_.push_back(std::move(t));
    return op;
}

void HttpClient::complete(Transfer& t, HttpResult result, std::string error) { t.op->finish(result, std::move(error)); }

// The handle must leave the multi handle before erase() destroys the Transfer that owns it. Later
// indexes move down by one.
void HttpClient::remove(size_t index) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfers_[index]->easy);
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

void HttpClient::poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    // Only marks operations as done; the handles stay in place until the end of poll(), so
    // transfers_ does not change while it is being searched.
    auto drive = [&] {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            for (auto& t : transfers_) {
                if (t->easy != msg->easy_handle) continue;
                if (msg->data.result == CURLE_OK) {
                    long status = 0;
                    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
                    t->op->status_ = status;
                    if (status >= 400)
                        complete(*t, HttpResult::ProtocolError, "HTTP " + std::to_string(status));
                    else
                        complete(*t, HttpResult::Success, "");
                } else {
                    // The buffer holds the more detailed message; when libcurl left it empty, the
                    // general text for the code is used.
                    std::string text = t->errorBuffer[0] ? std::string(t->errorBuffer)
                                                         : std::string(curl_easy_strerror(msg->data.result));
                    complete(*t, HttpResult::ConnectionError, std::move(text));
                }
                break;
            }
        }
    };
    drive();
    bool waiting = false;
    for (auto& t : transfers_) waiting = waiting || !t->op->isDone();
    // The wait ends early on socket activity, and the second drive() picks up what arrived within
    // the same poll().
    if (waiting && pollWaitMs_ > 0) {
        curl_multi_poll(multi, nullptr, 0, pollWaitMs_, nullptr);
        drive();
    }
    // Read after driving, so an answer completed in this poll() wins over a deadline that has also
    // passed.
    const double now = clock_();
    for (auto& t : transfers_)
        if (!t->op->isDone() && t->deadline > 0 && now >= t->deadline)
            complete(*t, HttpResult::Timeout, "Request timeout");
    // Goes backwards because remove() shifts only the elements behind i, which have been visited.
    // This also drops aborted transfers.
    for (size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->op->isDone()) remove(i);
}

}  // namespace engine::http
