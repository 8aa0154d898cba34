#pragma once
// The encrypted file form: bytes 0-15 a random initialisation vector, then the
// content in AES-128-CBC with PKCS#7 padding under a key derived with
// PBKDF2-HMAC-SHA1 (password in UTF-8, the IV as salt, 100 iterations, 16 bytes).
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine {

constexpr int kSaveKeyIterations = 100;
// IV plus one cipher block: the smallest file that can hold any content.
constexpr size_t kSaveMinEncryptedSize = 32;

Bytes saveKeyFor(std::string_view password, ByteView iv);
// A fresh IV for every call.
Bytes encryptSaveContent(std::string_view password, ByteView content);
// Throws CryptoError when the file is too short, the password is wrong or the data is damaged.
Bytes decryptSaveContent(std::string_view password, ByteView fileBytes);

}  // namespace engine
