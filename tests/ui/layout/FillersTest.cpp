/*
 * Checks components that fill a list or grid with copies of a template object, one per data entry,
 * and a modifier that reshapes an image's mesh. For the fillers a test sets the data and
 * callbacks, calls Refresh, and inspects which copies exist and which are active. Copies are kept
 * between refreshes: surplus ones are hidden and come back when the data grows again. The grid
 * additionally ties a controller object to a copy, and the tests count how often controllers are
 * made, initialised and updated.
 */
#include <any>
#include <string>

#include "LayoutFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollRect.h"
#include "ui/BgColorSet.h"
#include "ui/GridLayoutGroupInit.h"
#include "ui/ScaleModifier.h"
#include "ui/ScrollRectInit.h"

namespace {

// Wraps the names as std::string. A std::any holding a const char* would make
// any_cast<std::string> in the callbacks throw std::bad_any_cast.
std::vector<std::any> names(std::initializer_list<const char*> list) {
    std::vector<std::any> out;
    for (const char* n : list) out.emplace_back(std::string(n));
    return out;
}

}  // namespace

class FillersTest : public LayoutTest {
protected:
    // Builds a view with a scrolled content, a template item and a filter row. The view is
    // inactive while the component is added and wired, so the component has its references by the
    // time it wakes.
    ScrollRectInit* scrollList() {
        engine::GameObject* view = ui("View", nullptr, {600, 800});
        view->setActive(false);
        auto* scroll = view->addComponent<engine::ScrollRect>();
        engine::GameObject* content = ui("Content", view, {600, 800});
        scroll->setContent(content->rectTransform());
        engine::GameObject* item = ui("Item", content, {600, 100});
        engine::GameObject* input = ui("Filter", view, {300, 60});
        engine::GameObject* button = ui("FilterBtn", view, {100, 60});
        auto* list = view->addComponent<ScrollRectInit>();
        list->scrollRect = scroll;
        list->itemObj = item;
        list->filterInputFilter = input->addComponent<engine::InputField>();
        list->filterBtn = button->addComponent<engine::Button>();
        view->setActive(true);
        return list;
    }
    // Reads each copy's own active flag in index order. activeSelf ignores the parents, so the
    // result shows only what was set on the copy itself.
    static std::vector<bool> shown(const ScrollRectInit& list) {
        std::vector<bool> out;
        for (auto& copy : list.itemObjList) out.push_back(copy->activeSelf());
        return out;
    }
};

TEST_F(FillersTest, ScrollListKeepsSurplusCopiesHiddenForLater) {
    ScrollRectInit* list = scrollList();
    // scrollList() never sets a sensitivity, so the value comes from the components themselves.
    EXPECT_FLOAT_EQ(list->scrollRect->scrollSensitivity(), 10);
    std::vector<std::string> seen;
    // Records index and name together, so one comparison later proves both the order of the calls
    // and the pairing of data with positions.
    list->itemInit = [&](engine::GameObject* copy, const std::any& data, int index) {
        seen.push_back(std::to_string(index) + std::any_cast<std::string>(data));
        copy->setName(std::any_cast<std::string>(data));
    };
    list->dataArray = names({"anna", "bella", "cara", "dora", "ella"});
    list->Refresh();
    EXPECT_FALSE(list->itemObj->activeSelf());
    EXPECT_EQ(list->itemObjList.size(), 5u);
    EXPECT_EQ(seen, (std::vector<std::string>{"0anna", "1bella", "2cara", "3dora", "4ella"}));
    // Copies hang under the scrolled content, not under the view.
    EXPECT_EQ(list->GetItemObj(2)->parent(), list->scrollRect->content()->gameObject());

    // Remembered to prove reuse: this copy is hidden when the data shrinks to two entries and must
    // be the same object when it grows to three.
    engine::GameObject* third = list->GetItemObj(2);
    list->dataArray = names({"fay", "gina"});
    list->Refresh();
    // Two entries now, but still five copies: the three surplus ones are only deactivated.
    EXPECT_EQ(list->itemObjList.size(), 5u);
    EXPECT_EQ(shown(*list), (std::vector<bool>{true, true, false, false, false}));
    list->dataArray = names({"a", "b", "c"});
    list->Refresh();
    EXPECT_EQ(list->GetItemObj(2), third);  // reused, not re-created
    EXPECT_EQ(shown(*list), (std::vector<bool>{true, true, true, false, false}));
    // Only five copies exist, so index 7 is out of range and yields null instead of an error.
    EXPECT_EQ(list->GetItemObj(7), nullptr);

    list->dataArray.clear();
    list->Refresh();
    EXPECT_EQ(shown(*list), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(FillersTest, FilterIsCaseInsensitiveAndAnEmptyFilterShowsAll) {
    ScrollRectInit* list = scrollList();
    list->dataArray = names({"Rose", "lily", "ROSEMARY", "Iris"});
    std::string lastFilter;
    // The filter text arrives already in lower case, as the check for "rose" after typing "RoSe"
    // shows, so only the data is lowered here.
    list->filterFunc = [&](const std::any& data, const std::string& f) {
        lastFilter = f;
        std::string s = std::any_cast<std::string>(data);
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which a signed char can produce.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s.find(f) != std::string::npos;
    };
    list->Refresh();
    list->filterInputFilter->setText("RoSe");
    list->filterBtn->press();
    EXPECT_EQ(lastFilter, "rose");
    // "Rose" and "ROSEMARY" contain "rose", the other two do not. Rejected entries are hidden in
    // place, so the remaining copies keep their indices.
    EXPECT_EQ(shown(*list), (std::vector<bool>{true, false, true, false}));
    list->filterInputFilter->setText("");
    list->filterBtn->press();
    EXPECT_EQ(shown(*list), (std::vector<bool>{true, true, true, true}));
    // Without a filter function the button does nothing.
    list->filterInputFilter->setText("iris");
    // With a function still set, "iris" would leave only the fourth entry visible. All four
    // staying visible shows that the press had no effect.
    list->filterFunc = nullptr;
    list->filterBtn->press();
    EXPECT_EQ(shown(*list), (std::vector<bool>{true, true, true, true}));
}

namespace {

// A controller that only records its calls: how often it was initialised, with which copy, and the
// index passed to each update.
struct CountingItem : IGridLayoutGroupItemInit {
    int inits = 0;
    std::vector<int> updates;
    engine::GameObject* bound = nullptr;
    void Init(engine::GameObject* go) override {
        ++inits;
        bound = go;
    }
    void Update(const std::any&, int index) override { updates.push_back(index); }
};

}  // namespace

TEST_F(FillersTest, GridControllersAreMadeOncePerCopyAndUpdatedEachRefresh) {
    engine::GameObject* grid = ui("Grid", nullptr, {600, 600});
    engine::GameObject* item = ui("Cell", grid, {100, 100});
    auto* fill = grid->addComponent<GridLayoutGroupInit>();
    fill->itemObj = item;
    int made = 0;
    // The factory counts its calls. Three copies are made in the first refresh and none in the
    // second, hence three in total.
    fill->createItemInitFunc = [&] {
        ++made;
        return std::make_shared<CountingItem>();
    };
    fill->dataArray = names({"a", "b", "c"});
    fill->Refresh();
    fill->dataArray = names({"a", "b"});
    fill->Refresh();
    EXPECT_EQ(made, 3);
    // Counts the controllers in use after the last refresh, not the three that exist.
    EXPECT_EQ(fill->showingItemInitList.size(), 2u);
    // The downcast is valid because the factory above produces nothing but CountingItem.
    auto* first = static_cast<CountingItem*>(fill->GetItemInit(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->bound, fill->GetItem(0));
    // One update per refresh, both times with index 0, but a single Init.
    EXPECT_EQ(first->updates, (std::vector<int>{0, 0}));
    EXPECT_FALSE(fill->GetItem(2)->activeSelf());
    // The third copy was hidden in the second refresh, so its controller kept only the update from
    // the first.
    EXPECT_EQ(static_cast<CountingItem*>(fill->GetItemInit(2))->updates, std::vector<int>{2});
    EXPECT_EQ(fill->GetItemInit(5), nullptr);
}

TEST_F(FillersTest, ACopyDestroyedFromOutsideLosesItsController) {
    engine::GameObject* grid = ui("Grid", nullptr, {600, 600});
    engine::GameObject* item = ui("Cell", grid, {100, 100});
    auto* fill = grid->addComponent<GridLayoutGroupInit>();
    fill->itemObj = item;
    // Shares ownership of the controllers, so their records stay readable even after the filler
    // has dropped one.
    std::vector<std::shared_ptr<CountingItem>> made;
    fill->createItemInitFunc = [&] {
        made.push_back(std::make_shared<CountingItem>());
        return made.back();
    };
    fill->dataArray = names({"a", "b"});
    fill->Refresh();
    ASSERT_EQ(made.size(), 2u);
    // Removes the copy behind the filler's back. The next refresh has to notice this, make a new
    // copy and forget the old controller.
    engine::destroyImmediate(fill->GetItem(1));

    fill->Refresh();
    ASSERT_EQ(made.size(), 3u) << "the replacement copy gets a controller of its own";
    EXPECT_EQ(fill->objInitDic.size(), 2u) << "no entry is left for the destroyed copy";
    auto* second = static_cast<CountingItem*>(fill->GetItemInit(1));
    // made[2] is the controller created in the second refresh; made[1] belonged to the destroyed
    // copy.
    EXPECT_EQ(second, made[2].get());
    EXPECT_EQ(second->bound, fill->GetItem(1));
    EXPECT_EQ(second->inits, 1);
    // The untouched first copy keeps its controller, which has been updated in both refreshes.
    EXPECT_EQ(made[0]->updates, (std::vector<int>{0, 0}));
}

TEST_F(FillersTest, ScaleModifierSqueezesEachEdgeAboutTheMiddle) {
    engine::GameObject* card = ui("Card", nullptr, {200, 100});
    auto* image = card->addComponent<engine::Image>();
    auto* scale = card->addComponent<ScaleModifier>();
    scale->setLeftScale(0.5f);
    scale->setRightScale(0.8f);
    engine::Mesh mesh = image->mesh();
    // Stops the test if the count differs, since the indices below would otherwise read past the
    // end.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // bottom-left, top-left, top-right, bottom-right of a 200 x 100 rectangle about its centre
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, -25);
    // Half the height is 50. The left edge is scaled by 0.5 to 25 and the right edge by 0.8 to 40,
    // with the opposite sign at the bottom.
    EXPECT_FLOAT_EQ(mesh.vertices[1].position.y, 25);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, 40);
    EXPECT_FLOAT_EQ(mesh.vertices[3].position.y, -40);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, -100);
    scale->setLeftScale(1);
    scale->setRightScale(1);
    // Back at 50 and not 25, so scaling starts from the unscaled rectangle and does not build on
    // the previous result.
    EXPECT_FLOAT_EQ(image->mesh().vertices[1].position.y, 50);
}
