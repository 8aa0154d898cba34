/*
 * Draws random bytes from OpenSSL and formats 16 of them as plain hex or as a GUID; a generator
 * failure throws.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Md5.h"

namespace engine {

Bytes secureRandomBytes(size_t count) {
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw CryptoError("random generator failed");
    return out;
}

std::string randomIdentifierHex() { return toHex(secureRandomBytes(16)); }

std::string randomGuid() {
    Bytes b = secureRandomBytes(16);
    // The top four bits of byte 6 become the version: 0xab turns into 0x4b. The top two bits of
    // byte 8 become binary 10, so its first hex digit is 8, 9, a or b.
    b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);
    std::string hex = toHex(b);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace engine
