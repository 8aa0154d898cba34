#include "core/FrameTimerManager.h"

#include <algorithm>
#include <limits>

#include "core/SingletonManager.h"
#include "core/SystemStateManager.h"
#include "engine/core/Time.h"

int32_t FrameTimerManager::TimerIndex = 1;

void FrameTimerManager::Data::CleanUp() {
    index = 0;
    callBack = nullptr;
    triggerCount = 0;
    deltaTime = 0;
    nextTriggerTime = 0;
}

FrameTimerManager* FrameTimerManager::Instance() { return SingletonManager::GetInstance<FrameTimerManager>(false); }

int32_t FrameTimerManager::SetTimer(std::function<void()> callBack, float delayTime, int32_t triggerCount,
                                    float deltaTime) {
    std::shared_ptr<Data> data = dataPool->GetNew();
    data->index = TimerIndex;
    // After a full turn of identifiers start again at 1: 0 and -1 never name a timer.
    TimerIndex = TimerIndex == std::numeric_limits<int32_t>::max() ? 1 : TimerIndex + 1;
    data->callBack = std::move(callBack);
    data->deltaTime = deltaTime;
    data->triggerCount = triggerCount;
    data->nextTriggerTime = static_cast<float>(engine::Time::realtimeSinceStartup() + delayTime);
    dataList.push_back(data);
    return data->index;
}

void FrameTimerManager::RemoveTimer(int32_t timerIndex) {
    // 0 is what finished records carry; matching it would note one twice.
    if (timerIndex == -1 || timerIndex == 0) return;
    for (size_t i = 0; i < dataList.size(); ++i) {
        if (dataList[i]->index != timerIndex) continue;
        dataList[i]->index = 0;
        giveBackDataList.push_back(static_cast<int32_t>(i));
        return;
    }
}

void FrameTimerManager::update() {
    if (SystemStateManager::isChangingScene) return;
    const double now = engine::Time::realtimeSinceStartup();
    const size_t count = dataList.size();  // timers set during the pass wait for the next frame
    // A callback may destroy this manager at once: nothing of it is touched then.
    const engine::Ref<FrameTimerManager> self(this);
    inPass_ = true;
    for (size_t i = 0; i < count; ++i) {
        if (dataList[i]->index == 0 || now < dataList[i]->nextTriggerTime) continue;
        const std::shared_ptr<Data> data = dataList[i];  // kept while its callback runs
        if (data->callBack) {
            // A throwing callback still counts as a run (so a one-shot does not
            // repeat every frame), then ends this frame's pass.
            try {
                data->callBack();
            } catch (...) {
                if (self) {
                    inPass_ = false;
                    AfterTrigger(static_cast<int32_t>(i));
                }
                throw;
            }
            if (!self) return;
        }
        AfterTrigger(static_cast<int32_t>(i));
    }
    inPass_ = false;
    GiveBackNoted();
}

void FrameTimerManager::AfterTrigger(int32_t position) {
    if (static_cast<size_t>(position) >= dataList.size()) return;  // emptied by onDestroy
    Data& data = *dataList[position];
    if (data.index == 0) return;  // removed by its own callback
    const int32_t before = data.triggerCount;
    if (before > std::numeric_limits<int32_t>::min()) --data.triggerCount;
    if (before == 1) {
        data.index = 0;
        giveBackDataList.push_back(position);
    } else {
        data.nextTriggerTime += data.deltaTime;
    }
}

void FrameTimerManager::GiveBackNoted() {
    std::sort(giveBackDataList.begin(), giveBackDataList.end());
    for (auto it = giveBackDataList.rbegin(); it != giveBackDataList.rend(); ++it) {
        dataPool->GiveBack(dataList[*it]);
        dataList.erase(dataList.begin() + *it);
    }
    giveBackDataList.clear();
}

void FrameTimerManager::onDestroy() {
    // Pending timers end with the scene; their records (and what the
    // callbacks hold) go back to the pool, cleaned.
    // A callback still running (immediate destruction from inside it) keeps
    // its record intact; the pool cleans records when it hands them out.
    for (auto& data : dataList) {
        if (!inPass_) data->CleanUp();
        dataPool->GiveBack(data);
    }
    dataList.clear();
    giveBackDataList.clear();
}
