#pragma once
// State of one read or write of a JSON document: the file name and the field
// path for error messages, an opaque user pointer for custom field kinds, and
// fix-ups that run after the whole document has been read (e.g. references to
// objects elsewhere in the same document).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// The field of a polymorphic record that names its concrete kind.
inline constexpr const char* kKindField = "kind";

// "a string", "a number", "an object", ... for messages.
std::string describeJsonType(const Json& value);
// The value itself when short (strings quoted), otherwise its type.
std::string describeJsonValue(const Json& value);

class BindContext {
public:
    using Fixup = std::function<void(BindContext&)>;

    explicit BindContext(std::string file = {}, void* user = nullptr);

    const std::string& file() const { return file_; }
    void setFile(std::string file) { file_ = std::move(file); }

    // Opaque pointer handed to custom field kinds (never touched here).
    void* user() const { return user_; }
    void setUser(void* user) { user_ = user; }
    template <class U>
    U* userAs() const { return static_cast<U*>(user_); }

    // When set, a key that no field of a record binds is an error ("unknown
    // field"); by default such keys are ignored. For content checks.
    void setRejectUnknownFields(bool reject) { rejectUnknown_ = reject; }
    bool rejectUnknownFields() const { return rejectUnknown_; }

    // Field path of the value being read or written: "a.b[2].c".
    std::string path() const;
    void pushField(std::string_view name);
    void pushIndex(std::size_t index);
    void pop();

    // Throw BindError at the current path (or at a path saved earlier).
    [[noreturn]] void fail(const std::string& detail) const;
    [[noreturn]] void failAt(const std::string& fieldPath, const std::string& detail) const;
    // "expected <what>, found <describeJsonValue(found)>"
    [[noreturn]] void failExpected(std::string_view what, const Json& found) const;

    // Post-pass callbacks, run in registration order by runFixups() once the
    // whole document has been read. A fix-up may add further fix-ups; they run
    // in the same pass. A fix-up reports problems by throwing (failAt).
    void addFixup(Fixup fixup);
    void runFixups();
    std::size_t pendingFixups() const { return fixups_.size(); }

private:
    std::string file_;
    void* user_ = nullptr;
    bool rejectUnknown_ = false;
    std::vector<std::string> segments_;
    std::vector<Fixup> fixups_;
};

// Pushes a field name or an array index for the lifetime of the scope.
class BindPathScope {
public:
    BindPathScope(BindContext& ctx, std::string_view field) : ctx_(ctx) { ctx_.pushField(field); }
    BindPathScope(BindContext& ctx, std::size_t index) : ctx_(ctx) { ctx_.pushIndex(index); }
    ~BindPathScope() { ctx_.pop(); }
    BindPathScope(const BindPathScope&) = delete;
    BindPathScope& operator=(const BindPathScope&) = delete;

private:
    BindContext& ctx_;
};

}  // namespace engine
