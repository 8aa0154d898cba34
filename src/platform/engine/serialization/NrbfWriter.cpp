/*
 * Serializes a graph breadth first: writing one object gives ids to the objects it refers to and
 * queues them, and run() keeps writing until the queue is empty. Strings and value types reached
 * from a member or element are written on the spot instead. Objects, libraries and inline value
 * types draw ids from one counter. The maps of ids, libraries and layouts record what the stream
 * can already refer back to. A library record must come out before the record that names it is
 * begun, because nothing may be inserted into a record's header.
 */
#include "engine/serialization/NrbfWriter.h"

#include <deque>
#include <map>
#include <unordered_map>

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfOutput.h"

namespace engine {

namespace {

// What the first full record of a class declared, so that a later instance can name recordId and
// leave out the member table. The id is negative when that first instance was an inline value
// type.
struct ClassLayout {
    int32_t recordId;
    std::vector<std::string> names;
    std::vector<NrbfTypeInfo> types;
};

// Good for a single run(): the counter and maps are not reset. The graph is held by reference and
// must outlive the writer.
class GraphWriter {
public:
    explicit GraphWriter(const NrbfGraph& g) : graph_(g) {}

    std::vector<uint8_t> run() {
        NrbfRef root = graph_.root();
        // The root draws from the counter before anything else can, which makes its id 1, and the
        // header needs that id before any object is written.
        int32_t rootId = idFor(root);
        out_.byte(static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader));
        out_.int32(rootId);
        out_.int32(-1);  // no header object
        out_.int32(1);   // major version
        out_.int32(0);   // minor version
        // No reference leads to the root first, so it is queued by hand. It is already in ids_, so
        // a reference back to it, unless it is a value type, finds the id and does not queue it
        // again.
        queue_.push_back(root);
        while (!queue_.empty()) {
            NrbfRef r = queue_.front();
            queue_.pop_front();
            writeTopLevel(r);
        }
        out_.byte(static_cast<uint8_t>(NrbfRecordType::MessageEnd));
        return out_.take();
    }

private:
    int32_t nextId() {
        // Tested before the increment, so the counter cannot overflow; INT32_MAX itself is not
        // handed out.
        if (counter_ == INT32_MAX) throw NrbfError("too many objects for the format");
        return counter_++;
    }

    // Asking again for the same object returns the same id. Presence in ids_ also tells
    // writeObjectValue that the object is written or queued.
    int32_t idFor(NrbfRef r) {
        auto it = ids_.find(r.index);
        if (it != ids_.end()) return it->second;
        int32_t id = nextId();
        ids_.emplace(r.index, id);
        return id;
    }

    void writeTopLevel(NrbfRef r) {
        const NrbfObject& o = graph_.at(r);
        int32_t id = ids_.at(r.index);
        if (auto* c = std::get_if<NrbfClass>(&o)) writeClass(*c, id);
        else if (auto* s = std::get_if<NrbfString>(&o)) writeString(*s, id);
        else writeArray(std::get<NrbfArray>(o), id);
    }

    // The first call for a name also emits the BinaryLibrary record, so call this only where a new
    // record may begin; a repeated name writes nothing.
    int32_t libraryId(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        int32_t id = nextId();
        libraries_.emplace(name, id);
        out_.byte(static_cast<uint8_t>(NrbfRecordType::BinaryLibrary));
        out_.int32(id);
        out_.lengthPrefixedString(name);
        return id;
    }

    void ensureLibraryOf(const NrbfTypeInfo& t) {
        if (t.binaryType == NrbfBinaryType::Class) {
            if (t.libraryName.empty()) throw NrbfError("class type " + t.className + " has no library");
            libraryId(t.libraryName);
        }
    }

    void writeAdditionalInfo(const NrbfTypeInfo& t) {
        switch (t.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            if (!nrbfPrimitiveSupported(t.primitiveType))
                throw NrbfError(std::string("unsupported primitive type ") + nrbfPrimitiveName(t.primitiveType));
            out_.byte(static_cast<uint8_t>(t.primitiveType));
            break;
        case NrbfBinaryType::SystemClass: out_.lengthPrefixedString(t.className); break;
        case NrbfBinaryType::Class:
            out_.lengthPrefixedString(t.className);
            // Relies on ensureLibraryOf having run for this type before the record began; without
            // it at() would throw std::out_of_range.
            out_.int32(libraries_.at(t.libraryName));
            break;
        default: break;
        }
    }

    void writeClass(const NrbfClass& c, int32_t id) {
        // The libraries of the class and of its member types all go out here, before the record's
        // first byte. Emitted later, they would land in the middle of the member table.
        if (!c.isSystem()) libraryId(c.libraryName);
        for (const auto& m : c.members) ensureLibraryOf(m.type);

        // The newline keeps name and library apart: "A" with "BC" and "AB" with "C" would
        // otherwise share a key.
        const std::string key = c.name + '\n' + c.libraryName;
        auto layout = layouts_.find(key);
        // A matching key is not enough. ClassWithId carries no member table, so names, order and
        // types must equal the recorded ones or the reader would misread the values.
        if (layout != layouts_.end() && sameLayout(layout->second, c)) {
            out_.byte(static_cast<uint8_t>(NrbfRecordType::ClassWithId));
            out_.int32(id);
            out_.int32(layout->second.recordId);
        } else {
            out_.byte(static_cast<uint8_t>(c.isSystem() ? NrbfRecordType::SystemClassWithMembersAndTypes
                                                        : NrbfRecordType::ClassWithMembersAndTypes));
            out_.int32(id);
            out_.lengthPrefixedString(c.name);
            out_.int32(static_cast<int32_t>(c.members.size()));
            // Three passes, because the format stores all the names, then all the type bytes, then
            // all the extra type information.
            for (const auto& m : c.members) out_.lengthPrefixedString(m.name);
            for (const auto& m : c.members) out_.byte(static_cast<uint8_t>(m.type.binaryType));
            for (const auto& m : c.members) writeAdditionalInfo(m.type);
            if (!c.isSystem()) out_.int32(libraries_.at(c.libraryName));
            // Only the first layout of a key is remembered. An instance with another member table
            // is written in full, and later instances are still compared with the first.
            if (layout == layouts_.end()) {
                ClassLayout l{id, {}, {}};
                for (const auto& m : c.members) {
                    l.names.push_back(m.name);
                    l.types.push_back(m.type);
                }
                layouts_.emplace(key, std::move(l));
            }
        }
        for (const auto& m : c.members) {
            try {
                writeMemberValue(m.type, m.value);
            } catch (const NrbfError& e) {
                // Each level of inline value types adds its own prefix, giving messages such as
                // "Outer.pos: Inner.x: ...".
                throw NrbfError(c.name + "." + m.name + ": " + e.what());
            }
        }
    }

    static bool sameLayout(const ClassLayout& l, const NrbfClass& c) {
        if (l.names.size() != c.members.size()) return false;
        for (size_t i = 0; i < l.names.size(); ++i)
            if (l.names[i] != c.members[i].name || !(l.types[i] == c.members[i].type)) return false;
        return true;
    }

    void writeString(const NrbfString& s, int32_t id) {
        out_.byte(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString));
        out_.int32(id);
        out_.lengthPrefixedString(s.value);
    }

    void writeRawPrimitive(const NrbfPrimitive& p, NrbfPrimitiveType expected) {
        if (p.type != expected)
            throw NrbfError(std::string("primitive of type ") + nrbfPrimitiveName(p.type) + " where " +
                            nrbfPrimitiveName(expected) + " is declared");
        // A Char goes out as UTF-8 of varying length, so it must branch off before the fixed-size
        // lookup.
        if (p.type == NrbfPrimitiveType::Char) {
            out_.utf8CodePoint(static_cast<uint32_t>(p.bits));
            return;
        }
        int size = nrbfPrimitiveSize(p.type);
        if (size == 0) throw NrbfError(std::string("unsupported primitive type ") + nrbfPrimitiveName(p.type));
        out_.fixed(p.bits, size);
    }

    void writeMemberValue(const NrbfTypeInfo& type, const NrbfValue& v) {
        // A declared primitive has no record byte in front, as the type table already tells the
        // reader what follows. A null or an object here makes primitive() throw.
        if (type.binaryType == NrbfBinaryType::Primitive) {
            writeRawPrimitive(v.primitive(), type.primitiveType);
            return;
        }
        if (v.isNull()) {
            out_.byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
        } else if (v.isPrimitive()) {
            // The declared type does not say which primitive this is, so the value carries its own
            // type code.
            const auto& p = v.primitive();
            out_.byte(static_cast<uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
            out_.byte(static_cast<uint8_t>(p.type));
            writeRawPrimitive(p, p.type);
        } else {
            if (type.binaryType == NrbfBinaryType::String &&
                !std::holds_alternative<NrbfString>(graph_.at(v.object())))
                throw NrbfError("a String member holds " + nrbfDescribe(graph_.at(v.object())));
            writeObjectValue(v.object());
        }
    }

    // A member or element that holds an object: a string inline on first use,
    // a value type inline, anything else as a reference written later.
    void writeObjectValue(NrbfRef r) {
        const NrbfObject& o = graph_.at(r);
        if (auto* c = std::get_if<NrbfClass>(&o); c && c->valueType) {
            // Value types recurse through writeClass instead of using the queue, so one that
            // contains itself would never end; the cap turns that into an error.
            if (++inlineDepth_ > kMaxInlineDepth) throw NrbfError("value types nested too deeply");
            // Each use takes a fresh id and leaves ids_ alone, so a value type referred to twice
            // is written twice. With the counter at 5 it gets -5, and the next id is 6.
            writeClass(*c, -nextId());
            --inlineDepth_;
            return;
        }
        auto it = ids_.find(r.index);
        if (it != ids_.end()) {
            out_.byte(static_cast<uint8_t>(NrbfRecordType::MemberReference));
            out_.int32(it->second);
            return;
        }
        // Registered before its contents are written, so references met later, even around a
        // cycle, resolve to this id.
        int32_t id = idFor(r);
        if (auto* s = std::get_if<NrbfString>(&o)) {
            writeString(*s, id);
            return;
        }
        // Deferring the object keeps a long chain of references from deepening the call stack.
        queue_.push_back(r);
        out_.byte(static_cast<uint8_t>(NrbfRecordType::MemberReference));
        out_.int32(id);
    }

    // Picks the shortest form for the run: one null takes 1 byte, 2 to 255 take 2 bytes, and 256
    // or more take 5, since the short count is a single byte. Zero writes nothing.
    void flushNulls(int32_t& count) {
        if (count == 1) {
            out_.byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
        } else if (count > 1 && count < 256) {
            out_.byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256));
            out_.byte(static_cast<uint8_t>(count));
        } else if (count >= 256) {
            out_.byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple));
            out_.int32(count);
        }
        count = 0;
    }

    void writeArray(const NrbfArray& a, int32_t id) {
        if (a.elements.size() > static_cast<size_t>(INT32_MAX)) throw NrbfError("array too long for the format");
        const auto length = static_cast<int32_t>(a.elements.size());
        const NrbfTypeInfo& t = a.elementType;
        switch (t.binaryType) {
        case NrbfBinaryType::Primitive:
            out_.byte(static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive));
            out_.int32(id);
            out_.int32(length);
            writeAdditionalInfo(t);
            // Elements are bare values with no form for null, so a null element throws.
            for (const auto& e : a.elements) writeRawPrimitive(e.primitive(), t.primitiveType);
            return;
        case NrbfBinaryType::String:
        case NrbfBinaryType::Object:
            out_.byte(static_cast<uint8_t>(t.binaryType == NrbfBinaryType::String ? NrbfRecordType::ArraySingleString
                                                                                  : NrbfRecordType::ArraySingleObject));
            out_.int32(id);
            out_.int32(length);
            break;
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class:
            ensureLibraryOf(t);
            out_.byte(static_cast<uint8_t>(NrbfRecordType::BinaryArray));
            out_.int32(id);
            out_.byte(static_cast<uint8_t>(NrbfBinaryArrayType::Single));
            out_.int32(1);  // rank
            out_.int32(length);
            out_.byte(static_cast<uint8_t>(t.binaryType));
            writeAdditionalInfo(t);
            break;
        default: throw NrbfError("unsupported array element type " + t.describe());
        }
        // Nulls are only counted until another element or the end of the array is reached. The
        // flush after the loop is needed for a trailing run, or the reader would find fewer
        // elements than the length declares.
        int32_t nulls = 0;
        for (const auto& e : a.elements) {
            if (e.isNull()) {
                ++nulls;
                continue;
            }
            flushNulls(nulls);
            writeMemberValue(t, e);
        }
        flushNulls(nulls);
    }

    static constexpr int kMaxInlineDepth = 64;

    const NrbfGraph& graph_;
    NrbfOutput out_;
    int32_t counter_ = 1;
    int inlineDepth_ = 0;
    // Graph position to stream id; value types written inline are not entered.
    std::unordered_map<uint32_t, int32_t> ids_;
    std::map<std::string, int32_t> libraries_;
    std::map<std::string, ClassLayout> layouts_;
    std::deque<NrbfRef> queue_;
};

}  // namespace

std::vector<uint8_t> NrbfWriter::write(const NrbfGraph& graph) { return GraphWriter(graph).run(); }

}  // namespace engine
