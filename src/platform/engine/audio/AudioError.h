#pragma once
#include <stdexcept>

namespace engine {

// Raised for clips that cannot be decoded and for misuse of the audio system.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
