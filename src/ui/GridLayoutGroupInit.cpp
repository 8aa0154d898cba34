/*
 * Keeps a pool of item copies in step with dataArray. Refresh drops destroyed copies, instantiates
 * missing ones, fills one per entry through itemInit and the optional controller, and hides the
 * surplus. Controllers are keyed by the copy's address and survive as long as their copy does. Set
 * the data and callbacks first, then call Refresh.
 */
#include "ui/GridLayoutGroupInit.h"

#include <algorithm>

#include "engine/core/RefVisitor.h"
#include "engine/core/World.h"

void GridLayoutGroupInit::Refresh() {
    if (itemObj) itemObj->setActive(false);
    showingItemInitList.clear();
    const size_t n = dataArray.size();
    // Must run first, since the loop below dereferences each entry without a check.
    std::erase_if(itemObjList, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    // A copy destroyed from outside takes its controller with it: a new copy
    // may reuse the address and must not inherit a stranger's controller.
    std::erase_if(objInitDic, [this](const auto& entry) {
        return std::none_of(itemObjList.begin(), itemObjList.end(),
                            [&](const engine::Ref<engine::GameObject>& o) { return o.get() == entry.first; });
    });
    while (itemObjList.size() < n && itemObj) itemObjList.push_back(engine::instantiate(*itemObj, gameObject()));
    for (size_t i = 0; i < itemObjList.size(); ++i) {
        engine::GameObject* copy = itemObjList[i].get();
        // With 5 copies and 3 entries, copies 3 and 4 are hidden but kept for a longer list.
        if (i >= n) {
            copy->setActive(false);
            continue;
        }
        copy->setActive(true);
        if (itemInit) itemInit(copy, dataArray[i], static_cast<int>(i));
        if (!createItemInitFunc) continue;
        auto& controller = objInitDic[copy];
        // Init runs once per controller. If the factory returns null, the empty map entry makes
        // the next Refresh ask again.
        if (!controller) {
            controller = createItemInitFunc();
            if (!controller) continue;
            controller->Init(copy);
        }
        controller->Update(dataArray[i], static_cast<int>(i));
        showingItemInitList.push_back(controller);
    }
}

// Surplus hidden copies are returned too; only an index past the pool gives nullptr.
engine::GameObject* GridLayoutGroupInit::GetItem(size_t index) const {
    return index < itemObjList.size() ? itemObjList[index].get() : nullptr;
}

IGridLayoutGroupItemInit* GridLayoutGroupInit::GetItemInit(size_t index) const {
    engine::GameObject* copy = GetItem(index);
    if (!copy) return nullptr;
    auto it = objInitDic.find(copy);
    return it == objInitDic.end() ? nullptr : it->second.get();
}

void GridLayoutGroupInit::visitRefs(engine::RefVisitor& visitor) {
    visitor(itemObj);
    visitor(itemObjList);
}
