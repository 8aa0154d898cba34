// The album model's operations over the real user-data store.
#include <gtest/gtest.h>

#include "AlbumHelperFixture.h"
#include "engine/savefile/SaveFile.h"

namespace fs = std::filesystem;

// SetUp has dropped the cached model and opened an empty data folder, so GetData finds nothing
// stored and has to build the default model itself.
TEST_F(AlbumHelperTest, NewPlayerHasSevenAlbumsOfFourSlots) {
    AllAlbumData& data = AllAlbumDataHelper::GetData();
    ASSERT_TRUE(data.albumDataList);
    ASSERT_EQ(data.albumDataList->size(), 7u);
    for (const Album& album : *data.albumDataList) {
        EXPECT_EQ(album.showIndex, -1);
        // "0" marks an unlocked slot without a picture and "-1" a slot that is still locked, so a
        // new player can fill two slots of each album.
        EXPECT_EQ(*album.picturePathList, (Paths{"0", "0", "-1", "-1"}));
        // Paths(4) holds four empty optionals: an unused slot has no MD5 at all, not a blank
        // string.
        EXPECT_EQ(*album.pictureMd5, Paths(4));
        EXPECT_EQ(*album.sizeList, std::vector<SerializeVector2Int>(4));
    }
    // The cached model is the same object until Release.
    EXPECT_EQ(&AllAlbumDataHelper::GetData(), &data);
}

// Loading fills a stored model up to the configured shape but never cuts it down. Here two stored
// albums become seven, the album with two slots gains two, and the one with six keeps all six.
TEST_F(AlbumHelperTest, StoredShorterModelIsExtendedLongerKept) {
    AllAlbumData stored;
    Album twoSlots{1, Paths{"CreatePicture/0_a.PNG", "CreatePicture/0_b.PNG"},
                   std::vector<SerializeVector2Int>{{5, 6}, {7, 8}}, Paths{"a", "b"}};
    Album sixSlots{5, Paths{"0", "0", "0", "0", "0", "-1"}, std::vector<SerializeVector2Int>(6), Paths(6)};
    stored.albumDataList = {{twoSlots, sixSlots}};
    plantAlbum(stored);

    const AllAlbumData& data = AllAlbumDataHelper::GetData();
    ASSERT_EQ(data.albumDataList->size(), 7u);
    const Album& first = (*data.albumDataList)[0];
    EXPECT_EQ(first.showIndex, 1);
    // Stored slots keep their positions. The added slots 2 and 3 arrive locked, just as a new
    // album has them at those positions.
    EXPECT_EQ(*first.picturePathList, (Paths{"CreatePicture/0_a.PNG", "CreatePicture/0_b.PNG", "-1", "-1"}));
    EXPECT_EQ(*first.pictureMd5, (Paths{"a", "b", std::nullopt, std::nullopt}));
    // The whole album is compared, so its showIndex of 5, outside the usual four slots, has to
    // survive as well.
    EXPECT_EQ((*data.albumDataList)[1], sixSlots);
    EXPECT_EQ((*data.albumDataList)[6].showIndex, -1);

    // A model with more albums than configured keeps them all.
    AllAlbumData nine;
    nine.Init(9, 4, 2);
    plantAlbum(nine);
    EXPECT_EQ(AllAlbumDataHelper::GetData().albumDataList->size(), 9u);
}

// A stored album that cannot be decoded must raise an error instead of being replaced by a default
// model, since the next save would then wipe the player's data.
TEST_F(AlbumHelperTest, UnreadableStoredAlbumIsAnErrorAndStaysStored) {
    const std::vector<uint8_t> garbage{0x00, 0x01, 0x02, 0x03};
    plant<std::vector<uint8_t>>("AllAlbumData", garbage);
    AllAlbumDataHelper::Release();
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the exception
    // and its type.
    EXPECT_THROW(
        {
            try {
                AllAlbumDataHelper::GetData();
            } catch (const std::runtime_error& e) {
                // rfind with start position 0 can match only at the beginning, which makes this a
                // prefix test. The rest of the message may vary with the decoder.
                EXPECT_EQ(std::string(e.what()).rfind("AllAlbumData cannot be read: ", 0), 0u) << e.what();
                throw;
            }
        },
        std::runtime_error);
    // The static model must still be empty after the throw. That is what leaves SaveAllData below
    // with nothing to write over the stored bytes.
    EXPECT_FALSE(AllAlbumDataHelper::allAlbumData);
    // Nothing writes a fresh album over it.
    AllAlbumDataHelper::SaveAllData();
    EXPECT_EQ(storedValue<std::vector<uint8_t>>("AllAlbumData"), garbage);
}

// A path that is already stored gives its own slot back only while the file exists and its MD5
// matches. Otherwise the search moves on to the first "0" slot, here slot 1.
TEST_F(AlbumHelperTest, AutomaticSaveIndexFollowsTheFileState) {
    const std::string a = "CreatePicture/0_A.PNG";
    struct Case {
        const char* name;
        const char* fileContent;  // nullptr: no file
        int32_t expected;
        bool matched;  // CheckExist's answer
    };
    const Case cases[] = {
        {"intact", "picture A", 0, true},
        {"missing", nullptr, 1, false},
        {"changed", "picture A, edited", 1, false},
    };
    // The MD5 of "picture A", the content of the intact case. The changed case writes other bytes
    // under the same path, so only the hash can tell the two apart.
    const std::string md5 = UtilsPlugin::GetMD5Hash(std::vector<uint8_t>{'p', 'i', 'c', 't', 'u', 'r', 'e', ' ', 'A'});
    plantAlbum(modelWith(Album{0, Paths{a, "0", "-1", "-1"}, std::vector<SerializeVector2Int>(4, {8, 8}),
                               Paths{md5, std::nullopt, std::nullopt, std::nullopt}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file; otherwise the missing case would still find the
        // picture written by the intact one.
        fs::remove(dir.path() / a);
        if (c.fileContent) writePicture(a, c.fileContent);
        int32_t slot = 99;
        EXPECT_EQ(AllAlbumDataHelper::CheckExist(0, a, slot), c.matched);
        // The output is overwritten on failure too: the 99 set above becomes -1 when nothing
        // matches.
        EXPECT_EQ(slot, c.matched ? 0 : -1);
        EXPECT_TRUE(AllAlbumDataHelper::TryGetAutomaticSaveIndex(0, a, slot));
        EXPECT_EQ(slot, c.expected);
    }
}

// Slot 0 has a file with the wrong MD5, slot 1 names a file that does not exist, and the other two
// are locked. A broken picture still occupies its slot, so none is free and the caller has to ask
// the player.
TEST_F(AlbumHelperTest, AutomaticSaveIndexWithoutFreeSlotIsFalse) {
    writePicture("CreatePicture/0_B.PNG", "b");
    plantAlbum(modelWith(Album{1, Paths{"CreatePicture/0_B.PNG", "CreatePicture/0_C.PNG", "-1", "-1"},
                               std::vector<SerializeVector2Int>(4), Paths{"wrong", "c", std::nullopt, std::nullopt}}));
    int32_t slot = 5;
    EXPECT_FALSE(AllAlbumDataHelper::TryGetAutomaticSaveIndex(0, "CreatePicture/0_New.PNG", slot));
    EXPECT_EQ(slot, -1);
    // An album index outside the model.
    slot = 5;
    // The model has albums 0 to 6. The search answers an index past the end with false and -1,
    // whereas SetAlbumDataAndSave throws for it.
    EXPECT_FALSE(AllAlbumDataHelper::TryGetAutomaticSaveIndex(7, "CreatePicture/0_New.PNG", slot));
    EXPECT_EQ(slot, -1);
}

TEST_F(AlbumHelperTest, SavedPictureIsStoredAsCoverAndReadByTheNextRun) {
    const std::string path = "CreatePicture/2_abc.PNG";
    const std::string md5 = writePicture(path, "outfit");
    // Storing a picture also makes its slot the album's cover, which is why showIndex is expected
    // to be 1 below.
    AllAlbumDataHelper::SetAlbumDataAndSave(2, 1, path, md5, {640, 960});

    // storedAlbum decodes the bytes in the store and bypasses the cached model, so this proves
    // that the save was written.
    const Album stored = storedAlbum().albumDataList->at(2);
    EXPECT_EQ(stored.showIndex, 1);
    EXPECT_EQ((*stored.picturePathList)[1], path);
    EXPECT_EQ((*stored.pictureMd5)[1], md5);
    EXPECT_EQ((*stored.sizeList)[1], SerializeVector2Int(640, 960));

    // Reopening the store is not enough: without the Release that follows, CheckExist would answer
    // from the cached model and prove nothing about loading.
    start();  // a new process
    AllAlbumDataHelper::Release();
    int32_t slot = -1;
    EXPECT_TRUE(AllAlbumDataHelper::CheckExist(2, path, slot));
    EXPECT_EQ(slot, 1);

    // Without `save` the model changes and the store does not.
    AllAlbumDataHelper::SetAlbumData(2, 0, "CreatePicture/2_def.PNG", "d", {1, 1}, false);
    EXPECT_EQ(AllAlbumDataHelper::GetData().albumDataList->at(2).showIndex, 0);
    EXPECT_EQ((*storedAlbum().albumDataList)[2].showIndex, 1);

    // Valid albums are 0 to 6 and valid slots 0 to 3. The -1 case matters because a failed slot
    // search returns exactly that value.
    EXPECT_THROW(AllAlbumDataHelper::SetAlbumDataAndSave(7, 0, path, md5, {1, 1}), std::out_of_range);
    EXPECT_THROW(AllAlbumDataHelper::SetAlbumDataAndSave(0, 4, path, md5, {1, 1}), std::out_of_range);
    EXPECT_THROW(AllAlbumDataHelper::SetAlbumDataAndSave(0, -1, path, md5, {1, 1}), std::out_of_range);
}

namespace {

// Makes the next `failures` save commits throw, then commits normally.
class FailingCommits {
public:
    explicit FailingCommits(int failures) : left(failures) {
        // The hook is global and captures this, so the object must stay where it was built for as
        // long as the hook is installed.
        engine::SaveFile::setCommitHook([this](const engine::SaveFileSettings& s) -> bool {
            if (left > 0) {
                // The count drops before the throw, so a value of 1 fails the first commit and
                // lets the second one, the rollback's, go through.
                --left;
                ++thrown;
                throw std::runtime_error("disk full");
            }
            return LocalSaveStore::CommitIfManaged(s);
        });
    }
    // Puts the normal commit back; otherwise later saves would call a lambda whose object is gone.
    ~FailingCommits() { engine::SaveFile::setCommitHook(&LocalSaveStore::CommitIfManaged); }
    int left;
    int thrown = 0;
};

}  // namespace

// When the first commit fails, the old slot values are put back and saved again, the new picture
// file is removed and the error reaches the caller. With two failures the rollback's own save
// fails too, which adds a log entry but changes nothing else for the caller.
TEST_F(AlbumHelperTest, FailedSaveRollsBackAndRemovesTheNewPicture) {
    const std::string oldPath = "CreatePicture/0_old.PNG";
    const std::string oldMd5 = writePicture(oldPath, "old");
    plantAlbum(modelWith(Album{0, Paths{oldPath, "0", "-1", "-1"}, std::vector<SerializeVector2Int>{{3, 3}, {}, {}, {}},
                               Paths{oldMd5, std::nullopt, std::nullopt, std::nullopt}}));
    // A copy, not a reference: it has to keep the old values while the model is changed and rolled
    // back.
    const AllAlbumData before = AllAlbumDataHelper::GetData();
    const std::string newPath = "CreatePicture/0_new.PNG";

    for (int failures : {1, 2}) {
        SCOPED_TRACE(failures);
        // The file is written anew in each round because the round before has deleted it.
        const std::string newMd5 = writePicture(newPath, "new");
        log.clear();
        FailingCommits commits(failures);
        EXPECT_THROW(AllAlbumDataHelper::SetAlbumDataAndSave(0, 0, newPath, newMd5, {9, 9}), std::runtime_error);
        EXPECT_EQ(AllAlbumDataHelper::GetData(), before);
        EXPECT_FALSE(fs::exists(dir.path() / newPath));
        // The old picture may go only after a successful save, since the restored slot names it
        // again.
        EXPECT_TRUE(fs::exists(dir.path() / oldPath));
        EXPECT_EQ(storedAlbum(), before);
        const bool warned = log.contains("Album metadata rollback persistence failed: disk full");
        EXPECT_EQ(warned, failures == 2);
    }
}

TEST_F(AlbumHelperTest, DeletingKeepsFilesOtherSlotsName) {
    const std::string shared = "CreatePicture/1_shared.PNG";
    const std::string alone = "CreatePicture/1_alone.PNG";
    const std::string md5 = writePicture(shared, "shared");
    writePicture(alone, "alone");
    // Albums 0 and 3 both name the shared file, while no slot names the other one.
    AllAlbumData data = modelWith(Album{0, Paths{shared, "0", "-1", "-1"}, std::vector<SerializeVector2Int>{{4, 5}, {}, {}, {}},
                                        Paths{md5, std::nullopt, std::nullopt, std::nullopt}});
    (*data.albumDataList)[3] = Album{0, Paths{shared, "0", "-1", "-1"}, std::vector<SerializeVector2Int>(4),
                                     Paths{md5, std::nullopt, std::nullopt, std::nullopt}};
    plantAlbum(data);

    // The player deletes the picture of album 0: the path goes, MD5 and size stay.
    Album& album = AllAlbumDataHelper::GetData().albumDataList->at(0);
    (*album.picturePathList)[0] = "0";
    // The path was replaced by "0" before the clean-up, so album 0 no longer counts as a user of
    // the file and album 3 alone keeps it.
    AllAlbumDataHelper::SaveAllData();
    AllAlbumDataHelper::DeletePictureIfUnreferenced(shared);
    EXPECT_TRUE(fs::exists(dir.path() / shared)) << "album 3 still names it";
    const Album stored = storedAlbum().albumDataList->at(0);
    EXPECT_EQ((*stored.picturePathList)[0], "0");
    EXPECT_EQ((*stored.pictureMd5)[0], md5);
    EXPECT_EQ((*stored.sizeList)[0], SerializeVector2Int(4, 5));

    AllAlbumDataHelper::DeletePictureIfUnreferenced(alone);
    EXPECT_FALSE(fs::exists(dir.path() / alone));
    // Markers and blanks are no files.
    for (const char* marker : {"0", "-1", "", "  "}) AllAlbumDataHelper::DeletePictureIfUnreferenced(marker);
    EXPECT_TRUE(fs::exists(dir.path() / shared));
    // Markers and blanks are skipped quietly; trying to delete them as files and failing would
    // leave this message.
    EXPECT_FALSE(log.contains("Album old picture cleanup failed"));
}

TEST_F(AlbumHelperTest, TamperedSlotPathsReadAndDeleteNothingOutsideThePictureFolder) {
    const fs::path outside = dir.path() / "outside";
    writeFile(outside / "victim.PNG", "precious");
    writeFile(dir.path() / "beside.PNG", "beside the save");
    // This is the MD5 of the victim's real content. A path that reached that file would pass the
    // hash check, so for those entries the path itself has to be refused.
    const std::string md5 = UtilsPlugin::GetMD5Hash(std::vector<uint8_t>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'});
    fs::create_directories(dir.path() / "CreatePicture");
    fs::create_symlink(outside / "victim.PNG", dir.path() / "CreatePicture" / "link.PNG");
    const std::vector<std::string> tampered = {
        (outside / "victim.PNG").string(),      // absolute
        "CreatePicture/../outside/victim.PNG",  // climbs out
        "../victim.PNG",
        "beside.PNG",                           // not in the picture folder
        "CreatePicture/link.PNG",               // a link out of it
        "CreatePicture/",
    };
    for (const std::string& path : tampered) {
        SCOPED_TRACE(path);
        plantAlbum(modelWith(Album{0, Paths{path, "0", "-1", "-1"}, std::vector<SerializeVector2Int>(4),
                                   Paths{md5, std::nullopt, std::nullopt, std::nullopt}}));
        int32_t slot = 7;
        EXPECT_FALSE(AllAlbumDataHelper::CheckExist(0, path, slot));
        EXPECT_TRUE(AllAlbumDataHelper::TryGetAutomaticSaveIndex(0, path, slot));
        // The refused path counts as no match, so the search goes on to the free slot 1.
        EXPECT_EQ(slot, 1);
        // The slot is emptied, as the album page's delete does, then cleaned up.
        (*AllAlbumDataHelper::GetData().albumDataList->at(0).picturePathList)[0] = "0";
        AllAlbumDataHelper::DeletePictureIfUnreferenced(path);
    }
    // The content is compared, not just the file's presence, so an overwrite would show as well.
    EXPECT_EQ(readFile(outside / "victim.PNG"), "precious");
    EXPECT_EQ(readFile(dir.path() / "beside.PNG"), "beside the save");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "CreatePicture" / "link.PNG"));

    // A picture folder that is itself a link is not followed either.
    fs::remove_all(dir.path() / "CreatePicture");
    // remove_all has deleted the old link without following it, so the victim still exists behind
    // the new folder link.
    fs::create_directory_symlink(outside, dir.path() / "CreatePicture");
    // As text this is an ordinary picture path. Only resolving the folder shows that it leads
    // elsewhere.
    const std::string viaLink = "CreatePicture/victim.PNG";
    plantAlbum(modelWith(Album{0, Paths{viaLink, "0", "-1", "-1"}, std::vector<SerializeVector2Int>(4),
                               Paths{md5, std::nullopt, std::nullopt, std::nullopt}}));
    int32_t slot = 7;
    EXPECT_FALSE(AllAlbumDataHelper::CheckExist(0, viaLink, slot));
    (*AllAlbumDataHelper::GetData().albumDataList->at(0).picturePathList)[0] = "0";
    AllAlbumDataHelper::DeletePictureIfUnreferenced(viaLink);
    EXPECT_EQ(readFile(outside / "victim.PNG"), "precious");
}
