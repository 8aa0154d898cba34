#include "core/AssetLoadItem.h"

void AssetLoadItem::CleanAll() {
    auto& cat = catalogue();
    for (auto& entry : objList) {
        // By the load's own handle: releasing by object may take another
        // holder's reference of the same asset and leave that holder's
        // handle dead. When ours was taken that way, release by object.
        if (entry.handle.valid())
            cat.release(entry.handle);
        else if (entry.object)
            cat.releaseObject(entry.object);
    }
    objList.clear();
}
