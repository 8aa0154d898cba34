/*
 * Checks which arguments the parser accepts and that it throws CommandLineError for the rest.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

using namespace engine;

TEST(CommandLine, ParsesEveryOption) {
    auto cl = CommandLine::parse({"--headless", "--data-dir", "/tmp/d", "--screenshots", "shots", "--set",
                                  "platform.storeGate=pending", "--set", "a=", "--script", "demo.script"});
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.dataDir, "/tmp/d");
    EXPECT_EQ(cl.screenshotsDir, "shots");
    EXPECT_EQ(cl.script, "demo.script");
    // Overrides stay as raw text in the order given. "a=" is accepted with an empty value, while
    // "=x" below is refused for its empty key.
    EXPECT_EQ(cl.overrides, (std::vector<std::string>{"platform.storeGate=pending", "a="}));
    EXPECT_FALSE(CommandLine::parse({}).headless);
}

TEST(CommandLine, RefusesBadArguments) {
    // A script needs --headless and a non-empty name, hence the two script rows.
    const std::vector<std::vector<std::string>> rows = {
        {"--data-dir"}, {"--set", "novalue"}, {"--set", "=x"}, {"--frobnicate"}, {"--script", "x.script"},
        {"--headless", "--script", ""},
    };
    for (const auto& args : rows) EXPECT_THROW(CommandLine::parse(args), CommandLineError) << args[0];
}
