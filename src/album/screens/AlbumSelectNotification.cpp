/*
 * Runs the page of one album: a large picture of the selected slot, the slot items and the buttons
 * that act on the selection. Open shows the page and Bind gives it an album, a mode and callbacks;
 * later changes of selection or content pass through UpdateView, with UpdateAlbumItemPos for order
 * and animation. Deleting writes the cached album model in both modes, while unlocking writes it
 * only in Normal mode and otherwise hands the slot number to the caller. requestNumber_ ties a
 * late ad answer to the selection it was asked for.
 */
#include "album/screens/AlbumSelectNotification.h"

#include <filesystem>
#include <random>

#include "ads/AdvertisementUtils.h"
#include "ads/RewardAdRequest.h"
#include "album/AlbumPicturePath.h"
#include "album/AndroidGallerySaver.h"
#include "album/data/AllAlbumDataHelper.h"
#include "album/screens/AlbumPictureLoader.h"
#include "core/AssetLoadManager.h"
#include "core/CustomLoadByteItem.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/savefile/SaveFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITweens.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/ConfirmNotification.h"
#include "ui/MessageNotification.h"
#include "ui/NotificationManager.h"
#include "core/UIElementBuilder.h"

namespace {

constexpr float kEntryTime = 0.3f;
constexpr float kEntryOffset = 50.0f;
// Delay step between neighbouring items; see UpdateAlbumItemPos for how it is counted.
constexpr float kEntryStagger = 0.1f;

bool validSlot(const AllAlbumData::AlbumData* album, int32_t slot) {
    // The sign is tested before the cast: -1 as a size_t would be a huge number, and -1 is a
    // normal value for an album that shows nothing.
    return album && album->picturePathList && slot >= 0 && static_cast<size_t>(slot) < album->picturePathList->size();
}

// Checked apart from the path list, since the two lists may differ in length. nullopt means the
// picture is loaded without an MD5 check.
std::optional<std::string> md5Of(const AllAlbumData::AlbumData* album, int32_t slot) {
    if (!album || !album->pictureMd5 || slot < 0 || static_cast<size_t>(slot) >= album->pictureMd5->size())
        return std::nullopt;
    return (*album->pictureMd5)[slot];
}

void setPicture(engine::RawImage* image, TexturePtr texture) { AlbumPictureLoader::ShowOn(image, std::move(texture)); }

void playClick() { AudioSourceManagerEasy::PlayUISound_BtnClick(); }

// The first button named `name` of every loaded scene (inactive ones
// included) whose image has a picture.
std::shared_ptr<engine::Sprite> findButtonSprite(engine::World* world, const std::string& name) {
    if (!world) return nullptr;
    for (engine::Scene* scene : world->loadedScenes())
        for (engine::GameObject* root : scene->rootObjects())
            for (engine::Button* button : root->getComponentsInChildren<engine::Button>(true)) {
                if (button->gameObject()->name() != name) continue;
                // A button of the right name but without a picture does not end the search.
                auto* image = button->gameObject()->getComponent<engine::Image>();
                if (image && image->sprite()) return image->sprite();
            }
    return nullptr;
}

}  // namespace

// ---- slot items

AlbumSelectNotification::AlbumItemView::AlbumItemView(AlbumSelectNotification* owner, engine::GameObject* item, int i)
    : notification(owner), index(i), gameObject(item) {
    // A view without an item keeps empty references, which the other methods test before use.
    if (!item) return;
    rectTransform = item->rectTransform();
    canvasGroup = item->getComponent<engine::CanvasGroup>();
    // The entry animation fades the whole item through its group, so one is added when the prefab
    // has none.
    if (!canvasGroup) canvasGroup = item->addComponent<engine::CanvasGroup>();
    engine::GameObject* content = item->child(0);
    if (auto* elements = content ? content->getComponent<UIElementBuilder>() : nullptr) {
        itemIconRawImage = elements->GetComponentAt<engine::RawImage>(0);
        unlockRawImage = elements->GetComponentAt<engine::RawImage>(1);
        engine::destroyImmediate(elements);
    }
    // The image's parent is switched as a whole, so whatever sits beside the lock picture shows
    // and hides with it.
    if (unlockRawImage) unlockObj = unlockRawImage->gameObject()->parent();
    // Both pictures react to taps, so a locked slot can be selected too and then be unlocked from
    // the page.
    for (engine::RawImage* image : {itemIconRawImage.get(), unlockRawImage.get()}) {
        auto* button = image ? image->gameObject()->getComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // Capturing this is sound only because the page holds its views by unique_ptr: growing the
        // list does not move them.
        button->onClick().addListener([this] {
            playClick();
            if (notification) notification->OnItemBtnClick(index);
        });
    }
}

void AlbumSelectNotification::AlbumItemView::UpdateView(const AllAlbumData::AlbumData* album) {
    const std::optional<std::string> path =
        validSlot(album, index) ? (*album->picturePathList)[index] : std::optional<std::string>{};
    // "-1" shows the lock and no picture. "0", a missing path or a file that cannot be loaded
    // shows neither.
    const bool locked = path && *path == "-1";
    if (unlockObj) unlockObj->setActive(locked);
    setPicture(itemIconRawImage.get(),
               AlbumPictureLoader::IsPicture(path) ? AlbumPictureLoader::Load(path, md5Of(album, index)) : nullptr);
}

// Brings a running entry animation to its end. It must run before PlayEntry, which takes the
// current position as the resting place.
void AlbumSelectNotification::AlbumItemView::CompleteTween() {
    if (tween.isActive()) tween.kill(true);
    tween.reset();
}

void AlbumSelectNotification::AlbumItemView::PlayEntry(float delay) {
    if (!rectTransform || !canvasGroup) return;
    // An item resting at x 100 starts at 50 and moves back to 100. Were this read halfway through
    // an earlier run, the item would settle too far left for good.
    const engine::Vector2 end = rectTransform->anchoredPosition();
    // Hidden and shifted at once, not when the tween starts, so the item does not flash at its
    // resting place during the delay.
    canvasGroup->setAlpha(0);
    rectTransform->setAnchoredPosition({end.x - kEntryOffset, end.y});
    tween = engine::Tweens::sequence(engine::UITweens::targetOf(*rectTransform));
    tween.append(engine::UITweens::anchoredMove(*rectTransform, end, kEntryTime))
        .join(engine::UITweens::fade(*canvasGroup, 1, kEntryTime))
        .setDelay(delay);
}

// ---- opening

AlbumSelectNotification* AlbumSelectNotification::Show(AllAlbumData::AlbumData* albumData) {
    return Open(albumData, ShowType::Normal, nullptr, nullptr);
}

AlbumSelectNotification* AlbumSelectNotification::ShowDeleteOrUnlock(AllAlbumData::AlbumData* albumData,
                                                                     std::function<void(int32_t)> deleteOrUnlockAction,
                                                                     std::function<void()> closeAction) {
    return Open(albumData, ShowType::DeleteOrUnlock, std::move(deleteOrUnlockAction), std::move(closeAction));
}

// Both ways of opening meet here. The page is bound only after ShowNotification returns it, so
// Bind can count on the widgets found in awake.
AlbumSelectNotification* AlbumSelectNotification::Open(AllAlbumData::AlbumData* albumData, ShowType type,
                                                       std::function<void(int32_t)> deleteOrUnlockAction,
                                                       std::function<void()> closeAction) {
    if (!albumData) {
        engine::Log::error("AlbumSelectNotification: no album to show");
        return nullptr;
    }
    auto* page = NotificationManager::ShowNotification<AlbumSelectNotification>(PrefabPath);
    if (page) page->Bind(albumData, type, std::move(deleteOrUnlockAction), std::move(closeAction));
    return page;
}

// Sets everything that depends on the opening, so nothing from an earlier one is left over. The
// album is not owned: it must stay in place in the model while the page is active.
void AlbumSelectNotification::Bind(AllAlbumData::AlbumData* albumData, ShowType type,
                                   std::function<void(int32_t)> action, std::function<void()> close) {
    // Makes an ad answer still on its way from an earlier opening fail its number check.
    ++requestNumber_;
    showType = type;
    curAlbumData = albumData;
    // Normal mode clears both callbacks, so those of an earlier replace request cannot run.
    deleteOrUnlockAction = type == ShowType::DeleteOrUnlock ? std::move(action) : nullptr;
    closeAction = type == ShowType::DeleteOrUnlock ? std::move(close) : nullptr;
    // May be -1 for an album without a cover. No slot is selected then, and the large picture
    // stays empty until an item is tapped.
    curSelectIndex = albumData->showIndex;
    UpdateView(curAlbumData, curSelectIndex);
    UpdateAlbumItemPos(curSelectIndex, true);
    SetTitle();
    UpdateAllItems();
}

void AlbumSelectNotification::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        iconRawImage = elements->GetComponentAt<engine::RawImage>(0);
        deleteBtn = elements->GetComponentAt<engine::Button>(1);
        saveToDeviceAlbumBtn = elements->GetComponentAt<engine::Button>(2);
        backBtn = elements->GetComponentAt<engine::Button>(3);
        // Elements 4 and 5 are wanted as plain objects, not as components, hence Get.
        if (engine::GameObject* grid = elements->Get(4)) albumPosGridRectTransform = grid->rectTransform();
        unlockObj = elements->Get(5);
        unlockBtn = elements->GetComponentAt<engine::Button>(6);
        titleText = elements->GetComponentAt<engine::Text>(7);
        engine::destroyImmediate(elements);
    }
    if (deleteBtn) deleteBtn->onClick().addListener([this] { OnDeleteBtnClick(); });
    if (saveToDeviceAlbumBtn) saveToDeviceAlbumBtn->onClick().addListener([this] { OnSaveToDeviceAlbumBtnClick(); });
    if (backBtn) backBtn->onClick().addListener([this] { OnBackBtnClick(); });
    if (unlockBtn) unlockBtn->onClick().addListener([this] { OnUnlockBtnClick(); });
    albumItemViewList.reserve(4);
    if (engine::GameObject* grid = albumPosGridRectTransform ? albumPosGridRectTransform->gameObject() : nullptr) {
        // Views follow the children's order at creation: index = slot.
        std::vector<engine::GameObject*> items;
        // UpdateAlbumItemPos later changes the sibling order, so from then on a slot must be found
        // by the view's index, not by its place in the grid.
        for (size_t i = 0; i < grid->childCount(); ++i) items.push_back(grid->child(i));
        for (size_t i = 0; i < items.size(); ++i)
            albumItemViewList.push_back(std::make_unique<AlbumItemView>(this, items[i], static_cast<int>(i)));
    }
    CreateReplaceConfirmButton();
}

// Every way of hiding the page ends here. Without an album SelectedPath returns nullptr, so a
// confirm popup answered afterwards changes nothing, and the raised number turns away a late ad
// answer.
void AlbumSelectNotification::onDisable() {
    curAlbumData = nullptr;
    ++requestNumber_;
    for (auto& item : albumItemViewList) item->CompleteTween();
}

// Builds the replace button in code, borrowing the look of a button in the loaded scenes when
// there is one. It starts hidden, and UpdateReplaceButton decides when it shows.
void AlbumSelectNotification::CreateReplaceConfirmButton() {
    engine::GameObject* object = engine::GameObject::createUI("ReplaceConfirmBtn", gameObject());
    engine::RectTransform* rect = object->rectTransform();
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchoredPosition({0, -303});
    rect->setSizeDelta({333, 119});
    auto* image = object->addComponent<engine::Image>();
    auto* button = object->addComponent<engine::Button>();
    std::shared_ptr<engine::Sprite> sprite = findButtonSprite(gameObject()->world(), SureBtnName);
    if (!sprite) {
        // No dress panel loaded: the popup kit's rose button with the template's caption.
        if (AssetLoadManager* loader = AssetLoadManager::Instance())
            sprite = loader->LoadAsset<engine::Sprite>(engine::AssetReference(ReplaceFallbackSprite, "btn_rose"));
        // Sliced keeps the borders of the fallback sprite unstretched at this button's size.
        image->setType(engine::Image::Type::Sliced);
        if (engine::GameObject* caption = gameObject()->findByPath(ReplaceCaptionName)) {
            // The caption is moved, not copied, out of the page and into the button. It is used
            // only with the fallback sprite.
            caption->setParent(object, false);
            caption->setActive(true);
        }
    } else {
        image->setType(engine::Image::Type::Simple);
    }
    image->setSprite(sprite);
    image->setPreserveAspect(false);
    image->setRaycastTarget(true);
    button->setTargetGraphic(image);
    button->onClick().addListener([this] { OnReplaceConfirmBtnClick(); });
    replaceConfirmBtn = button;
    object->setActive(false);
}

void AlbumSelectNotification::SetTitle() {
    if (!titleText) return;
    if (showType == ShowType::DeleteOrUnlock) {
        titleText->setText("解锁或者删除一张图片替换");
        return;
    }
    std::shared_ptr<AlbumTotalData> total = AllAlbumDataHelper::LoadAlbumTotalData();
    // Leaves the text as it is. It also protects the bound below, where 0 minus 1 would wrap to
    // the largest size_t.
    if (total->titleTextArray.empty()) return;
    // Seeded once per run and shared by all openings, so each call draws the next number.
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are included: five titles give picks from 0 to 4.
    std::uniform_int_distribution<size_t> pick(0, total->titleTextArray.size() - 1);
    titleText->setText(total->titleTextArray[pick(random)]);
}

// ---- views

void AlbumSelectNotification::UpdateView(const AllAlbumData::AlbumData* album, int32_t slot) {
    const std::optional<std::string> path =
        validSlot(album, slot) ? (*album->picturePathList)[slot] : std::optional<std::string>{};
    // True for a picture path even if its file is gone, so the delete button stays and the slot
    // can still be freed.
    const bool picture = AlbumPictureLoader::IsPicture(path);
    TexturePtr texture = picture ? AlbumPictureLoader::Load(path, md5Of(album, slot)) : nullptr;
    setPicture(iconRawImage.get(), texture);
    if (deleteBtn) deleteBtn->gameObject()->setActive(picture);
    // A picture that cannot be shown cannot be exported either.
    if (saveToDeviceAlbumBtn) saveToDeviceAlbumBtn->gameObject()->setActive(picture && texture);
    if (unlockObj) unlockObj->setActive(path && *path == "-1");
    UpdateReplaceButton();
}

void AlbumSelectNotification::UpdateReplaceButton() {
    if (!replaceConfirmBtn) return;
    const std::optional<std::string>* path = SelectedPath();
    // In replace mode an empty slot and a filled one both qualify, as does one without a stored
    // path; only a locked slot or no valid selection hides the button.
    replaceConfirmBtn->gameObject()->setActive(showType == ShowType::DeleteOrUnlock && path && !(*path && **path == "-1"));
}

void AlbumSelectNotification::UpdateAllItems() {
    for (auto& item : albumItemViewList) item->UpdateView(curAlbumData);
}

// Example with four items and slot 2 selected, starting from 0 1 2 3: moving 0, 1 and 3 to the
// front in turn gives 3 1 0 2, so 2 is drawn last and on top.
void AlbumSelectNotification::UpdateAlbumItemPos(int32_t slot, bool withAnimation) {
    engine::GameObject* grid = albumPosGridRectTransform ? albumPosGridRectTransform->gameObject() : nullptr;
    if (!grid) return;
    // Every other item to the front, in increasing order: the selected one
    // ends last (drawn on top) and lower indices lie above higher ones.
    for (auto& item : albumItemViewList)
        if (item->index != slot && item->gameObject) item->gameObject->setAsFirstSibling();
    const size_t count = albumItemViewList.size();
    for (auto& item : albumItemViewList) {
        item->CompleteTween();
        // Higher slots start first: with four items slot 3 waits 0.1 s and slot 0 waits 0.4 s, so
        // the last one arrives after 0.7 s. The subtraction cannot wrap, because each index is
        // below the count.
        if (withAnimation) item->PlayEntry(static_cast<float>(count - item->index) * kEntryStagger);
    }
}

// Two kinds of absence: nullptr means no such slot, while an empty optional is an existing slot
// without a path. The pointer leads into the model's list, so copy the value before changing the
// slot.
const std::optional<std::string>* AlbumSelectNotification::SelectedPath() const {
    if (!validSlot(curAlbumData, curSelectIndex)) return nullptr;
    return &(*curAlbumData->picturePathList)[curSelectIndex];
}

// ---- actions

void AlbumSelectNotification::OnItemBtnClick(int32_t slot) {
    // Tapping the selected slot again changes nothing, so an unlock under way for it keeps its
    // number.
    if (slot == curSelectIndex) return;
    ++requestNumber_;
    curSelectIndex = slot;
    UpdateView(curAlbumData, curSelectIndex);
    UpdateAlbumItemPos(curSelectIndex, true);
}

void AlbumSelectNotification::OnDeleteBtnClick() {
    playClick();
    // The confirm popup can outlive the page, so it holds a Ref that is tested when the answer
    // comes, not a bare pointer.
    engine::Ref<AlbumSelectNotification> self(this);
    ConfirmNotification::Show("确定删除该图片吗", [self] {
        if (self) self->DeleteSelectedPicture();
    });
}

// Frees the slot, saves, and only then deletes the file. In that order a failed save never leaves
// the stored album naming a picture that is already gone.
void AlbumSelectNotification::DeleteSelectedPicture() {
    const std::optional<std::string>* path = SelectedPath();
    if (!path || !AlbumPictureLoader::IsPicture(*path)) return;
    // A copy, because path points at the very entry that is overwritten next.
    const std::string old = **path;
    (*curAlbumData->picturePathList)[curSelectIndex] = "0";
    try {
        // nullptr stores the cached model, so the change is saved only because curAlbumData points
        // into that model.
        AllAlbumDataHelper::SaveAllData(nullptr);
    } catch (const std::exception& e) {
        // The picture stays where the save still has it.
        (*curAlbumData->picturePathList)[curSelectIndex] = old;
        engine::Log::error(std::string("Album picture delete failed: ") + e.what());
        MessageNotification::Show("删除失败");
        return;
    }
    // Another slot, perhaps in another album, may name the same file; it is then kept.
    AllAlbumDataHelper::DeletePictureIfUnreferenced(old);
    UpdateAllItems();
    UpdateView(curAlbumData, curSelectIndex);
}

void AlbumSelectNotification::OnUnlockBtnClick() {
    playClick();
    IAdvertisementManager* ads = AdvertisementUtils::Get();
    if (!ads) {
        MessageNotification::Show("解锁失败");
        return;
    }
    engine::Ref<AlbumSelectNotification> self(this);
    // Example: this request gets number 7. Selecting another slot, closing the page or tapping
    // unlock again makes it 8, and the answer to 7 is ignored.
    const int32_t request = ++requestNumber_;
    ads->ShowRewardAd(
        [self, request](IAdvertisementManager::CallBackType result) {
            // A page closed, reopened or moved to another slot meanwhile ignores the answer.
            if (!self || self->requestNumber_ != request || !self->curAlbumData) return;
            // Any result but Success leaves the slot locked and only shows the message.
            if (result != IAdvertisementManager::CallBackType::Success) {
                MessageNotification::Show("解锁失败");
                return;
            }
            self->DeleteOrUnlock();
        },
        {std::any(RewardAdRequest("相册解锁", 1))});
}

void AlbumSelectNotification::OnReplaceConfirmBtnClick() {
    if (showType != ShowType::DeleteOrUnlock) return;
    const std::optional<std::string>* path = SelectedPath();
    // Repeats the conditions of UpdateReplaceButton, so a locked slot cannot be replaced even if
    // the click arrives while the button should be hidden.
    if (!path || (*path && **path == "-1")) return;
    playClick();
    DeleteOrUnlock();
}

// Ends an unlock or a replace. In DeleteOrUnlock mode the model is not touched here: the page
// closes and the caller gets the slot number to act on.
void AlbumSelectNotification::DeleteOrUnlock() {
    if (showType == ShowType::DeleteOrUnlock) {
        // Action and slot are copied before hiding, so the callback may open this page again, and
        // so replace both members, without disturbing the call in progress.
        auto action = deleteOrUnlockAction;
        const int32_t slot = curSelectIndex;
        Hide();
        if (action) action(slot);
        return;
    }
    const std::optional<std::string>* path = SelectedPath();
    if (!path) return;
    // Kept so that a failed save can put the slot back exactly, including one that had no path.
    const std::optional<std::string> old = *path;
    (*curAlbumData->picturePathList)[curSelectIndex] = "0";
    try {
        AllAlbumDataHelper::SaveAllData(nullptr);
    } catch (const std::exception& e) {
        (*curAlbumData->picturePathList)[curSelectIndex] = old;
        engine::Log::error(std::string("Album slot unlock failed: ") + e.what());
        MessageNotification::Show("解锁失败");
        return;
    }
    if (old) AllAlbumDataHelper::DeletePictureIfUnreferenced(*old);
    UpdateAllItems();
    UpdateView(curAlbumData, curSelectIndex);
}

void AlbumSelectNotification::OnBackBtnClick() {
    playClick();
    if (showType == ShowType::Normal) {
        Hide();
        return;
    }
    engine::Ref<AlbumSelectNotification> self(this);
    ConfirmNotification::Show("确定放弃保存这次穿搭图片吗", [self] {
        if (!self) return;
        // Copied before hiding for the same reason as in DeleteOrUnlock. The page is already gone
        // when the caller hears that the replacement was given up.
        auto close = self->closeAction;
        self->Hide();
        if (close) close();
    });
}

// Exports the stored file's own bytes, not the texture on screen, so the gallery gets the picture
// without the resizing done for display.
void AlbumSelectNotification::OnSaveToDeviceAlbumBtnClick() {
    playClick();
    const std::optional<std::string>* selected = SelectedPath();
    // No selection and a slot without a path both become an empty string, which keeps the log line
    // below simple.
    const std::string path = selected && *selected ? **selected : std::string();
    const std::optional<std::string> file = AlbumPicturePath::Resolve(path);
    if (file && engine::SaveFile::fileExists(*file)) {
        try {
            engine::SaveFileSettings plain;
            plain.path = *file;
            const engine::Bytes bytes = engine::SaveFile::readRaw(plain);
            // Only the last part of the path becomes the gallery name: "a/b.png" is saved as
            // "b.png".
            if (AndroidGallerySaver::SavePng(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                             std::filesystem::path(path).filename().string())) {
                MessageNotification::Show("保存相册成功");
                return;
            }
        } catch (const std::exception& e) {
            engine::Log::error(std::string("ANDROID_GALLERY_SAVE_FAILED reason=exception ") + e.what());
        }
    } else {
        engine::Log::error("ANDROID_GALLERY_SAVE_FAILED reason=file_missing path=" + path);
    }
    // Reached by a missing file, an exception and a false from SavePng alike; only success returns
    // earlier.
    MessageNotification::Show("保存相册失败");
}

// Deactivates the page without destroying it; onDisable then drops the album and finishes the
// animations.
void AlbumSelectNotification::Hide() { gameObject()->setActive(false); }
