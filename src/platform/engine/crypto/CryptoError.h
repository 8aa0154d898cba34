#pragma once
// Raised by every crypto function on bad input (wrong length, bad padding)
// or on a failure inside OpenSSL.
#include <stdexcept>

namespace engine {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
