#pragma once
// The album page: the slots of one album as a small pile of photos with one
// large view of the selected slot. Normal mode browses (delete, export to the
// phone gallery, unlock a locked slot with an advert); DeleteOrUnlock mode,
// opened when a new dress picture finds no free slot, lets the player pick
// the slot it goes to (the caller stores it there).
//
// Element list: 0 large view (RawImage), 1 delete, 2 export, 3 back, 4 slot
// item parent (one child per slot), 5 lock panel, 6 unlock button, 7 title.
// A slot item's first child has an element list: 0 picture, 1 lock mark (both
// RawImages with buttons); the lock mark's parent is shown for locked slots.
#include <functional>
#include <memory>
#include <vector>

#include "album/AllAlbumData.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/BaseNotificationBehaviour.h"

class AlbumSelectNotification : public BaseNotificationBehaviour {
public:
    static constexpr const char* PrefabPath = "Assets/AutoBundles/Prefab/Notification/AlbumSelectNotification.prefab";
    // The picture of the replace button: the dress panel's sure button's.
    static constexpr const char* SureBtnName = "SureBtn";
    // Its look when no such button is loaded.
    static constexpr const char* ReplaceFallbackSprite = "Assets/AutoBundles/Pictures/UI/Popup/btn_rose.png";
    static constexpr const char* ReplaceCaptionName = "ReplaceCaption";

    enum class ShowType { Normal = 0, DeleteOrUnlock = 1 };

    class AlbumItemView {
    public:
        AlbumSelectNotification* notification = nullptr;
        int index = 0;
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::RectTransform> rectTransform;
        engine::Ref<engine::CanvasGroup> canvasGroup;
        engine::Ref<engine::RawImage> itemIconRawImage;
        engine::Ref<engine::RawImage> unlockRawImage;
        engine::Ref<engine::GameObject> unlockObj;
        engine::Sequence tween;

        AlbumItemView(AlbumSelectNotification* owner, engine::GameObject* item, int index);
        void UpdateView(const AllAlbumData::AlbumData* album);
        // Completes and drops the running entry animation.
        void CompleteTween();
        // Fades in from 50 units to the left after `delay` seconds.
        void PlayEntry(float delay);
    };

    engine::Ref<engine::RawImage> iconRawImage;
    engine::Ref<engine::Button> deleteBtn;
    engine::Ref<engine::Button> saveToDeviceAlbumBtn;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::RectTransform> albumPosGridRectTransform;
    engine::Ref<engine::GameObject> unlockObj;
    engine::Ref<engine::Button> unlockBtn;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> replaceConfirmBtn;
    std::vector<std::unique_ptr<AlbumItemView>> albumItemViewList;

    ShowType showType = ShowType::Normal;
    // Points into AllAlbumDataHelper's model; cleared when the page is disabled.
    AllAlbumData::AlbumData* curAlbumData = nullptr;
    std::function<void(int32_t)> deleteOrUnlockAction;
    std::function<void()> closeAction;
    int32_t curSelectIndex = 0;

    // Open the page on the album's cover slot; nullptr when it cannot be shown.
    static AlbumSelectNotification* Show(AllAlbumData::AlbumData* albumData);
    static AlbumSelectNotification* ShowDeleteOrUnlock(AllAlbumData::AlbumData* albumData,
                                                       std::function<void(int32_t)> deleteOrUnlockAction,
                                                       std::function<void()> closeAction);

    AlbumSelectNotification() = default;
    AlbumSelectNotification(const AlbumSelectNotification& other) : BaseNotificationBehaviour(other) {}

    void awake() override;
    void onDisable() override;

    void UpdateView(const AllAlbumData::AlbumData* album, int32_t slot);
    void UpdateAllItems();
    void UpdateAlbumItemPos(int32_t slot, bool withAnimation);
    void UpdateReplaceButton();
    void OnItemBtnClick(int32_t slot);
    void OnDeleteBtnClick();
    void DeleteSelectedPicture();
    void OnUnlockBtnClick();
    void OnReplaceConfirmBtnClick();
    // Hands the slot to the caller (DeleteOrUnlock mode) or frees it (Normal mode).
    void DeleteOrUnlock();
    void OnBackBtnClick();
    void OnSaveToDeviceAlbumBtnClick();

    static void describeFields(engine::RecordType<AlbumSelectNotification>& t) {
        t.setName("AlbumSelectNotification");
    }

private:
    static AlbumSelectNotification* Open(AllAlbumData::AlbumData* albumData, ShowType type,
                                         std::function<void(int32_t)> deleteOrUnlockAction,
                                         std::function<void()> closeAction);
    void Bind(AllAlbumData::AlbumData* albumData, ShowType type, std::function<void(int32_t)> deleteOrUnlockAction,
              std::function<void()> closeAction);
    void CreateReplaceConfirmButton();
    void SetTitle();
    // The selected slot's path when the slot exists; nullopt otherwise.
    const std::optional<std::string>* SelectedPath() const;
    void Hide();

    // Identifies the advert request still waiting; a change makes its answer stale.
    int32_t requestNumber_ = 0;
};
