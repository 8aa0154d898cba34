/*
 * Builds the reward descriptor and finds it among the loosely typed request parameters. Names are
 * trimmed on UTF-8 bytes by decoding one character at a time from either end, so a multi-byte
 * space is removed whole and broken sequences are kept.
 */
#include "ads/RewardAdRequest.h"

#include <algorithm>
#include <cstdint>
#include <memory>

const RewardAdRequest RewardAdRequest::Default(std::nullopt, DefaultRewardAmount);

namespace {

bool isWhiteSpace(uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Length in bytes of the white-space character starting at `pos`, or 0.
size_t whiteSpaceAt(const std::string& s, size_t pos) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(pos);
    if (c < 0x80) return isWhiteSpace(c) ? 1 : 0;
    size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // A stray continuation byte or a sequence cut off by the end of the string is not white space,
    // which ends the trimming there.
    if (len == 0 || pos + len > s.size()) return 0;
    // Keeps the payload bits of the lead byte. For E3 80 80 the length is 3 and the mask 0x0F,
    // leaving 3; two more steps of six bits give 0x3000.
    uint32_t cp = c & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((b(pos + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(pos + i) & 0x3F);
    }
    return isWhiteSpace(cp) ? len : 0;
}

// Length in bytes of the white-space character ending just before `end`, or 0.
size_t whiteSpaceBefore(const std::string& s, size_t end) {
    for (size_t len = 1; len <= 4 && len <= end; ++len) {
        const size_t start = end - len;
        if ((static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) continue;  // continuation byte
        // The lengths must agree: for a space followed by a stray 0x80, len is 2 but the space is
        // only 1 byte long, so nothing is cut.
        return whiteSpaceAt(s, start) == len ? len : 0;
    }
    return 0;
}

std::string trimmed(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end) {
        const size_t n = whiteSpaceAt(s, begin);
        if (n == 0) break;
        begin += n;
    }
    while (end > begin) {
        const size_t n = whiteSpaceBefore(s, end);
        if (n == 0) break;
        end -= n;
    }
    return s.substr(begin, end - begin);
}

}  // namespace

RewardAdRequest::RewardAdRequest(std::optional<std::string> rewardName, int rewardAmount)
    : rewardAmount_(std::max(1, rewardAmount)) {
    std::string name = rewardName ? trimmed(*rewardName) : std::string();
    rewardName_ = name.empty() ? std::string(DefaultRewardName) : std::move(name);
}

// The result refers into paramArray, to a shared object or to Default, so callers should copy what
// they need while paramArray lives.
const RewardAdRequest& RewardAdRequest::FindIn(const IAdvertisementManager::ParamArray& paramArray) {
    for (const std::any& element : paramArray) {
        if (const auto* request = std::any_cast<RewardAdRequest>(&element)) return *request;
        // any_cast needs the exact type, so pointers to const and non-const are tried separately.
        // Null pointers are passed over.
        if (const auto* shared = std::any_cast<std::shared_ptr<const RewardAdRequest>>(&element); shared && *shared)
            return **shared;
        if (const auto* shared = std::any_cast<std::shared_ptr<RewardAdRequest>>(&element); shared && *shared)
            return **shared;
    }
    return Default;
}
