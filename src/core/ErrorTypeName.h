#pragma once
#include <exception>
#include <string>

// The unqualified class name of an exception's dynamic type ("CryptoError").
std::string ErrorTypeName(const std::exception& error);
