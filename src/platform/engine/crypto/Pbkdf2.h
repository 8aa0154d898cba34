#pragma once
// PBKDF2 (RFC 2898) with HMAC-SHA1.
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine {

// Throws CryptoError when iterations < 1 or length is 0.
Bytes pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations, size_t length);

}  // namespace engine
