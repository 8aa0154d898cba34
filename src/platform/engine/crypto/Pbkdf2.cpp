/*
 * Derives a key of the requested length from a password and salt with OpenSSL's PBKDF2. The same
 * four inputs give the same key, so a caller must keep the salt and iteration count to derive it
 * again.
 */
#include "engine/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include "engine/crypto/CryptoError.h"

namespace engine {

Bytes pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations, size_t length) {
    if (iterations < 1) throw CryptoError("PBKDF2: iterations must be at least 1");
    if (length == 0) throw CryptoError("PBKDF2: output length must not be 0");
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          out.data()) != 1)
        throw CryptoError("PBKDF2: key derivation failed");
    return out;
}

}  // namespace engine
