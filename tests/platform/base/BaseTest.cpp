/*
 * Exercises four base facilities: captured log lines, layered settings, ISO 8601 parsing and the
 * replaceable wall clock. The log and the clock are process-wide, so their tests use scoped
 * objects, while each settings test builds its own Settings and keeps its files in a TempFolder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/WallClock.h"

using namespace engine;

TEST(Log, CaptureSeesExactLinesWithLevels) {
    // The capture has to exist before the first log call, because the exact comparison below
    // expects all three lines.
    LogCapture cap;
    Log::info("ZORV_QNTA GAMEPLAY_ALLOWED");
    Log::warning("w1");
    Log::error("SCENE_LOAD_FAILED Lobby");
    EXPECT_EQ(cap.texts(), (std::vector<std::string>{"ZORV_QNTA GAMEPLAY_ALLOWED", "w1", "SCENE_LOAD_FAILED Lobby"}));
    // Passing a level keeps the lines of exactly that level. The text "w1" is found under Warning
    // but not under Info, so both level and text must match.
    EXPECT_EQ(cap.texts(LogLevel::Error), std::vector<std::string>{"SCENE_LOAD_FAILED Lobby"});
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "w1"));
    EXPECT_FALSE(cap.contains(LogLevel::Info, "w1"));
}

TEST(Settings, OverrideBeatsFileBeatsFallback) {
    TempFolder folder("velmora_settings");  // runs of other builds share the temp folder
    const std::string path = folder.file("settings.json");
    {
        // The inner block closes the stream, so the content is flushed to disk before loadFile
        // opens the same path.
        std::ofstream out(path);
        out << R"({"host": "example.org", "port": 18080, "flag": true})";
    }
    Settings s;
    s.loadFile(path);
    EXPECT_EQ(s.getString("host", "x"), "example.org");
    EXPECT_EQ(s.getInt("port", 1), 18080);
    EXPECT_TRUE(s.getBool("flag", false));
    EXPECT_EQ(s.getString("missing", "fallback"), "fallback");
    s.applyOverride("host=127.0.0.1");
    EXPECT_EQ(s.getString("host", "x"), "127.0.0.1");
    // An empty value still counts as set: "empty=" yields "" and not the fallback "x".
    s.applyOverride("empty=");
    EXPECT_EQ(s.getString("empty", "x"), "");
}

TEST(Settings, MalformedInputIsRefusedWithItsName) {
    Settings s;
    EXPECT_THROW(s.applyOverride("novalue"), SettingsError);
    // A missing equals sign and an empty key are both refused.
    EXPECT_THROW(s.applyOverride("=x"), SettingsError);
    // Storing "12a" succeeds. The error comes only when getInt has to convert the whole text, and
    // its message names the key.
    s.set("n", "12a");
    try {
        s.getInt("n", 0);
        FAIL();
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("setting n"), std::string::npos);
    }
    TempFolder folder("velmora_settings");
    const std::string path = folder.file("bad.json");
    {
        std::ofstream out(path);
        out << R"({"a": [1]})";
    }
    EXPECT_THROW(s.loadFile(path), SettingsError);
}

TEST(WallClock, Iso8601Table) {
    struct Row {
        const char* text;
        bool ok;
        int64_t utcMs;
        int32_t offset;
    };
    // Each accepted row gives the UTC instant and the written offset separately. For
    // 12:30:15.250-05:30, the local seconds 951827415 plus 19800 give the UTC seconds, and 250 ms
    // are added after scaling. Text without a zone counts as UTC with offset 0.
    const Row rows[] = {
        {"1970-01-01T00:00:00Z", true, 0, 0},
        {"2026-12-18T09:00:00+08:00", true, 1797555600000LL, 8 * 3600},
        {"2026-12-18T01:00:00", true, 1797555600000LL, 0},
        {"2000-02-29T12:30:15.250-05:30", true, (951827415LL + 5 * 3600 + 1800) * 1000 + 250, -(5 * 3600 + 1800)},
        {"2026-13-01T00:00:00Z", false, 0, 0},
        {"2026-12-18 09:00:00", false, 0, 0},
        {"2026-12-18T09:00:00+0800", false, 0, 0},
        {"2026-12-18T09:00:00Zjunk", false, 0, 0},
        // Dates that do not exist and fields that are not plain digits.
        {"2026-02-29T00:00:00Z", false, 0, 0},
        {"2026-04-31T00:00:00Z", false, 0, 0},
        {"1900-02-29T00:00:00Z", false, 0, 0},
        {"2024-02-29T00:00:00Z", true, 1709164800000LL, 0},
        {"2026-12-18T-1:00:00Z", false, 0, 0},
        {"2026-12-18T09:-5:00Z", false, 0, 0},
        {"2026-12-18T09:00:00+08:-5", false, 0, 0},
        {" 2026-12-18T09:00:00Z", false, 0, 0},
        {"+2026-12-18T09:00:00Z", false, 0, 0},
        {"2026-1-18T09:00:00Z", false, 0, 0},
        {"2026-12-18T09:00:00+8:00", false, 0, 0},
    };
    for (const auto& r : rows) {
        auto p = parseIso8601(r.text);
        // An assertion that stops the test is needed here, since the lines below dereference the
        // optional.
        ASSERT_EQ(p.has_value(), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(p->utcMs, r.utcMs) << r.text;
            EXPECT_EQ(p->offsetSeconds, r.offset) << r.text;
        }
    }
}

TEST(WallClock, ManualClockMovesOnlyWhenTold) {
    {
        // The clock starts at 1000 ms, and advancing by 539000 gives exactly 540000. Leaving the
        // block destroys the scoped object and ends manual mode.
        ScopedManualClock clock(1000, 3600);
        auto& c = WallClock::instance();
        EXPECT_EQ(c.nowUtcMs(), 1000);
        c.advanceMs(539000);
        EXPECT_EQ(c.nowUtcMs(), 540000);
        EXPECT_EQ(c.utcOffsetSecondsNow(), 3600);
    }
    EXPECT_FALSE(WallClock::instance().isManual());
}
