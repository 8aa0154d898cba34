// The gift-code service's request and answer, the local code check and the
// installation's account id.
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "economy/screens/GiftCodeService.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/savefile/SaveFileError.h"
#include "persistence/UserDataManger.h"

namespace {

using Json = nlohmann::json;

// A fixed ASCII set, so trimming does not depend on the process locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A member that must be a string when present and not null.
bool readString(const Json& object, const char* key, std::string& out, std::string* error) {
    auto it = object.find(key);
    // Absent and null both succeed without touching out, so the default already in the caller's
    // struct stands.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A member that must be a whole number within 32 bits when present and not null.
bool readInt(const Json& object, const char* key, int32_t& out, std::string* error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    bool fits = false;
    // Unsigned values are tested first because the library's is_number_integer is true for them
    // too, and one above the signed 64-bit range would wrap if read as int64_t. 3000000000 is
    // caught here as out of range, while 5.0 is stored as floating point and ends in the last
    // branch as not a whole number.
    if (it->is_number_unsigned()) {
        fits = it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    } else if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        fits = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    } else {
        if (error) *error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    if (!fits) {
        if (error) *error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    // The range check has passed, so the narrowing cannot change the value.
    out = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

// A member that must be an object when present and not null; nullptr when absent.
bool findObject(const Json& object, const char* key, const Json*& out, std::string* error) {
    out = nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_object()) {
        if (error) *error = std::string("\"") + key + "\" is not an object";
        return false;
    }
    // Points into the parsed document and owns nothing, so it is valid only while that document
    // lives.
    out = &*it;
    return true;
}

}  // namespace

// The length is counted in bytes and lower case is refused, so input should go through
// NormalizeCode first: "ab12" fails here, "AB12" passes.
bool GiftCodeService::IsValidCode(const std::string& code) {
    if (code.size() != static_cast<size_t>(CodeLength)) return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// For " ab12\n" begin stops at 1 and end at 5, giving "AB12". Input made only of white space lets
// begin reach end and yields an empty string, which IsValidCode then rejects.
std::string GiftCodeService::NormalizeCode(const std::string& input) {
    size_t begin = 0, end = input.size();
    while (begin < end && isSpace(input[begin])) ++begin;
    while (end > begin && isSpace(input[end - 1])) --end;
    std::string code = input.substr(begin, end - begin);
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return code;
}

std::string GiftCodeService::RedeemUrl() {
    std::string host = engine::Settings::global().getString(HostSetting, DefaultHost);
    // A host name with an optional port only: the scheme and the path stay ours.
    bool valid = !host.empty() && host.find_first_of("/?#@[] \t\r\n\\") == std::string::npos;
    const size_t colon = host.find(':');
    if (valid && colon != std::string::npos) {
        // Everything after the first colon has to be a port, so "a:1:2" fails on the second colon.
        // The limit of five digits is checked before std::stoi runs, which keeps the conversion
        // from overflowing: "99999" converts and is then refused for exceeding 65535.
        const std::string port = host.substr(colon + 1);
        valid = colon > 0 && !port.empty() && port.size() <= 5 &&
                port.find_first_not_of("0123456789") == std::string::npos && std::stoi(port) > 0 &&
                std::stoi(port) <= 65535;
    }
    if (!valid) {
        engine::Log::error(std::string("GIFT_CODE setting ") + HostSetting +
                           " must be a host name with an optional port; using the default");
        host = DefaultHost;
    }
    // A host that already names a port keeps it; otherwise Port is appended, for the default host
    // as well.
    if (host.find(':') == std::string::npos) host += ":" + std::to_string(Port);
    return "http://" + host + RedeemPath;
}

std::string GiftCodeService::RequestJson(const RedeemRequest& request) {
    // The ordered variant keeps insertion order; the library's plain json type sorts its keys and
    // would put accountId first.
    nlohmann::ordered_json body;
    body["code"] = request.code;
    body["accountId"] = request.accountId;
    return body.dump();
}

// Checks shape only: an answer with ok false or without rewards still parses, and Redeem decides
// what that means. Checking stops at the first wrong member, so error names that one.
std::optional<GiftCodeService::RedeemResponse> GiftCodeService::ParseResponse(const std::string& json,
                                                                              std::string* error) {
    if (error) error->clear();
    if (json.empty()) {
        if (error) *error = "empty answer";
        return std::nullopt;
    }
    // Tested before parsing, so an oversized body costs no parse.
    if (json.size() > MaxResponseBytes) {
        if (error) *error = "answer of " + std::to_string(json.size()) + " bytes";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    RedeemResponse r;
    // A missing or null "ok" leaves the default false, so such an answer is handled as a refusal.
    if (auto it = doc.find("ok"); it != doc.end() && !it->is_null()) {
        if (!it->is_boolean()) {
            if (error) *error = "\"ok\" is not a boolean";
            return std::nullopt;
        }
        r.ok = it->get<bool>();
    }
    if (!readString(doc, "status", r.status, error) || !readString(doc, "message", r.message, error) ||
        !readString(doc, "claimId", r.claimId, error))
        return std::nullopt;
    const Json* gift = nullptr;
    if (!findObject(doc, "gift", gift, error)) return std::nullopt;
    if (gift) {
        GiftData g;
        if (!readString(*gift, "code", g.code, error) || !readString(*gift, "name", g.name, error))
            return std::nullopt;
        r.gift = g;
    }
    const Json* rewards = nullptr;
    if (!findObject(doc, "rewards", rewards, error)) return std::nullopt;
    // An empty "rewards" object still sets the optional, with both amounts 0, whereas an absent
    // one leaves it unset. Redeem relies on that difference to detect an answer without rewards.
    if (rewards) {
        RewardData d;
        if (!readInt(*rewards, "strength", d.strength, error) || !readInt(*rewards, "iq", d.iq, error))
            return std::nullopt;
        r.rewards = d;
    }
    return r;
}

bool GiftCodeService::IsInstallIdentity(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// Throws when there is no user data; Redeem catches this and reports that local data is not ready.
std::string GiftCodeService::CreateAccountId() {
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData) throw std::runtime_error("no user data");
    std::string stored;
    try {
        stored = userData->GetKey<std::string>(UserDataKey::GiftInstallIdentity);
    } catch (const engine::SaveFileTypeError&) {
        stored.clear();  // stored with another type: replaced below
    }
    // The stored id is lower-cased only in the returned copy, so the same installation sends the
    // same account id whichever letter case was saved.
    if (IsInstallIdentity(stored)) {
        for (char& c : stored)
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        return AccountIdPrefix + stored;
    }
    // An empty value, as on a first run, is replaced without a warning.
    if (!stored.empty()) engine::Log::warning("GIFT_CODE install identity malformed; a new one is stored");
    const std::string fresh = engine::randomIdentifierHex();
    // Stored before it is returned, so later calls find this id and do not create another.
    userData->SetKey<std::string>(UserDataKey::GiftInstallIdentity, fresh);
    return AccountIdPrefix + fresh;
}
