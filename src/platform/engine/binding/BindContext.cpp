/*
 * Tracks the position inside a JSON document as a stack of path segments and turns it into the
 * field path of a BindError. Readers push a segment on entering a field or element and pop it on
 * leaving, so fail() names the value being handled. Work that needs the complete document is
 * queued with addFixup() and run later by runFixups().
 */
#include "engine/binding/BindContext.h"

#include "engine/binding/BindError.h"

namespace engine {

std::string describeJsonType(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "a binary value";
    }
}

std::string describeJsonValue(const Json& value) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s.size() <= 40) return "a string \"" + s + "\"";
        return "a string";
    }
    if (value.is_number() || value.is_boolean()) return describeJsonType(value) + " " + value.dump();
    return describeJsonType(value);
}

BindContext::BindContext(std::string file, void* user) : file_(std::move(file)), user_(user) {}

std::string BindContext::path() const {
    std::string s;
    for (const auto& seg : segments_) {
        // An index attaches without a dot: a, b, [2], c becomes "a.b[2].c".
        if (!s.empty() && seg.front() != '[') s += '.';
        s += seg;
    }
    return s;
}

void BindContext::pushField(std::string_view name) { segments_.emplace_back(name); }

void BindContext::pushIndex(std::size_t index) { segments_.push_back("[" + std::to_string(index) + "]"); }

void BindContext::pop() {
    if (!segments_.empty()) segments_.pop_back();
}

void BindContext::fail(const std::string& detail) const { throw BindError(file_, path(), detail); }

// For fix-ups: the stack has moved on by the time they run, so they need a path saved when they
// were registered.
void BindContext::failAt(const std::string& fieldPath, const std::string& detail) const {
    throw BindError(file_, fieldPath, detail);
}

void BindContext::failExpected(std::string_view what, const Json& found) const {
    fail("expected " + std::string(what) + ", found " + describeJsonValue(found));
}

void BindContext::addFixup(Fixup fixup) { fixups_.push_back(std::move(fixup)); }

void BindContext::runFixups() {
    // Index loop: a fix-up may append more fix-ups.
    for (std::size_t i = 0; i < fixups_.size(); ++i) {
        // Moved out before the call, because a fix-up that adds another may reallocate the vector
        // and would destroy the function while it runs.
        Fixup f = std::move(fixups_[i]);
        f(*this);
    }
    fixups_.clear();
}

}  // namespace engine
