#pragma once
// Plays a parsed script against a running world on virtual time. Prints each
// step; the exit code is 0 when every expectation held, 1 at the first that
// failed, 2 for a step the world does not support yet. After a set-time step
// the wall clock runs with virtual time: each frame moves it by the frame's
// length, so `wait 600` is ten minutes of calendar time too.
//
// With a report file (setReportFile) the run also writes a JSON report: each
// step with its line, source, result, the virtual time at its end and the
// real milliseconds it took, the failure message with a dump of the part of
// the tree the failing selector looked at, and the screenshots taken.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/headless/RunnerHost.h"
#include "engine/headless/ScriptParser.h"

namespace engine::headless {

enum ExitCode { kExitOk = 0, kExitExpectationFailed = 1, kExitUnsupported = 2 };

class ScriptRunner {
public:
    ScriptRunner(RunnerHost& host, std::ostream& out, std::string screenshotDir);

    // Starts capturing the log; call before the world starts so expect-log
    // sees every line.
    void beginCapture();
    // Where run() writes its JSON report (none by default).
    void setReportFile(std::string path) { reportFile_ = std::move(path); }
    // Where run() writes the whole object tree as JSON when it ends.
    void setDumpJsonFile(std::string path) { dumpJsonFile_ = std::move(path); }
    int run(const std::vector<ScriptStep>& steps);

private:
    enum class Outcome { Next, Stop, Fail, Unsupported };
    struct StepRecord {
        int line = 0;
        std::string source;
        std::string result;
        double virtualSeconds = 0;
        double realMs = 0;
        std::string failure;
        std::string region;
        std::vector<std::string> screenshots;
    };

    Outcome execute(const ScriptStep& step);
    // Runs frames until `seconds` of virtual time passed; Stop when the game quit.
    Outcome runFor(double seconds);
    bool frame();
    Outcome fromAction(const ActionResult& r);
    Outcome fail(const std::string& message);
    Outcome failSelecting(const Selector& selector, const std::string& message);
    bool anyActive(const Selector& selector) const;
    // Frames until the condition holds, at most `limit` seconds.
    template <class Condition>
    std::optional<Outcome> waitUntil(double limit, Condition&& holds);
    void writeOutputs(int exitCode);

    RunnerHost& host_;
    std::ostream& out_;
    std::string screenshotDir_;
    std::unique_ptr<LogCapture> capture_;
    // Moves the wall clock on by the virtual time run since the last set-time.
    void followVirtualTime();
    // The instant of the last set-time and the host's virtual time then.
    std::optional<int64_t> setTimeUtcMs_;
    double virtualSecondsAtSetTime_ = 0;

    std::string reportFile_;
    std::string dumpJsonFile_;
    std::vector<StepRecord> records_;
    StepRecord* current_ = nullptr;
};

}  // namespace engine::headless
