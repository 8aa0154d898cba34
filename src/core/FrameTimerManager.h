#pragma once
// Delayed and repeating callbacks on real (unscaled) time, looked at once per
// frame. One instance per scene (FrameTimerManager::Instance()); its pending
// timers go with the scene. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/ISingleton.h"
#include "core/ResourcePool.h"
#include "core/ResourcePoolItem.h"
#include "engine/core/Component.h"

class FrameTimerManager : public engine::Component, public ISingleton {
public:
    class Data : public ResourcePoolItem {
    public:
        int32_t index = 0;  // 0 once finished or removed
        std::function<void()> callBack;
        int32_t triggerCount = 0;  // remaining runs; <= 0 at creation: repeats until removed
        float deltaTime = 0;
        float nextTriggerTime = 0;  // seconds of real time since start

        void CleanUp() override;
    };

    // The current scene's manager, created on first use (nullptr while the
    // application is ending).
    static FrameTimerManager* Instance();

    void Init() override {}

    // Returns the timer's identifier (never 0 or -1).
    int32_t SetTimer(std::function<void()> callBack, float delayTime, int32_t triggerCount, float deltaTime);
    // Cancels a pending timer; -1, 0 and unknown identifiers are ignored.
    void RemoveTimer(int32_t timerIndex);

    void update() override;
    void onDestroy() override;

    static int32_t TimerIndex;

    std::shared_ptr<ResourcePool<Data>> dataPool = ResourcePool<Data>::GetPool(false);
    std::vector<std::shared_ptr<Data>> dataList;
    std::vector<int32_t> giveBackDataList;

private:
    // Bookkeeping after a record's callback ran (or threw).
    void AfterTrigger(int32_t position);
    void GiveBackNoted();

    bool inPass_ = false;
};
