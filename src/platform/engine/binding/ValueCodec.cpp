/*
 * Converts single JSON values to and from numbers, strings, booleans, colours and vectors. Each
 * reader checks the JSON type first and reports a mismatch through the context, so the error
 * carries the field path. The numeric helpers do the range checks, and colours and vectors build
 * on them or on the component codecs. Colours and vectors are read into a local and assigned at
 * the end, so a failed read leaves the target untouched.
 */
#include "engine/binding/ValueCodec.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace binding_detail {

static std::string rangeText(long long lo, long long hi) {
    return std::to_string(lo) + ".." + std::to_string(hi);
}

// hi must not be negative, since it is cast to unsigned for the first comparison.
long long readInteger(const Json& j, BindContext& ctx, long long lo, long long hi) {
    if (!j.is_number()) ctx.failExpected("a number", j);
    long long v = 0;
    // This test has to come first, because is_number_integer() is also true for unsigned values.
    // Comparing before the cast keeps a value above LLONG_MAX from turning negative and slipping
    // past the range check.
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi)) ctx.failExpected("an integer in " + rangeText(lo, hi), j);
        v = static_cast<long long>(u);
    } else if (j.is_number_integer()) {
        v = j.get<long long>();
    } else {
        double d = j.get<double>();
        // A whole number written as a float is accepted: 3.0 reads as 3, while 3.5 fails.
        if (!std::isfinite(d) || std::trunc(d) != d) ctx.failExpected("an integer", j);
        // 2^63 itself does not fit (double(LLONG_MAX) rounds up to it); the
        // exact bounds are checked on the integer below.
        if (d < -0x1p63 || d >= 0x1p63) ctx.failExpected("an integer in " + rangeText(lo, hi), j);
        v = static_cast<long long>(d);
    }
    if (v < lo || v > hi) ctx.failExpected("an integer in " + rangeText(lo, hi), j);
    return v;
}

// Separate from readInteger because results up to 2^64-1 do not fit a long long.
unsigned long long readUnsigned(const Json& j, BindContext& ctx, unsigned long long hi) {
    if (!j.is_number()) ctx.failExpected("a number", j);
    auto expected = "an integer in 0.." + std::to_string(hi);
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > hi) ctx.failExpected(expected, j);
        return u;
    }
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        // The sign is tested before the cast: -1 would become 18446744073709551615 and pass when
        // hi is the 64-bit maximum.
        if (v < 0 || static_cast<unsigned long long>(v) > hi) ctx.failExpected(expected, j);
        return static_cast<unsigned long long>(v);
    }
    double d = j.get<double>();
    if (!std::isfinite(d) || std::trunc(d) != d) ctx.failExpected("an integer", j);
    // Casting a double of 2^64 or more is undefined, so it is refused first; the exact limit is
    // then checked on the integer.
    if (d < 0 || d >= 0x1p64) ctx.failExpected(expected, j);
    auto u = static_cast<unsigned long long>(d);
    if (u > hi) ctx.failExpected(expected, j);
    return u;
}

double readNumber(const Json& j, BindContext& ctx) {
    if (!j.is_number()) ctx.failExpected("a number", j);
    return j.get<double>();
}

float readFloat(const Json& j, BindContext& ctx) {
    double d = readNumber(j, ctx);
    // Anything below the midpoint between the largest float and 2^128 rounds
    // to a finite float (3.4028235e38 is the largest float's usual spelling).
    if (std::fabs(d) >= std::ldexp(16777215.5, 104)) ctx.failExpected("a number in the float range", j);
    return static_cast<float>(d);
}

Json writeFloat(float value) {
    // Non-finite values skip the text round trip; nlohmann prints them as null.
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    char buf[64];
    // to_chars gives the shortest text that reads back as the same float, and parsing that as a
    // double keeps the output short: 0.1f is written as 0.1, not 0.10000000149011612.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator, so the characters go through a std::string before strtod sees
    // them.
    return Json(std::strtod(std::string(buf, res.ptr).c_str(), nullptr));
}

}  // namespace binding_detail

void ValueCodec<bool>::read(const Json& j, bool& out, BindContext& ctx) {
    // Checked here so that a mismatch becomes a BindError instead of nlohmann's own type_error; 0
    // and 1 do not count as booleans.
    if (!j.is_boolean()) ctx.failExpected("a boolean", j);
    out = j.get<bool>();
}

void ValueCodec<std::string>::read(const Json& j, std::string& out, BindContext& ctx) {
    if (!j.is_string()) ctx.failExpected("a string", j);
    out = j.get<std::string>();
}

// --- colours ---

static const char* kColorExpected = "a colour \"#RRGGBB[AA]\" or {\"r\",\"g\",\"b\",\"a\"}";

void ValueCodec<Color>::read(const Json& j, Color& out, BindContext& ctx) {
    if (j.is_string()) {
        Color c;
        if (!parseHexColor(j.get_ref<const std::string&>().c_str(), c)) ctx.failExpected(kColorExpected, j);
        out = c;
        return;
    }
    if (!j.is_object()) ctx.failExpected(kColorExpected, j);
    // Alpha starts at 1 and is the one component that may be absent; a missing r, g or b is an
    // error.
    Color c(0, 0, 0, 1);
    // parts and names run in parallel, and index 3 below means alpha, so keep both orders the
    // same.
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        auto it = j.find(names[i]);
        if (it == j.end()) {
            if (i == 3) continue;
            BindPathScope scope(ctx, names[i]);
            ctx.fail("missing required field");
        }
        BindPathScope scope(ctx, names[i]);
        *parts[i] = binding_detail::readFloat(*it, ctx);
    }
    out = c;
}

Json ValueCodec<Color>::write(const Color& v, BindContext&) {
    const float parts[] = {v.r, v.g, v.b, v.a};
    bool bytes = true;
    for (float p : parts) {
        // The hex form is used only when every component lies on a 1/255 step. For example 0.2
        // scales to 51 and qualifies, but 0.5 scales to 127.5 and sends the whole colour to the
        // object form.
        float scaled = p * 255.0f;
        if (p < 0 || p > 1 || std::fabs(scaled - std::round(scaled)) > 1e-4f) bytes = false;
    }
    if (bytes) {
        char buf[16];
        auto b = [](float p) { return static_cast<unsigned>(std::lround(p * 255.0f)); };
        // Full alpha is left out: (1, 0.2, 0, 1) gives #FF3300, while alpha 0.2 gives #FF330033.
        if (b(v.a) == 255)
            std::snprintf(buf, sizeof buf, "#%02X%02X%02X", b(v.r), b(v.g), b(v.b));
        else
            std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(v.r), b(v.g), b(v.b), b(v.a));
        return Json(std::string(buf));
    }
    // The object form keeps components that hex would round or could not hold, such as values
    // above 1.
    return Json{{"r", binding_detail::writeFloat(v.r)},
                {"g", binding_detail::writeFloat(v.g)},
                {"b", binding_detail::writeFloat(v.b)},
                {"a", binding_detail::writeFloat(v.a)}};
}

// --- vectors ---

namespace {

// Indexed by component, so the pointer arrays passed in below must follow this order and hold at
// most four entries.
const char* kAxes[] = {"x", "y", "z", "w"};

// Reads n components (object with optional axes, or an array of exactly n).
template <class C>
void readComponents(const Json& j, C* parts[], int n, BindContext& ctx, const std::string& expected) {
    if (j.is_array()) {
        // Arrays have no optional tail: [1, 2] is refused for a Vector3, although an object with
        // just x and y is accepted.
        if (static_cast<int>(j.size()) != n) ctx.failExpected(expected, j);
        for (int i = 0; i < n; ++i) {
            BindPathScope scope(ctx, static_cast<std::size_t>(i));
            ValueCodec<C>::read(j[i], *parts[i], ctx);
        }
        return;
    }
    if (!j.is_object()) ctx.failExpected(expected, j);
    for (int i = 0; i < n; ++i) {
        auto it = j.find(kAxes[i]);
        // An absent axis keeps the value of the caller's freshly constructed vector, not the one
        // the target held before.
        if (it == j.end()) continue;
        BindPathScope scope(ctx, kAxes[i]);
        ValueCodec<C>::read(*it, *parts[i], ctx);
    }
}

std::string vectorExpected(int n) {
    std::string axes;
    // For n = 2 the result reads: a vector {"x","y"} or an array of 2 numbers.
    for (int i = 0; i < n; ++i) axes += std::string(i ? "," : "") + "\"" + kAxes[i] + "\"";
    return "a vector {" + axes + "} or an array of " + std::to_string(n) + " numbers";
}

template <class C>
Json writeComponents(const C* parts[], int n, BindContext& ctx) {
    // Output is an object with all n axes, so a vector read from an array comes back in object
    // form.
    Json out = Json::object();
    for (int i = 0; i < n; ++i) out[kAxes[i]] = ValueCodec<C>::write(*parts[i], ctx);
    return out;
}

}  // namespace

void ValueCodec<Vector2>::read(const Json& j, Vector2& out, BindContext& ctx) {
    Vector2 v;
    float* p[] = {&v.x, &v.y};
    readComponents(j, p, 2, ctx, vectorExpected(2));
    out = v;
}
Json ValueCodec<Vector2>::write(const Vector2& v, BindContext& ctx) {
    const float* p[] = {&v.x, &v.y};
    return writeComponents(p, 2, ctx);
}

void ValueCodec<Vector2Int>::read(const Json& j, Vector2Int& out, BindContext& ctx) {
    Vector2Int v;
    // The element type picks the codec, so these components go through the int32_t codec rather
    // than the float one.
    int32_t* p[] = {&v.x, &v.y};
    readComponents(j, p, 2, ctx, vectorExpected(2));
    out = v;
}
Json ValueCodec<Vector2Int>::write(const Vector2Int& v, BindContext& ctx) {
    const int32_t* p[] = {&v.x, &v.y};
    return writeComponents(p, 2, ctx);
}

void ValueCodec<Vector3>::read(const Json& j, Vector3& out, BindContext& ctx) {
    Vector3 v;
    float* p[] = {&v.x, &v.y, &v.z};
    readComponents(j, p, 3, ctx, vectorExpected(3));
    out = v;
}
Json ValueCodec<Vector3>::write(const Vector3& v, BindContext& ctx) {
    const float* p[] = {&v.x, &v.y, &v.z};
    return writeComponents(p, 3, ctx);
}

void ValueCodec<Vector4>::read(const Json& j, Vector4& out, BindContext& ctx) {
    Vector4 v;
    float* p[] = {&v.x, &v.y, &v.z, &v.w};
    readComponents(j, p, 4, ctx, vectorExpected(4));
    out = v;
}
Json ValueCodec<Vector4>::write(const Vector4& v, BindContext& ctx) {
    const float* p[] = {&v.x, &v.y, &v.z, &v.w};
    return writeComponents(p, 4, ctx);
}

}  // namespace engine
