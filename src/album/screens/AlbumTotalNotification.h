#pragma once
// The album grid: one cell per album with its cover picture, and the count of
// collected pictures out of all slots. Opened from the lobby's album button.
//
// Element list: 0 back button, 1 grid (with GridLayoutGroupInit), 2 progress
// text. A cell's element list: 0 cover frame, 1 cover picture (RawImage),
// 2 cover button; the cell's own button answers cells without a cover.
#include <memory>
#include <string>

#include "album/AlbumTotalData.h"
#include "album/AllAlbumData.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/BaseNotificationBehaviour.h"
#include "ui/GridLayoutGroupInit.h"
#include "ui/IGridLayoutGroupItemInit.h"

class AlbumTotalNotification : public BaseNotificationBehaviour {
public:
    // The address's spelling is the one every caller uses.
    static constexpr const char* PrefabPath = "Assets/AutoBundles/Prefab/Notification/AlbumTotalNotificaiton.prefab";

    class ItemView : public IGridLayoutGroupItemInit {
    public:
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::GameObject> iconTotalObj;
        engine::Ref<engine::RawImage> iconRawImage;
        engine::Ref<engine::Button> iconBtn;
        engine::Ref<engine::Button> bgBtn;
        // Points into AllAlbumDataHelper's model.
        AllAlbumData::AlbumData* data = nullptr;

        void Init(engine::GameObject* go) override;
        // objectData: an AllAlbumData::AlbumData*.
        void Update(const std::any& objectData, int index) override;
        // The cell's tilt for its index: -2.5, 2.5, 2.5, -2.5 degrees, repeating.
        static float TiltFor(int index);
        void OnIconBtnClick();
        void OnBgBtnClick();
    };

    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::RectTransform> albumGridRectTransform;
    engine::Ref<engine::Text> progressText;
    engine::Ref<GridLayoutGroupInit> gridLayoutGroupInit;
    std::shared_ptr<AlbumTotalData> albumTotalData;

    // Opens the grid and shows it; nullptr when it cannot be opened.
    static AlbumTotalNotification* Open();
    // Refreshes the grid and the counter (the popup is open).
    void Show();

    // Pictures counted by the grid: MD5 entries of albums that have a cover.
    static int32_t CollectedCount(const AllAlbumData& data);

    AlbumTotalNotification() = default;
    AlbumTotalNotification(const AlbumTotalNotification& other) : BaseNotificationBehaviour(other) {}

    void awake() override;
    void OnBackBtnClick();

    static void describeFields(engine::RecordType<AlbumTotalNotification>& t) { t.setName("AlbumTotalNotification"); }
};
