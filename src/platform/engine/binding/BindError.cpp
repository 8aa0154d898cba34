/*
 * Builds the what() text of a binding error as file, field path and detail joined by colons,
 * leaving out an empty path.
 */
#include "engine/binding/BindError.h"

namespace engine {

static std::string composeMessage(const std::string& file, const std::string& path, const std::string& detail) {
    std::string s = file.empty() ? std::string("<json>") : file;
    s += ": ";
    if (!path.empty()) s += path + ": ";
    s += detail;
    return s;
}

// The message copies the arguments before the members move from them, because the base class is
// initialised first.
BindError::BindError(std::string file, std::string fieldPath, std::string detail)
    : std::runtime_error(composeMessage(file, fieldPath, detail)),
      file_(std::move(file)),
      fieldPath_(std::move(fieldPath)),
      detail_(std::move(detail)) {}

}  // namespace engine
