#pragma once
// AES-128 in CBC mode with PKCS#7 padding (OpenSSL EVP).
#include "engine/crypto/Bytes.h"

namespace engine {

constexpr size_t kAesBlockSize = 16;
constexpr size_t kAes128KeySize = 16;

// key and iv must be 16 bytes each; throws CryptoError otherwise.
Bytes aes128CbcEncrypt(ByteView key, ByteView iv, ByteView plain);
// Throws CryptoError when the cipher text is empty, not a whole number of
// blocks, or its padding is wrong (wrong key or damaged data).
Bytes aes128CbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

}  // namespace engine
