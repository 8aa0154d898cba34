/*
 * Routes sounds to indexed audio sources and manages the loads behind them. Init has to run first,
 * because Source looks up the array it fills and sounds without a source are skipped. One-shots
 * load synchronously, through the caller's reference or the pathClips_ cache. Music goes through
 * PlayBgmSelf, which starts a loaded clip at once or begins an asynchronous load whose callback
 * starts it later. A request counter per channel tells that callback whether its music is still
 * wanted, and Remember swaps the reference that keeps the channel's clip loaded.
 */
#include "ui/AudioSourceManager.h"

#include <algorithm>
#include <utility>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "persistence/UserDataManger.h"
#include "ui/AudioClipAssetLoader.h"

namespace {

// Indices 2 and 3 become slots 0 and 1 of music_ and lastBgmAssetReference. Other indices fall
// outside both arrays, so callers must check the range.
constexpr int MusicSlot(int audioSourceArrayIndex) { return audioSourceArrayIndex - AudioSourceManager::BgmIndex; }

bool IsUsable(const engine::AssetReference* reference) {
    return reference != nullptr && reference->runtimeKeyIsValid();
}

float SwitchFactor(UserDataManger& userData, UserDataManger::Key key) {
    // The stored integer works as a switch: 0 or less mutes, and 1 or more gives full volume.
    int32_t value = userData.GetKey<int32_t>(key, "");
    return std::clamp(static_cast<float>(value), 0.0f, 1.0f);
}

}  // namespace

std::array<AudioSourceManager::MusicChannel, 2> AudioSourceManager::music_;
std::map<std::string, engine::AsyncHandle<engine::AudioClip>> AudioSourceManager::pathClips_;

void AudioSourceManager::Init() {
    AudioClipAssetLoader::Register(engine::AssetCatalogue::global());
    // Emptied first, so a repeated Init does not append to the old sources, and one that finds no
    // host leaves none.
    audioSourceArray.clear();
    engine::GameObject* host = engine::GameObject::find(SoundManagerName);
    if (!host) {
        engine::Log::error(std::string("AudioSourceManager: no scene object named ") + SoundManagerName);
    } else {
        // Position in this list is the channel index, so the order of the sources under the host
        // decides which one plays what. If some are absent, Source returns nullptr for the indices
        // past the end.
        for (AudioSource* source : host->getComponentsInChildren<AudioSource>(true))
            audioSourceArray.emplace_back(source);
        if (audioSourceArray.size() < 4)
            engine::Log::error("AudioSourceManager: " + std::to_string(audioSourceArray.size()) +
                               " audio sources under " + SoundManagerName + ", 4 expected");
    }
    RefreshVolume();
}

void AudioSourceManager::RefreshVolume() {
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData) {
        engine::Log::error("AudioSourceManager: no user data to read the sound switches from");
        // The factors keep their previous values in this case.
        return;
    }
    // GameSound is not among the switches read here.
    UISound = SwitchFactor(*userData, UserDataManger::Key::SoundVolume);
    BGMSound = SwitchFactor(*userData, UserDataManger::Key::BGMVolume);
    MainCharacterSound = SwitchFactor(*userData, UserDataManger::Key::MainCharacterVolume);
}

AudioSource* AudioSourceManager::Source(int index) {
    if (index < 0 || static_cast<size_t>(index) >= audioSourceArray.size()) return nullptr;
    return audioSourceArray[static_cast<size_t>(index)].get();
}

engine::AudioClipPtr AudioSourceManager::GetAudioClip(engine::AssetReference& assetReference) {
    if (assetReference.isValid() && assetReference.isDone() &&
        assetReference.operationHandle().status() == engine::AsyncStatus::Failed) {
        // A failed earlier load is dropped so the sound can be tried afresh.
        assetReference.releaseAsset();
    }
    if (!assetReference.isValid()) assetReference.loadAssetAsync<engine::AudioClip>();
    // Blocks until the load ends. A reference whose load was already in progress skips the line
    // above and waits for that same load.
    if (!assetReference.isDone()) assetReference.operationHandle().waitForCompletion();
    const engine::AsyncOperationHandle& handle = assetReference.operationHandle();
    if (handle.status() != engine::AsyncStatus::Succeeded) {
        engine::Log::error("AudioSourceManager: sound " + assetReference.address +
                           " failed to load: " + handle.operationException());
        return nullptr;
    }
    // A successful status does not prove the asset is a clip, so the pointer is tested too.
    engine::AudioClipPtr clip = assetReference.asset<engine::AudioClip>();
    if (!clip) engine::Log::error("AudioSourceManager: " + assetReference.address + " is not an audio clip");
    return clip;
}

void AudioSourceManager::PlayUISound(engine::AssetReference* assetReference, float volume) {
    if (!IsUsable(assetReference)) {
        engine::Log::info("assetReference is null");
        return;
    }
    // The load stays with the caller's reference; nothing here releases it.
    engine::AudioClipPtr clip = GetAudioClip(*assetReference);
    if (AudioSource* source = Source(UISoundIndex); source && clip) source->PlayOneShot(clip, UISound * volume);
}

void AudioSourceManager::PlayUISound(const std::string& path, float volume) {
    // The address is the cache key: the first call blocks on the load, and later calls reuse the
    // held handle until Shutdown.
    auto it = pathClips_.find(path);
    if (it == pathClips_.end()) {
        auto handle = engine::AssetCatalogue::global().loadAsset<engine::AudioClip>(path);
        handle.waitForCompletion();
        // A failed load is released and not cached, so the next call with this path tries again.
        if (handle.status() != engine::AsyncStatus::Succeeded) {
            engine::Log::error("AudioSourceManager: sound " + path + " failed to load: " + handle.operationException());
            handle.release();
            return;
        }
        it = pathClips_.emplace(path, handle).first;
    }
    engine::AudioClipPtr clip = it->second.valid() ? it->second.result() : nullptr;
    if (AudioSource* source = Source(UISoundIndex); source && clip) source->PlayOneShot(clip, UISound * volume);
}

void AudioSourceManager::PlayGameSound(engine::AssetReference* assetReference, float volume) {
    if (!IsUsable(assetReference)) {
        engine::Log::info("assetReference is null");
        return;
    }
    engine::AudioClipPtr clip = GetAudioClip(*assetReference);
    if (AudioSource* source = Source(GameSoundIndex); source && clip) source->PlayOneShot(clip, GameSound * volume);
}

void AudioSourceManager::StopGameSound() {
    if (AudioSource* source = Source(GameSoundIndex)) source->Stop();
}

void AudioSourceManager::PlayMainCharacterSound(engine::AssetReference* assetReference, float volume) {
    // The sound ends up at GameSound * MainCharacterSound * volume. It shares source 1 with the
    // game sounds, so StopGameSound cuts it off too.
    PlayGameSound(assetReference, MainCharacterSound * volume);
}

void AudioSourceManager::PlayBgm(engine::AssetReference* assetReference, float volume) {
    // The music switch is applied here and in PlayBgm2, so a direct call to PlayBgmSelf must pass
    // the final volume.
    PlayBgmSelf(assetReference, BGMSound * volume, BgmIndex);
}

void AudioSourceManager::PlayBgm2(engine::AssetReference* assetReference, float volume) {
    PlayBgmSelf(assetReference, BGMSound * volume, Bgm2Index);
}

void AudioSourceManager::PlayBgmSelf(engine::AssetReference* assetReference, float volume, int audioSourceArrayIndex) {
    // Checked before the index becomes a slot: index 1 would give slot -1.
    if (audioSourceArrayIndex != BgmIndex && audioSourceArrayIndex != Bgm2Index) {
        engine::Log::error("AudioSourceManager: channel " + std::to_string(audioSourceArrayIndex) + " plays no music");
        return;
    }
    const int slot = MusicSlot(audioSourceArrayIndex);
    MusicChannel& channel = music_[slot];
    // Whatever this channel was still loading is superseded.
    ++channel.request;
    // The counter is raised before this release, so a callback that ran during it would already
    // find itself stale.
    if (channel.pending.isValid()) channel.pending.releaseAsset();

    if (!IsUsable(assetReference)) {
        // The pending load is dropped by now, so no late callback can restart the music. The
        // remembered reference keeps its load until other music replaces it or Shutdown runs.
        if (AudioSource* source = Source(audioSourceArrayIndex)) source->StopMusic();
        return;
    }

    engine::AssetReference& remembered = lastBgmAssetReference[slot];
    // Matching the reference is not enough; its load must still be held. The flag spares a second
    // load when the same music is asked for again.
    const bool isRemembered = remembered == *assetReference && remembered.isValid();
    // Already loaded: through the caller's reference, or as this channel's music.
    const engine::AssetReference* loaded = nullptr;
    // Neither test waits. A caller's load that is still in progress falls through to the channel's
    // own load below, unless the remembered one is done.
    if (assetReference->isDone())
        loaded = assetReference;
    else if (isRemembered && remembered.isDone())
        loaded = &remembered;
    if (loaded) {
        engine::AudioClipPtr clip = loaded->asset<engine::AudioClip>();
        // Music already playing on this channel goes on, since nothing has stopped it.
        if (!clip) {
            LogBgmFailure(*assetReference);
            return;
        }
        // The new clip is put on the source before Remember releases the load of the previous one.
        StartBgm(audioSourceArrayIndex, clip, volume);
        if (!isRemembered) {
            // The channel's own load, so the caller's release never drops it.
            engine::AssetReference own(assetReference->address, assetReference->subAsset);
            own.loadAssetAsync<engine::AudioClip>();
            Remember(slot, std::move(own));
        }
        return;
    }

    // A fresh reference with the same address and sub-asset belongs to the channel, so the
    // callback does not depend on the caller's object still existing. The previous music plays on
    // until the new clip is ready.
    channel.pending = engine::AssetReference(assetReference->address, assetReference->subAsset);
    auto handle = channel.pending.loadAssetAsync<engine::AudioClip>();
    // Captured by value for the callback to compare: if this is request 5, another PlayBgmSelf on
    // the channel makes the counter 6, and the load of 5 ends without playing.
    const std::uint64_t request = channel.request;
    handle.onCompleted([audioSourceArrayIndex, slot, request, volume](engine::AsyncHandle<engine::AudioClip> done) {
        MusicChannel& current = music_[slot];
        if (current.request != request) return;  // stale: released when superseded
        // The load leaves pending before it is used. Otherwise the next request on this channel
        // would release a load that lastBgmAssetReference has taken over.
        engine::AssetReference loadedReference = std::move(current.pending);
        current.pending = engine::AssetReference();
        engine::AudioClipPtr clip = done.status() == engine::AsyncStatus::Succeeded ? done.result() : nullptr;
        if (!clip) {
            LogBgmFailure(loadedReference);
            // The failed load is given back here because nothing else holds it now; the remembered
            // reference stays as it was.
            if (loadedReference.isValid()) loadedReference.releaseAsset();
            return;
        }
        StartBgm(audioSourceArrayIndex, clip, volume);
        Remember(slot, std::move(loadedReference));
    });
}

void AudioSourceManager::StartBgm(int audioSourceArrayIndex, const engine::AudioClipPtr& clip, float volume) {
    // Without a source the music is skipped, although PlayBgmSelf still remembers its reference.
    if (AudioSource* source = Source(audioSourceArrayIndex)) source->PlayMusic(clip, volume, BgmFadeSeconds);
}

void AudioSourceManager::Remember(int slot, engine::AssetReference reference) {
    engine::AssetReference& remembered = lastBgmAssetReference[slot];
    // The slot owns one load at a time, so the old one is released before being overwritten. The
    // new reference arrives with its load already started, and ownership passes to the slot.
    if (remembered.isValid()) remembered.releaseAsset();
    remembered = std::move(reference);
}

void AudioSourceManager::LogBgmFailure(const engine::AssetReference& assetReference) {
    engine::Log::error("加载BGM " + assetReference.address + " 失败");
}

const engine::AssetReference& AudioSourceManager::LastBgmAssetReference(int audioSourceArrayIndex) {
    // Static, so that a reference to it can be returned for any index other than 2 and 3.
    static const engine::AssetReference none;
    const int slot = MusicSlot(audioSourceArrayIndex);
    return slot == 0 || slot == 1 ? lastBgmAssetReference[slot] : none;
}

void AudioSourceManager::Shutdown() {
    for (int slot = 0; slot < 2; ++slot) {
        MusicChannel& channel = music_[slot];
        // Raised, not reset to 0: after a reset, a new request could get the same number as a load
        // from before the shutdown, whose callback would then pass as current.
        ++channel.request;
        if (channel.pending.isValid()) channel.pending.releaseAsset();
        channel.pending = engine::AssetReference();
        if (lastBgmAssetReference[slot].isValid()) lastBgmAssetReference[slot].releaseAsset();
        lastBgmAssetReference[slot] = engine::AssetReference();
    }
    // The handles are released one by one before the map forgets them, which ends the hold that
    // PlayUISound by path keeps on its clips.
    for (auto& [path, handle] : pathClips_)
        if (handle.valid()) handle.release();
    pathClips_.clear();
    audioSourceArray.clear();
    UISound = BGMSound = GameSound = MainCharacterSound = 1.0f;
}
