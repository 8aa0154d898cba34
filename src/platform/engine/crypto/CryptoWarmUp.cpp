#include "engine/crypto/CryptoWarmUp.h"

#include <mutex>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"

namespace engine {

std::shared_future<void> warmUpCryptoAhead() {
    // The future lives until the process ends, whose exit waits for it.
    static std::once_flag once;
    static std::shared_future<void> started;
    std::call_once(once, [] {
        started = std::async(std::launch::async, [] {
                      try {
                          // What a save's write does first: random bytes, a derived key, AES.
                          const Bytes iv = secureRandomBytes(kAesBlockSize);
                          const Bytes key = pbkdf2HmacSha1("warm-up", iv, 1, kAes128KeySize);
                          aes128CbcEncrypt(key, iv, iv);
                      } catch (...) {
                          // reported where it matters
                      }
                  }).share();
    });
    return started;
}

}  // namespace engine
