#pragma once
// The headless runner's step language: one step per line, '#' starts a
// comment line. A SELECTOR names objects (engine/headless/Selector.h): a
// '/'-separated path from a root, in double quotes where a name holds a
// space, or a pattern with "**", "*", [text=...], [text~=...], [type=...] and
// "#N"; TEXT is the rest of the line.
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/headless/Selector.h"

namespace engine::headless {

enum class StepKind {
    Wait,          // wait SECONDS
    Frames,        // frames N
    WaitFor,       // wait-for SELECTOR [SECS]
    WaitUntilGone, // wait-until-gone SELECTOR [SECS]
    Tap,           // tap SELECTOR
    TapAt,         // tap-at X Y
    Drag,          // drag SELECTOR X Y
    LongPress,     // long-press SELECTOR SECS
    Swipe,         // swipe SELECTOR DX DY SECS
    Type,          // type TEXT
    SetTime,       // set-time ISO-8601
    Screenshot,    // screenshot NAME
    ExpectScene,   // expect-scene NAME
    ExpectActive,  // expect-active SELECTOR
    ExpectInactive,  // expect-inactive SELECTOR
    ExpectCount,   // expect-count SELECTOR N
    ExpectText,    // expect-text SELECTOR TEXT
    ExpectLog,     // expect-log TEXT
    ExpectNoLog,   // expect-no-log TEXT
    Dump,          // dump [SELECTOR]
    Quit,          // quit
};

struct ScriptStep {
    StepKind kind = StepKind::Quit;
    int line = 0;
    std::string source;              // the line as written
    std::optional<Selector> selector;
    std::vector<std::string> path;   // the names of a plain-path selector
    double number = 0;               // seconds, frames, a wait limit or a count
    double x = 0, y = 0;             // canvas coordinates, or a swipe's offset
    std::string text;                // TEXT, NAME or the ISO instant
    int64_t utcMs = 0;               // set-time
    int32_t utcOffsetSeconds = 0;    // set-time
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr double kDefaultWaitForLimitSeconds = 30.0;
// Largest waits and frame counts a script may ask for (a year of virtual
// time at 60 frames per second); larger ones are refused as malformed.
constexpr double kMaxScriptSeconds = 366.0 * 24 * 3600;
constexpr double kMaxScriptFrames = kMaxScriptSeconds * 60;

// Throws ScriptError "FILE:LINE: message" on the first malformed line, and
// "FILE: cannot be read" when reading fails (a folder, for one).
std::vector<ScriptStep> parseScript(std::istream& in, const std::string& fileName);
std::vector<ScriptStep> parseScriptFile(const std::string& path);

// Quotes only protect spaces: "A/\"B C\"/D" and "\"A/B C/D\"" both give
// {"A", "B C", "D"}. nullopt when a quote is left open or a name is empty.
std::optional<std::vector<std::string>> parsePath(const std::string& token);
std::string formatPath(const std::vector<std::string>& path);

}  // namespace engine::headless
