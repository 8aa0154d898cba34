#pragma once
// The error of a JSON document that does not fit the C++ type it is bound to.
// It names the file, the field path ("levels[2].gamePlayData[0].picture") and
// what was expected.
#include <stdexcept>
#include <string>

namespace engine {

class BindError : public std::runtime_error {
public:
    BindError(std::string file, std::string fieldPath, std::string detail);

    const std::string& file() const { return file_; }
    // Empty for the document itself.
    const std::string& fieldPath() const { return fieldPath_; }
    // What went wrong, e.g. "expected a number, found a string".
    const std::string& detail() const { return detail_; }

private:
    std::string file_;
    std::string fieldPath_;
    std::string detail_;
};

}  // namespace engine
