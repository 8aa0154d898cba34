/*
 * Picks the player data folder from the settings or the environment and returns its name without
 * creating it.
 */
#include "engine/base/DataFolder.h"

#include <cstdlib>

#include "engine/base/Settings.h"

namespace engine {

std::string persistentDataFolder(std::string_view appName) {
    std::string dir = Settings::global().getString(kDataDirSetting, "");
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dir = std::string(xdg) + "/" + std::string(appName);
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = std::string(home) + "/.local/share/" + std::string(appName);
        else
            dir = std::string(appName) + "-data";
    }
    // dir is not empty here, as each fallback adds fixed text, so back() is valid.
    if (dir.back() != '/') dir.push_back('/');
    return dir;
}

}  // namespace engine
