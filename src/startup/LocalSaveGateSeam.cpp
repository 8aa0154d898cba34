#include "startup/LocalSaveGateSeam.h"

#include "persistence/LocalSaveStore.h"

engine::Routine LocalSaveGateSeam::WaitUntilReady() {
    if (!LocalSaveStore::Ready()) LocalSaveStore::Prepare();
    co_await engine::waitUntil([] { return LocalSaveStore::Ready(); });
}
