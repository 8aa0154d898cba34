#include "core/AssetLoadItem.h"

void AssetLoadItem::CleanAll() {
    auto& cat = catalogue();
    for (auto& entry : objList) {
        if (entry.object)
            cat.releaseObject(entry.object);
        else if (entry.handle.valid())
            cat.release(entry.handle);
    }
    objList.clear();
}
