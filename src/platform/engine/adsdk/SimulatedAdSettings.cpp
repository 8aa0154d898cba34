/*
 * Turns the text settings into one checked snapshot of simulator behaviour. read() starts from a
 * struct that holds the defaults, then replaces its fields one by one, mostly through helpers that
 * take a key and a value to fall back on. A helper logs a malformed value and returns the fallback
 * instead of passing the parse error on. Nothing is cached here: each read() consults the global
 * Settings again.
 */
#include "engine/adsdk/SimulatedAdSettings.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"

namespace engine::adsdk {

namespace {

void bad(const std::string& key, const std::string& value, const std::string& expected) {
    Log::error("SimulatedAdSdk setting " + key + " = \"" + value + "\" is not " + expected + "; using the default");
}

// Matches the text exactly, case included, against the option names. An unset key returns the
// fallback without a log entry; names gathers the options passed over, so the error can list them.
template <class E>
E choice(const std::string& key, E fallback, std::initializer_list<std::pair<const char*, E>> options) {
    const auto value = Settings::global().find(key);
    if (!value) return fallback;
    std::string names;
    for (const auto& [name, e] : options) {
        if (*value == name) return e;
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    bad(key, *value, "one of " + names);
    return fallback;
}

double seconds(const std::string& key, double fallback) {
    try {
        const double v = Settings::global().getDouble(key, fallback);
        // NaN and infinity are refused along with negatives, since these values become timeline
        // delays. A value that parses but fails here, such as -1, reaches the same log line as one
        // that does not parse.
        if (std::isfinite(v) && v >= 0) return v;
    } catch (const SettingsError&) {
    }
    bad(key, Settings::global().getString(key, ""), "a number of seconds >= 0");
    return fallback;
}

int integer(const std::string& key, int fallback) {
    try {
        const long long v = Settings::global().getInt(key, fallback);
        // Range-checked while still 64 bits wide, because narrowing first could turn 3000000000
        // into a plausible wrong number.
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    } catch (const SettingsError&) {
    }
    bad(key, Settings::global().getString(key, ""), "a whole number");
    return fallback;
}

bool boolean(const std::string& key, bool fallback) {
    try {
        return Settings::global().getBool(key, fallback);
    } catch (const SettingsError&) {
        bad(key, Settings::global().getString(key, ""), "true or false");
        return fallback;
    }
}

// Splits at commas, trims spaces and drops empty items, so " 20001, ,ok" gives 20001 and ok. A
// single bad item rejects the whole list, as skipping it would shift the answers of later loads.
// The result is never empty as long as the fallback is not, which the banner loader relies on.
std::vector<std::string> list(const std::string& key, std::vector<std::string> fallback) {
    const auto value = Settings::global().find(key);
    if (!value) return fallback;
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= value->size()) {
        size_t end = value->find(',', start);
        if (end == std::string::npos) end = value->size();
        std::string item = value->substr(start, end - start);
        // For an item of spaces only, npos makes this erase clear it, and npos + 1 wraps to 0 in
        // the next one.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) out.push_back(item);
        start = end + 1;
    }
    for (const auto& item : out) {
        if (item == "ok") continue;
        try {
            size_t used = 0;
            (void)std::stoi(item, &used);
            // stoi stops at the first character it cannot use, so "12abc" parses as 12 with used =
            // 2; comparing that with the length 5 refuses it.
            if (used == item.size()) continue;
        } catch (const std::exception&) {
        }
        bad(key, *value, "a comma list of ok or error codes");
        return fallback;
    }
    if (out.empty()) return fallback;
    return out;
}

}  // namespace

SimulatedAdSettings SimulatedAdSettings::read() {
    SimulatedAdSettings s;
    const Settings& g = Settings::global();
    s.start = choice("ads.sim.start", Start::Success,
                     {{"success", Start::Success}, {"fail", Start::Fail}, {"not-ready", Start::NotReady}});
    s.startDelay = seconds("ads.sim.start.delay", s.startDelay);
    // Needs s.start to be read already, because the default message depends on it.
    s.startMessage = g.getString("ads.sim.start.message", s.start == Start::Fail ? "simulated start failure" : "");
    s.version = g.getString("ads.sim.version", s.version);

    s.rewardLoad = choice("ads.sim.reward.load", RewardLoad::Ok,
                          {{"ok", RewardLoad::Ok}, {"error", RewardLoad::Error}, {"empty", RewardLoad::Empty}});
    s.rewardLoadDelay = seconds("ads.sim.reward.loadDelay", s.rewardLoadDelay);
    s.rewardErrorCode = integer("ads.sim.reward.errorCode", s.rewardErrorCode);
    s.rewardErrorMessage = g.getString("ads.sim.reward.errorMessage", s.rewardErrorMessage);
    s.cache = choice("ads.sim.reward.cache", Cache::After,
                     {{"after", Cache::After}, {"with-ad", Cache::WithAd}, {"before", Cache::Before}, {"never", Cache::Never}});
    s.cacheDelay = seconds("ads.sim.reward.cacheDelay", s.cacheDelay);
    s.show = choice("ads.sim.reward.show", Show::Ok, {{"ok", Show::Ok}, {"error", Show::Error}, {"silent", Show::Silent}});
    s.play = choice("ads.sim.reward.play", Play::Player,
                    {{"player", Play::Player}, {"complete", Play::Complete}, {"skip", Play::Skip},
                     {"close", Play::Close}, {"error", Play::Error}, {"hang", Play::Hang}});
    s.duration = seconds("ads.sim.reward.duration", s.duration);
    s.skipAfter = seconds("ads.sim.reward.skipAfter", s.skipAfter);
    s.rewardValid = boolean("ads.sim.reward.valid", s.rewardValid);
    s.arrival = choice("ads.sim.reward.arrival", Arrival::BeforeClose,
                       {{"before-close", Arrival::BeforeClose}, {"after-close", Arrival::AfterClose}, {"never", Arrival::Never}});
    s.closeReports = integer("ads.sim.reward.closeReports", 1);
    // integer() accepts any int, so the range is checked apart: 3 is logged and becomes 1.
    if (s.closeReports < 1 || s.closeReports > 2) {
        bad("ads.sim.reward.closeReports", std::to_string(s.closeReports), "1 or 2");
        s.closeReports = 1;
    }

    s.bannerLoads = list("ads.sim.banner.load", s.bannerLoads);
    s.bannerErrorMessage = g.getString("ads.sim.banner.errorMessage", s.bannerErrorMessage);
    s.bannerLoadDelay = seconds("ads.sim.banner.loadDelay", s.bannerLoadDelay);
    // Kept as raw text; SimulatedBanner::showAt() parses the code, so a bad value is not logged
    // here.
    s.bannerRender = g.getString("ads.sim.banner.render", s.bannerRender);
    s.bannerClose = choice("ads.sim.banner.close", BannerClose::None,
                           {{"none", BannerClose::None}, {"close", BannerClose::Close},
                            {"removed", BannerClose::Removed}, {"dislike", BannerClose::Dislike}});
    s.bannerCloseAfter = seconds("ads.sim.banner.closeAfter", s.bannerCloseAfter);
    return s;
}

}  // namespace engine::adsdk
