#pragma once
// The album grid's cover pictures, read and decoded on a worker thread while
// the lobby shows, so that opening the grid finds them made: the picture
// loader takes them into the scene's byte cache instead of decoding there.
// Nothing waits for the worker: a cover not finished when the grid asks for
// it is decoded by the loader as before (and the worker's copy is dropped);
// one whose file changed since the worker read it, or whose MD5 does not
// match, is left to the loader too, which handles it as it always has.
#include <optional>
#include <string>
#include <vector>

#include "album/AllAlbumData.h"
#include "core/TextureCustomLoadByteItem.h"

namespace AlbumCoverReadAhead {

struct Cover {
    std::string path;  // the slot's path, as stored
    std::string md5;   // empty: not checked
};

// The cover the grid shows for an album: its showing slot's picture path
// and MD5; nullopt when the album shows none.
std::optional<Cover> CoverOf(const AllAlbumData::AlbumData& album);
// The covers of every album of the save.
std::vector<Cover> CoversOfSave();

// Reads these covers ahead; what was read (or is being read) for other
// covers is dropped, and the same covers are not read twice.
void Queue(const std::vector<Cover>& covers);
// The cover decoded ahead from the file as it is now (at the byte cache's
// current picture size), once; nullptr otherwise.
TexturePtr Take(const std::string& path, const std::string& md5);
// Drops everything read ahead (the lobby goes).
void Clear();
// Waits until the worker has nothing left to do (tests).
void Finish();
// Covers decoded and not taken yet, and covers handed out so far (tests).
size_t Held();
size_t Served();

}  // namespace AlbumCoverReadAhead
