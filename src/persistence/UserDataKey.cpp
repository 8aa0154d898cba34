/*
 * Turns a key into its stored name through a table indexed by the enumeration value, so the
 * table's order must match the enumeration; 10 gives "GiftInstallIdentity", 11 or -1 its digits.
 */
#include "persistence/UserDataKey.h"

#include <array>

std::string UserDataKeyName(UserDataKey key) {
    static constexpr std::array<const char*, 11> names = {
        "CurLevel",        "DailySign_FirstDay", "DailySign_SignDay",   "Lobby_AddStrengthFinishTime",
        "Lobby_AddIQFinishTime", "BGMVolume",    "SoundVolume",         "MainCharacterVolume",
        "AllAlbumData",    "DailySign_LastClaimDay", "GiftInstallIdentity"};
    const auto index = static_cast<int32_t>(key);
    if (index >= 0 && static_cast<size_t>(index) < names.size()) return names[static_cast<size_t>(index)];
    return std::to_string(index);
}
