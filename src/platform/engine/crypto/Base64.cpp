/*
 * Converts between bytes and padded base64 text with OpenSSL's block functions. The decoder checks
 * length, alphabet and padding itself before it calls OpenSSL, and afterwards trims the bytes that
 * padding added.
 */
#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include "engine/crypto/CryptoError.h"

namespace engine {

std::string base64Encode(ByteView data) {
    // Every started group of 3 bytes becomes 4 characters, plus one for the terminating NUL that
    // EVP_EncodeBlock writes: 5 bytes need 4 * 2 + 1 = 9, and the resize leaves 8.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

Bytes base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw CryptoError("base64: length is not a multiple of 4");
    for (char c : text) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '/' || c == '=';
        if (!ok) throw CryptoError("base64: invalid character");
    }
    // "TQ==" gives pad 2, so 3 decoded bytes shrink to 1. "QQ=Q" counts one '=' but still has it
    // in the part before the padding, so it is refused.
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
    if (text.substr(0, text.size() - pad).find('=') != std::string_view::npos)
        throw CryptoError("base64: misplaced padding");
    Bytes out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) throw CryptoError("base64: invalid text");
    // EVP_DecodeBlock keeps the zero bytes that padding stands for.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace engine
