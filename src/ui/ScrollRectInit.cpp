/*
 * Keeps a pool of item copies matched by index to the data entries. Refresh grows the pool, lets
 * itemInit fill the copies in use and hides the surplus, while Filter only toggles copies that
 * already exist. The data and callbacks therefore have to be set before Refresh, and each Refresh
 * shows the filtered-out entries again.
 */
#include "ui/ScrollRectInit.h"

#include <cctype>

#include "engine/core/RectTransform.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/World.h"

namespace {

// ASCII letters lowered; other bytes (UTF-8 Chinese) kept.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// itemObjList is left out because two views sharing it would fill and hide the same objects.
ScrollRectInit::ScrollRectInit(const ScrollRectInit& other)
    : engine::Component(other),
      scrollRect(other.scrollRect),
      itemObj(other.itemObj),
      filterInputFilter(other.filterInputFilter),
      filterBtn(other.filterBtn),
      dataArray(other.dataArray),
      itemInit(other.itemInit),
      filterFunc(other.filterFunc) {}

void ScrollRectInit::awake() {
    if (filterBtn) filterClickId_ = filterBtn->onClick().addListener([this] { Filter(); });
    if (scrollRect) scrollRect->setScrollSensitivity(10);
}

void ScrollRectInit::Refresh() {
    if (itemObj) itemObj->setActive(false);
    const size_t n = dataArray.size();
    engine::GameObject* content = nullptr;
    if (scrollRect && scrollRect->content()) content = scrollRect->content()->gameObject();
    // Dead copies are dropped before counting, so the loop below replaces them. Later copies move
    // down an index, which is harmless as itemInit runs again for each one in use.
    std::erase_if(itemObjList, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    // With 5 entries and 3 live copies, 2 are made; if the data then shrinks to 2, copies 2 to 4
    // are hidden. Without a template the pool stays short and the remaining entries have no copy.
    while (itemObjList.size() < n && itemObj) {
        engine::GameObject* copy = engine::instantiate(*itemObj, content);
        itemObjList.push_back(copy);
    }
    for (size_t i = 0; i < itemObjList.size(); ++i) {
        engine::GameObject* copy = itemObjList[i].get();
        if (i < n) {
            // Filled before it is activated, so a newly shown copy already carries its entry's
            // data.
            if (itemInit) itemInit(copy, dataArray[i], static_cast<int>(i));
            copy->setActive(true);
        } else {
            copy->setActive(false);
        }
    }
}

engine::GameObject* ScrollRectInit::GetItemObj(size_t index) const {
    return index < itemObjList.size() ? itemObjList[index].get() : nullptr;
}

void ScrollRectInit::Filter() {
    if (dataArray.empty() || !filterFunc) return;
    // Only the filter text is lowered here; filterFunc must lower its own side to ignore case.
    const std::string f = lowerAscii(filterInputFilter ? filterInputFilter->text() : std::string());
    // Both bounds are needed, as the data may have changed in length since the last Refresh.
    for (size_t i = 0; i < dataArray.size() && i < itemObjList.size(); ++i) {
        if (!itemObjList[i]) continue;
        itemObjList[i]->setActive(f.empty() || filterFunc(dataArray[i], f));
    }
}

void ScrollRectInit::visitRefs(engine::RefVisitor& visitor) {
    visitor(scrollRect);
    visitor(itemObj);
    visitor(filterInputFilter);
    visitor(filterBtn);
    visitor(itemObjList);
}
