#pragma once
// Shared pieces of the level data tests: the real asset root, a temporary
// root to write fixtures into, and the gameplay kinds of a level.
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/InGameData.h"
#include "platform/assets/TempAssets.h"

namespace leveltest {

inline std::filesystem::path realAssets() { return std::filesystem::path(VELMORA_SOURCE_DIR) / "assets"; }

// The "kind" of each gameplay record, in order.
std::vector<std::string> kindsOf(const InGameData& data);

}  // namespace leveltest
