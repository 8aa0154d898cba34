/*
 * Checks asset paths segment by segment, so that a path joined to a root folder cannot climb out
 * of it by its text, and strips the address prefix.
 */
#include "engine/assets/AssetAddress.h"

namespace engine {

bool isPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The "<=" catches a trailing slash: for "a/" the second round starts at 2, equal to the size,
    // and finds an empty segment.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> addressToRelativePath(std::string_view address) {
    if (address.substr(0, kAddressPrefix.size()) != kAddressPrefix) return std::nullopt;
    std::string_view rest = address.substr(kAddressPrefix.size());
    if (!isPlainRelativePath(rest)) return std::nullopt;
    return std::string(rest);
}

}  // namespace engine
