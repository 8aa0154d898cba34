/*
 * Plays the common button click through AudioSourceManager. The clip reference is built from the
 * scene manager's sound configuration on the first click that finds one and then kept, so later
 * clicks skip the lookup until Reset.
 */
#include "ui/AudioSourceManagerEasy.h"

#include "sceneflow/SceneManager.h"
#include "config/SoundGlobalSetting.h"
#include "ui/AudioSourceManager.h"

void AudioSourceManagerEasy::PlayUISound_BtnClick() {
    if (!commonBtnAudioClipAssetReference) {
        SceneManager* scenes = SceneManager::Instance.get();
        if (scenes && scenes->soundGlobalSetting)
            commonBtnAudioClipAssetReference.emplace(scenes->soundGlobalSetting->btnSound.address,
                                                     scenes->soundGlobalSetting->btnSound.subAsset);
    }
    // With no configuration the call still goes out with a null reference, and the next click
    // tries again.
    AudioSourceManager::PlayUISound(commonBtnAudioClipAssetReference ? &*commonBtnAudioClipAssetReference : nullptr, 1.0f);
}

void AudioSourceManagerEasy::Reset() {
    if (commonBtnAudioClipAssetReference && commonBtnAudioClipAssetReference->isValid())
        commonBtnAudioClipAssetReference->releaseAsset();
    commonBtnAudioClipAssetReference.reset();
}
