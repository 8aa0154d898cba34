/*
 * Converts between a plain vector of values and the three-member class instance that stands for a
 * list in the graph. Both directions derive the class name and the type of _items from the same
 * helpers, so a list added by the builder matches what nrbfListElements expects. The builder pads
 * the backing array to a capacity and keeps the real count in _size; the read side checks the
 * shape and uses _size to cut the padding off again.
 */
#include "engine/serialization/NrbfGenericList.h"

#include "engine/serialization/NrbfError.h"

namespace engine {

namespace {

// The member type of _items: an array of the element type.
NrbfTypeInfo itemsType(const NrbfTypeInfo& e) {
    // Arrays of classes have no binary type of their own: they are declared as a class whose name
    // ends in [], so an element class Item becomes Item[] in the same library.
    switch (e.binaryType) {
    case NrbfBinaryType::String: return NrbfTypeInfo::stringArray();
    case NrbfBinaryType::Object: return NrbfTypeInfo::objectArray();
    case NrbfBinaryType::Primitive: return NrbfTypeInfo::primitiveArray(e.primitiveType);
    case NrbfBinaryType::SystemClass: return NrbfTypeInfo::systemClass(e.className + "[]");
    case NrbfBinaryType::Class: return NrbfTypeInfo::userClass(e.className + "[]", e.libraryName);
    default: throw NrbfError("lists of " + e.describe() + " are not supported");
    }
}

// Members are matched by position, so the right members in another order are refused. The index is
// not bounds-checked here; the caller must check the member count first.
const NrbfMember& expectMember(const NrbfClass& c, size_t i, const char* name, const NrbfTypeInfo& type) {
    const NrbfMember& m = c.members[i];
    if (m.name != name || !(m.type == type))
        throw NrbfError(c.name + ": member " + std::to_string(i) + " is " + m.name + " of " + m.type.describe() +
                        ", expected " + name + " of " + type.describe());
    return m;
}

}  // namespace

std::string nrbfElementTypeName(const NrbfTypeInfo& e) {
    switch (e.binaryType) {
    case NrbfBinaryType::String: return "System.String";
    case NrbfBinaryType::Object: return "System.Object";
    case NrbfBinaryType::Primitive: return std::string("System.") + nrbfPrimitiveName(e.primitiveType);
    case NrbfBinaryType::SystemClass:
    case NrbfBinaryType::Class: return e.className;
    default: throw NrbfError("lists of " + e.describe() + " are not supported");
    }
}

std::string nrbfListTypeName(const NrbfTypeInfo& e) {
    const std::string library = e.binaryType == NrbfBinaryType::Class ? e.libraryName : kNrbfCoreLibrary;
    return "System.Collections.Generic.List`1[[" + nrbfElementTypeName(e) + ", " + library + "]]";
}

NrbfTypeInfo nrbfListType(const NrbfTypeInfo& e) { return NrbfTypeInfo::systemClass(nrbfListTypeName(e)); }

size_t nrbfListCapacity(size_t count) {
    if (count == 0) return 0;
    // Five elements give 4, then 8.
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

NrbfRef NrbfListBuilder::add(const NrbfTypeInfo& elementType, std::vector<NrbfValue> elements, NrbfValue padding) {
    const size_t count = elements.size();
    // Half the Int32 range leaves room for the padding: the largest count let through, 1073741823,
    // pads to 1073741824, which still fits an Int32 array length.
    if (count > static_cast<size_t>(INT32_MAX) / 2) throw NrbfError("list too long for the format");
    NrbfRef items;
    if (count == 0) {
        // The key holds the library as well as the class name, so equally named classes from two
        // libraries get separate empty arrays.
        const std::string key = nrbfListTypeName(elementType);
        auto it = emptyItems_.find(key);
        if (it == emptyItems_.end()) it = emptyItems_.emplace(key, graph_.add(NrbfArray{elementType, {}})).first;
        items = it->second;
    } else {
        // Five elements become eight slots, the last three holding the padding. The count was
        // taken before this resize, so _size stays 5.
        elements.resize(nrbfListCapacity(count), padding);
        items = graph_.add(NrbfArray{elementType, std::move(elements)});
    }
    NrbfClass list;
    list.name = nrbfListTypeName(elementType);
    list.members = {
        {"_items", itemsType(elementType), items},
        {"_size", NrbfTypeInfo::primitive(NrbfPrimitiveType::Int32), NrbfPrimitive::ofInt32(static_cast<int32_t>(count))},
        {"_version", NrbfTypeInfo::primitive(NrbfPrimitiveType::Int32), NrbfPrimitive::ofInt32(static_cast<int32_t>(count))},
    };
    return graph_.add(std::move(list));
}

std::vector<NrbfValue> nrbfListElements(const NrbfGraph& graph, NrbfRef list, const NrbfTypeInfo& elementType) {
    const NrbfClass& c = graph.classAt(list);
    const std::string expected = nrbfListTypeName(elementType);
    if (c.name != expected || !c.isSystem()) throw NrbfError("found class " + c.name + ", expected " + expected);
    if (c.members.size() != 3) throw NrbfError(c.name + ": expected the members _items, _size and _version");
    const NrbfTypeInfo int32 = NrbfTypeInfo::primitive(NrbfPrimitiveType::Int32);
    const NrbfMember& items = expectMember(c, 0, "_items", itemsType(elementType));
    const int32_t size = expectMember(c, 1, "_size", int32).value.primitive().asInt32();
    // Only the name and type of _version matter; its value is ignored, so a list whose version
    // differs from its count is accepted.
    expectMember(c, 2, "_version", int32);
    if (items.value.isNull()) throw NrbfError(c.name + ": _items is null");
    const NrbfArray& array = graph.arrayAt(items.value.object());
    if (!(array.elementType == elementType))
        throw NrbfError(c.name + ": _items holds " + array.elementType.describe() + ", expected " +
                        elementType.describe());
    if (size < 0 || static_cast<size_t>(size) > array.elements.size())
        throw NrbfError(c.name + ": _size " + std::to_string(size) + " outside the capacity " +
                        std::to_string(array.elements.size()));
    // Slots from _size onward are unused capacity and are dropped without looking at them.
    return {array.elements.begin(), array.elements.begin() + size};
}

}  // namespace engine
