/*
 * Turns script text into a list of ScriptStep records, one for each line that is neither blank nor
 * starts with '#'. parseScript reads the first token as the verb, looks up its kind, and then
 * takes that kind's arguments from the same Cursor, left to right. A malformed line throws a
 * ScriptError and ends the parse, so a caller gets the full list or nothing. parsePath and
 * formatPath convert between slash-separated text and lists of names.
 */
#include "engine/headless/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/base/WallClock.h"

namespace engine::headless {
namespace {

// Reads one line from left to right; pos never moves back. It holds a reference, so the line must
// outlive the cursor and stay unchanged.
struct Cursor {
    const std::string& s;
    size_t pos = 0;

    void skipSpaces() {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
    }
    // Also moves pos to the next character that is not a blank, which parseScript relies on when
    // it looks for '#'.
    bool atEnd() {
        skipSpaces();
        return pos >= s.size();
    }
    // A token ends at whitespace outside quotes and selector brackets; quotes
    // stay in the token.
    std::optional<std::string> token() {
        skipSpaces();
        if (pos >= s.size()) return std::nullopt;
        std::string out;
        bool quoted = false;
        int brackets = 0;
        while (pos < s.size()) {
            char c = s[pos];
            // Brackets inside quotes are not counted, and a ']' with no open '[' is an ordinary
            // character. In `tap "Main Menu"/Play` the second token is `"Main Menu"/Play`, quotes
            // included.
            if (c == '"') quoted = !quoted;
            else if (!quoted && c == '[') ++brackets;
            else if (!quoted && c == ']' && brackets > 0) --brackets;
            else if (!quoted && brackets == 0 && (c == ' ' || c == '\t')) break;
            out += c;
            ++pos;
        }
        // An unclosed quote or bracket gives the same nullopt as the end of the line, but by now
        // pos has reached the end.
        if (quoted || brackets > 0) return std::nullopt;
        return out;
    }
    // Takes the remaining text as it stands, quotes included, without blanks at either end.
    // Setting pos to the end lets the step pass the check for leftover text.
    std::string rest() {
        skipSpaces();
        std::string out = s.substr(std::min(pos, s.size()));
        pos = s.size();
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\r')) out.pop_back();
        return out;
    }
};

// The whole token must be a number: for "1.5s" from_chars stops at the 's', so the token is
// refused. from_chars also accepts "inf" and "nan", which the isfinite test turns away.
std::optional<double> toNumber(const std::string& t) {
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

const std::map<std::string, StepKind>& verbs() {
    static const std::map<std::string, StepKind> m = {
        {"wait", StepKind::Wait},           {"frames", StepKind::Frames},
        {"wait-for", StepKind::WaitFor},    {"tap", StepKind::Tap},
        {"wait-until-gone", StepKind::WaitUntilGone}, {"long-press", StepKind::LongPress},
        {"swipe", StepKind::Swipe},         {"expect-inactive", StepKind::ExpectInactive},
        {"expect-count", StepKind::ExpectCount}, {"expect-no-log", StepKind::ExpectNoLog},
        {"tap-at", StepKind::TapAt},        {"drag", StepKind::Drag},
        {"type", StepKind::Type},           {"set-time", StepKind::SetTime},
        {"screenshot", StepKind::Screenshot}, {"expect-scene", StepKind::ExpectScene},
        {"expect-active", StepKind::ExpectActive}, {"expect-text", StepKind::ExpectText},
        {"expect-log", StepKind::ExpectLog}, {"dump", StepKind::Dump},
        {"quit", StepKind::Quit},
    };
    return m;
}

}  // namespace

// Quotes are dropped and must be balanced, but a slash splits even between them. `"Main
// Menu"/Play` gives the names Main Menu and Play; "/a", "a//b" and "a/" are refused because a name
// would be empty.
std::optional<std::vector<std::string>> parsePath(const std::string& token) {
    std::vector<std::string> names;
    std::string current;
    bool quoted = false;
    for (char c : token) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '/') {
            if (current.empty()) return std::nullopt;
            names.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (quoted || current.empty()) return std::nullopt;
    names.push_back(current);
    return names;
}

std::string formatPath(const std::vector<std::string>& path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i) out += '/';
        // Only names with a space or tab get quotes, so Main Menu and Play become `"Main
        // Menu"/Play`, which parsePath reads back.
        bool space = path[i].find_first_of(" \t") != std::string::npos;
        out += space ? "\"" + path[i] + "\"" : path[i];
    }
    return out;
}

std::vector<ScriptStep> parseScript(std::istream& in, const std::string& fileName) {
    std::vector<ScriptStep> steps;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Cursor does not treat '\r' as a blank, so without this an empty line with a Windows line
        // ending would be read as an unknown verb.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Cursor cur{raw};
        if (cur.atEnd() || raw[cur.pos] == '#') continue;
        // Always throws, which is why the code below may use a value right after `if (!value)
        // fail(...)`.
        auto fail = [&](const std::string& why) {
            throw ScriptError(fileName + ":" + std::to_string(lineNo) + ": " + why + ": " + raw);
        };
        auto verbToken = cur.token();
        // The line is known not to be blank here, so a missing token cannot mean that the text ran
        // out.
        if (!verbToken) fail("a quote is left open");
        const std::string& verb = *verbToken;
        auto it = verbs().find(verb);
        if (it == verbs().end()) fail("unknown step \"" + verb + "\"");
        ScriptStep step;
        step.kind = it->second;
        step.line = lineNo;
        step.source = raw;

        // Fills step.selector for each accepted token, and step.path as well when the selector is
        // a plain path. parseSelector runs first because it supplies the reason shown in the
        // error.
        auto needPath = [&] {
            auto t = cur.token();
            if (!t) fail("expected an object path or selector");
            std::string why;
            auto sel = parseSelector(*t, &why);
            if (!sel) fail("malformed object path or selector (" + why + ")");
            if (sel->isPlainPath()) {
                // Plain paths keep their old reading (quotes protect spaces only).
                auto p = parsePath(*t);
                if (!p) fail("malformed object path");
                step.path = *p;
            }
            step.selector = std::move(sel);
        };
        // Accepts zero up to and including kMaxScriptSeconds; a missing token and one that is not
        // a number give the same message.
        auto needSeconds = [&](double& into) {
            auto t = cur.token();
            auto v = t ? toNumber(*t) : std::nullopt;
            if (!v) fail("expected seconds");
            if (*v < 0) fail("seconds must not be negative");
            if (*v > kMaxScriptSeconds) fail("seconds too large");
            into = *v;
        };
        // Sets no range, so negative values pass; cases that need a limit check it themselves.
        auto needNumber = [&](const char* what) {
            auto t = cur.token();
            auto v = t ? toNumber(*t) : std::nullopt;
            if (!v) fail(std::string("expected ") + what);
            return *v;
        };
        // For steps whose text is required. Type and ExpectText call cur.rest() directly and so
        // accept an empty text.
        auto needRest = [&](const char* what) {
            step.text = cur.rest();
            if (step.text.empty()) fail(std::string("expected ") + what);
        };

        switch (step.kind) {
            case StepKind::Wait:
                step.number = needNumber("seconds");
                if (step.number < 0) fail("seconds must not be negative");
                if (step.number > kMaxScriptSeconds) fail("seconds too large");
                break;
            case StepKind::Frames:
                step.number = needNumber("a frame count");
                // Comparing with floor refuses fractions: 2.5 differs from 2, while "3.0" passes
                // as 3.
                if (step.number < 0 || step.number != std::floor(step.number)) fail("expected a whole frame count");
                if (step.number > kMaxScriptFrames) fail("frame count too large");
                break;
            case StepKind::WaitFor:
            case StepKind::WaitUntilGone:
                needPath();
                // The default stands unless another token follows the path; the checks below then
                // cover either value.
                step.number = kDefaultWaitForLimitSeconds;
                if (!cur.atEnd()) step.number = needNumber("a limit in seconds");
                if (step.number < 0) fail("seconds must not be negative");
                if (step.number > kMaxScriptSeconds) fail("seconds too large");
                break;
            case StepKind::Tap:
            case StepKind::ExpectActive:
            case StepKind::ExpectInactive:
                needPath();
                break;
            case StepKind::ExpectCount: {
                needPath();
                step.number = needNumber("a count");
                // Zero is allowed, so a script can state that nothing matches.
                if (step.number < 0 || step.number != std::floor(step.number) || step.number > 1e9)
                    fail("expected a whole count");
                break;
            }
            case StepKind::LongPress:
                needPath();
                needSeconds(step.number);
                break;
            case StepKind::Swipe:
                needPath();
                // DX and DY are offsets and may be negative; the duration comes last and may not.
                step.x = needNumber("DX");
                step.y = needNumber("DY");
                needSeconds(step.number);
                break;
            case StepKind::TapAt:
                step.x = needNumber("X");
                step.y = needNumber("Y");
                break;
            case StepKind::Drag:
                needPath();
                step.x = needNumber("X");
                step.y = needNumber("Y");
                break;
            case StepKind::Type:
                step.text = cur.rest();
                break;
            case StepKind::SetTime: {
                needRest("an ISO-8601 time");
                // The time is kept as UTC milliseconds plus its offset in seconds, and step.text
                // still holds the text as written.
                auto p = parseIso8601(step.text);
                if (!p) fail("malformed ISO-8601 time");
                step.utcMs = p->utcMs;
                step.utcOffsetSeconds = p->offsetSeconds;
                break;
            }
            case StepKind::Screenshot:
                needRest("a name");
                // Any slash or pair of dots is refused, so "menu..2" fails just as "out/menu"
                // does.
                if (step.text.find('/') != std::string::npos || step.text.find("..") != std::string::npos)
                    fail("a screenshot name must not name a folder");
                break;
            case StepKind::ExpectScene:
                needRest("a scene name");
                break;
            case StepKind::ExpectText:
                needPath();
                step.text = cur.rest();
                break;
            case StepKind::ExpectLog:
            case StepKind::ExpectNoLog:
                needRest("a log text");
                break;
            case StepKind::Dump:
                // The selector is optional: a bare "dump" leaves step.path and step.selector
                // untouched.
                if (!cur.atEnd()) needPath();
                break;
            case StepKind::Quit:
                break;
        }
        // Catches extra arguments for every kind: "tap Play now" fails on "now", and "quit # done"
        // fails too, since '#' starts a comment only at the beginning of a line.
        if (!cur.atEnd()) fail("unexpected text after the step");
        steps.push_back(std::move(step));
    }
    // getline stops the same way at the end and on a read error (a folder, a
    // failing disk); only the latter leaves the stream bad.
    if (in.bad()) throw ScriptError(fileName + ": cannot be read");
    return steps;
}

// The path also serves as the file name in the error messages of parseScript.
std::vector<ScriptStep> parseScriptFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError(path + ": cannot be opened");
    return parseScript(in, path);
}

}  // namespace engine::headless
