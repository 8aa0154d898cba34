/*
 * Turns the argument list into a CommandLine in one left-to-right pass, then checks the rules that
 * tie options together. Options that take a value pull it from the next argument; a bad one ends
 * the parse with CommandLineError.
 */
#include "engine/app/CommandLine.h"

namespace engine {

CommandLine CommandLine::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw CommandLineError(a + " needs a value");
            // Moving i on keeps the loop from reading the value as an option.
            return args[++i];
        };
        if (a == "--headless") cl.headless = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--data-dir") cl.dataDir = value();
        else if (a == "--screenshots") cl.screenshotsDir = value();
        else if (a == "--settings") cl.settingsFile = value();
        else if (a == "--script") cl.script = value();
        else if (a == "--report") cl.reportFile = value();
        else if (a == "--dump-json") cl.dumpJsonFile = value();
        else if (a == "--stats") cl.statsFile = value();
        else if (a == "--set") {
            std::string kv = value();
            // Splits at the first '=': "a=b=c" has the key "a", "a=" passes with an empty value,
            // and "=b" is refused.
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) throw CommandLineError("--set " + kv + ": expected key=value");
            cl.overrides.push_back(kv);
        } else {
            throw CommandLineError("unknown argument " + a);
        }
    }
    // Checked after the loop, so the order of the options does not matter.
    if (cl.script && !cl.headless) throw CommandLineError("--script needs --headless");
    if ((cl.reportFile || cl.dumpJsonFile) && !cl.script) throw CommandLineError("--report and --dump-json need --script");
    return cl;
}

std::string CommandLine::usage(const std::string& program) {
    // "usage: " and the space after the name make 8, so "game" indents by 12.
    std::string indent(program.size() + 8, ' ');
    return "usage: " + program + " [--headless] [--data-dir DIR] [--screenshots DIR] [--settings FILE]\n" + indent +
           "[--set key=value]... [--script FILE] [--report FILE] [--dump-json FILE] [--stats FILE]\n";
}

}  // namespace engine
