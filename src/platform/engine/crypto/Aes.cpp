/*
 * Encrypts and decrypts whole buffers with AES-128-CBC through OpenSSL's EVP interface. Both
 * public functions check the key and IV sizes first, then share run(), where a flag picks the
 * direction. Decryption also checks the cipher text length, so a truncated input is reported as
 * such and not as bad padding.
 */
#include "engine/crypto/Aes.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

#include "engine/crypto/CryptoError.h"

namespace engine {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// OpenSSL receives the key and IV as bare pointers without a length, so a shorter buffer would be
// read past its end.
void checkKeyAndIv(ByteView key, ByteView iv) {
    if (key.size() != kAes128KeySize)
        throw CryptoError("AES-128 key must be 16 bytes, got " + std::to_string(key.size()));
    if (iv.size() != kAesBlockSize)
        throw CryptoError("AES initialisation vector must be 16 bytes, got " + std::to_string(iv.size()));
}

Bytes run(bool encrypt, ByteView key, ByteView iv, ByteView input) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError("AES: cannot allocate cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError("AES: cipher initialisation failed");
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 plain bytes get a 36-byte
    // buffer, Update writes 16, Final writes 16, and the result shrinks to 32.
    Bytes out(input.size() + kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CryptoError(encrypt ? "AES: encryption failed" : "AES: decryption failed");
    int tail = 0;
    // Final appends after what Update wrote; when decrypting, it is the step that checks and
    // strips the padding.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        throw CryptoError(encrypt ? "AES: encryption failed" : "AES: bad padding (wrong key or damaged data)");
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

}  // namespace

Bytes aes128CbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    checkKeyAndIv(key, iv);
    return run(true, key, iv, plain);
}

Bytes aes128CbcDecrypt(ByteView key, ByteView iv, ByteView cipher) {
    checkKeyAndIv(key, iv);
    if (cipher.empty()) throw CryptoError("AES: cipher text is empty");
    if (cipher.size() % kAesBlockSize != 0)
        throw CryptoError("AES: cipher text length " + std::to_string(cipher.size()) +
                          " is not a multiple of the block size");
    return run(false, key, iv, cipher);
}

}  // namespace engine
