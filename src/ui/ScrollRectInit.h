#pragma once
// Fills a scroll view from a data list: one copy of the item template per
// entry (copies are kept and reused, never destroyed), with an optional text
// filter run by a button.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/prefab/ObjectReference.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"

class ScrollRectInit : public engine::Component {
public:
    using ItemInit = std::function<void(engine::GameObject* copy, const std::any& data, int index)>;
    using FilterFunc = std::function<bool(const std::any& data, const std::string& lowerFilter)>;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> itemObj;
    engine::Ref<engine::InputField> filterInputFilter;
    engine::Ref<engine::Button> filterBtn;
    std::vector<engine::Ref<engine::GameObject>> itemObjList;
    std::vector<std::any> dataArray;
    ItemInit itemInit;
    FilterFunc filterFunc;

    ScrollRectInit() = default;
    // Copies start without copies of their own and without a filter click.
    ScrollRectInit(const ScrollRectInit& other);

    void awake() override;

    virtual void Refresh();
    // Copy `index`, nullptr when there is none.
    engine::GameObject* GetItemObj(size_t index) const;
    // What the filter button runs.
    void Filter();

    void visitRefs(engine::RefVisitor& visitor) override;

    static void describeFields(engine::RecordType<ScrollRectInit>& t) {
        t.setName("ScrollRectInit");
        t.field("scrollRect", &ScrollRectInit::scrollRect);
        t.field("itemObj", &ScrollRectInit::itemObj);
        t.field("filterInputFilter", &ScrollRectInit::filterInputFilter);
        t.field("filterBtn", &ScrollRectInit::filterBtn);
    }

private:
    int filterClickId_ = 0;
};
