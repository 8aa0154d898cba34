/*
 * Declares an effect component that drives a list of particle objects through one delayed start.
 */
#pragma once
// Particle bursts: the particle objects stay off until 0.01 s after each
// showing, so every showing restarts them.
#include <cstdint>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/prefab/ObjectReference.h"
#include "ui/IUIEffect.h"

class ParticleUIEffect : public engine::Component, public IUIEffect {
public:
    static constexpr float StartDelay = 0.01f;

    // Filled from prefab data through describeFields; empty or destroyed entries are skipped when
    // switching.
    std::vector<engine::Ref<engine::GameObject>> particleObjArray;
    // Index of the pending start timer, 0 when none is pending; it returns to 0 when the timer
    // fires or is removed.
    int32_t timerIndex = 0;

    void awake() override;
    void onDestroy() override;
    void Show() override;
    void Hide() override;
    void visitRefs(engine::RefVisitor& visitor) override;

    static void describeFields(engine::RecordType<ParticleUIEffect>& t) {
        t.setName("ParticleUIEffect");
        t.field("particleObjArray", &ParticleUIEffect::particleObjArray);
    }

private:
    void SetParticlesActive(bool active);
    void RemoveTimer();
};
