/*
 * Decodes a record stream into an NrbfGraph in a single forward pass, followed by a pass that
 * links references. Objects are registered under their stream ids as they are met, class layouts
 * are kept for later records that reuse them, and references are noted as fixups because their
 * target may come later. Once the stream has ended, the fixups are resolved, the root is looked up
 * and the graph is checked for loops. Nesting depth and a budget of units bound how much work and
 * memory the input can cause.
 */
#include "engine/serialization/NrbfReader.h"

#include <algorithm>
#include <unordered_map>

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfInput.h"
#include "engine/serialization/NrbfLoopCheck.h"

namespace engine {

namespace {

// Placeholder index for a reference not yet resolved. It must not remain in the finished graph, so
// resolveFixups overwrites each one.
constexpr uint32_t kPending = UINT32_MAX;

// The shape of a class as its first record declares it: names[i] and types[i] describe the same
// member. Later ClassWithId records carry only values and borrow this.
struct Layout {
    std::string name;
    std::string library;
    std::vector<std::string> names;
    std::vector<NrbfTypeInfo> types;
    size_t costUnits = 0;
};

// A member or element whose value is a reference resolved after the last record.
struct Fixup {
    // Graph index of the class or array holding the reference, while target below is an id from
    // the stream. The two number spaces are unrelated.
    uint32_t owner;
    uint32_t slot;
    int32_t target;
    bool mustBeString;
};

class StreamReader {
public:
    // The budget grows with the input but has a floor, so a small stream can still describe a
    // modest graph.
    StreamReader(std::span<const uint8_t> bytes, const NrbfReadLimits& limits)
        : in_(bytes), limits_(limits),
          budget_(std::max(limits.minimumUnits, limits.unitsPerInputByte * bytes.size())) {}

    // Can be called only once per reader, since the input position moves on and the graph is moved
    // out at the end.
    NrbfGraph run() {
        if (in_.byte() != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader))
            in_.fail("stream does not start with a SerializationHeaderRecord");
        const int32_t rootId = in_.int32();
        in_.int32();  // header id: unused by this format's users
        const int32_t major = in_.int32();
        const int32_t minor = in_.int32();
        if (major != 1 || minor != 0)
            in_.fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        if (rootId <= 0) in_.fail("root object id must be positive");

        // Top-level records may come in any order that defines libraries and class layouts before
        // their use; object references may point forward.
        for (;;) {
            auto type = static_cast<NrbfRecordType>(in_.byte());
            if (type == NrbfRecordType::MessageEnd) break;
            if (type == NrbfRecordType::BinaryLibrary) {
                readLibrary();
                continue;
            }
            if (!isObjectRecord(type)) unexpected(type, "at top level");
            readObject(type, 0, /*inlined=*/false);
        }
        if (!in_.atEnd()) in_.fail("bytes follow MessageEnd");

        // This must precede the loop check, which looks up each reference it follows and would
        // throw on a pending index.
        resolveFixups();
        auto root = ids_.find(rootId);
        if (root == ids_.end()) throw NrbfError("root object id " + std::to_string(rootId) + " is not defined");
        graph_.setRoot(NrbfRef{root->second});
        // Only objects reachable from the root are walked, so a loop among unreachable objects is
        // not reported.
        nrbfCheckNoLoops(graph_, graph_.root());
        return std::move(graph_);
    }

private:
    // This list has to agree with the cases of readObject: a type absent here is refused before it
    // gets there, and one listed only here ends in its default branch.
    static bool isObjectRecord(NrbfRecordType t) {
        switch (t) {
        case NrbfRecordType::ClassWithId:
        case NrbfRecordType::SystemClassWithMembersAndTypes:
        case NrbfRecordType::ClassWithMembersAndTypes:
        case NrbfRecordType::BinaryObjectString:
        case NrbfRecordType::BinaryArray:
        case NrbfRecordType::ArraySinglePrimitive:
        case NrbfRecordType::ArraySingleObject:
        case NrbfRecordType::ArraySingleString: return true;
        default: return false;
        }
    }

    [[noreturn]] void unexpected(NrbfRecordType t, const char* where) {
        std::string what = "unexpected record type " + std::to_string(static_cast<int>(t)) + " " + where;
        switch (t) {
        case NrbfRecordType::ClassWithMembers:
        case NrbfRecordType::SystemClassWithMembers:
        case NrbfRecordType::MethodCall:
        case NrbfRecordType::MethodReturn: what += " (not supported)"; break;
        default: break;
        }
        in_.fail(what);
    }

    void charge(size_t units) {
        // Comparing first keeps the unsigned subtraction from wrapping around.
        if (units > budget_) in_.fail("object graph is larger than the input can describe");
        budget_ -= units;
    }

    void readLibrary() {
        const int32_t id = in_.int32();
        std::string name = in_.lengthPrefixedString();
        if (id <= 0) in_.fail("library id must be positive");
        if (!libraries_.emplace(id, std::move(name)).second)
            in_.fail("library id " + std::to_string(id) + " defined twice");
    }

    // The next record type of a value position; library records may precede it.
    NrbfRecordType nextValueRecord() {
        for (;;) {
            auto t = static_cast<NrbfRecordType>(in_.byte());
            if (t != NrbfRecordType::BinaryLibrary) return t;
            readLibrary();
        }
    }

    // Strings, arrays and classes share one id space, so a class and a string with the same id
    // also clash.
    void registerId(int32_t id, uint32_t index) {
        if (!ids_.emplace(id, index).second) in_.fail("object id " + std::to_string(id) + " defined twice");
    }

    // Checks the object id of a record: positive, or negative for an inline value type.
    void checkObjectId(int32_t id, bool inlined, bool isClass) {
        if (id > 0) return;
        // A negative id marks a struct stored in place. Such ids are not registered as objects, so
        // nothing can refer to them.
        if (id < 0 && inlined && isClass) return;
        in_.fail("invalid object id " + std::to_string(id));
    }

    NrbfPrimitiveType readPrimitiveType() {
        auto t = static_cast<NrbfPrimitiveType>(in_.byte());
        // Refuses codes without a known encoding, so readRaw never meets a non-Char type of size
        // 0.
        if (!nrbfPrimitiveSupported(t))
            in_.fail("unsupported primitive type " + std::to_string(static_cast<int>(t)));
        return t;
    }

    NrbfTypeInfo readTypeAdditionalInfo(NrbfBinaryType bt) {
        NrbfTypeInfo t;
        t.binaryType = bt;
        // How many bytes follow depends on the kind: a primitive code, a class name, a class name
        // with a library id, or nothing. Reading the wrong amount would shift everything after it.
        switch (bt) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: t.primitiveType = readPrimitiveType(); break;
        case NrbfBinaryType::SystemClass: t.className = in_.lengthPrefixedString(); break;
        case NrbfBinaryType::Class: {
            t.className = in_.lengthPrefixedString();
            t.libraryName = libraryName(in_.int32());
            break;
        }
        case NrbfBinaryType::String:
        case NrbfBinaryType::Object:
        case NrbfBinaryType::ObjectArray:
        case NrbfBinaryType::StringArray: break;
        default: in_.fail("invalid binary type " + std::to_string(static_cast<int>(bt)));
        }
        return t;
    }

    const std::string& libraryName(int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) in_.fail("library id " + std::to_string(id) + " is not defined");
        return it->second;
    }

    uint32_t readObject(NrbfRecordType type, int depth, bool inlined) {
        // Records nest by recursion, one level for each object stored inside another, so this
        // limit protects the call stack. Top-level objects start at 0.
        if (depth > limits_.maxDepth) in_.fail("records nested too deeply");
        switch (type) {
        case NrbfRecordType::BinaryObjectString: {
            const int32_t id = in_.int32();
            checkObjectId(id, inlined, false);
            uint32_t index = graph_.add(NrbfString{in_.lengthPrefixedString()}).index;
            registerId(id, index);
            return index;
        }
        case NrbfRecordType::ClassWithMembersAndTypes:
        case NrbfRecordType::SystemClassWithMembersAndTypes: {
            const int32_t id = in_.int32();
            checkObjectId(id, inlined, true);
            Layout layout = readLayout(type == NrbfRecordType::SystemClassWithMembersAndTypes);
            // Stored before the values are read, so that an object nested in this one can already
            // reuse the layout through ClassWithId. Negative ids are stored too, which lets later
            // structs share the layout of the first.
            if (!layouts_.emplace(id, std::move(layout)).second)
                in_.fail("class record id " + std::to_string(id) + " defined twice");
            // Nested records may add layouts while this one is in use. References to unordered_map
            // elements survive insertion, so the layout passed here stays valid.
            return readClassValues(id, layouts_.at(id), depth);
        }
        case NrbfRecordType::ClassWithId: {
            const int32_t id = in_.int32();
            checkObjectId(id, inlined, true);
            const int32_t metadataId = in_.int32();
            auto it = layouts_.find(metadataId);
            if (it == layouts_.end())
                in_.fail("ClassWithId refers to unknown class record " + std::to_string(metadataId));
            // The values follow directly, without names or types, and the depth is unchanged
            // because this is still the same object.
            return readClassValues(id, it->second, depth);
        }
        case NrbfRecordType::ArraySingleString:
        case NrbfRecordType::ArraySingleObject: {
            const int32_t id = in_.int32();
            const int32_t length = in_.int32();
            return readArray(id, inlined,
                             type == NrbfRecordType::ArraySingleString ? NrbfTypeInfo::string() : NrbfTypeInfo::object(),
                             length, depth);
        }
        case NrbfRecordType::ArraySinglePrimitive: {
            const int32_t id = in_.int32();
            const int32_t length = in_.int32();
            // The element type byte comes after the length, so both locals above have to be read
            // before this call.
            return readArray(id, inlined, NrbfTypeInfo::primitive(readPrimitiveType()), length, depth);
        }
        case NrbfRecordType::BinaryArray: {
            const int32_t id = in_.int32();
            auto arrayType = static_cast<NrbfBinaryArrayType>(in_.byte());
            const int32_t rank = in_.int32();
            if (arrayType != NrbfBinaryArrayType::Single || rank != 1)
                in_.fail("only single-dimension arrays are supported");
            const int32_t length = in_.int32();
            auto bt = static_cast<NrbfBinaryType>(in_.byte());
            // Read before the kind is judged so that the message can describe the element type.
            // Arrays of arrays in the ObjectArray, StringArray or PrimitiveArray kinds are then
            // refused.
            NrbfTypeInfo element = readTypeAdditionalInfo(bt);
            if (bt != NrbfBinaryType::SystemClass && bt != NrbfBinaryType::Class && bt != NrbfBinaryType::String &&
                bt != NrbfBinaryType::Object && bt != NrbfBinaryType::Primitive)
                in_.fail("unsupported array element type " + element.describe());
            return readArray(id, inlined, std::move(element), length, depth);
        }
        default: unexpected(type, "where an object is expected");
        }
    }

    Layout readLayout(bool system) {
        Layout l;
        l.name = in_.lengthPrefixedString();
        const int32_t count = in_.int32();
        // Every member needs at least a name length byte and a type byte.
        if (count < 0 || static_cast<size_t>(count) > in_.remaining() / 2)
            in_.fail("invalid member count " + std::to_string(count));
        // The stream stores all names, then all kind bytes, then the extra type data of each
        // member, so three separate loops are needed and their order is fixed.
        l.names.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) l.names.push_back(in_.lengthPrefixedString());
        std::vector<NrbfBinaryType> kinds;
        kinds.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) kinds.push_back(static_cast<NrbfBinaryType>(in_.byte()));
        l.types.reserve(static_cast<size_t>(count));
        for (auto k : kinds) l.types.push_back(readTypeAdditionalInfo(k));
        // The library id trails the member types and is absent from system class records.
        if (!system) {
            l.library = libraryName(in_.int32());
            // An empty library name is how NrbfClass marks a system class, so accepting one would
            // turn this user class into a system class.
            if (l.library.empty()) in_.fail("user class in a library without a name");
        }
        size_t textBytes = l.name.size() + l.library.size();
        for (size_t i = 0; i < l.names.size(); ++i)
            textBytes += l.names[i].size() + l.types[i].className.size() + l.types[i].libraryName.size();
        // Three members and 64 bytes of text cost 1 + 15 + 2 = 18 units.
        l.costUnits = 1 + 5 * l.names.size() + textBytes / 32;
        return l;
    }

    uint32_t readClassValues(int32_t id, const Layout& layout, int depth) {
        // Charged per instance because names and types are copied into each one: a short
        // ClassWithId record can otherwise expand into a far larger object.
        charge(layout.costUnits);
        // An empty class holds the place so that fixups made while reading the members have an
        // owner index. The members are collected in a local object, since nested adds can move the
        // graph's storage.
        const uint32_t index = graph_.add(NrbfClass{}).index;
        if (id > 0) registerId(id, index);
        NrbfClass c{layout.name, layout.library, id < 0, {}};
        c.members.reserve(layout.names.size());
        for (size_t i = 0; i < layout.names.size(); ++i) {
            NrbfValue v = readValue(layout.types[i], depth, index, static_cast<uint32_t>(i));
            c.members.push_back(NrbfMember{layout.names[i], layout.types[i], v});
        }
        // Looked up again by index, because a reference taken before the members were read could
        // have gone stale.
        graph_.at(NrbfRef{index}) = std::move(c);
        return index;
    }

    NrbfPrimitive readRaw(NrbfPrimitiveType t) {
        // Char has no fixed size and is decoded as one UTF-8 code point.
        if (t == NrbfPrimitiveType::Char) return {t, in_.utf8CodePoint()};
        return {t, in_.fixed(nrbfPrimitiveSize(t))};
    }

    NrbfValue readValue(const NrbfTypeInfo& type, int depth, uint32_t owner, uint32_t slot) {
        // A declared primitive is stored bare, with no record type byte before it; other values
        // start with one.
        if (type.binaryType == NrbfBinaryType::Primitive) return readRaw(type.primitiveType);
        return valueFromRecord(nextValueRecord(), type, depth, owner, slot);
    }

    // Turns one record into the value of a member or array element. The record type has been
    // consumed already, which lets readArray pick out runs of nulls before calling this.
    NrbfValue valueFromRecord(NrbfRecordType rt, const NrbfTypeInfo& type, int depth, uint32_t owner, uint32_t slot) {
        const bool mustBeString = type.binaryType == NrbfBinaryType::String;
        switch (rt) {
        case NrbfRecordType::ObjectNull: return NrbfValue::null();
        case NrbfRecordType::MemberReference: {
            const int32_t target = in_.int32();
            if (target <= 0) in_.fail("invalid reference id " + std::to_string(target));
            // Only the slot is remembered. Whether the target exists, and whether it is a string
            // when one is declared, cannot be known until the stream has been read.
            fixups_.push_back(Fixup{owner, slot, target, mustBeString});
            return NrbfRef{kPending};
        }
        // A boxed primitive brings its own type code. It is accepted for any non-string
        // declaration that reaches this point.
        case NrbfRecordType::MemberPrimitiveTyped:
            if (mustBeString) in_.fail("a primitive where a string is declared");
            return readRaw(readPrimitiveType());
        default:
            if (!isObjectRecord(rt)) unexpected(rt, "in a member value");
            if (mustBeString && rt != NrbfRecordType::BinaryObjectString)
                in_.fail("an object where a string is declared");
            // Being inlined is what permits a negative id, and then only for classes.
            return NrbfRef{readObject(rt, depth + 1, /*inlined=*/true)};
        }
    }

    uint32_t readArray(int32_t id, bool inlined, NrbfTypeInfo elementType, int32_t length, int depth) {
        checkObjectId(id, inlined, false);
        if (length < 0) in_.fail("negative array length");
        const auto n = static_cast<size_t>(length);
        const bool primitive = elementType.binaryType == NrbfBinaryType::Primitive;
        if (primitive) {
            // Char reports size 0 but takes at least one byte, hence the minimum of 1. With 10
            // bytes left, an Int32 array may have at most 10 / 4 = 2 elements.
            const size_t size = std::max(1, nrbfPrimitiveSize(elementType.primitiveType));
            if (n > in_.remaining() / size) in_.fail("primitive array runs past the end of the input");
        }
        const uint32_t index = graph_.add(NrbfArray{}).index;
        registerId(id, index);
        std::vector<NrbfValue> elements;
        // One record can stand for many nulls, so the declared length may exceed the bytes left.
        // Capping the reservation keeps a large length alone from allocating memory.
        elements.reserve(std::min(n, in_.remaining()));
        while (elements.size() < n) {
            const auto slot = static_cast<uint32_t>(elements.size());
            if (primitive) {
                charge(1);
                elements.push_back(readRaw(elementType.primitiveType));
                continue;
            }
            // Runs of nulls are handled here and not in valueFromRecord because they fill several
            // slots; in a class member they are refused as unexpected.
            NrbfRecordType rt = nextValueRecord();
            size_t nulls = 0;
            if (rt == NrbfRecordType::ObjectNullMultiple256) {
                nulls = in_.byte();
            } else if (rt == NrbfRecordType::ObjectNullMultiple) {
                int32_t count = in_.int32();
                nulls = count > 0 ? static_cast<size_t>(count) : 0;
            } else {
                charge(1);
                elements.push_back(valueFromRecord(rt, elementType, depth, index, slot));
                continue;
            }
            // A run of zero would fill no slot, and negative counts have been mapped to 0 above.
            if (nulls == 0) in_.fail("empty run of nulls");
            // In an array of 10 with 7 slots filled, a run of 3 is the longest accepted.
            if (nulls > n - elements.size()) in_.fail("run of nulls past the end of the array");
            // Charged before the resize, so the budget limits the growth: a record of a few bytes
            // can claim up to 2147483647 nulls.
            charge(nulls);
            elements.resize(elements.size() + nulls);
        }
        // Replaces the placeholder added above. Fixups address slots of this stored array, so they
        // can only be applied after this step.
        graph_.at(NrbfRef{index}) = NrbfArray{std::move(elementType), std::move(elements)};
        return index;
    }

    // Finds the value a fixup has to patch. Owners are classes or arrays, so the final get holds,
    // and at() checks the slot against the stored size.
    NrbfValue& slotOf(const Fixup& f) {
        NrbfObject& o = graph_.at(NrbfRef{f.owner});
        if (auto* c = std::get_if<NrbfClass>(&o)) return c->members.at(f.slot).value;
        return std::get<NrbfArray>(o).elements.at(f.slot);
    }

    void resolveFixups() {
        for (const Fixup& f : fixups_) {
            auto it = ids_.find(f.target);
            if (it == ids_.end()) throw NrbfError("reference to undefined object id " + std::to_string(f.target));
            // Completes the string check that valueFromRecord makes at once for strings stored in
            // place.
            if (f.mustBeString && !std::holds_alternative<NrbfString>(graph_.at(NrbfRef{it->second})))
                throw NrbfError("reference to object id " + std::to_string(f.target) +
                                " where a string is declared");
            // Several references to one id receive the same NrbfRef, which preserves shared
            // identity.
            slotOf(f) = NrbfRef{it->second};
        }
    }

    NrbfInput in_;
    NrbfReadLimits limits_;
    // Units left for the whole stream; it only goes down.
    size_t budget_;
    NrbfGraph graph_;
    // Maps object ids in the stream to graph indices.
    std::unordered_map<int32_t, uint32_t> ids_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Keyed by the id of the class record that declared the layout, not by class name.
    std::unordered_map<int32_t, Layout> layouts_;
    std::vector<Fixup> fixups_;
};

}  // namespace

// Each call uses a new StreamReader, so ids, layouts and budget do not carry over between streams.
NrbfGraph NrbfReader::read(std::span<const uint8_t> bytes, const NrbfReadLimits& limits) {
    return StreamReader(bytes, limits).run();
}

}  // namespace engine
