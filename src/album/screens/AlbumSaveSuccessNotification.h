#pragma once
// Shown after a dress picture went into the album: the picture, a button that
// opens its album page, a confirm button (and a hidden player-group button).
//
// Element list: 0 picture (RawImage), 1 album button, 2 confirm, 3 group button.
#include <functional>
#include <memory>

#include "engine/binding/Binding.h"
#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/controls/Button.h"
#include "ui/BaseNotificationBehaviour.h"

class AlbumSaveSuccessNotification : public BaseNotificationBehaviour {
public:
    static constexpr const char* PrefabPath =
        "Assets/AutoBundles/Prefab/Notification/AlbumSaveSuccessNotification.prefab";
    static constexpr const char* GroupPrefabPath = "Assets/AutoBundles/Prefab/Notification/AddQQGroupNotification.prefab";

    engine::Ref<engine::RawImage> iconRawImage;
    engine::Ref<engine::Button> albumBtn;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> addGroupBtn;
    std::shared_ptr<engine::Texture2D> createTex;
    int32_t albumIndex = 0;
    std::function<void()> onConfirmAction;

    static AlbumSaveSuccessNotification* Show(std::shared_ptr<engine::Texture2D> createTex, int32_t albumIndex,
                                              std::function<void()> onConfirmAction);

    AlbumSaveSuccessNotification() = default;
    AlbumSaveSuccessNotification(const AlbumSaveSuccessNotification& other) : BaseNotificationBehaviour(other) {}

    void awake() override;
    void OnAlbumBtnClick();
    void OnConfirmBtnClick();
    void OnAddGroupBtnClick();

    static void describeFields(engine::RecordType<AlbumSaveSuccessNotification>& t) {
        t.setName("AlbumSaveSuccessNotification");
    }
};
