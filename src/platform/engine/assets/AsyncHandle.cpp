#include "engine/assets/AsyncHandle.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"

namespace engine {

void AsyncOperationHandle::release() {
    if (state_ && state_->catalogue()) {
        state_->catalogue()->release(*this);
        return;
    }
    if (!valid()) {
        Log::error("AssetCatalogue: release of an invalid operation handle");
        return;
    }
    // The catalogue is gone; only the handle itself is left to invalidate.
    ticket_->released = true;
    state_->dropReference();
}

}  // namespace engine
