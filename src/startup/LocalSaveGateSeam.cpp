#include "startup/LocalSaveGateSeam.h"

#include "persistence/LocalSaveStore.h"

engine::Routine LocalSaveGateSeam::WaitUntilReady() {
    if (!LocalSaveStore::Ready()) LocalSaveStore::Prepare();
    while (!LocalSaveStore::Ready()) co_await engine::nextFrame();
}
