#pragma once
// Test helpers: a component that records its callbacks as "name:event" into
// a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace coretest {

struct Journal {
    std::vector<std::string> events;
    void add(const std::string& e) { events.push_back(e); }
    void clear() { events.clear(); }
    // Index of the first event equal to e, or -1.
    int indexOf(const std::string& e) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == e) return static_cast<int>(i);
        return -1;
    }
    int count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
};

class Recorder : public engine::Component {
public:
    Journal* journal = nullptr;
    std::string tag;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;

    Recorder();

    void setUp(Journal& j, std::string t) {
        journal = &j;
        tag = std::move(t);
    }
    void awake() override {
        note("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (journal) journal->add(tag + ":" + what);
    }
};

// awake runs inside addComponent, so the journal and tag are handed to the
// constructor through these statics.
struct RecorderSetup {
    static inline Journal* journal = nullptr;
    static inline std::string tag;
};

inline Recorder* addRecorder(engine::GameObject* go, Journal& j, const std::string& tag) {
    RecorderSetup::journal = &j;
    RecorderSetup::tag = tag;
    auto* r = go->addComponent<Recorder>();
    RecorderSetup::journal = nullptr;
    return r;
}

inline Recorder::Recorder() {
    if (RecorderSetup::journal) setUp(*RecorderSetup::journal, RecorderSetup::tag);
}

}  // namespace coretest
