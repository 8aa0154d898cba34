#pragma once
// Cryptographically strong random bytes and identifiers (OpenSSL RAND).
#include <string>

#include "engine/crypto/Bytes.h"

namespace engine {

Bytes secureRandomBytes(size_t count);
// A fresh random 128-bit identifier as 32 lowercase hex digits, no separators.
std::string randomIdentifierHex();
// The same kind of identifier in GUID form: 8-4-4-4-12 lowercase hex digits,
// with the version (4) and variant bits set.
std::string randomGuid();

}  // namespace engine
