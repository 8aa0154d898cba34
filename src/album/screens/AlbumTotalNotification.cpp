/*
 * Shows the albums as a grid of tilted cells with a collected count, and opens an album's own page
 * when its cover is clicked. Open creates the popup and calls Show, which hands the grid pointers
 * to the albums in AllAlbumDataHelper's model. Each cell takes its pointer in Update and keeps it
 * for later clicks. No album is copied, so the albums must stay in place while cells hold them.
 */
#include "album/screens/AlbumTotalNotification.h"

#include "album/data/AllAlbumDataHelper.h"
#include "album/screens/AlbumCoverReadAhead.h"
#include "album/screens/AlbumPictureLoader.h"
#include "album/screens/AlbumSelectNotification.h"
#include "core/TextureCustomLoadByteManager.h"
#include "engine/base/Log.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/MessageNotification.h"
#include "ui/NotificationManager.h"
#include "engine/core/World.h"
#include "core/UIElementBuilder.h"

// ---- cells

void AlbumTotalNotification::ItemView::Init(engine::GameObject* go) {
    if (!go) return;
    rect = go->rectTransform();
    bgBtn = go->getComponent<engine::Button>();
    if (auto* elements = go->getComponent<UIElementBuilder>()) {
        iconTotalObj = elements->Get(0);
        iconRawImage = elements->GetComponentAt<engine::RawImage>(1);
        iconBtn = elements->GetComponentAt<engine::Button>(2);
        // The element list serves only the lookups above, so it is destroyed once the references
        // are taken; new lookups belong before this line.
        engine::destroyImmediate(elements);
    }
    if (iconBtn) iconBtn->onClick().addListener([this] { OnIconBtnClick(); });
    if (bgBtn) bgBtn->onClick().addListener([this] { OnBgBtnClick(); });
}

// Parity picks the sign and the pair number picks the angle: index 2 gives 1 * 2.5 = 2.5, index 3
// gives -1 * 2.5 = -2.5, and index 4 starts over at -2.5.
float AlbumTotalNotification::ItemView::TiltFor(int index) {
    const float sign = index % 2 != 0 ? -1.0f : 1.0f;
    const float angle = (index / 2) % 2 != 0 ? 2.5f : -2.5f;
    return sign * angle;
}

void AlbumTotalNotification::ItemView::Update(const std::any& objectData, int index) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The stored
    // type must match exactly: a const AlbumData* would leave the cell without data.
    const auto* album = std::any_cast<AllAlbumData::AlbumData*>(&objectData);
    data = album ? *album : nullptr;
    if (rect) rect->setLocalEulerAngles({0, 0, TiltFor(index)});
    // Missing data and a showIndex of -1 are treated alike: the frame is hidden and the cell's own
    // button takes the clicks.
    const bool covered = data && data->showIndex != -1;
    if (iconTotalObj) iconTotalObj->setActive(covered);
    if (bgBtn) bgBtn->setInteractable(!covered);
    if (!covered) {
        AlbumPictureLoader::ShowOn(iconRawImage.get(), nullptr);
        return;
    }
    const int32_t slot = data->showIndex;
    std::optional<std::string> path, md5;
    // The path and MD5 lists are checked separately, so a slot past the end of one, such as 9 in a
    // list of 9, leaves just that value empty.
    if (slot >= 0 && data->picturePathList && static_cast<size_t>(slot) < data->picturePathList->size())
        path = (*data->picturePathList)[slot];
    if (slot >= 0 && data->pictureMd5 && static_cast<size_t>(slot) < data->pictureMd5->size())
        md5 = (*data->pictureMd5)[slot];
    AlbumPictureLoader::ShowOn(iconRawImage.get(), AlbumPictureLoader::Load(path, md5));
}

void AlbumTotalNotification::ItemView::OnIconBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    if (!data) {
        engine::Log::error("OnIconBtnClick data == null");
        return;
    }
    AlbumSelectNotification::Show(data);
}

void AlbumTotalNotification::ItemView::OnBgBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    MessageNotification::Show("此相册未解锁");
}

// ---- the grid

AlbumTotalNotification* AlbumTotalNotification::Open() {
    auto* grid = NotificationManager::ShowNotification<AlbumTotalNotification>(PrefabPath);
    if (grid) grid->Show();
    return grid;
}

void AlbumTotalNotification::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        backBtn = elements->GetComponentAt<engine::Button>(0);
        if (engine::GameObject* grid = elements->Get(1)) {
            albumGridRectTransform = grid->rectTransform();
            gridLayoutGroupInit = grid->getComponent<GridLayoutGroupInit>();
        }
        progressText = elements->GetComponentAt<engine::Text>(2);
        engine::destroyImmediate(elements);
    }
    albumTotalData = AllAlbumDataHelper::LoadAlbumTotalData();
    if (backBtn) backBtn->onClick().addListener([this] { OnBackBtnClick(); });
    if (gridLayoutGroupInit)
        gridLayoutGroupInit->createItemInitFunc = [] { return std::make_shared<ItemView>(); };
}

// Albums without a cover are skipped even when they hold MD5 entries. With two albums of three
// entries, one entry empty in each, and a cover on the first only, the result is 2.
int32_t AlbumTotalNotification::CollectedCount(const AllAlbumData& data) {
    int32_t sum = 0;
    if (!data.albumDataList) return 0;
    for (const auto& album : *data.albumDataList) {
        if (album.showIndex == -1 || !album.pictureMd5) continue;
        for (const auto& md5 : *album.pictureMd5)
            if (md5 && !md5->empty()) ++sum;
    }
    return sum;
}

void AlbumTotalNotification::Show() {
    AllAlbumData* data = nullptr;
    try {
        // When the model cannot be read, the popup still opens, with an empty grid and a count of
        // 0.
        data = &AllAlbumDataHelper::GetData();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("AlbumTotalNotification: ") + e.what());
    }
    if (gridLayoutGroupInit) {
        gridLayoutGroupInit->dataArray.clear();
        if (data)
            for (auto& album : *data->albumDataList) gridLayoutGroupInit->dataArray.emplace_back(&album);
        gridLayoutGroupInit->Refresh();
    }
    if (progressText) {
        // For 10 albums of 9 pictures with 12 collected, the text is "12/90"; without the totals
        // record the second number is 0.
        const int32_t total = albumTotalData ? albumTotalData->totalAlbumNum * albumTotalData->oneAlbumPictureNum : 0;
        progressText->setText(std::to_string(data ? CollectedCount(*data) : 0) + "/" + std::to_string(total));
    }
}

void AlbumTotalNotification::OnBackBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    // The cache is emptied before the covers are queued again below; without a cache instance the
    // popup still closes.
    if (TextureCustomLoadByteManager* cache = TextureCustomLoadByteManager::Instance()) cache->DestroyAll();
    gameObject()->setActive(false);
    // Ready again for the next opening.
    AlbumCoverReadAhead::Queue(AlbumCoverReadAhead::CoversOfSave());
}
