#pragma once
// Hands work from other threads to the main thread. ExecuteInMainThread may be
// called from any thread; everything else is main-thread only. The queue is
// drained every frame by the persistent instance (made by Init()).
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"

class MainThreadExecuteManager : public engine::Component {
public:
    using Action = std::function<void()>;

    // A FIFO queue safe for any number of producer threads.
    class ActionQueue {
    public:
        void Enqueue(Action action);
        // Takes the front action; false when the queue is empty.
        bool TryDequeue(Action& out);
        size_t Count() const;
        void Clear();

    private:
        mutable std::mutex mutex_;
        std::deque<Action> actions_;
    };

    // Creates the persistent instance on the calling (main) thread, which
    // records that thread as the main thread.
    static void Init();
    static bool IsInMainThread();
    // Runs `action` at once on the main thread; elsewhere queues it for the
    // next drain. Actions queued before Init() run once the instance exists.
    static void ExecuteInMainThread(Action action);

    // A small number naming the calling thread (1, 2, ... in order of first use).
    static int32_t CurrentThreadId();

    void awake() override;
    void update() override;

    // Process-wide: producers must not depend on the instance being alive.
    static ActionQueue queue;
    static std::atomic<int32_t> mainThreadId;  // 0 until an instance is created
};
