/*
 * Declares an exception that carries a message and can be caught as std::runtime_error.
 */
#pragma once
#include <stdexcept>

namespace engine {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
