#pragma once
#include <stdexcept>

namespace engine {

// Failures of the drawing layer (no renderer, bad pixels, unwritable screenshot).
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
