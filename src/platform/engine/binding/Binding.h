#pragma once
// JSON <-> C++ through per-type field tables: the entry points.
//
//   auto setting = engine::readRecord<GlobalSetting>(json, "Assets/.../GlobalSetting.asset");
//   engine::Json back = engine::writeRecord(*setting);
//
// A document either binds completely or throws BindError naming the file,
// the field path and what was expected; readRecord hands out nothing on
// failure. Fix-ups registered while reading run after the whole document has
// been read, before readRecord / fromJson return.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/binding/BindContext.h"
#include "engine/binding/BindError.h"
#include "engine/binding/EnumBinding.h"
#include "engine/binding/KindRegistry.h"
#include "engine/binding/RecordType.h"
#include "engine/binding/ValueCodec.h"

namespace engine {

// Parses JSON text; a syntax error throws BindError naming the file, line and column.
Json parseJson(std::string_view text, const std::string& file);
// Reads and parses a file; `file` names it in messages (default: the path).
Json readJsonFile(const std::filesystem::path& path, const std::string& file = {});
// Writes JSON text, pretty-printed with 2 spaces (tools, round trips).
std::string formatJson(const Json& json);

// A fresh record (kind-aware: a "kind" field creates the derived type); runs
// the context's fix-ups.
template <class T>
std::shared_ptr<T> readRecord(const Json& j, BindContext& ctx) {
    auto obj = readShared<T>(j, ctx);
    if (!obj) ctx.failExpected("an object", j);
    ctx.runFixups();
    return obj;
}
template <class T>
std::shared_ptr<T> readRecord(const Json& j, const std::string& file, void* user = nullptr) {
    BindContext ctx(file, user);
    return readRecord<T>(j, ctx);
}

// Any bindable value by value; runs the context's fix-ups.
template <Bindable T>
T fromJson(const Json& j, BindContext& ctx) {
    T value{};
    ValueCodec<T>::read(j, value, ctx);
    ctx.runFixups();
    return value;
}
template <Bindable T>
T fromJson(const Json& j, const std::string& file = {}) {
    BindContext ctx(file);
    return fromJson<T>(j, ctx);
}

// Reads fields into an existing record; fix-ups are left to the caller
// (ctx.runFixups()). On error the object may be partly assigned: discard it.
template <class T>
    requires IsRecord<T>
void readInto(const Json& j, T& obj, BindContext& ctx) {
    RecordType<T>::get().readInto(j, obj, ctx);
}

template <Bindable T>
Json toJson(const T& value, BindContext& ctx) {
    return ValueCodec<T>::write(value, ctx);
}
template <Bindable T>
Json toJson(const T& value) {
    BindContext ctx;
    return ValueCodec<T>::write(value, ctx);
}

// A record by its static type (no "kind"), or through a pointer (with the
// "kind" of its dynamic type when registered). The context (user pointer)
// reaches custom field kinds.
template <class T>
    requires IsRecord<T>
Json writeRecord(const T& obj, BindContext& ctx) {
    return RecordType<T>::get().write(obj, ctx);
}
template <class T>
    requires IsRecord<T>
Json writeRecord(const T& obj) {
    BindContext ctx;
    return writeRecord(obj, ctx);
}
template <class T>
Json writeRecord(const std::shared_ptr<T>& obj, BindContext& ctx) {
    return writeShared<T>(obj, ctx);
}
template <class T>
Json writeRecord(const std::shared_ptr<T>& obj) {
    BindContext ctx;
    return writeShared<T>(obj, ctx);
}

}  // namespace engine
