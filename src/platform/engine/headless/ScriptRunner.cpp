/*
 * Plays parsed steps one at a time against a RunnerHost, advancing the world frame by frame. run()
 * opens a record for the step and points current_ at it, execute() carries the step out, and the
 * failure helpers write to the output stream and into that record. Waiting steps go through
 * frame(), which also keeps a set wall clock in line with virtual time. The first outcome other
 * than Next ends the loop, and writeOutputs() then writes the requested JSON files.
 */
#include "engine/headless/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/WallClock.h"

namespace engine::headless {
namespace {

// Callers come here after finding no active match, so a list that is not empty can be called
// inactive without looking at it.
std::string describeState(const std::vector<SelectorMatch>& found) {
    return found.empty() ? "missing" : "inactive";
}

// A number of seconds as the stream writes it ("30", "0.5").
std::string secondsText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A selector as messages name it: a plain path formatted as always.
std::string nameOf(const Selector& s) { return s.isPlainPath() ? formatPath(s.plainPath()) : s.source; }

}  // namespace

ScriptRunner::ScriptRunner(RunnerHost& host, std::ostream& out, std::string screenshotDir)
    : host_(host), out_(out), screenshotDir_(std::move(screenshotDir)) {}

// A second call keeps the running capture, so lines logged before run() are not lost when run()
// calls this again.
void ScriptRunner::beginCapture() {
    if (!capture_) capture_ = std::make_unique<LogCapture>();
}

// Does nothing until a set-time step has run; before that the wall clock is left alone.
void ScriptRunner::followVirtualTime() {
    if (!setTimeUtcMs_) return;
    // From the set instant, not step by step, so whole seconds stay whole.
    const double since = host_.virtualSeconds() - virtualSecondsAtSetTime_;
    // Set at virtual second 2.0 and now at 2.5, the clock reads the set instant plus 500 ms.
    WallClock::instance().setManual(*setTimeUtcMs_ + std::llround(since * 1000));
}

// The clock moves after the frame, so code inside a frame still sees the wall time the previous
// one left. False means the application asked to quit, and callers must run no further frames.
bool ScriptRunner::frame() {
    host_.runFrame();
    followVirtualTime();
    return !host_.quitRequested();
}

ScriptRunner::Outcome ScriptRunner::runFor(double seconds) {
    // Whole frames; a small tolerance keeps 0.5 s at 60 fps at 30 frames.
    long frames = static_cast<long>(std::ceil(seconds / host_.frameSeconds() - 1e-6));
    // A wait of 0 gives ceil(-0.000001), which is 0, so no frame runs; 0.51 s at 60 fps gives 30.6
    // and so 31 frames.
    for (long i = 0; i < frames; ++i)
        if (!frame()) return Outcome::Stop;
    return Outcome::Next;
}

// Returns the outcome so that a step can report and leave in one statement. current_ is set only
// while run() has a step in hand, hence the check.
ScriptRunner::Outcome ScriptRunner::fail(const std::string& message) {
    out_ << "  failed: " << message << "\n";
    if (current_) current_->failure = message;
    return Outcome::Fail;
}

// The tree is dumped at once, before another frame can change what the selector saw. The dump goes
// into the report and not to the output stream.
ScriptRunner::Outcome ScriptRunner::failSelecting(const Selector& selector, const std::string& message) {
    Outcome o = fail(message);
    if (current_) current_->region = host_.regionDump(selector);
    return o;
}

// Unsupported stays apart from Failed because run() gives it an exit code of its own.
ScriptRunner::Outcome ScriptRunner::fromAction(const ActionResult& r) {
    switch (r.kind) {
        case ActionResult::Kind::Done: return Outcome::Next;
        case ActionResult::Kind::Failed: return fail(r.message);
        case ActionResult::Kind::Unsupported:
            out_ << "  not supported yet: " << r.message << "\n";
            if (current_) current_->failure = "not supported yet: " + r.message;
            return Outcome::Unsupported;
    }
    // Reached only by a kind outside the enum, which counts as a failure.
    return Outcome::Fail;
}

bool ScriptRunner::anyActive(const Selector& selector) const {
    for (const SelectorMatch& m : host_.matches(selector))
        if (m.active) return true;
    return false;
}

// Three results: Next when the condition held, Stop when the application quit, nullopt when the
// limit ran out. On nullopt the caller words the failure.
template <class Condition>
std::optional<ScriptRunner::Outcome> ScriptRunner::waitUntil(double limit, Condition&& holds) {
    double waited = 0;
    while (!holds()) {
        // The condition is tested before the limit, so it gets a last test at the limit itself,
        // and a limit of 0 tests once without running a frame. The tolerance absorbs rounding in
        // the summed frame lengths, which could otherwise cost an extra frame.
        if (waited >= limit - 1e-9) return std::nullopt;
        if (!frame()) return Outcome::Stop;
        waited += host_.frameSeconds();
    }
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::execute(const ScriptStep& s) {
    // Null for steps without a selector. The cases below that dereference it rely on the step
    // carrying one.
    const Selector* sel = s.selector ? &*s.selector : nullptr;
    // For actions aimed at an object: a failure also records the tree around the selector, an
    // unsupported action does not.
    auto actionOn = [&](const ActionResult& r) {
        Outcome o = fromAction(r);
        if (o == Outcome::Fail && current_ && sel) current_->region = host_.regionDump(*sel);
        return o;
    };
    switch (s.kind) {
        case StepKind::Wait: return runFor(s.number);
        case StepKind::Frames:
            for (long i = 0; i < static_cast<long>(s.number); ++i)
                if (!frame()) return Outcome::Stop;
            return Outcome::Next;
        case StepKind::WaitFor: {
            if (auto o = waitUntil(s.number, [&] { return anyActive(*sel); })) return *o;
            // No frame has run since the last test, so matching again describes the same state
            // that failed it.
            return failSelecting(*sel, nameOf(*sel) + " is " + describeState(host_.matches(*sel)) + " after " +
                                           secondsText(s.number) + " s");
        }
        case StepKind::WaitUntilGone: {
            // A missing object counts as gone just like an inactive one, since neither gives an
            // active match.
            if (auto o = waitUntil(s.number, [&] { return !anyActive(*sel); })) return *o;
            return failSelecting(*sel, nameOf(*sel) + " is still active after " + secondsText(s.number) + " s");
        }
        case StepKind::Tap: return actionOn(host_.tap(*sel));
        case StepKind::TapAt: return fromAction(host_.tapAt(s.x, s.y));
        case StepKind::Drag: return actionOn(host_.drag(*sel, s.x, s.y));
        case StepKind::LongPress: return actionOn(host_.longPress(*sel, s.number));
        case StepKind::Swipe: return actionOn(host_.swipe(*sel, s.x, s.y, s.number));
        case StepKind::Type: return fromAction(host_.type(s.text));
        case StepKind::SetTime:
            WallClock::instance().setManual(s.utcMs);
            WallClock::instance().setFixedUtcOffset(s.utcOffsetSeconds);
            // Both values are replaced together: they are the base from which followVirtualTime()
            // counts. Called right after this step it adds zero, so the clock stays on the instant
            // just set.
            setTimeUtcMs_ = s.utcMs;
            virtualSecondsAtSetTime_ = host_.virtualSeconds();
            return Outcome::Next;
        case StepKind::Screenshot: {
            if (screenshotDir_.empty()) return fail("no --screenshots folder given");
            std::error_code ec;
            // With an error code the call does not throw on a file system error; the host's
            // screenshot result decides the step.
            std::filesystem::create_directories(screenshotDir_, ec);
            const std::string file = (std::filesystem::path(screenshotDir_) / (s.text + ".png")).string();
            Outcome o = fromAction(host_.screenshot(file));
            // The report lists a picture only when the host says it was taken.
            if (o == Outcome::Next && current_) current_->screenshots.push_back(file);
            return o;
        }
        case StepKind::ExpectScene: {
            std::string actual = host_.activeSceneName();
            if (actual == s.text) return Outcome::Next;
            return fail("the active scene is \"" + actual + "\"");
        }
        case StepKind::ExpectActive: {
            const auto found = host_.matches(*sel);
            for (const auto& m : found)
                if (m.active) return Outcome::Next;
            if (sel->isPlainPath()) return failSelecting(*sel, nameOf(*sel) + " is " + describeState(found));
            // No match is active here, so asking for one active object has to fail, and the
            // dereference relies on that message being present.
            return failSelecting(*sel, *host_.problemSelectingOne(*sel, true));
        }
        case StepKind::ExpectInactive: {
            const auto found = host_.matches(*sel);
            // Unlike wait-until-gone, a missing object fails: the step claims that the object
            // exists and is inactive.
            if (found.empty()) return failSelecting(*sel, nameOf(*sel) + " is missing");
            for (const auto& m : found)
                if (m.active) return failSelecting(*sel, m.path + " is active");
            return Outcome::Next;
        }
        case StepKind::ExpectCount: {
            size_t active = 0;
            std::string listed;
            for (const auto& m : host_.matches(*sel))
                if (m.active) {
                    ++active;
                    listed += "\n    " + m.path;
                }
            // The count must be exact and leaves inactive matches out. An expected 0 holds when
            // nothing matches; 3 active against 2 expected fails and lists the three paths.
            if (active == static_cast<size_t>(s.number)) return Outcome::Next;
            return failSelecting(*sel, std::to_string(active) + " active objects match " + nameOf(*sel) +
                                           ", expected " + std::to_string(static_cast<long>(s.number)) +
                                           (listed.empty() ? "" : ":" + listed));
        }
        case StepKind::ExpectText: {
            auto text = host_.textAt(*sel);
            if (text && *text == s.text) return Outcome::Next;
            // textAt() gives nullopt both for a failed selection and for an object without text,
            // so this second query tells them apart. A plain path may be inactive here, as it may
            // be in textAt().
            if (auto problem = host_.problemSelectingOne(*sel, !sel->isPlainPath())) return failSelecting(*sel, *problem);
            if (!text) return failSelecting(*sel, nameOf(*sel) + " has no text");
            return fail("the text reads \"" + *text + "\"");
        }
        case StepKind::ExpectLog: {
            // Looks at the lines captured up to now and runs no frames, so a line expected later
            // needs a wait step before this one.
            if (capture_ && capture_->contains(s.text)) return Outcome::Next;
            return fail("no log line contains \"" + s.text + "\"");
        }
        case StepKind::ExpectNoLog: {
            if (capture_)
                for (const std::string& line : capture_->texts())
                    if (line.find(s.text) != std::string::npos) return fail("a log line contains it: " + line);
            return Outcome::Next;
        }
        case StepKind::Dump:
            out_ << host_.dump(sel);
            return Outcome::Next;
        // Stop leaves the exit code at kExitOk, so a quit step ends the run as passed.
        case StepKind::Quit: return Outcome::Stop;
    }
    return Outcome::Fail;
}

// Runs once the exit code is settled: a file that cannot be opened is told on the output stream
// and does not change the result.
void ScriptRunner::writeOutputs(int exitCode) {
    if (!dumpJsonFile_.empty()) {
        std::ofstream out(dumpJsonFile_, std::ios::binary | std::ios::trunc);
        out << host_.dumpJson() << "\n";
        if (!out) out_ << "could not write " << dumpJsonFile_ << "\n";
    }
    if (reportFile_.empty()) return;
    using nlohmann::json;
    json steps = json::array();
    for (const StepRecord& r : records_) {
        json j{{"line", r.line},
               {"source", r.source},
               {"result", r.result},
               {"virtualSeconds", r.virtualSeconds},
               {"realMilliseconds", r.realMs},
               {"screenshots", r.screenshots}};
        // Both keys are left out when empty, so a reader of the report must treat them as
        // optional.
        if (!r.failure.empty()) j["failure"] = r.failure;
        if (!r.region.empty()) j["region"] = r.region;
        steps.push_back(std::move(j));
    }
    const char* result = exitCode == kExitOk ? "passed" : exitCode == kExitUnsupported ? "unsupported" : "failed";
    json report{{"result", result}, {"exitCode", exitCode}, {"steps", steps}};
    std::ofstream out(reportFile_, std::ios::binary | std::ios::trunc);
    // Invalid UTF-8 in a source line or message would make dump() throw; the replace handler
    // substitutes such bytes and the report still gets written.
    out << report.dump(1, ' ', false, json::error_handler_t::replace) << "\n";
    if (!out) out_ << "could not write " << reportFile_ << "\n";
}

int ScriptRunner::run(const std::vector<ScriptStep>& steps) {
    beginCapture();
    int code = kExitOk;
    for (const auto& step : steps) {
        out_ << "step " << step.line << ": " << step.source << "\n";
        StepRecord record;
        record.line = step.line;
        record.source = step.source;
        record.result = "ok";
        records_.push_back(std::move(record));
        // The pointer into the vector holds as long as nothing is pushed. It is cleared before the
        // next step's push_back, which may move the records.
        current_ = &records_.back();
        const auto started = std::chrono::steady_clock::now();
        Outcome o = execute(step);
        followVirtualTime();  // also after frames a tap, drag or typing ran
        // Taps, drags and typing run frames of their own; a quit asked for in
        // one of them ends the run as it ends the program.
        if (o == Outcome::Next && host_.quitRequested()) o = Outcome::Stop;
        current_->virtualSeconds = host_.virtualSeconds();
        current_->realMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        current_->result = o == Outcome::Fail ? "failed" : o == Outcome::Unsupported ? "unsupported"
                                                        : o == Outcome::Stop        ? "stopped"
                                                                                    : "ok";
        current_ = nullptr;
        if (o == Outcome::Fail) {
            code = kExitExpectationFailed;
            break;
        }
        if (o == Outcome::Unsupported) {
            code = kExitUnsupported;
            break;
        }
        if (o == Outcome::Stop) {
            // A quit step stops the run as well, so the message depends on the host and not on the
            // outcome.
            if (host_.quitRequested()) out_ << "the application quit\n";
            break;
        }
    }
    // Each way out of the loop leads here, so a failed run gets its report too.
    writeOutputs(code);
    return code;
}

}  // namespace engine::headless
