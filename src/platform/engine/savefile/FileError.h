#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A file-system operation failed; the message names the operation, the path
// and the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file system cannot move a file onto an existing one in one step.
class FileReplaceUnsupportedError : public FileError {
public:
    using FileError::FileError;
};

// The file system or the platform does not link this file under a second name.
class FileLinkUnsupportedError : public FileError {
public:
    using FileError::FileError;
};

}  // namespace engine
