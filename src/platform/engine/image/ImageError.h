#pragma once
#include <stdexcept>

namespace engine {

// Bad image data or an impossible texture size.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
