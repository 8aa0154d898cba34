// The album page in both modes: locked slots, unlock by advert, delete,
// replace, the back confirmation, export to the gallery.
#include "AlbumScreensFixture.h"

namespace albumtest {

namespace {

// Gives the slot's object for comparing sibling order: the last child of a parent is drawn on top.
// A wrong index throws from at().
engine::GameObject* slotItem(AlbumSelectNotification& page, int i) { return page.albumItemViewList.at(i)->gameObject.get(); }

}  // namespace

// Walks one locked slot through a failed, a skipped and a successful advert. Only the last may
// turn its path from "-1" into "0".
TEST_F(AlbumScreensTest, NormalModeLockedSlotUnlocksOnlyAfterASuccessfulAdvert) {
    // Saving makes slot 0 the album's cover, and the page opens with that slot selected.
    savePicture(1, 0, picturePng(rose_, sky_), "a");
    AlbumSelectNotification* page = AlbumSelectNotification::Show(&album(1));
    ASSERT_NE(page, nullptr);
    run(0.8);
    EXPECT_TRUE(showsPicture(page->iconRawImage.get()));
    EXPECT_TRUE(active(page->deleteBtn.get()));
    EXPECT_TRUE(active(page->saveToDeviceAlbumBtn.get()));
    EXPECT_FALSE(active(page->unlockObj.get()));
    EXPECT_FALSE(active(page->replaceConfirmBtn.get()));
    ASSERT_EQ(page->albumItemViewList.size(), 4u);
    EXPECT_TRUE(active(page->albumItemViewList[2]->unlockObj.get()));
    // Slot 1 is free but not locked, so it shows no lock although it has no picture.
    EXPECT_FALSE(active(page->albumItemViewList[1]->unlockObj.get()));
    // The selected slot lies on top of the pile.
    EXPECT_EQ(slotItem(*page, 0)->parent()->children().back(), slotItem(*page, 0));

    tap(page->albumItemViewList[2]->unlockRawImage.get());
    run(0.6);
    EXPECT_EQ(page->curSelectIndex, 2);
    EXPECT_EQ(slotItem(*page, 2)->parent()->children().back(), slotItem(*page, 2));
    EXPECT_TRUE(active(page->unlockObj.get()));
    EXPECT_FALSE(active(page->deleteBtn.get()));
    EXPECT_FALSE(active(page->saveToDeviceAlbumBtn.get()));
    EXPECT_FALSE(showsPicture(page->iconRawImage.get()));

    for (const char* result : {"fail", "skip"}) {
        SCOPED_TRACE(result);
        engine::ScopedSetting ads("ads.fake.result", result);
        tap(page->unlockBtn.get());
        // Half a second outlasts the fake advert's delay of 0.1 seconds set by the fixture, so the
        // result has arrived by now.
        run(0.5);
        EXPECT_TRUE(toastShown("解锁失败"));
        EXPECT_EQ(slotPath(1, 2), "-1");
        // Gives the toast time to leave, so the next pass cannot be satisfied by the message of
        // this one.
        run(3);
    }
    engine::ScopedSetting ads("ads.fake.result", "success");
    tap(page->unlockBtn.get());
    run(0.5);
    EXPECT_EQ(slotPath(1, 2), "0");
    // Read back from the save: the unlock must be persisted, not just set in the cached model.
    EXPECT_EQ(stored().albumDataList->at(1).picturePathList->at(2), "0");
    EXPECT_FALSE(active(page->unlockObj.get()));
    EXPECT_FALSE(active(page->albumItemViewList[2]->unlockObj.get()));
    EXPECT_TRUE(active(page));
}

// Covers three deletions: one cancelled, one of a file that a single slot names, and one of a file
// that another album still uses.
TEST_F(AlbumScreensTest, DeletingAsksFirstKeepsMd5AndKeepsAFileAnotherSlotNames) {
    const std::string shared = savePicture(0, 0, picturePng(rose_, sky_), "shared");
    // Album 4 gets the same path and MD5, so two slots now share one file.
    AllAlbumDataHelper::SetAlbumDataAndSave(4, 1, shared, album(0).pictureMd5->at(0).value(), {96, 96});
    const std::string alone = savePicture(0, 1, picturePng(mint_, gold_), "alone");
    // Copied before the deletion, to show later that the slot keeps its MD5 when its path is gone.
    const std::string md5 = album(0).pictureMd5->at(1).value();

    AlbumSelectNotification* page = AlbumSelectNotification::Show(&album(0));
    run(0.8);
    // The picture saved last is the selected one, so the first deletion concerns slot 1 and not
    // the shared file in slot 0.
    ASSERT_EQ(page->curSelectIndex, 1);
    tap(page->deleteBtn.get());
    ConfirmNotification* confirm = openConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->contentText->text(), "确定删除该图片吗");
    tap(confirm->cancelBtn.get());
    EXPECT_EQ(slotPath(0, 1), alone);
    EXPECT_TRUE(fs::exists(dataDir() / alone));

    tap(page->deleteBtn.get());
    tap(openConfirm()->confirmBtn.get());
    EXPECT_EQ(slotPath(0, 1), "0");
    EXPECT_FALSE(fs::exists(dataDir() / alone));
    const Album kept = stored().albumDataList->at(0);
    EXPECT_EQ(kept.picturePathList->at(1), "0");
    EXPECT_EQ(kept.pictureMd5->at(1), md5);
    EXPECT_EQ(kept.sizeList->at(1), SerializeVector2Int(96, 96));
    EXPECT_FALSE(active(page->deleteBtn.get()));
    EXPECT_FALSE(showsPicture(page->iconRawImage.get()));

    // Album 4 still names the shared picture: deleting it from album 0 keeps the file.
    tap(page->albumItemViewList[0]->itemIconRawImage.get());
    run(0.5);
    tap(page->deleteBtn.get());
    tap(openConfirm()->confirmBtn.get());
    EXPECT_EQ(slotPath(0, 0), "0");
    EXPECT_TRUE(fs::exists(dataDir() / shared));
}

// In this mode the page only picks a slot. It passes the index to the caller's action and closes,
// and the caller stores the new picture.
TEST_F(AlbumScreensTest, DeleteOrUnlockModeHandsTheChosenSlotToTheCaller) {
    savePicture(3, 0, picturePng(rose_, sky_), "a");
    savePicture(3, 1, picturePng(mint_, gold_), "b");
    std::vector<int32_t> chosen;
    int closed = 0;
    // The actions capture chosen and closed by reference, so both must outlive every use of the
    // page in this test.
    AlbumSelectNotification* page = AlbumSelectNotification::ShowDeleteOrUnlock(
        &album(3), [&](int32_t slot) { chosen.push_back(slot); }, [&] { ++closed; });
    run(0.8);
    EXPECT_EQ(page->titleText->text(), "解锁或者删除一张图片替换");
    // Visible on picture and free slots, hidden on locked ones.
    EXPECT_TRUE(active(page->replaceConfirmBtn.get()));
    const auto rt = page->replaceConfirmBtn->gameObject()->rectTransform();
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(0, -303));
    EXPECT_EQ(rt->sizeDelta(), engine::Vector2(333, 119));
    tap(page->albumItemViewList[2]->unlockRawImage.get());
    run(0.5);
    // A locked slot cannot be replaced directly, so the confirm button gives way to the unlock
    // button.
    EXPECT_FALSE(active(page->replaceConfirmBtn.get()));
    EXPECT_TRUE(active(page->unlockObj.get()));

    // Backing out asks; "no" stays, "yes" runs the close action once.
    tap(page->backBtn.get());
    ASSERT_NE(openConfirm(), nullptr);
    EXPECT_EQ(openConfirm()->contentText->text(), "确定放弃保存这次穿搭图片吗");
    tap(openConfirm()->cancelBtn.get());
    EXPECT_TRUE(active(page));
    EXPECT_EQ(closed, 0);

    // A locked slot unlocked by advert goes to the caller at once.
    engine::ScopedSetting ads("ads.fake.result", "success");
    // Unlike in Normal mode, a successful advert does not write "0" into the slot: index 2 goes to
    // the caller, the page closes, and the path stays "-1" until the caller fills it.
    tap(page->unlockBtn.get());
    run(0.5);
    EXPECT_EQ(chosen, std::vector<int32_t>{2});
    EXPECT_FALSE(active(page));
    EXPECT_EQ(slotPath(3, 2), "-1") << "the caller stores the new picture there";

    page = AlbumSelectNotification::ShowDeleteOrUnlock(&album(3), [&](int32_t slot) { chosen.push_back(slot); },
                                                       [&] { ++closed; });
    run(0.8);
    tap(page->replaceConfirmBtn.get());
    // No slot was tapped after this opening, so the choice is the preselected slot 1, whose
    // picture was saved last. The 2 before it comes from the advert.
    EXPECT_EQ(chosen, (std::vector<int32_t>{2, 1}));
    EXPECT_FALSE(active(page));

    page = AlbumSelectNotification::ShowDeleteOrUnlock(&album(3), [&](int32_t slot) { chosen.push_back(slot); },
                                                       [&] { ++closed; });
    run(0.5);
    tap(page->backBtn.get());
    tap(openConfirm()->confirmBtn.get());
    // The close action has run for the first time here: neither the cancelled question nor the two
    // openings that ended with a chosen slot counted as backing out.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(active(page));

    // Opened through Show the page is back in Normal mode with a title of the configuration.
    page = AlbumSelectNotification::Show(&album(3));
    run(0.5);
    EXPECT_EQ(page->showType, AlbumSelectNotification::ShowType::Normal);
    // The page object is reused between openings, so Show has to clear the old action; otherwise a
    // later use could call into a caller that is gone.
    EXPECT_FALSE(page->deleteOrUnlockAction);
    EXPECT_FALSE(active(page->replaceConfirmBtn.get()));
    const auto titles = AllAlbumDataHelper::LoadAlbumTotalData()->titleTextArray;
    // Which title appears is left open; it only has to be one of the configured ones.
    EXPECT_NE(std::find(titles.begin(), titles.end(), page->titleText->text()), titles.end());
    tap(page->backBtn.get());
    EXPECT_FALSE(active(page));
    // Back in Normal mode closes without a question and must not run the action of the earlier
    // opening again.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(page->curAlbumData, nullptr);
}

// One export succeeds and two fail for different reasons. The failures show the same toast, so the
// log's reason tells them apart.
TEST_F(AlbumScreensTest, ExportCopiesThePictureIntoTheGallery) {
    const std::vector<uint8_t> png = picturePng(rose_, sky_);
    const std::string path = savePicture(5, 1, png, "0123abcd");
    AlbumSelectNotification* page = AlbumSelectNotification::Show(&album(5));
    run(0.8);
    tap(page->saveToDeviceAlbumBtn.get());
    run(0.3);
    EXPECT_TRUE(toastShown("保存相册成功"));
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(galleryAlbum())) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    // The picture is stored as CreatePicture/5_0123abcd.PNG, so the gallery name starts with its
    // stem and adds a suffix.
    EXPECT_EQ(files[0].filename().string().rfind("5_0123abcd_", 0), 0u);
    std::ifstream in(files[0], std::ios::binary);
    // The bytes must be identical: the file is copied, not decoded and encoded again.
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), png);

    // Below Android 10 the gallery is out of reach.
    {
        // SDK 28 is Android 9, the last one below the limit. The inner block confines the setting
        // to this case.
        engine::ScopedSetting sdk(engine::android::DesktopMediaStore::SdkIntSetting, "28");
        run(3);
        tap(page->saveToDeviceAlbumBtn.get());
        run(0.3);
        EXPECT_TRUE(toastShown("保存相册失败"));
        EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "ANDROID_GALLERY_SAVE_FAILED reason=sdk_28"));
    }
    // The file went missing after the page showed it.
    fs::remove(dataDir() / path);
    // Lets the previous failure toast leave first, because the next one has the same text.
    run(3);
    tap(page->saveToDeviceAlbumBtn.get());
    run(0.3);
    EXPECT_TRUE(toastShown("保存相册失败"));
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "ANDROID_GALLERY_SAVE_FAILED reason=file_missing path=" + path));
    // Still the one file of the successful export: neither failure left a partial copy behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(galleryAlbum()), fs::directory_iterator()), 1);
}

TEST_F(AlbumScreensTest, AlteredOrOutsidePicturesShowEmptyAndAreNeverTouched) {
    const std::string path = savePicture(6, 0, picturePng(rose_, sky_), "a");
    // Appending leaves the picture's own bytes in place but changes the file's MD5, which no
    // longer fits the one stored in the slot.
    std::ofstream(dataDir() / path, std::ios::binary | std::ios::app) << "tampered";
    AlbumSelectNotification* page = AlbumSelectNotification::Show(&album(6));
    run(0.8);
    EXPECT_FALSE(showsPicture(page->iconRawImage.get()));
    // Deleting stays possible so that the player can empty a slot whose picture no longer loads,
    // while the export has nothing to offer.
    EXPECT_TRUE(active(page->deleteBtn.get()));
    EXPECT_FALSE(active(page->saveToDeviceAlbumBtn.get()));
    tap(page->backBtn.get());

    // A save edited to point outside the picture folder.
    const fs::path victim = dir_.path() / "victim.PNG";
    const std::vector<uint8_t> png = picturePng(mint_, gold_);
    std::ofstream(victim, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    const std::string md5 = "00000000000000000000000000000000";  // a mismatch would make the cache delete it
    // The second path starts in the picture folder yet leaves it: from data/CreatePicture two
    // steps up reach the temporary folder, where victim.PNG lies beside data.
    for (const std::string& outside : {victim.string(), std::string("CreatePicture/../../victim.PNG")}) {
        SCOPED_TRACE(outside);
        // Storing does not check where the path points, so the page and the clean-up have to do so
        // when they use it.
        AllAlbumDataHelper::SetAlbumDataAndSave(6, 1, outside, md5, {96, 96});
        page = AlbumSelectNotification::Show(&album(6));
        run(0.8);
        EXPECT_FALSE(showsPicture(page->iconRawImage.get()));
        EXPECT_FALSE(active(page->saveToDeviceAlbumBtn.get()));
        // The button is hidden and cannot be tapped, so the handler is called directly to show
        // that it refuses the path by itself.
        page->OnSaveToDeviceAlbumBtnClick();
        EXPECT_TRUE(log_.contains("ANDROID_GALLERY_SAVE_FAILED reason=file_missing path=" + outside));
        tap(page->deleteBtn.get());
        tap(openConfirm()->confirmBtn.get());
        EXPECT_EQ(slotPath(6, 1), "0");
        tap(page->backBtn.get());
        // Deleting empties the slot but must leave the file outside the picture folder alone.
        EXPECT_TRUE(fs::exists(victim));
    }
    AlbumTotalNotification::Open();
    run(0.5);
    EXPECT_TRUE(fs::exists(victim));
    // Not even the gallery folder was created, so no export got as far as writing.
    EXPECT_FALSE(fs::exists(galleryAlbum()));
}

TEST_F(AlbumScreensTest, SavedPopupShowsThePictureAndOpensItsAlbum) {
    savePicture(2, 0, picturePng(rose_, sky_), "a");
    // Decoded separately from the album's file, so the popup's texture can be compared by pointer:
    // it has to show the very object it was given.
    auto tex = std::make_shared<engine::Texture2D>(engine::PngCodec::decode(picturePng(rose_, sky_)));
    int confirmed = 0;
    AlbumSaveSuccessNotification* saved = AlbumSaveSuccessNotification::Show(tex, 2, [&] { ++confirmed; });
    ASSERT_NE(saved, nullptr);
    run(0.3);
    EXPECT_EQ(saved->iconRawImage->texture(), tex);
    EXPECT_FALSE(active(saved->addGroupBtn.get()));
    tap(saved->albumBtn.get());
    run(0.3);
    auto* page = dynamic_cast<AlbumSelectNotification*>(NotificationManager::instance()->Find(AlbumSelectNotification::PrefabPath));
    ASSERT_TRUE(page && active(page));
    EXPECT_EQ(page->curAlbumData, &album(2));
    tap(page->backBtn.get());
    // The popup stayed open beneath the album page, so its confirm button can still be tapped
    // after the page closes.
    tap(saved->confirmBtn.get());
    // Opening the album is not a confirmation; the action runs once, for the confirm button.
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(active(saved));
}

}  // namespace albumtest
