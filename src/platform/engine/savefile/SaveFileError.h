#pragma once
#include <stdexcept>

namespace engine {

// Content of a save file that cannot be used.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The content is not a JSON object of {"__type", "value"} members.
class SaveFileFormatError : public SaveFileError {
public:
    using SaveFileError::SaveFileError;
};

// A typed load asked for a key the file does not hold.
class SaveFileKeyError : public SaveFileError {
public:
    using SaveFileError::SaveFileError;
};

// A typed load asked for another type than the one stored, or the stored
// value does not fit its declared type.
class SaveFileTypeError : public SaveFileError {
public:
    using SaveFileError::SaveFileError;
};

}  // namespace engine
