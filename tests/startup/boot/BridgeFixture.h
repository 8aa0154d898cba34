#pragma once
// A fresh simulated Java bridge as the process-wide one for one test, with
// a world to run the gate routine in.
#include <memory>

#include "engine/android/SimulatedJavaBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "startup/QuentaStartup.h"

struct RoutineHost : engine::Component {};

class ScopedSimulatedBridge {
public:
    ScopedSimulatedBridge() : bridge(std::make_shared<engine::android::SimulatedJavaBridge>()) {
        engine::android::JavaBridge::setCurrent(bridge);
    }
    ~ScopedSimulatedBridge() {
        engine::android::JavaBridge::setCurrent(std::make_shared<engine::android::SimulatedJavaBridge>());
    }
    std::shared_ptr<engine::android::SimulatedJavaBridge> bridge;
};

// Answers getState from a script of results (the last one repeats) and counts calls.
struct ScriptedGate {
    std::vector<int32_t> answers;
    int beginCalls = 0;
    int stateCalls = 0;

    void defineIn(engine::android::SimulatedJavaBridge& bridge) {
        engine::android::SimulatedJavaClass cls;
        cls.staticMethods["begin"] = [this](const std::vector<std::any>&) -> std::any {
            ++beginCalls;
            return {};
        };
        cls.staticMethods["getState"] = [this](const std::vector<std::any>&) -> std::any {
            int32_t v = answers.empty() ? 0 : answers[std::min<size_t>(stateCalls, answers.size() - 1)];
            ++stateCalls;
            return v;
        };
        bridge.defineClass(QuentaStartup::BridgeClassName, std::move(cls));
    }
};
