#pragma once
// The program's command line:
//   [--headless] [--data-dir DIR] [--screenshots DIR] [--settings FILE]
//   [--set key=value]... [--script FILE] [--report FILE] [--dump-json FILE] [--stats FILE]
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool headless = false;
    bool help = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshotsDir;
    std::optional<std::string> settingsFile;
    std::optional<std::string> script;
    std::optional<std::string> reportFile;    // JSON report of a script run
    std::optional<std::string> dumpJsonFile;  // the object tree as JSON when the run ends
    std::optional<std::string> statsFile;     // frame statistics as JSON at exit
    std::vector<std::string> overrides;  // "key=value", in order

    // Throws CommandLineError naming the offending argument.
    static CommandLine parse(const std::vector<std::string>& args);
    static CommandLine parse(int argc, char** argv);
    // The options, for a program of that name.
    static std::string usage(const std::string& program);
};

}  // namespace engine
