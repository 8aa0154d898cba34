// Pictures of the album popups over the lobby (docs/album-*.png with
// VELMORA_WRITE_DOCS=1), each checked for what it shows.
#include "AlbumScreensFixture.h"

namespace albumtest {

namespace {
int brightness(engine::Color32 c) { return c.r + c.g + c.b; }
}  // namespace

TEST_F(AlbumScreensTest, Screenshots) {
    // SDL's software triangle filler (headless drawing) reads past pictures of
    // the run's full 1064 x 1064 size into neighbouring memory over large
    // quads; the window's renderer does not. The pictures here are decoded at
    // 512 x 512, which it draws right.
    TextureCustomLoadByteItem::Init({512, 512});
    savePicture(0, 0, picturePng(rose_, sky_), "a");
    savePicture(0, 1, picturePng(mint_, gold_), "b");
    savePicture(1, 0, picturePng(sky_, gold_), "c");
    savePicture(3, 1, picturePng(gold_, rose_), "d");

    AlbumTotalNotification* grid = AlbumTotalNotification::Open();
    run(0.5);
    screenshot("album-grid.png");
    EXPECT_EQ(grid->progressText->text(), "4/28");
    auto* cover0 = dynamic_cast<AlbumTotalNotification::ItemView*>(grid->gridLayoutGroupInit->GetItemInit(0));
    auto* cover3 = dynamic_cast<AlbumTotalNotification::ItemView*>(grid->gridLayoutGroupInit->GetItemInit(3));
    auto* empty2 = dynamic_cast<AlbumTotalNotification::ItemView*>(grid->gridLayoutGroupInit->GetItemInit(2));
    // Album 0's cover is its last saved picture (mint below the diagonal), album 3's is gold below.
    EXPECT_TRUE(near(pixelAt(cover0->iconRawImage->gameObject(), {35, -35}), mint_));
    EXPECT_TRUE(near(pixelAt(cover3->iconRawImage->gameObject(), {35, -35}), gold_));
    // An album without pictures shows its book and lock, not a picture colour.
    const engine::Color32 book = pixelAt(empty2->rect->gameObject(), {60, 100});
    EXPECT_FALSE(near(book, mint_) || near(book, gold_) || near(book, rose_) || near(book, sky_));
    tap(cover0->iconBtn.get());
    run(1.0);
    auto* page = dynamic_cast<AlbumSelectNotification*>(NotificationManager::instance()->Find(AlbumSelectNotification::PrefabPath));
    ASSERT_TRUE(page && active(page));
    screenshot("album-page.png");
    engine::GameObject* view = page->iconRawImage->gameObject();
    EXPECT_TRUE(near(pixelAt(view, {200, -200}), mint_));
    EXPECT_TRUE(near(pixelAt(view, {-200, 200}), gold_));
    // The pile: slot 0's picture (rose below the diagonal) and the lock marks of slots 2 and 3.
    const engine::Color32 slot0 = pixelAt(page->albumItemViewList[0]->itemIconRawImage->gameObject(), {40, -60});
    EXPECT_TRUE(near(slot0, rose_)) << int(slot0.r) << "," << int(slot0.g) << "," << int(slot0.b);
    EXPECT_TRUE(active(page->albumItemViewList[3]->unlockObj.get()));

    // A locked slot: the lock panel over the large view.
    tap(page->albumItemViewList[3]->unlockRawImage.get());
    run(1.0);
    screenshot("album-page-locked.png");
    const engine::Color32 panel = pixelAt(view, {0, 300});
    EXPECT_FALSE(near(panel, mint_) || near(panel, gold_));
    EXPECT_GT(brightness(panel), 600) << "the pale lock panel";
    tap(page->backBtn.get());

    // The replace mode: the rose replace button under the large view.
    page = AlbumSelectNotification::ShowDeleteOrUnlock(&album(0), [](int32_t) {}, [] {});
    run(1.0);
    screenshot("album-page-replace.png");
    ASSERT_TRUE(active(page->replaceConfirmBtn.get()));
    const engine::Color32 replace = pixelAt(page->replaceConfirmBtn->gameObject(), {-120, 0});
    EXPECT_GT(replace.r, replace.g + 40) << "rose";
    EXPECT_EQ(page->titleText->text(), "解锁或者删除一张图片替换");

    // The camera flash half faded in over the page.
    const engine::Color32 before = pixelAt(view, {200, -200});
    ASSERT_FLOAT_EQ(ScreenShotEffect::ShowEffect(), ScreenShotEffect::ShowTime);
    run(0.15);
    screenshot("album-flash.png");
    const engine::Color32 during = pixelAt(view, {200, -200});
    EXPECT_GT(brightness(during), brightness(before) + 60);
    EXPECT_LT(brightness(during), 3 * 250) << "the page still shows through";
    run(0.3);
    EXPECT_GT(brightness(pixelAt(view, {200, -200})), 3 * 250);
    ScreenShotEffect::HideEffect();
    run(0.5);
    EXPECT_TRUE(near(pixelAt(view, {200, -200}), before));
}

}  // namespace albumtest
