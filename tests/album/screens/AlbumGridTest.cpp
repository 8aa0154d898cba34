// The album grid over the lobby: counter, covers, tilts, the locked-album answer.
#include "AlbumScreensFixture.h"

#include "album/screens/AlbumCoverReadAhead.h"

namespace albumtest {

namespace {
AlbumTotalNotification::ItemView* cell(AlbumTotalNotification& grid, size_t i) {
    return dynamic_cast<AlbumTotalNotification::ItemView*>(grid.gridLayoutGroupInit->GetItemInit(i));
}
}  // namespace

TEST_F(AlbumScreensTest, NewPlayersGridCountsNoneOfTwentyEightAndAnswersALockedAlbum) {
    AlbumTotalNotification* grid = AlbumTotalNotification::Open();
    ASSERT_NE(grid, nullptr);
    run(0.3);
    EXPECT_EQ(grid->progressText->text(), "0/28");
    ASSERT_EQ(grid->gridLayoutGroupInit->showingItemInitList.size(), 7u);
    const float tilts[] = {-2.5f, 2.5f, 2.5f, -2.5f, -2.5f, 2.5f, 2.5f};
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        auto* view = cell(*grid, i);
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->rect->localEulerAngles().z, tilts[i]);
        EXPECT_FALSE(active(view->iconTotalObj.get()));
        EXPECT_TRUE(view->bgBtn->interactable());
    }
    const auto clicks = [this] {
        const std::vector<std::string> sounds = uiSounds();
        return std::count(sounds.begin(), sounds.end(), "btn_click");
    };
    const auto before = clicks();
    tap(cell(*grid, 3)->bgBtn.get());
    EXPECT_EQ(clicks(), before + 1) << ::testing::PrintToString(uiSounds());
    run(0.3);
    EXPECT_EQ(toasts(), std::vector<std::string>{"此相册未解锁"});
    EXPECT_EQ(NotificationManager::instance()->Find(AlbumSelectNotification::PrefabPath), nullptr);
}

TEST_F(AlbumScreensTest, CoversAndCounterFollowTheAlbums) {
    savePicture(0, 0, picturePng(rose_, sky_), "a");
    savePicture(0, 1, picturePng(mint_, gold_), "b");
    const std::string deleted = savePicture(2, 0, picturePng(sky_, gold_), "c");
    // Album 2's only picture is deleted: its MD5 stays, and so does its count and cover slot.
    (*album(2).picturePathList)[0] = "0";
    AllAlbumDataHelper::SaveAllData();
    AllAlbumDataHelper::DeletePictureIfUnreferenced(deleted);

    AlbumTotalNotification* grid = AlbumTotalNotification::Open();
    run(0.3);
    EXPECT_EQ(grid->progressText->text(), "3/28");
    auto* first = cell(*grid, 0);
    EXPECT_TRUE(active(first->iconTotalObj.get()));
    EXPECT_FALSE(first->bgBtn->interactable());
    EXPECT_TRUE(showsPicture(first->iconRawImage.get()));  // slot 1, the one saved last
    // The picture the right way up: its first colour below the diagonal, the second above.
    EXPECT_TRUE(near(pixelAt(first->iconRawImage->gameObject(), {40, -40}), mint_));
    EXPECT_TRUE(near(pixelAt(first->iconRawImage->gameObject(), {-40, 40}), gold_));
    auto* third = cell(*grid, 2);
    EXPECT_TRUE(active(third->iconTotalObj.get()));
    EXPECT_FALSE(showsPicture(third->iconRawImage.get()));

    tap(first->iconBtn.get());
    run(0.6);
    auto* page = dynamic_cast<AlbumSelectNotification*>(NotificationManager::instance()->Find(AlbumSelectNotification::PrefabPath));
    ASSERT_TRUE(page && active(page));
    EXPECT_EQ(page->showType, AlbumSelectNotification::ShowType::Normal);
    EXPECT_EQ(page->curAlbumData, &album(0));
    EXPECT_EQ(page->curSelectIndex, 1);
    tap(page->backBtn.get());
    EXPECT_FALSE(active(page));

    // Closing the grid frees every cached picture.
    TexturePtr cover = first->iconRawImage->texture();
    ASSERT_TRUE(cover && cover->width() > 0);
    tap(grid->backBtn.get());
    EXPECT_FALSE(active(grid));
    EXPECT_EQ(cover->width(), 0);
}

// Closing the grid reads its covers ahead again on a worker: the next opening
// shows them without decoding, and a cover file changed since its read is
// left to the loader, which finds it altered as before.
TEST_F(AlbumScreensTest, CoversReadAheadAreShownAndAChangedOneIsLeftToTheLoader) {
    savePicture(0, 0, picturePng(rose_, sky_), "a");
    const std::string changed = savePicture(1, 0, picturePng(mint_, gold_), "b");
    AlbumTotalNotification* grid = AlbumTotalNotification::Open();
    run(0.3);
    tap(grid->backBtn.get());
    AlbumCoverReadAhead::Finish();
    EXPECT_EQ(AlbumCoverReadAhead::Held(), 2u);
    // Same size, other pixels: no longer the picture its MD5 names.
    const auto png = picturePng(gold_, mint_);
    std::ofstream(dataDir() / changed, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    const size_t served = AlbumCoverReadAhead::Served();
    grid = AlbumTotalNotification::Open();
    run(0.3);
    EXPECT_EQ(AlbumCoverReadAhead::Served() - served, 1u);
    EXPECT_EQ(AlbumCoverReadAhead::Held(), 0u);
    auto* first = cell(*grid, 0);
    ASSERT_TRUE(showsPicture(first->iconRawImage.get()));
    EXPECT_TRUE(near(pixelAt(first->iconRawImage->gameObject(), {40, -40}), rose_));
    EXPECT_TRUE(near(pixelAt(first->iconRawImage->gameObject(), {-40, 40}), sky_));
    EXPECT_FALSE(showsPicture(cell(*grid, 1)->iconRawImage.get()));
    EXPECT_FALSE(fs::exists(dataDir() / changed)) << "an altered picture is deleted, as without the read-ahead";
}

TEST_F(AlbumScreensTest, CoverWithoutAlbumIsAnError) {
    AlbumTotalNotification::ItemView view;
    view.OnIconBtnClick();
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "OnIconBtnClick data == null"));
}

}  // namespace albumtest
