#pragma once
// How a script step names objects. A selector is '/'-separated segments
// matched against an object's chain of names from its scene root:
//
//   Canvas/Panel/Start      a path from a root, as always
//   **/Start                "**" stands for any number of levels (none too)
//   Canvas/*/Start          "*" is any one name
//   Start[text=开始]         a segment may carry filters: [text=T] the object's
//                           own text component shows exactly T, [text~=T] it
//                           contains T, [type=C] the object carries component C
//   [type=Button]           a first segment without a name matches at any depth
//   **/Item#2               "#N" at the end picks the N-th match (from 0) in
//                           hierarchy order
//
// Double quotes protect spaces and '/' in names and filter values. A selector
// that is a plain path (names only) keeps the old path rules: the first
// object at the path that is active in the hierarchy, else the first one.
// Every other selector matches active objects only, unless the step asks
// for inactive ones too.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine::headless {

struct SelectorFilter {
    enum class Kind { TextEquals, TextContains, Type } kind = Kind::TextEquals;
    std::string value;
};

struct SelectorSegment {
    std::string name;  // "" (with filters) or "*": any name; "**": any levels
    std::vector<SelectorFilter> filters;
    bool anyDepth() const { return name == "**"; }
};

struct Selector {
    Selector() = default;
    // A plain path, so that code can pass names where a selector is taken.
    Selector(std::initializer_list<std::string> names) : Selector(fromPath(std::vector<std::string>(names))) {}
    Selector(const std::vector<std::string>& names) : Selector(fromPath(names)) {}

    std::vector<SelectorSegment> segments;
    std::optional<int> index;  // #N
    std::string source;        // as written

    // Names only: no wildcard, no filter, no index.
    bool isPlainPath() const;
    std::vector<std::string> plainPath() const;
    static Selector fromPath(const std::vector<std::string>& names);
};

// nullopt (and *error set) for a malformed selector.
std::optional<Selector> parseSelector(const std::string& token, std::string* error = nullptr);

// One object's facts that a selector can test.
struct SelectorSubject {
    const std::vector<std::string>* chain = nullptr;  // names from the root
    std::optional<std::string> text;                 // its own text component
    std::vector<std::string> componentTypes;
};

// Whether the object's chain and facts satisfy the selector (the index aside).
bool selectorMatches(const Selector& selector, const SelectorSubject& subject);

}  // namespace engine::headless
