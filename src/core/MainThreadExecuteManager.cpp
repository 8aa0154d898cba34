/*
 * Carries callables to the main thread through a mutex-guarded static queue. awake stores the id
 * of the thread it runs on; ExecuteInMainThread compares the caller's id with it and either runs
 * the action on the spot or queues it for update to drain. An action run on the spot can therefore
 * overtake ones already queued.
 */
#include "core/MainThreadExecuteManager.h"

#include "core/SingletonManager.h"

MainThreadExecuteManager::ActionQueue MainThreadExecuteManager::queue;
std::atomic<int32_t> MainThreadExecuteManager::mainThreadId{0};

void MainThreadExecuteManager::ActionQueue::Enqueue(Action action) {
    std::lock_guard<std::mutex> lock(mutex_);
    actions_.push_back(std::move(action));
}

bool MainThreadExecuteManager::ActionQueue::TryDequeue(Action& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (actions_.empty()) return false;
    out = std::move(actions_.front());
    actions_.pop_front();
    return true;
}

size_t MainThreadExecuteManager::ActionQueue::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return actions_.size();
}

void MainThreadExecuteManager::ActionQueue::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    actions_.clear();
}

int32_t MainThreadExecuteManager::CurrentThreadId() {
    static std::atomic<int32_t> next{1};
    thread_local const int32_t id = next.fetch_add(1);
    return id;
}

void MainThreadExecuteManager::Init() { SingletonManager::GetInstance<MainThreadExecuteManager>(true); }

bool MainThreadExecuteManager::IsInMainThread() {
    // Thread ids start at 1, so 0 means no instance has been made yet; until then the main
    // thread's own actions are queued too.
    const int32_t main = mainThreadId.load(std::memory_order_acquire);
    return main != 0 && main == CurrentThreadId();
}

void MainThreadExecuteManager::ExecuteInMainThread(Action action) {
    if (!action) return;
    if (IsInMainThread()) {
        action();
        return;
    }
    queue.Enqueue(std::move(action));
}

void MainThreadExecuteManager::awake() { mainThreadId.store(CurrentThreadId(), std::memory_order_release); }

void MainThreadExecuteManager::update() {
    // Actions queued while draining run in this frame too; a throwing action
    // ends the drain and the rest wait for the next frame.
    Action action;
    while (queue.TryDequeue(action)) {
        // Runs after TryDequeue has released the lock, so the action may queue more work without
        // deadlocking.
        Action run = std::move(action);
        action = nullptr;
        run();
    }
}
