#pragma once
// .NET's System.Collections.Generic.List`1 as the binary formatter stores it:
// a system class named after its element type with the members _items (the
// backing array, its length the list's capacity), _size and _version.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/serialization/NrbfGraph.h"

namespace engine {

// The core library that system classes live in.
inline constexpr const char* kNrbfCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "System.String", "System.Int32", or the class name of a class element type.
std::string nrbfElementTypeName(const NrbfTypeInfo& elementType);
// "System.Collections.Generic.List`1[[System.String, mscorlib, ...]]".
std::string nrbfListTypeName(const NrbfTypeInfo& elementType);
// The member type that refers to such a list.
NrbfTypeInfo nrbfListType(const NrbfTypeInfo& elementType);
// The capacity a list reaches when its elements are added one by one:
// 0 when empty, else 4 doubled until it holds them.
size_t nrbfListCapacity(size_t count);

// Adds lists to a graph. Empty lists of one element type share one empty
// array, as .NET's lists do.
class NrbfListBuilder {
public:
    explicit NrbfListBuilder(NrbfGraph& graph) : graph_(graph) {}

    // `padding` fills the unused capacity: null for reference types, a
    // default instance for value types. _version is the element count (a list
    // filled by adding each element once).
    NrbfRef add(const NrbfTypeInfo& elementType, std::vector<NrbfValue> elements,
                NrbfValue padding = NrbfValue::null());

private:
    NrbfGraph& graph_;
    std::map<std::string, NrbfRef> emptyItems_;
};

// The first _size elements of a stored list, after checking that `list` is a
// List`1 of exactly `elementType` with a well-formed _items, _size and
// _version. Throws NrbfError otherwise.
std::vector<NrbfValue> nrbfListElements(const NrbfGraph& graph, NrbfRef list, const NrbfTypeInfo& elementType);

}  // namespace engine
