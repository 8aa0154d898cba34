/*
 * Switches a set of particle objects on shortly after Show and off on Hide. The pending timer is
 * known by timerIndex, and Show, Hide and onDestroy cancel it, so one component has at most one
 * start outstanding.
 */
#include "ui/ParticleUIEffect.h"

#include "core/FrameTimerManager.h"
#include "engine/core/RefVisitor.h"

void ParticleUIEffect::visitRefs(engine::RefVisitor& visitor) { visitor(particleObjArray); }

void ParticleUIEffect::awake() { SetParticlesActive(false); }

void ParticleUIEffect::onDestroy() { RemoveTimer(); }

void ParticleUIEffect::Show() {
    RemoveTimer();
    FrameTimerManager* timers = FrameTimerManager::Instance();
    if (!timers) return;
    engine::Ref<ParticleUIEffect> self = this;
    timerIndex = timers->SetTimer(
        [self] {
            // The callback holds a Ref rather than a bare pointer, so it can tell when the
            // component has gone.
            if (!self) return;
            // The timer is spent, so a later RemoveTimer must not cancel its index.
            self->timerIndex = 0;
            self->SetParticlesActive(true);
        },
        StartDelay, 1, 0);
}

void ParticleUIEffect::Hide() {
    SetParticlesActive(false);
    RemoveTimer();
}

void ParticleUIEffect::SetParticlesActive(bool active) {
    for (const auto& particle : particleObjArray)
        if (particle) particle->setActive(active);
}

void ParticleUIEffect::RemoveTimer() {
    if (timerIndex == 0) return;
    if (FrameTimerManager* timers = FrameTimerManager::Instance()) timers->RemoveTimer(timerIndex);
    timerIndex = 0;
}
