#pragma once
// The stored album model: one entry per album, each with parallel per-slot
// lists of picture path, picture size and picture MD5. Absent (null) lists
// and null strings are kept as such through storage.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "album/SerializeVector2Int.h"
#include "engine/serialization/NrbfMapping.h"

class AllAlbumData {
public:
    class AlbumData {
    public:
        // Slot of the cover picture; -1 until a picture is saved.
        int32_t showIndex = 0;
        // Per slot: "0" free, "-1" locked, otherwise the picture's relative path.
        std::optional<std::vector<std::optional<std::string>>> picturePathList;
        // Per slot: picture width and height.
        std::optional<std::vector<SerializeVector2Int>> sizeList;
        // Per slot: MD5 of the picture file, null when never filled.
        std::optional<std::vector<std::optional<std::string>>> pictureMd5;

        bool operator==(const AlbumData&) const = default;

        static constexpr const char* ClassName = "AllAlbumData+AlbumData";
    };

    std::optional<std::vector<AlbumData>> albumDataList;

    // Normalises the record to at least totalAlbumNum albums of at least
    // oneAlbumPictureNum slots; never removes anything. New albums get
    // showIndex -1; new slots get path "0" (the last lockAlbumPictureNum of
    // the configured slots "-1"), MD5 null and size (0, 0). An album whose
    // size or MD5 list is absent or shorter than its path list is padded the
    // same way first, so that the three lists stay parallel.
    void Init(int32_t totalAlbumNum, int32_t oneAlbumPictureNum, int32_t lockAlbumPictureNum);

    bool operator==(const AllAlbumData&) const = default;

    static constexpr const char* ClassName = "AllAlbumData";
};

namespace engine {
// Root record AllAlbumData { albumDataList }, records AllAlbumData+AlbumData
// { showIndex, picturePathList, sizeList, pictureMd5 } and value records
// SerializeVector2Int { x, y }, the lists as List`1 records.
template <>
struct NrbfMapping<AllAlbumData> {
    static NrbfRef write(NrbfGraph& graph, const AllAlbumData& value);
    // Throws NrbfError when the graph is not an AllAlbumData of this shape.
    static AllAlbumData read(const NrbfGraph& graph, NrbfRef root);
};
}  // namespace engine
