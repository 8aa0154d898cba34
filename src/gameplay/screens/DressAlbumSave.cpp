// The dress panel's sure action: the finished outfit becomes a picture in the
// level's album, in a free or matching slot at once or, after the player's
// consent, in a slot the player picks. Whatever happens, the speech phase
// follows.
#include <exception>

#include "album/data/AllAlbumDataHelper.h"
#include "album/screens/AlbumSaveSuccessNotification.h"
#include "album/screens/AlbumSelectNotification.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "gameplay/screens/InGameDressPanel.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/ConfirmNotification.h"
#include "ui/MessageNotification.h"
#include "ui/ScreenShotEffect.h"

namespace {

// The path slot `saveIndex` of the album holds now ("" when none).
std::string slotPath(int32_t albumIndex, int32_t saveIndex) {
    const AllAlbumData::AlbumData* album = AllAlbumDataHelper::FindAlbum(albumIndex);
    if (!album || !album->picturePathList || saveIndex < 0 ||
        static_cast<size_t>(saveIndex) >= album->picturePathList->size())
        return {};
    const auto& p = (*album->picturePathList)[static_cast<size_t>(saveIndex)];
    return p ? *p : std::string();
}

}  // namespace

void InGameDressPanel::OnSureBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    if (!dressGamePlayData) return;
    std::string file;
    try {
        file = createTexData.GetPath();
    } catch (const std::exception& e) {
        // The outfit cannot be described: nothing is saved, dressing goes on.
        engine::Log::error(std::string("InGameDressPanel sure action: ") + e.what());
        return;
    }
    const int32_t albumIndex = dressGamePlayData->albumIndex;
    int32_t slot = -1;
    bool automatic = false;
    try {
        automatic = AllAlbumDataHelper::TryGetAutomaticSaveIndex(albumIndex, file, slot);
    } catch (const std::exception& e) {
        engine::Log::error(std::string(SaveFailedLog) + std::to_string(albumIndex) + " slot=-1 " + e.what());
        MessageNotification::Show(SaveFailedText);
        speakSubPanel.Show();
        return;
    }
    if (automatic) {
        SaveToAlbum(slot);
        return;
    }
    engine::Ref<InGameDressPanel> self = this;
    const int32_t request = saveRequest_;
    // The popups outlive a scene change: their actions check the panel and its record.
    auto speech = [self, request] {
        if (InGameDressPanel* p = self.get(); p && p->saveRequest_ == request) p->speakSubPanel.Show();
    };
    ConfirmNotification::Show(
        OverwriteQuestion,
        [self, request, albumIndex, speech] {
            InGameDressPanel* p = self.get();
            if (!p || p->saveRequest_ != request) return;
            AllAlbumData::AlbumData* album = AllAlbumDataHelper::FindAlbum(albumIndex);
            auto chosen = [self, request](int32_t s) {
                if (InGameDressPanel* q = self.get(); q && q->saveRequest_ == request) q->SaveToAlbum(s);
            };
            if (!AlbumSelectNotification::ShowDeleteOrUnlock(album, chosen, speech)) speech();
        },
        speech);
}

void InGameDressPanel::SaveToAlbum(int32_t saveIndex) {
    if (!dressGamePlayData) return;
    const std::string replaced = slotPath(dressGamePlayData->albumIndex, saveIndex);
    AudioSourceManager::PlayUISound(CameraShutterPath, 1);
    const float delay = ScreenShotEffect::ShowEffect();
    FrameTimerManager* timers = FrameTimerManager::Instance();
    if (!timers) {
        TakePicture(saveIndex, replaced);
        return;
    }
    // The picture is composed and encoded on a worker while the flash runs.
    createTexData.PrepareTexture();
    ArmSaveStep(*timers, delay, [saveIndex, replaced](InGameDressPanel& p) { p.TakePictureWhenReady(saveIndex, replaced); });
}

void InGameDressPanel::ArmSaveStep(FrameTimerManager& timers, float delay, std::function<void(InGameDressPanel&)> step) {
    if (FrameTimerManager* old = saveTimerOwner_.get()) old->RemoveTimer(saveTimer_);
    saveTimerOwner_ = &timers;
    const int32_t request = saveRequest_;
    engine::Ref<InGameDressPanel> self = this;
    saveTimer_ = timers.SetTimer(
        [self, request, step = std::move(step)] {
            InGameDressPanel* p = self.get();
            if (!p) {
                ScreenShotEffect::HideEffect();
                return;
            }
            p->saveTimerOwner_ = nullptr;
            p->saveTimer_ = -1;
            // The panel has left the record the picture was asked for.
            if (p->saveRequest_ != request) {
                ScreenShotEffect::HideEffect();
                return;
            }
            step(*p);
        },
        delay, 1, 0);
}

void InGameDressPanel::TakePictureWhenReady(int32_t saveIndex, const std::string& replacedPath) {
    // On a real clock the flash stays up a frame longer while the worker is
    // still at it, so no frame waits for it; on virtual time (tests, scripted
    // runs) time moves only with frames, and the frame ending the flash waits.
    FrameTimerManager* timers = FrameTimerManager::Instance();
    const engine::World* world = gameObject()->world();
    if (!createTexData.IsPreparedTextureReady() && timers && world &&
        world->clock().mode() == engine::ClockMode::RealTime) {
        ArmSaveStep(*timers, 0, [saveIndex, replacedPath](InGameDressPanel& p) {
            p.TakePictureWhenReady(saveIndex, replacedPath);
        });
        return;
    }
    TakePicture(saveIndex, replacedPath);
}

void InGameDressPanel::TakePicture(int32_t saveIndex, const std::string& replacedPath) {
    const int32_t albumIndex = dressGamePlayData ? dressGamePlayData->albumIndex : 0;
    std::shared_ptr<engine::Texture2D> picture;
    try {
        picture = createTexData.GetTexture();
        if (!picture) throw std::logic_error(TextureNotCreated);
        AllAlbumDataHelper::SetAlbumDataAndSave(albumIndex, saveIndex, createTexData.GetPath(), createTexData.GetMD5(),
                                                {picture->width(), picture->height()});
        AllAlbumDataHelper::DeletePictureIfUnreferenced(replacedPath);
    } catch (const std::exception& e) {
        engine::Log::error(std::string(SaveFailedLog) + std::to_string(albumIndex) + " slot=" +
                           std::to_string(saveIndex) + " " + e.what());
        MessageNotification::Show(SaveFailedText);
        speakSubPanel.Show();
        ScreenShotEffect::HideEffect();
        return;
    }
    // This frame kept the picture; the popup and the flash's end come in the next.
    if (FrameTimerManager* timers = FrameTimerManager::Instance())
        ArmSaveStep(*timers, 0, [picture, albumIndex](InGameDressPanel& p) { p.ShowSaved(picture, albumIndex); });
    else
        ShowSaved(picture, albumIndex);
}

void InGameDressPanel::ShowSaved(const std::shared_ptr<engine::Texture2D>& picture, int32_t albumIndex) {
    engine::Ref<InGameDressPanel> self = this;
    const int32_t request = saveRequest_;
    auto speech = [self, request] {
        if (InGameDressPanel* p = self.get(); p && p->saveRequest_ == request) p->speakSubPanel.Show();
    };
    try {
        if (!AlbumSaveSuccessNotification::Show(picture, albumIndex, speech)) speech();
    } catch (const std::exception& e) {
        // The picture is kept already: only the popup is missing.
        engine::Log::error(std::string("InGameDressPanel saved popup: ") + e.what());
        speech();
    }
    ScreenShotEffect::HideEffect();
}
