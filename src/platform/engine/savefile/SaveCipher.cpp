/*
 * Encrypts and decrypts save content under a key derived anew for each call. The IV is also the
 * salt, so it travels in front of the cipher text and decryption must split it off before it can
 * derive the key.
 */
#include "engine/savefile/SaveCipher.h"

#include "engine/crypto/Aes.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"

namespace engine {

Bytes saveKeyFor(std::string_view password, ByteView iv) {
    return pbkdf2HmacSha1(password, iv, kSaveKeyIterations, kAes128KeySize);
}

Bytes encryptSaveContent(std::string_view password, ByteView content) {
    Bytes iv = secureRandomBytes(kAesBlockSize);
    Bytes cipher = aes128CbcEncrypt(saveKeyFor(password, iv), iv, content);
    Bytes out = iv;
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
}

Bytes decryptSaveContent(std::string_view password, ByteView fileBytes) {
    // Padding adds at least one byte, so even empty content takes 16 + 16 = 32 bytes.
    if (fileBytes.size() < kSaveMinEncryptedSize)
        throw CryptoError("encrypted save of " + std::to_string(fileBytes.size()) + " bytes is too short");
    ByteView iv = fileBytes.first(kAesBlockSize);
    return aes128CbcDecrypt(saveKeyFor(password, iv), iv, fileBytes.subspan(kAesBlockSize));
}

}  // namespace engine
