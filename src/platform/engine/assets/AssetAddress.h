#pragma once
// Address rules: "Assets/<relative path>" with '/' separators, no empty,
// "." or ".." segments, no backslashes, no drive or absolute parts.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kAddressPrefix = "Assets/";

// A relative path made of plain segments only.
bool isPlainRelativePath(std::string_view path);
// The part after "Assets/" of a well-formed address.
std::optional<std::string> addressToRelativePath(std::string_view address);

}  // namespace engine
