/*
 * Shows the picture just saved and leads on to its album page. awake wires the widgets, Show then
 * fills in the picture, the album index and the callback, and the click handlers use those values
 * later.
 */
#include "album/screens/AlbumSaveSuccessNotification.h"

#include "album/data/AllAlbumDataHelper.h"
#include "album/screens/AlbumSelectNotification.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/NotificationManager.h"
#include "engine/core/World.h"
#include "core/UIElementBuilder.h"

AlbumSaveSuccessNotification* AlbumSaveSuccessNotification::Show(std::shared_ptr<engine::Texture2D> tex,
                                                                 int32_t index, std::function<void()> onConfirm) {
    auto* popup = NotificationManager::ShowNotification<AlbumSaveSuccessNotification>(PrefabPath);
    // No popup means onConfirm is never kept or called, so a caller that depends on it must check
    // for nullptr.
    if (!popup) return nullptr;
    popup->createTex = std::move(tex);
    popup->albumIndex = index;
    popup->onConfirmAction = std::move(onConfirm);
    if (popup->iconRawImage) popup->iconRawImage->setTexture(popup->createTex);
    return popup;
}

// The element positions are fixed by the prefab. The builder is only a lookup table and is
// destroyed once read, so widgets must be fetched before that.
void AlbumSaveSuccessNotification::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        iconRawImage = elements->GetComponentAt<engine::RawImage>(0);
        albumBtn = elements->GetComponentAt<engine::Button>(1);
        confirmBtn = elements->GetComponentAt<engine::Button>(2);
        addGroupBtn = elements->GetComponentAt<engine::Button>(3);
        engine::destroyImmediate(elements);
    }
    if (albumBtn) albumBtn->onClick().addListener([this] { OnAlbumBtnClick(); });
    if (confirmBtn) confirmBtn->onClick().addListener([this] { OnConfirmBtnClick(); });
    if (addGroupBtn) {
        addGroupBtn->onClick().addListener([this] { OnAddGroupBtnClick(); });
        // Wired but hidden, so its handler runs only if something activates the button.
        addGroupBtn->gameObject()->setActive(false);
    }
}

void AlbumSaveSuccessNotification::OnAlbumBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    try {
        // FindAlbum looks only in the cached model, so GetData must load it first. An index
        // outside the model gives nullptr, which the album page logs and refuses. This popup stays
        // open underneath.
        AllAlbumDataHelper::GetData();
        AlbumSelectNotification::Show(AllAlbumDataHelper::FindAlbum(albumIndex));
    } catch (const std::exception& e) {
        engine::Log::error(std::string("AlbumSaveSuccessNotification: ") + e.what());
    }
}

void AlbumSaveSuccessNotification::OnConfirmBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    // The callback runs before the popup is hidden; if it throws, the popup stays visible.
    if (onConfirmAction) onConfirmAction();
    gameObject()->setActive(false);
}

void AlbumSaveSuccessNotification::OnAddGroupBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    NotificationManager::ShowNotification(GroupPrefabPath);
}
