/*
 * Feeds script text to the parser and checks the steps it yields or the error it throws. Good
 * scripts are compared field by field, since each kind of step fills different fields of the same
 * ScriptStep. Bad scripts must raise a ScriptError whose message gives the script name, the line
 * and the reason. Paths are also written out and read back, so the formatter and the parser keep
 * to one quoting rule.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/headless/ScriptParser.h"

using namespace engine::headless;

// Parses from memory; the name given here is what error messages start with.
static std::vector<ScriptStep> parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in, "demo.script");
}

TEST(ScriptParser, ParsesEveryStepWithItsArguments) {
    auto steps = parse(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "frames 3\n"
        "wait-for Canvas/\"Start Button\"\n"
        "wait-for Canvas/Popup 4\n"
        "tap \"Main Canvas/Start Button\"\n"
        "tap-at 540 960.5\n"
        "drag Canvas/Item -10 20\n"
        "type 你好 world \n"
        "set-time 2026-12-18T09:00:00+08:00\n"
        "screenshot lobby\n"
        "expect-scene Lobby\n"
        "expect-active Canvas/Popup\n"
        "expect-text Canvas/Title 请通关上一关卡\n"
        "expect-log SCENE_LOAD_FAILED \n"
        "dump\n"
        "dump Canvas\n"
        "quit\r\n");
    // Nineteen lines give 17 steps, because the comment and the blank line give none. The
    // assertion guards the indexing below.
    ASSERT_EQ(steps.size(), 17u);
    EXPECT_EQ(steps[0].kind, StepKind::Wait);
    EXPECT_DOUBLE_EQ(steps[0].number, 1.5);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].number, 3);
    EXPECT_EQ(steps[2].path, (std::vector<std::string>{"Canvas", "Start Button"}));
    // With no limit written, the parser fills in the default, so a reader of the step need not
    // tell the two forms apart.
    EXPECT_DOUBLE_EQ(steps[2].number, kDefaultWaitForLimitSeconds);
    EXPECT_DOUBLE_EQ(steps[3].number, 4);
    // Quotes may enclose one name or the whole path; a slash inside a quoted path still separates
    // names.
    EXPECT_EQ(steps[4].path, (std::vector<std::string>{"Main Canvas", "Start Button"}));
    EXPECT_DOUBLE_EQ(steps[5].y, 960.5);
    EXPECT_EQ(steps[6].path, std::vector<std::string>({"Canvas", "Item"}));
    EXPECT_DOUBLE_EQ(steps[6].x, -10);
    // Free text keeps its inner space but loses the trailing one.
    EXPECT_EQ(steps[7].text, "你好 world");
    // The instant is stored in UTC: 09:00 at +08:00 is 01:00 UTC. The offset is kept separately as
    // 28800 seconds.
    EXPECT_EQ(steps[8].utcMs, 1797555600000LL);
    EXPECT_EQ(steps[8].utcOffsetSeconds, 8 * 3600);
    EXPECT_EQ(steps[9].text, "lobby");
    EXPECT_EQ(steps[10].text, "Lobby");
    EXPECT_EQ(steps[12].text, "请通关上一关卡");
    EXPECT_EQ(steps[13].text, "SCENE_LOAD_FAILED");
    EXPECT_TRUE(steps[14].path.empty());
    EXPECT_EQ(steps[15].path, std::vector<std::string>{"Canvas"});
    // This line ends in a carriage return and line feed; the carriage return must not become part
    // of the word.
    EXPECT_EQ(steps[16].kind, StepKind::Quit);
}

TEST(ScriptParser, RefusesMalformedLinesNamingFileAndLine) {
    // Each row pairs one bad line with a fragment of the message it must cause, so a line refused
    // for another reason still fails the test.
    const std::pair<const char*, const char*> rows[] = {
        {"jump 3", "unknown step"},
        {"wait", "expected seconds"},
        {"wait -1", "must not be negative"},
        {"wait 1s", "expected seconds"},
        {"frames 2.5", "whole frame count"},
        {"tap", "expected an object path"},
        {"tap \"Canvas/Open", "expected an object path"},
        {"tap Canvas//Button", "malformed object path"},
        {"tap-at 10", "expected Y"},
        {"set-time tomorrow", "malformed ISO-8601"},
        {"screenshot ../../etc/x", "must not name a folder"},
        {"expect-scene", "expected a scene name"},
        {"quit now", "unexpected text"},
        {"wait-for A 3 4", "unexpected text"},
        // Numbers the runner could not turn into frames.
        {"wait 1e300", "seconds too large"},
        {"frames 1e300", "frame count too large"},
        {"wait-for A 1e300", "seconds too large"},
        {"wait-for A -2", "must not be negative"},
        // A quote opened in the step's own word and never closed.
        {"\"wait 1", "a quote is left open"},
        {"wait\" 1", "a quote is left open"},
        {"\"", "a quote is left open"},
    };
    for (auto [line, why] : rows) {
        try {
            parse(std::string("wait 1\n") + line + "\n");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& e) {
            std::string msg = e.what();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(msg.rfind("demo.script:2: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(why), std::string::npos) << msg;
        }
    }
}

TEST(ScriptParser, PathFormattingQuotesNamesWithSpaces) {
    std::vector<std::string> p{"Main Canvas", "Button"};
    // Quotes go around the one name that needs them, not around the whole path.
    EXPECT_EQ(formatPath(p), "\"Main Canvas\"/Button");
    EXPECT_EQ(parsePath(formatPath(p)), p);
}

// A folder opens as a stream on Linux and then reads nothing; running no steps
// and exiting 0 would pass any test that named a wrong script path.
TEST(ScriptParser, RefusesAFileThatCannotBeRead) {
    // The temporary folder is a path that exists but holds no script text.
    const std::string folder = testing::TempDir();
    try {
        parseScriptFile(folder);
        ADD_FAILURE() << "accepted the folder " << folder;
    } catch (const ScriptError& e) {
        // No line number appears, since the failure concerns the whole file.
        EXPECT_EQ(std::string(e.what()), folder + ": cannot be read");
    }
}
