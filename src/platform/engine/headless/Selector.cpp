/*
 * Turns a selector token into segments with filters and an optional index, and tests one object's
 * chain of names and facts against them. parseSelector() takes a trailing #N off, splitSegments()
 * cuts the rest at slashes and parseSegment() reads a name and its filters from each piece.
 * selectorMatches() walks segments and chain together through matchFrom(), which must use up both.
 * The index is stored but not applied here; picking the N-th match is left to the caller.
 */
#include "engine/headless/Selector.h"

#include <charconv>

namespace engine::headless {
namespace {

// Splits at the '/' outside brackets (quotes protect spaces, not '/', in
// names, as they always have).
std::optional<std::vector<std::string>> splitSegments(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    int depth = 0;
    for (char c : s) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && c == '[') ++depth;
        else if (!quoted && c == ']') --depth;
        // Refused at once, as "]a[" would otherwise end with a depth of 0 and look balanced.
        if (depth < 0) return std::nullopt;
        if (c == '/' && depth == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (quoted || depth != 0) return std::nullopt;
    // Pushed even when empty, so the result has at least one piece; parseSelector() relies on that
    // for front() and back().
    out.push_back(cur);
    return out;
}

// Drops every quote and knows no escape, so a name or filter value cannot itself contain one.
std::string unquote(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '"') out += c;
    return out;
}

// On false, error is set and seg may be partly filled, so the caller must drop it.
// Start[text="a]b"] gives the name Start and the value a]b, because a quoted bracket does not
// close the filter.
bool parseSegment(const std::string& raw, SelectorSegment& seg, std::string& error) {
    size_t pos = 0;
    bool quoted = false;
    while (pos < raw.size() && (quoted || raw[pos] != '[')) {
        if (raw[pos] == '"') quoted = !quoted;
        ++pos;
    }
    seg.name = unquote(raw.substr(0, pos));
    while (pos < raw.size()) {
        // raw[pos] == '['; find its closing bracket outside quotes.
        size_t end = pos + 1;
        quoted = false;
        while (end < raw.size() && (quoted || raw[end] != ']')) {
            if (raw[end] == '"') quoted = !quoted;
            ++end;
        }
        if (end >= raw.size()) {
            error = "a '[' is never closed";
            return false;
        }
        const std::string body = raw.substr(pos + 1, end - pos - 1);
        SelectorFilter f;
        if (body.rfind("text~=", 0) == 0) {
            f.kind = SelectorFilter::Kind::TextContains;
            f.value = unquote(body.substr(6));
        } else if (body.rfind("text=", 0) == 0) {
            f.kind = SelectorFilter::Kind::TextEquals;
            f.value = unquote(body.substr(5));
        } else if (body.rfind("type=", 0) == 0) {
            f.kind = SelectorFilter::Kind::Type;
            f.value = unquote(body.substr(5));
            // An empty text value is accepted, though: [text=] matches an object whose text is
            // empty, and [text~=] one that has a text component at all.
            if (f.value.empty()) {
                error = "[type=] needs a component name";
                return false;
            }
        } else {
            error = "unknown filter [" + body + "] (use text=, text~= or type=)";
            return false;
        }
        seg.filters.push_back(std::move(f));
        pos = end + 1;
        // Another filter may follow directly, as in [type=A][text=B], but Start[type=A]x is
        // refused.
        if (pos < raw.size() && raw[pos] != '[') {
            error = "text after a filter in \"" + raw + "\"";
            return false;
        }
    }
    // This is where A//B, a leading or trailing slash and an empty token are refused.
    if (seg.name.empty() && seg.filters.empty()) {
        error = "an empty name";
        return false;
    }
    if (seg.anyDepth() && !seg.filters.empty()) {
        error = "\"**\" takes no filter";
        return false;
    }
    return true;
}

// An unnamed segment accepts any name, like "*". The last flag is about the object, not the
// segment: it is true at the end of the chain. All filters of the segment must hold.
bool segmentMatches(const SelectorSegment& seg, const std::string& name, bool last, const SelectorSubject& s) {
    if (!seg.name.empty() && seg.name != "*" && seg.name != name) return false;
    // The subject's text and components belong to the chain's last object, so filters cannot be
    // tested against an ancestor.
    if (!last) return seg.filters.empty();
    for (const SelectorFilter& f : seg.filters) {
        switch (f.kind) {
            case SelectorFilter::Kind::TextEquals:
                if (!s.text || *s.text != f.value) return false;
                break;
            case SelectorFilter::Kind::TextContains:
                if (!s.text || s.text->find(f.value) == std::string::npos) return false;
                break;
            case SelectorFilter::Kind::Type: {
                bool any = false;
                for (const std::string& t : s.componentTypes) any = any || t == f.value;
                if (!any) return false;
                break;
            }
        }
    }
    return true;
}

// Glob match of segments[si..] against chain[ci..], the subject being the chain's end.
bool matchFrom(const std::vector<SelectorSegment>& segs, size_t si, const std::vector<std::string>& chain, size_t ci,
               const SelectorSubject& s) {
    // Leftover names mean no match; without this, Canvas would also match everything below it.
    if (si == segs.size()) return ci == chain.size();
    const SelectorSegment& seg = segs[si];
    if (seg.anyDepth()) {
        for (size_t skip = ci; skip <= chain.size(); ++skip)
            if (matchFrom(segs, si + 1, chain, skip, s)) return true;
        return false;
    }
    if (ci == chain.size()) return false;
    const bool lastObject = ci + 1 == chain.size();
    // Filters apply to the selected object only, so only the last segment has them.
    if (!segmentMatches(seg, chain[ci], lastObject, s)) return false;
    return matchFrom(segs, si + 1, chain, ci + 1, s);
}

}  // namespace

bool Selector::isPlainPath() const {
    if (index) return false;
    for (const auto& s : segments)
        if (s.name.empty() || s.name == "*" || s.anyDepth() || !s.filters.empty()) return false;
    // A selector without segments is not a plain path, so callers may take the first name of a
    // plain one unchecked.
    return !segments.empty();
}

std::vector<std::string> Selector::plainPath() const {
    std::vector<std::string> out;
    for (const auto& s : segments) out.push_back(s.name);
    return out;
}

// The names are not parsed, so one holding '[' or '#' is matched literally. "*" and "**" still act
// as wildcards, since matching reads them from the name.
Selector Selector::fromPath(const std::vector<std::string>& names) {
    Selector s;
    for (const auto& n : names) {
        s.segments.push_back({n, {}});
        s.source += (s.source.empty() ? "" : "/") + n;
    }
    return s;
}

std::optional<Selector> parseSelector(const std::string& token, std::string* error) {
    std::string why;
    auto failWith = [&](std::string m) -> std::optional<Selector> {
        if (error) *error = std::move(m);
        return std::nullopt;
    };
    Selector sel;
    sel.source = token;
    std::string body = token;
    // "#N" at the very end, outside quotes and brackets.
    if (auto hash = body.find_last_of('#'); hash != std::string::npos && hash + 1 < body.size()) {
        // Item#2 gives index 2 and the body Item. Item#2a and a bare trailing # are left whole,
        // and the sign stays part of the name.
        const std::string digits = body.substr(hash + 1);
        bool allDigits = digits.find_first_not_of("0123456789") == std::string::npos;
        if (allDigits && body.find_first_of("\"]", hash) == std::string::npos) {
            int n = 0;
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            // A number too large for int is an error and does not fall back to being a name.
            if (ec != std::errc() || p != digits.data() + digits.size()) return failWith("index out of range");
            sel.index = n;
            body = body.substr(0, hash);
        }
    }
    auto parts = splitSegments(body);
    if (!parts) return failWith("a quote or bracket is left open");
    for (const std::string& raw : *parts) {
        SelectorSegment seg;
        if (!parseSegment(raw, seg, why)) return failWith(why);
        sel.segments.push_back(std::move(seg));
    }
    for (size_t i = 0; i + 1 < sel.segments.size(); ++i)
        if (!sel.segments[i].filters.empty()) return failWith("filters go on the last segment only");
    if (sel.segments.back().anyDepth()) return failWith("a selector cannot end with \"**\"");
    // A first segment with no name but filters: anywhere in the tree.
    if (sel.segments.front().name.empty()) sel.segments.insert(sel.segments.begin(), SelectorSegment{"**", {}});
    return sel;
}

bool selectorMatches(const Selector& selector, const SelectorSubject& subject) {
    // An object without a chain matches nothing.
    if (!subject.chain || subject.chain->empty()) return false;
    return matchFrom(selector.segments, 0, *subject.chain, 0, subject);
}

}  // namespace engine::headless
