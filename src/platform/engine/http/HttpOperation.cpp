/*
 * Gives an operation its one final result: the first finish() wins and later ones change nothing,
 * so an abort is not overwritten by the transfer's own outcome.
 */
#include "engine/http/HttpOperation.h"

namespace engine::http {

const char* httpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::Timeout: return "Timeout";
        case HttpResult::Aborted: return "Aborted";
    }
    return "Unknown";
}

void HttpOperation::abort() {
    if (isDone()) return;
    abortRequested_ = true;
    // Marks the operation only; the client drops the transfer in poll().
    finish(HttpResult::Aborted, "Request aborted");
}

void HttpOperation::finish(HttpResult result, std::string error) {
    if (isDone()) return;
    result_ = result;
    error_ = std::move(error);
}

}  // namespace engine::http
