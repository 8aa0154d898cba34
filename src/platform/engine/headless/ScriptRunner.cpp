#include "engine/headless/ScriptRunner.h"

#include <cmath>
#include <filesystem>

#include "engine/base/WallClock.h"

namespace engine::headless {

ScriptRunner::ScriptRunner(RunnerHost& host, std::ostream& out, std::string screenshotDir)
    : host_(host), out_(out), screenshotDir_(std::move(screenshotDir)) {}

void ScriptRunner::beginCapture() {
    if (!capture_) capture_ = std::make_unique<LogCapture>();
}

void ScriptRunner::followVirtualTime() {
    if (!setTimeUtcMs_) return;
    // From the set instant, not step by step, so whole seconds stay whole.
    const double since = host_.virtualSeconds() - virtualSecondsAtSetTime_;
    WallClock::instance().setManual(*setTimeUtcMs_ + std::llround(since * 1000));
}

bool ScriptRunner::frame() {
    host_.runFrame();
    followVirtualTime();
    return !host_.quitRequested();
}

ScriptRunner::Outcome ScriptRunner::runFor(double seconds) {
    // Whole frames; a small tolerance keeps 0.5 s at 60 fps at 30 frames.
    long frames = static_cast<long>(std::ceil(seconds / host_.frameSeconds() - 1e-6));
    for (long i = 0; i < frames; ++i)
        if (!frame()) return Outcome::Stop;
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::fromAction(const ActionResult& r) {
    switch (r.kind) {
        case ActionResult::Kind::Done: return Outcome::Next;
        case ActionResult::Kind::Failed: out_ << "  failed: " << r.message << "\n"; return Outcome::Fail;
        case ActionResult::Kind::Unsupported: out_ << "  not supported yet: " << r.message << "\n"; return Outcome::Unsupported;
    }
    return Outcome::Fail;
}

ScriptRunner::Outcome ScriptRunner::execute(const ScriptStep& s) {
    switch (s.kind) {
        case StepKind::Wait: return runFor(s.number);
        case StepKind::Frames:
            for (long i = 0; i < static_cast<long>(s.number); ++i)
                if (!frame()) return Outcome::Stop;
            return Outcome::Next;
        case StepKind::WaitFor: {
            double waited = 0;
            while (!host_.activeInHierarchy(s.path)) {
                if (waited >= s.number - 1e-9) {
                    out_ << "  failed: " << formatPath(s.path) << " is "
                         << (host_.exists(s.path) ? "inactive" : "missing") << " after " << s.number << " s\n";
                    return Outcome::Fail;
                }
                if (!frame()) return Outcome::Stop;
                waited += host_.frameSeconds();
            }
            return Outcome::Next;
        }
        case StepKind::Tap: return fromAction(host_.tap(s.path));
        case StepKind::TapAt: return fromAction(host_.tapAt(s.x, s.y));
        case StepKind::Drag: return fromAction(host_.drag(s.path, s.x, s.y));
        case StepKind::Type: return fromAction(host_.type(s.text));
        case StepKind::SetTime:
            WallClock::instance().setManual(s.utcMs);
            WallClock::instance().setFixedUtcOffset(s.utcOffsetSeconds);
            setTimeUtcMs_ = s.utcMs;
            virtualSecondsAtSetTime_ = host_.virtualSeconds();
            return Outcome::Next;
        case StepKind::Screenshot: {
            if (screenshotDir_.empty()) {
                out_ << "  failed: no --screenshots folder given\n";
                return Outcome::Fail;
            }
            std::error_code ec;
            std::filesystem::create_directories(screenshotDir_, ec);
            return fromAction(host_.screenshot((std::filesystem::path(screenshotDir_) / (s.text + ".png")).string()));
        }
        case StepKind::ExpectScene: {
            std::string actual = host_.activeSceneName();
            if (actual == s.text) return Outcome::Next;
            out_ << "  failed: the active scene is \"" << actual << "\"\n";
            return Outcome::Fail;
        }
        case StepKind::ExpectActive:
            if (host_.activeInHierarchy(s.path)) return Outcome::Next;
            out_ << "  failed: " << formatPath(s.path) << " is " << (host_.exists(s.path) ? "inactive" : "missing")
                 << "\n";
            return Outcome::Fail;
        case StepKind::ExpectText: {
            auto text = host_.textAt(s.path);
            if (text && *text == s.text) return Outcome::Next;
            if (!host_.exists(s.path)) out_ << "  failed: " << formatPath(s.path) << " is missing\n";
            else if (!text) out_ << "  failed: " << formatPath(s.path) << " has no text\n";
            else out_ << "  failed: the text reads \"" << *text << "\"\n";
            return Outcome::Fail;
        }
        case StepKind::ExpectLog: {
            if (capture_ && capture_->contains(s.text)) return Outcome::Next;
            out_ << "  failed: no log line contains \"" << s.text << "\"\n";
            return Outcome::Fail;
        }
        case StepKind::Dump:
            out_ << host_.dump(s.path);
            return Outcome::Next;
        case StepKind::Quit: return Outcome::Stop;
    }
    return Outcome::Fail;
}

int ScriptRunner::run(const std::vector<ScriptStep>& steps) {
    beginCapture();
    for (const auto& step : steps) {
        out_ << "step " << step.line << ": " << step.source << "\n";
        Outcome o = execute(step);
        followVirtualTime();  // also after frames a tap, drag or typing ran
        // Taps, drags and typing run frames of their own; a quit asked for in
        // one of them ends the run as it ends the program.
        if (o == Outcome::Next && host_.quitRequested()) o = Outcome::Stop;
        if (o == Outcome::Fail) return kExitExpectationFailed;
        if (o == Outcome::Unsupported) return kExitUnsupported;
        if (o == Outcome::Stop) {
            if (host_.quitRequested()) out_ << "the application quit\n";
            return kExitOk;
        }
    }
    return kExitOk;
}

}  // namespace engine::headless
