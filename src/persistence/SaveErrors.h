#pragma once
// The error kinds the save store raises; their class names are what
// LocalSaveStore.LastError reports.
#include <stdexcept>

// A file whose content cannot be accepted.
class InvalidDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A save written by a newer version.
class NotSupportedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation called in a state that does not allow it.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
