#pragma once
// A small graph with every kind of record the writer emits: a user class,
// strings (one shared), a generic list with null runs, an array of value types.
#include <string>

#include "engine/serialization/NrbfGenericList.h"
#include "engine/serialization/NrbfGraph.h"

namespace demo {

using namespace engine;

inline const std::string kLib = "Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline const NrbfTypeInfo kInt32 = NrbfTypeInfo::primitive(NrbfPrimitiveType::Int32);

inline NrbfRef point(NrbfGraph& g, int32_t x, int32_t y) {
    NrbfClass p{"Demo.Point", kLib, true, {}};
    p.members = {{"x", kInt32, NrbfPrimitive::ofInt32(x)}, {"y", kInt32, NrbfPrimitive::ofInt32(y)}};
    return g.add(std::move(p));
}

// Demo.Box { count = 7, label = "hi", tags = List<string> {"a", null, null, "a", "b"},
//            corners = Point[] {(1, 2), (3, 4)}, note = null }
inline NrbfGraph demoGraph() {
    NrbfGraph g;
    NrbfListBuilder lists(g);
    const NrbfRef a = g.internString("a");
    const NrbfRef tags = lists.add(NrbfTypeInfo::string(), {a, {}, {}, a, g.internString("b")});
    const NrbfRef corners =
        g.add(NrbfArray{NrbfTypeInfo::userClass("Demo.Point", kLib), {point(g, 1, 2), point(g, 3, 4)}});
    NrbfClass box{"Demo.Box", kLib, false, {}};
    box.members = {
        {"count", kInt32, NrbfPrimitive::ofInt32(7)},
        {"label", NrbfTypeInfo::string(), g.addString("hi")},
        {"tags", NrbfTypeInfo::systemClass(kStringList), tags},
        {"corners", NrbfTypeInfo::userClass("Demo.Point[]", kLib), corners},
        {"note", NrbfTypeInfo::string(), NrbfValue::null()},
    };
    g.setRoot(g.add(std::move(box)));
    return g;
}

}  // namespace demo
