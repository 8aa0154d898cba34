/*
 * Derives a scene's name from its address.
 */
#include "engine/core/Scene.h"

namespace engine {

std::string sceneNameFromAddress(const std::string& address) {
    size_t slash = address.find_last_of("/\\");
    std::string file = slash == std::string::npos ? address : address.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    // Only the last extension goes: "a.b.unity" gives "a.b", while ".unity" stays whole.
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace engine
