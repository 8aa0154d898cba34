/*
 * Keeps a list of running voices and ages them by frame time instead of producing sound. start()
 * appends a voice and returns its id; the setters and queries look that id up through find(), so
 * an id no longer listed is ignored or reported as not playing. A voice leaves the list through
 * stop() or when update() finds it at its clip's length.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {
// Frame times are summed in floating point; a voice whose time is within this
// of its length has ended.
constexpr double kEndTolerance = 1e-9;
}  // namespace

VoiceId SilentAudioBackend::start(const AudioClipPtr& clip, bool loop, float volume) {
    if (!clip) {
        // 0 means no voice was started; ids count up from 1.
        return 0;
    }
    const VoiceId id = nextId_++;
    voices_.push_back(Voice{id, clip, loop, false, volume, 0.0});
    return id;
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = volume;
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (Voice* v = find(voice)) v->paused = paused;
}

void SilentAudioBackend::stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

// A paused voice still counts as playing, since it stays in the list.
bool SilentAudioBackend::isPlaying(VoiceId voice) const { return find(voice) != nullptr; }

SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void SilentAudioBackend::update(double deltaSeconds) {
    for (Voice& v : voices_)
        if (!v.paused) v.elapsed += deltaSeconds;
    // Ten frames of 0.1 s sum to 0.9999999999999999, so without the tolerance a 1 s clip would
    // last an eleventh frame.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.elapsed + kEndTolerance >= v.clip->length(); });
}

float SilentAudioBackend::volumeOf(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : -1.0f;
}

std::vector<float> SilentAudioBackend::volumesOf(const AudioClip& clip) const {
    std::vector<float> out;
    for (const Voice& v : voices_) {
        if (v.clip.get() == &clip) {
            out.push_back(v.volume);
        }
    }
    return out;
}

}  // namespace engine
