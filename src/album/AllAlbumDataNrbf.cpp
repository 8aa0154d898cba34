// The stored form of AllAlbumData in the binary object format.
#include "album/AllAlbumData.h"
#include "album/StoredLibrary.h"
#include "engine/serialization/NrbfClassCheck.h"
#include "engine/serialization/NrbfCopyBudget.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfGenericList.h"

namespace engine {

namespace {

using Album = AllAlbumData::AlbumData;
using StringList = std::optional<std::vector<std::optional<std::string>>>;

NrbfTypeInfo albumType() { return NrbfTypeInfo::userClass(Album::ClassName, StoredLibraryName); }

std::vector<NrbfMemberSpec> rootMembers() { return {{"albumDataList", nrbfListType(albumType())}}; }

// The order here is a contract: AlbumWriter::album lists its values and readAlbum indexes the
// members in this same sequence, so a change must be made in all three.
std::vector<NrbfMemberSpec> albumMembers() {
    return {
        {"showIndex", NrbfTypeInfo::primitive(NrbfPrimitiveType::Int32)},
        {"picturePathList", nrbfListType(NrbfTypeInfo::string())},
        {"sizeList", nrbfListType(NrbfMapping<SerializeVector2Int>::type())},
        {"pictureMd5", nrbfListType(NrbfTypeInfo::string())},
    };
}

// Builds the graph from the leaves up: strings and sizes add their lists, album adds the record
// that refers to them, and root adds its own record last, since a record needs the references of
// its children.
class AlbumWriter {
public:
    explicit AlbumWriter(NrbfGraph& g) : graph_(g), lists_(g) {}

    NrbfRef root(const AllAlbumData& data) {
        NrbfValue list;
        // An absent list leaves the value default-constructed, while a present but empty one is
        // stored as a list with no items, so the two stay distinct.
        if (data.albumDataList) {
            std::vector<NrbfValue> albums;
            for (const Album& a : *data.albumDataList) albums.push_back(album(a));
            list = lists_.add(albumType(), std::move(albums));
        }
        return graph_.add(withMembers(AllAlbumData::ClassName, rootMembers(), {list}));
    }

private:
    // Pairs layout entry i with values[i], so values needs at least as many entries as layout, in
    // the same order. The false marks a reference type, in contrast to the value type
    // SerializeVector2Int.
    NrbfClass withMembers(const char* name, std::vector<NrbfMemberSpec> layout, std::vector<NrbfValue> values) {
        NrbfClass c{name, StoredLibraryName, false, {}};
        for (size_t i = 0; i < layout.size(); ++i)
            c.members.push_back({std::move(layout[i].name), std::move(layout[i].type), values[i]});
        return c;
    }

    NrbfRef album(const Album& a) {
        return graph_.add(withMembers(Album::ClassName, albumMembers(),
                                      {NrbfPrimitive::ofInt32(a.showIndex), strings(a.picturePathList),
                                       sizes(a.sizeList), strings(a.pictureMd5)}));
    }

    NrbfValue strings(const StringList& list) {
        if (!list) return NrbfValue::null();
        std::vector<NrbfValue> items;
        // A null entry keeps its place as a null value; dropping it would shift later slots
        // against the other per-slot lists.
        for (const auto& s : *list) items.push_back(s ? NrbfValue(graph_.internString(*s)) : NrbfValue::null());
        return lists_.add(NrbfTypeInfo::string(), std::move(items));
    }

    NrbfValue sizes(const std::optional<std::vector<SerializeVector2Int>>& list) {
        if (!list) return NrbfValue::null();
        std::vector<NrbfValue> items;
        for (const auto& v : *list) items.push_back(NrbfMapping<SerializeVector2Int>::write(graph_, v));
        // Unused capacity of a list of structs holds default instances.
        return lists_.add(NrbfMapping<SerializeVector2Int>::type(), std::move(items),
                          NrbfMapping<SerializeVector2Int>::write(graph_, {}));
    }

    NrbfGraph& graph_;
    NrbfListBuilder lists_;
};

// Copies one list of strings out of the graph and charges the budget for each entry and for its
// characters. A 1000-byte string named by 3 slots costs 3 * (1 + 1000) = 3003, even if the graph
// holds it once.
StringList readStrings(const NrbfGraph& g, const NrbfValue& v, NrbfCopyBudget& budget) {
    if (v.isNull()) return std::nullopt;
    std::vector<std::optional<std::string>> out;
    for (const NrbfValue& e : nrbfListElements(g, v.object(), NrbfTypeInfo::string())) {
        budget.charge(1);
        if (e.isNull()) {
            out.push_back(std::nullopt);
            continue;
        }
        const std::string& s = g.stringAt(e.object()).value;
        // Charged before the copy is made, so the budget sees the cost first.
        budget.charge(s.size());
        out.push_back(s);
    }
    return out;
}

std::optional<std::vector<SerializeVector2Int>> readSizes(const NrbfGraph& g, const NrbfValue& v,
                                                          NrbfCopyBudget& budget) {
    if (v.isNull()) return std::nullopt;
    std::vector<SerializeVector2Int> out;
    for (const NrbfValue& e : nrbfListElements(g, v.object(), NrbfMapping<SerializeVector2Int>::type())) {
        budget.charge(1);
        // Sizes are structs with no null form in the model, so a null entry is an error here,
        // unlike in the string lists.
        if (e.isNull()) throw NrbfError("sizeList holds a null entry");
        out.push_back(NrbfMapping<SerializeVector2Int>::read(g, e.object()));
    }
    return out;
}

Album readAlbum(const NrbfGraph& g, const NrbfValue& v, NrbfCopyBudget& budget) {
    if (v.isNull()) throw NrbfError("albumDataList holds a null album");
    // The class check comes first because the fixed indexes 0 to 3 below rely on the members
    // having the albumMembers layout.
    const NrbfClass& c = nrbfExpectClass(g, v.object(), Album::ClassName, StoredLibraryName, albumMembers());
    budget.charge(c.members.size());
    Album a;
    a.showIndex = c.members[0].value.primitive().asInt32();
    a.picturePathList = readStrings(g, c.members[1].value, budget);
    a.sizeList = readSizes(g, c.members[2].value, budget);
    a.pictureMd5 = readStrings(g, c.members[3].value, budget);
    return a;
}

}  // namespace

NrbfRef NrbfMapping<AllAlbumData>::write(NrbfGraph& graph, const AllAlbumData& value) {
    return AlbumWriter(graph).root(value);
}

AllAlbumData NrbfMapping<AllAlbumData>::read(const NrbfGraph& graph, NrbfRef root) {
    const NrbfClass& c = nrbfExpectClass(graph, root, AllAlbumData::ClassName, StoredLibraryName, rootMembers());
    // Shared objects are copied once per reference; the budget bounds that.
    NrbfCopyBudget budget(graph);
    AllAlbumData data;
    const NrbfValue& list = c.members[0].value;
    if (!list.isNull()) {
        // Set before the loop so that a stored empty list comes back as empty and not as absent.
        data.albumDataList.emplace();
        for (const NrbfValue& e : nrbfListElements(graph, list.object(), albumType()))
            data.albumDataList->push_back(readAlbum(graph, e, budget));
    }
    return data;
}

}  // namespace engine
