/*
 * Reads placement blocks from JSON and applies them through the setters of Transform and
 * RectTransform. Both entry points reject unknown keys first, then set their own position or
 * layout keys, and finish in readRotationAndScale, which they share. A value error can leave
 * earlier keys applied, so undoing the object is up to the caller.
 */
#include "engine/prefab/TransformBlock.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/binding/ValueCodec.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

void rejectUnknownKeys(const Json& j, std::initializer_list<std::string_view> known, BindContext& ctx) {
    for (const auto& item : j.items()) {
        if (std::find(known.begin(), known.end(), item.key()) != known.end()) continue;
        BindPathScope scope(ctx, item.key());
        ctx.fail("unknown field");
    }
}

// [x, y], [x, y, z] or {"x", "y"(, "z")}; a missing z takes `z`.
Vector3 readVector(const Json& j, float z, BindContext& ctx) {
    // Arrays of any other length skip both branches and end in the error at the bottom, which
    // names the accepted forms.
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        Vector3 v;
        if (j.size() == 2) {
            Vector2 xy;
            ValueCodec<Vector2>::read(j, xy, ctx);
            v = {xy.x, xy.y, z};
        } else {
            ValueCodec<Vector3>::read(j, v, ctx);
        }
        return v;
    }
    if (j.is_object()) {
        Vector3 v;
        ValueCodec<Vector3>::read(j, v, ctx);
        // Replaces whatever the codec left in z, so {"x": 2, "y": 3} read as a scale gives (2, 3,
        // 1).
        if (!j.contains("z")) v.z = z;
        return v;
    }
    ctx.failExpected("a vector ([x, y], [x, y, z] or {\"x\", \"y\", \"z\"})", j);
}

Vector2 readVector2(const Json& j, BindContext& ctx) {
    Vector2 v;
    ValueCodec<Vector2>::read(j, v, ctx);
    return v;
}

// Keys shared by both blocks: rotation and scale.
void readRotationAndScale(const Json& j, Transform& t, BindContext& ctx) {
    if (auto it = j.find("localRotation"); it != j.end()) {
        BindPathScope scope(ctx, "localRotation");
        // A single number turns only around z and keeps the other angles: 90 applied to (10, 20,
        // 0) gives (10, 20, 90). A vector replaces all three, with a missing z read as 0.
        if (it->is_number()) {
            Vector3 e = t.localEulerAngles();
            float z = 0;
            ValueCodec<float>::read(*it, z, ctx);
            t.setLocalEulerAngles({e.x, e.y, z});
        } else {
            t.setLocalEulerAngles(readVector(*it, 0, ctx));
        }
    }
    // Sets the same angles as "localRotation" and runs after it, so this key wins when a block has
    // both.
    if (auto it = j.find("localEulerAngles"); it != j.end()) {
        BindPathScope scope(ctx, "localEulerAngles");
        t.setLocalEulerAngles(readVector(*it, 0, ctx));
    }
    if (auto it = j.find("localScale"); it != j.end()) {
        BindPathScope scope(ctx, "localScale");
        // A single number scales all three axes, so 2 gives (2, 2, 2), whereas [2, 2] gives (2, 2,
        // 1).
        if (it->is_number()) {
            float s = 1;
            ValueCodec<float>::read(*it, s, ctx);
            t.setLocalScale({s, s, s});
        } else {
            t.setLocalScale(readVector(*it, 1, ctx));
        }
    }
}

}  // namespace

void readTransformBlock(const Json& j, Transform& t, BindContext& ctx) {
    if (!j.is_object()) ctx.failExpected("an object", j);
    rejectUnknownKeys(j, {"localPosition", "localRotation", "localEulerAngles", "localScale"}, ctx);
    if (auto it = j.find("localPosition"); it != j.end()) {
        BindPathScope scope(ctx, "localPosition");
        t.setLocalPosition(readVector(*it, 0, ctx));
    }
    readRotationAndScale(j, t, ctx);
}

// Takes no "localPosition"; a rect is placed by its anchors, pivot and "anchoredPosition".
void readRectTransformBlock(const Json& j, RectTransform& r, BindContext& ctx) {
    if (!j.is_object()) ctx.failExpected("an object", j);
    rejectUnknownKeys(j,
                      {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "localScale",
                       "localRotation", "localEulerAngles"},
                      ctx);
    struct Setter {
        const char* key;
        void (RectTransform::*set)(Vector2);
    };
    // Setters run in the order of this table, whatever the order of keys in the document. A new
    // key needs an entry both here and in the list of known keys above.
    static const Setter setters[] = {
        {"anchorMin", &RectTransform::setAnchorMin},   {"anchorMax", &RectTransform::setAnchorMax},
        {"pivot", &RectTransform::setPivot},           {"sizeDelta", &RectTransform::setSizeDelta},
        {"anchoredPosition", &RectTransform::setAnchoredPosition},
    };
    for (const auto& s : setters) {
        auto it = j.find(s.key);
        if (it == j.end()) continue;
        BindPathScope scope(ctx, s.key);
        (r.*s.set)(readVector2(*it, ctx));
    }
    readRotationAndScale(j, r, ctx);
}

}  // namespace engine
