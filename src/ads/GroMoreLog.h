/*
 * Small helpers that turn values into text and send lines to the engine log at three levels, all
 * with the same tag so the ad flow can be filtered out of the log.
 */
#pragma once
// Log lines of GroMoreAdvertisementManager: the tag first, booleans as
// "True"/"False", results by name.
#include <string>

#include "ads/IAdvertisementManager.h"
#include "engine/base/Log.h"

namespace gromore_log {

inline std::string B(bool value) { return value ? "True" : "False"; }
inline std::string N(int value) { return std::to_string(value); }
// A value outside the enum gives an empty string, never null, because callers build a std::string
// from the result.
inline const char* Name(IAdvertisementManager::CallBackType r) {
    switch (r) {
        case IAdvertisementManager::CallBackType::Success: return "Success";
        case IAdvertisementManager::CallBackType::Fail: return "Fail";
        case IAdvertisementManager::CallBackType::Skip: return "Skip";
    }
    return "";
}
// "CSJ_INTEGRATION " + text
inline void Info(const std::string& text) { engine::Log::info("CSJ_INTEGRATION " + text); }
inline void Warning(const std::string& text) { engine::Log::warning("CSJ_INTEGRATION " + text); }
inline void Error(const std::string& text) { engine::Log::error("CSJ_INTEGRATION " + text); }

}  // namespace gromore_log
