/*
 * Builds one HTTPS content address from two settings and puts it into path templates.
 * EvaluateString takes the address from cds_url, which on its first call reads both settings and
 * hands them to Compose. Compose checks the two parts separately and swaps only a rejected one for
 * its default. The result stays in a function-local static, so a setting changed after that first
 * call has no effect.
 */
#include "startup/CCD.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"

namespace {

// Letters, digits, '-' and '.' labels; optional ":port".
bool isHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    size_t colon = host.find(':');
    // Without a colon, find returns npos and substr takes the whole string. "a.b:443" gives the
    // name "a.b"; a second colon lands in the port part, where the digit check rejects it.
    std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.back() == '.' || name.front() == '-') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.')) return false;
    if (name.find("..") != std::string::npos) return false;
    if (colon != std::string::npos) {
        std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool isBucketId(const std::string& bucket) {
    if (bucket.empty() || bucket.size() > 64) return false;
    for (char c : bucket)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
    return true;
}

}  // namespace

std::string CCD::Compose(const std::string& host, const std::string& bucket) {
    std::string h = host;
    std::string b = bucket;
    if (!isHostName(h)) {
        engine::Log::error(std::string(HostSetting) + ": not a host name: \"" + h + "\"; using " + DefaultHost);
        h = DefaultHost;
    }
    if (!isBucketId(b)) {
        engine::Log::error(std::string(BucketSetting) + ": not a bucket identifier: \"" + b + "\"; using " +
                           DefaultBucket);
        b = DefaultBucket;
    }
    return "https://" + h + "/client_api/v1/buckets/" + b + "/release_by_badge/latest/entry_by_path/content";
}

const std::string& CCD::cds_url() {
    static const std::string url = Compose(engine::Settings::global().getString(HostSetting, DefaultHost),
                                           engine::Settings::global().getString(BucketSetting, DefaultBucket));
    return url;
}

std::string CCD::EvaluateString(const std::string& pathTemplate) {
    std::string out = pathTemplate;
    const std::string key = Placeholder;
    for (size_t pos = out.find(key); pos != std::string::npos; pos = out.find(key, pos)) {
        out.replace(pos, key.size(), cds_url());
        // Continues behind the inserted address, so replacement text is not scanned again and each
        // pass moves towards the end.
        pos += cds_url().size();
    }
    return out;
}
