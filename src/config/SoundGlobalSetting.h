/*
 * Holds the sound clips as asset references under one fixed address, and lists them for the
 * binding so that a loaded record can fill them.
 */
#pragma once
// Sound configuration record ("Assets/AutoBundles/Config/GlobalSetting/SoundGlobalSetting.asset"):
// references to the clips the audio components and screens play.
#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"

struct SoundGlobalSetting {
    static constexpr const char* Address = "Assets/AutoBundles/Config/GlobalSetting/SoundGlobalSetting.asset";

    engine::AssetReference btnSound;
    engine::AssetReference rightSound;
    engine::AssetReference wrongSound;
    engine::AssetReference questionSound;
    engine::AssetReference windowSound;
    engine::AssetReference tipsSound;
    engine::AssetReference passLevelSound;
    engine::AssetReference lobbyBgm;

    // Every clip is registered as required, so none has a fallback declared here. The quoted names
    // are separate from the C++ members: renaming a member leaves its bound name unchanged, and a
    // new clip needs a line here as well as a member.
    static void describeFields(engine::RecordType<SoundGlobalSetting>& t) {
        t.setName("SoundGlobalSetting");
        t.required("btnSound", &SoundGlobalSetting::btnSound);
        t.required("rightSound", &SoundGlobalSetting::rightSound);
        t.required("wrongSound", &SoundGlobalSetting::wrongSound);
        t.required("questionSound", &SoundGlobalSetting::questionSound);
        t.required("windowSound", &SoundGlobalSetting::windowSound);
        t.required("tipsSound", &SoundGlobalSetting::tipsSound);
        t.required("passLevelSound", &SoundGlobalSetting::passLevelSound);
        t.required("lobbyBgm", &SoundGlobalSetting::lobbyBgm);
    }
};
