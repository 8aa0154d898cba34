#pragma once
// Names of the values kept in the user-data store. The stored key string is
// the member's name (UserDataKeyName) followed by a suffix that is empty in
// every current use.
#include <cstdint>
#include <string>

enum class UserDataKey : int32_t {
    CurLevel = 0,                     // int32: furthest level unlocked
    DailySign_FirstDay = 1,           // int32: first start, Unix seconds
    DailySign_SignDay = 2,            // int32[]: sign-in steps claimed
    Lobby_AddStrengthFinishTime = 3,  // int32
    Lobby_AddIQFinishTime = 4,        // int32
    BGMVolume = 5,                    // int32: music on (1) / off (0)
    SoundVolume = 6,                  // int32: sound effects on (1) / off (0)
    MainCharacterVolume = 7,          // int32: character voice on (1) / off (0)
    AllAlbumData = 8,                 // bytes: the album, serialised
    DailySign_LastClaimDay = 9,       // int32: day key yyyymmdd of the last claim
    GiftInstallIdentity = 10,         // string: installation identity for gift codes
};

// The member's name ("CurLevel", ...); a value outside the enumeration gives
// its decimal number.
std::string UserDataKeyName(UserDataKey key);
