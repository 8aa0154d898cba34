#pragma once
// The one error type of the binary object format: malformed or unsupported
// input, and object graphs that do not match the expected shape.
#include <stdexcept>
#include <string>

namespace engine {

class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
