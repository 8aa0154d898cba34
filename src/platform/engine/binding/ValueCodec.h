#pragma once
// How one C++ value type is read from and written to JSON. Every bindable
// type has a ValueCodec specialisation with
//   static void read(const Json&, T& out, BindContext&);   // throws BindError
//   static Json write(const T&, BindContext&);
// Built in: integers (range-checked), float, double, bool, std::string, Json
// (kept as is), engine::Color, Vector2/Vector2Int/Vector3/Vector4, enums,
// std::vector and std::optional of any bindable type. Records (RecordType.h)
// and std::shared_ptr of records (KindRegistry.h) follow. A custom field
// kind is a new ValueCodec specialisation; it may use ctx.user() and
// ctx.addFixup().
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/binding/BindContext.h"
#include "engine/binding/EnumBinding.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
struct ValueCodec;

template <class T>
concept Bindable = requires(const Json& j, T& v, const T& cv, BindContext& c) {
    ValueCodec<T>::read(j, v, c);
    { ValueCodec<T>::write(cv, c) } -> std::convertible_to<Json>;
};

namespace binding_detail {
// Reads a whole number that fits [lo, hi]; integral-valued floats are accepted.
long long readInteger(const Json& j, BindContext& ctx, long long lo, long long hi);
unsigned long long readUnsigned(const Json& j, BindContext& ctx, unsigned long long hi);
double readNumber(const Json& j, BindContext& ctx);
// A number that fits a float (it may round); larger magnitudes are refused.
float readFloat(const Json& j, BindContext& ctx);
// The shortest decimal that reads back as the same float (0.1f writes 0.1).
Json writeFloat(float value);
}  // namespace binding_detail

template <std::integral T>
    requires(!std::same_as<T, bool>)
struct ValueCodec<T> {
    static void read(const Json& j, T& out, BindContext& ctx) {
        if constexpr (std::is_signed_v<T>) {
            out = static_cast<T>(binding_detail::readInteger(
                j, ctx, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else {
            out = static_cast<T>(binding_detail::readUnsigned(j, ctx, std::numeric_limits<T>::max()));
        }
    }
    static Json write(const T& v, BindContext&) { return Json(v); }
};

template <>
struct ValueCodec<bool> {
    static void read(const Json& j, bool& out, BindContext& ctx);
    static Json write(const bool& v, BindContext&) { return Json(v); }
};

template <>
struct ValueCodec<float> {
    static void read(const Json& j, float& out, BindContext& ctx) {
        out = binding_detail::readFloat(j, ctx);
    }
    static Json write(const float& v, BindContext&) { return binding_detail::writeFloat(v); }
};

template <>
struct ValueCodec<double> {
    static void read(const Json& j, double& out, BindContext& ctx) { out = binding_detail::readNumber(j, ctx); }
    static Json write(const double& v, BindContext&) { return Json(v); }
};

template <>
struct ValueCodec<std::string> {
    static void read(const Json& j, std::string& out, BindContext& ctx);
    static Json write(const std::string& v, BindContext&) { return Json(v); }
};

// Any JSON value, kept as it stands (free-form data).
template <>
struct ValueCodec<Json> {
    static void read(const Json& j, Json& out, BindContext&) { out = j; }
    static Json write(const Json& v, BindContext&) { return v; }
};

// "#RRGGBB", "#RRGGBBAA" or {"r","g","b","a"} (components 0..1, "a" defaults
// to 1). Written as hex when every component is a whole byte, else as object.
template <>
struct ValueCodec<Color> {
    static void read(const Json& j, Color& out, BindContext& ctx);
    static Json write(const Color& v, BindContext& ctx);
};

// Vectors: {"x":..,"y":..[,"z":..][,"w":..]} (missing components are 0) or
// an array [x, y, ...] of the exact length. Written as objects.
template <>
struct ValueCodec<Vector2> {
    static void read(const Json& j, Vector2& out, BindContext& ctx);
    static Json write(const Vector2& v, BindContext& ctx);
};
template <>
struct ValueCodec<Vector2Int> {
    static void read(const Json& j, Vector2Int& out, BindContext& ctx);
    static Json write(const Vector2Int& v, BindContext& ctx);
};
template <>
struct ValueCodec<Vector3> {
    static void read(const Json& j, Vector3& out, BindContext& ctx);
    static Json write(const Vector3& v, BindContext& ctx);
};
template <>
struct ValueCodec<Vector4> {
    static void read(const Json& j, Vector4& out, BindContext& ctx);
    static Json write(const Vector4& v, BindContext& ctx);
};

// Enums: by name (when EnumBinding names them) or by number. A number must
// be one of the named values when names exist. Written by name when known.
template <class E>
    requires std::is_enum_v<E>
struct ValueCodec<E> {
    using U = std::underlying_type_t<E>;
    static void read(const Json& j, E& out, BindContext& ctx) {
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                const auto& name = j.get_ref<const std::string&>();
                for (const auto& e : EnumBinding<E>::entries)
                    if (e.name == name) { out = e.value; return; }
                ctx.fail("unknown enum value \"" + name + "\" (expected one of: " + names() + ")");
            }
            if (!j.is_number()) ctx.failExpected("an enum name or number", j);
            U raw{};
            ValueCodec<U>::read(j, raw, ctx);
            for (const auto& e : EnumBinding<E>::entries)
                if (static_cast<U>(e.value) == raw) { out = e.value; return; }
            ctx.fail("unknown enum value " + std::to_string(raw) + " (expected one of: " + names() + ")");
        } else {
            U raw{};
            ValueCodec<U>::read(j, raw, ctx);
            out = static_cast<E>(raw);
        }
    }
    static Json write(const E& v, BindContext&) {
        if constexpr (NamedEnum<E>) {
            for (const auto& e : EnumBinding<E>::entries)
                if (e.value == v) return Json(std::string(e.name));
        }
        return Json(static_cast<U>(v));
    }

private:
    static std::string names() {
        std::string s;
        if constexpr (NamedEnum<E>) {
            for (const auto& e : EnumBinding<E>::entries) {
                if (!s.empty()) s += ", ";
                s += e.name;
            }
        }
        return s;
    }
};

template <class T, class A>
struct ValueCodec<std::vector<T, A>> {
    static void read(const Json& j, std::vector<T, A>& out, BindContext& ctx) {
        if (!j.is_array()) ctx.failExpected("an array", j);
        std::vector<T, A> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            BindPathScope scope(ctx, i);
            T item{};
            ValueCodec<T>::read(j[i], item, ctx);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
    static Json write(const std::vector<T, A>& v, BindContext& ctx) {
        Json arr = Json::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            BindPathScope scope(ctx, i);
            if constexpr (std::same_as<T, bool>) {
                bool b = v[i];
                arr.push_back(ValueCodec<bool>::write(b, ctx));
            } else {
                arr.push_back(ValueCodec<T>::write(v[i], ctx));
            }
        }
        return arr;
    }
};

// null (or an absent field) is "no value".
template <class T>
struct ValueCodec<std::optional<T>> {
    static void read(const Json& j, std::optional<T>& out, BindContext& ctx) {
        if (j.is_null()) { out.reset(); return; }
        T value{};
        ValueCodec<T>::read(j, value, ctx);
        out = std::move(value);
    }
    static Json write(const std::optional<T>& v, BindContext& ctx) {
        return v ? ValueCodec<T>::write(*v, ctx) : Json(nullptr);
    }
};

}  // namespace engine
