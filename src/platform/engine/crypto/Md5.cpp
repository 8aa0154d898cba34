/*
 * Computes MD5 digests through OpenSSL and converts bytes to and from hexadecimal text. md5Hex
 * chains the two, and toHex and fromHex undo each other apart from letter case.
 */
#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

#include "engine/crypto/CryptoError.h"

namespace engine {

std::array<uint8_t, 16> md5(ByteView data) {
    std::array<uint8_t, 16> out{};
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_md5(), nullptr) != 1 || len != out.size())
        throw CryptoError("MD5: digest failed");
    return out;
}

std::string md5Hex(ByteView data) {
    auto d = md5(data);
    return toHex(d);
}

std::string toHex(ByteView data) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(data.size() * 2);
    // The high half of the byte comes first: 0x4f gives '4', then 'f'.
    for (uint8_t b : data) {
        s.push_back(digits[b >> 4]);
        s.push_back(digits[b & 15]);
    }
    return s;
}

// Empty text gives an empty result. The digit lookup throws from inside the loop, so no partly
// converted buffer is returned: "4F" becomes 4 * 16 + 15 = 79, "4g" throws.
Bytes fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) throw CryptoError("hex text has odd length");
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw CryptoError(std::string("not a hex digit: '") + c + "'");
    };
    Bytes out(hex.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<uint8_t>(value(hex[2 * i]) * 16 + value(hex[2 * i + 1]));
    return out;
}

}  // namespace engine
