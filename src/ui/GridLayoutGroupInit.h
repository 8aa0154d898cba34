#pragma once
// Fills the grid it sits on from a data list: one copy of the item template
// per entry (kept and reused), optionally with a controller per copy.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/prefab/ObjectReference.h"
#include "ui/IGridLayoutGroupItemInit.h"

class GridLayoutGroupInit : public engine::Component {
public:
    using ItemInit = std::function<void(engine::GameObject* copy, const std::any& data, int index)>;
    using CreateItemInitFunc = std::function<std::shared_ptr<IGridLayoutGroupItemInit>()>;

    engine::Ref<engine::GameObject> itemObj;
    std::vector<engine::Ref<engine::GameObject>> itemObjList;
    std::vector<std::any> dataArray;
    ItemInit itemInit;
    std::map<const engine::GameObject*, std::shared_ptr<IGridLayoutGroupItemInit>> objInitDic;
    CreateItemInitFunc createItemInitFunc;
    std::vector<std::shared_ptr<IGridLayoutGroupItemInit>> showingItemInitList;

    GridLayoutGroupInit() = default;
    // Copies start without copies or controllers of their own.
    GridLayoutGroupInit(const GridLayoutGroupInit& other)
        : engine::Component(other),
          itemObj(other.itemObj),
          dataArray(other.dataArray),
          itemInit(other.itemInit),
          createItemInitFunc(other.createItemInitFunc) {}

    void Refresh();
    engine::GameObject* GetItem(size_t index) const;
    // The controller of copy `index`; nullptr without one.
    IGridLayoutGroupItemInit* GetItemInit(size_t index) const;

    void visitRefs(engine::RefVisitor& visitor) override;

    static void describeFields(engine::RecordType<GridLayoutGroupInit>& t) {
        t.setName("GridLayoutGroupInit");
        t.field("itemObj", &GridLayoutGroupInit::itemObj);
    }
};
