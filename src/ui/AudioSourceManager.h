#pragma once
// All sound of the game, on the four audio sources under the start scene's
// "SoundManager" object (hierarchy order): 0 interface sounds (one-shots),
// 1 game sounds and voice lines (one-shots, can be stopped), 2 background
// music and 3 a second music layer (both looping, 1 s fade-in). The player's
// switches (user data SoundVolume, BGMVolume, MainCharacterVolume) scale the
// volumes of sounds started after RefreshVolume. Clips come from the asset
// catalogue by reference or address. Static, main thread only.
//
// Each music channel remembers the reference it last started and holds its
// own catalogue load of it, released when that channel starts other music;
// so music still playing on the other channel is never released.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "ui/AudioSource.h"

class AudioSourceManager {
public:
    AudioSourceManager() = delete;

    static constexpr const char* SoundManagerName = "SoundManager";
    static constexpr int UISoundIndex = 0;
    static constexpr int GameSoundIndex = 1;
    static constexpr int BgmIndex = 2;
    static constexpr int Bgm2Index = 3;
    static constexpr double BgmFadeSeconds = 1.0;

    // The audio sources under "SoundManager" (inactive ones included).
    static inline std::vector<engine::Ref<AudioSource>> audioSourceArray;
    // The music last started on channel 2 ([0]) and channel 3 ([1]); each
    // holds its own load of the clip while remembered.
    static inline std::array<engine::AssetReference, 2> lastBgmAssetReference;
    static inline float UISound = 1.0f;
    static inline float BGMSound = 1.0f;
    static inline float GameSound = 1.0f;
    static inline float MainCharacterSound = 1.0f;

    // Collects the audio sources, registers the clip loader with the global
    // catalogue, then RefreshVolume(). Called by GameStart.
    static void Init();
    // Re-reads the three switches (each stored value clamped to 0..1).
    static void RefreshVolume();

    // Null or invalid references log "assetReference is null" and play nothing.
    static void PlayUISound(engine::AssetReference* assetReference, float volume);
    // By asset address; the clip stays loaded for later calls.
    static void PlayUISound(const std::string& path, float volume);
    static void PlayGameSound(engine::AssetReference* assetReference, float volume);
    static void StopGameSound();
    static void PlayMainCharacterSound(engine::AssetReference* assetReference, float volume);
    // Music of channel 2 / 3; a null or invalid reference stops that channel.
    static void PlayBgm(engine::AssetReference* assetReference, float volume);
    static void PlayBgm2(engine::AssetReference* assetReference, float volume);
    static void PlayBgmSelf(engine::AssetReference* assetReference, float volume, int audioSourceArrayIndex);

    // The reference's clip: the one it already holds, else loaded synchronously
    // through it. nullptr (error logged) when it does not load as a clip.
    static engine::AudioClipPtr GetAudioClip(engine::AssetReference& assetReference);

    // The reference remembered for music channel 2 or 3 (empty when none).
    static const engine::AssetReference& LastBgmAssetReference(int audioSourceArrayIndex);
    // The source at `index`; nullptr when there is none (or it was destroyed).
    static AudioSource* Source(int index);

    // Releases every load held, forgets the sources and pending music loads,
    // and puts the factors back to 1 (tests; a fresh start).
    static void Shutdown();

private:
    struct MusicChannel {
        engine::AssetReference pending;  // the music being loaded for the channel
        std::uint64_t request = 0;       // the current request; older loads are stale
    };
    static std::array<MusicChannel, 2> music_;
    static std::map<std::string, engine::AsyncHandle<engine::AudioClip>> pathClips_;

    static void StartBgm(int audioSourceArrayIndex, const engine::AudioClipPtr& clip, float volume);
    static void Remember(int slot, engine::AssetReference reference);
    static void LogBgmFailure(const engine::AssetReference& assetReference);
};
