#pragma once
// The folder where a program keeps its player data: the setting "data.dir"
// (the command line's --data-dir), else $XDG_DATA_HOME/<appName>, else
// ~/.local/share/<appName>, else "<appName>-data". Ends with '/'.
#include <string>
#include <string_view>

namespace engine {

inline constexpr const char* kDataDirSetting = "data.dir";

std::string persistentDataFolder(std::string_view appName);

}  // namespace engine
