/*
 * Checks the positions and sizes that row, column and grid layout groups give their children,
 * together with the content size fitter and the layout queries. Each layout test builds a panel
 * tree, sets the group's options, forces a rebuild and reads the result, with left and top
 * measured from the panel's upper-left corner. The rebuild is explicit: changing an option or a
 * child's size is followed by another forced rebuild before anything is read. Where numbers are
 * shared out, the expected values follow from minimum, preferred and flexible sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/layout/LayoutTestSupport.h"

using namespace engine;
using namespace layouttest;

namespace {

class LayoutGroups : public ::testing::Test {
protected:
    World world;
};

TEST_F(LayoutGroups, HorizontalForceExpandSharesSurplusWithPaddingAndSpacing) {
    GameObject* root = panel("Row", 600, 100);
    auto* g = root->addComponent<HorizontalLayoutGroup>();
    // The padding order is left, right, top, bottom, as the expected left 10 and top 5 show.
    g->setPadding({10, 20, 5, 5});
    g->setSpacing(5);
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(panel("c" + std::to_string(i), 10, 10, root));
        // The values are the minimum, preferred and flexible width, and -1 leaves one unset. The
        // flexible share of 1 used below therefore comes from the group's force expand.
        element(kids.back(), -1, 100, -1);
    }
    LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
    // totalPreferred = 30 + 300 + 10 = 340; surplus 260 shared by three flexible-1 children.
    const float w = 100 + 260.0f / 3;
    for (int i = 0; i < 3; ++i) {
        Placed p = placed(kids[i]);
        EXPECT_NEAR(p.width, w, 1e-3) << i;
        // The children start at 10, 201.67 and 393.33. The last one ends at 580, which leaves the
        // right padding of 20.
        EXPECT_NEAR(p.left, 10 + i * (w + 5), 1e-3) << i;
        // Across: force-expanded height fills the inner height 90 from the top padding.
        EXPECT_NEAR(p.height, 90, 1e-3);
        EXPECT_NEAR(p.top, 5, 1e-3);
    }
    EXPECT_FLOAT_EQ(LayoutUtility::getPreferredWidth(*root->rectTransform()), 340);
    // Each child counts as flexible 1 under force expand, so the group itself reports 3.
    EXPECT_FLOAT_EQ(LayoutUtility::getFlexibleWidth(*root->rectTransform()), 3);
}

TEST_F(LayoutGroups, MainAxisRulesTable) {
    // Columns of the table hold the panel width, the children, the group's options and the
    // expected results. sizes and lefts need one entry per child, because the checks index them by
    // child.
    struct Child {
        float min, pref, flex;
    };
    struct Row {
        const char* what;
        float width;
        std::vector<Child> children;
        bool forceExpand;
        TextAnchor align;
        std::vector<float> sizes, lefts;
    };
    // In the third row the minimum is 100 and the preferred total 300, so width 200 lies halfway
    // and each child gets 50 + 0.5 x 100 = 100. In the fourth the children keep their minimum of
    // 50 and run past the 50-wide panel. Force expand in the last row splits the surplus of 400
    // into 200 each, which leaves no free space to align.
    const Row rows[] = {
        {"flexible shares", 400, {{0, 0, 1}, {0, 0, 3}}, false, TextAnchor::UpperLeft, {100, 300}, {0, 100}},
        {"surplus on top of preferred", 500, {{0, 100, 1}, {0, 100, 0}}, false, TextAnchor::UpperLeft, {400, 100}, {0, 400}},
        {"not fitting: lerp min..preferred", 200, {{50, 150, 0}, {50, 150, 0}}, false, TextAnchor::UpperLeft, {100, 100}, {0, 100}},
        {"below the minimum", 50, {{50, 150, 0}, {50, 150, 0}}, false, TextAnchor::UpperLeft, {50, 50}, {0, 50}},
        {"none flexible: block aligned centre", 600, {{0, 100, 0}, {0, 100, 0}}, false, TextAnchor::MiddleCenter, {100, 100}, {200, 300}},
        {"none flexible: block aligned right", 600, {{0, 100, 0}, {0, 100, 0}}, false, TextAnchor::LowerRight, {100, 100}, {400, 500}},
        {"force expand ignores alignment", 600, {{0, 100, 0}, {0, 100, 0}}, true, TextAnchor::MiddleRight, {300, 300}, {0, 300}},
    };
    for (const Row& r : rows) {
        GameObject* root = panel("Row", r.width, 100);
        auto* g = root->addComponent<HorizontalLayoutGroup>();
        g->setChildForceExpandWidth(r.forceExpand);
        g->setChildAlignment(r.align);
        std::vector<GameObject*> kids;
        for (const Child& c : r.children) {
            kids.push_back(panel("c", 10, 10, root));
            element(kids.back(), c.min, c.pref, c.flex);
        }
        LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
        for (size_t i = 0; i < kids.size(); ++i) {
            Placed p = placed(kids[i]);
            EXPECT_NEAR(p.width, r.sizes[i], 1e-3) << r.what << " #" << i;
            EXPECT_NEAR(p.left, r.lefts[i], 1e-3) << r.what << " #" << i;
        }
        // Removes the panel at once, so that each row of the table starts without the previous
        // tree.
        destroyImmediate(root);
    }
}

TEST_F(LayoutGroups, CrossAxisSizeAndAlignmentAndUncontrolledSizes) {
    GameObject* root = panel("Column", 300, 400);
    auto* g = root->addComponent<VerticalLayoutGroup>();
    // Force expand is on unless switched off, and it would stretch both children and hide the
    // clamping and centring checked here.
    g->setChildForceExpandWidth(false);
    g->setChildForceExpandHeight(false);
    g->setChildAlignment(TextAnchor::MiddleCenter);
    GameObject* a = panel("a", 10, 10, root);
    element(a, 20, 100, -1, -1, 50, -1);  // across: clamp(300, 20, 100) = 100
    GameObject* b = panel("b", 10, 10, root);
    element(b, 20, 100, 1, -1, 50, -1);  // flexible across: clamp(300, 20, 300) = 300
    LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
    Placed pa = placed(a), pb = placed(b);
    EXPECT_FLOAT_EQ(pa.width, 100);
    // The free width is 300 - 100 = 200, and half of it lies on the left.
    EXPECT_FLOAT_EQ(pa.left, 100);
    EXPECT_FLOAT_EQ(pb.width, 300);
    EXPECT_FLOAT_EQ(pb.left, 0);
    // Main axis (vertical): 100 of 400 used, block centred.
    EXPECT_FLOAT_EQ(pa.top, 150);
    EXPECT_FLOAT_EQ(pb.top, 200);

    // Child size control off: sizes kept, only positions set.
    g->setChildControlWidth(false);
    g->setChildControlHeight(false);
    // The sizes are set after control is switched off, because a controlling group would overwrite
    // them at the next rebuild.
    a->rectTransform()->setSizeDelta({40, 30});
    b->rectTransform()->setSizeDelta({60, 70});
    LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
    pa = placed(a);
    pb = placed(b);
    EXPECT_FLOAT_EQ(pa.width, 40);
    // Each child is centred by its own width: (300 - 40) / 2 = 130 and (300 - 60) / 2 = 120. The
    // heights 30 and 70 again add up to 100, so the block still starts at 150.
    EXPECT_FLOAT_EQ(pa.left, 130);
    EXPECT_FLOAT_EQ(pb.left, 120);
    EXPECT_FLOAT_EQ(pa.top, 150);
    EXPECT_FLOAT_EQ(pb.top, 180);
}

TEST_F(LayoutGroups, IgnoredAndInactiveChildrenAreLeftOut) {
    GameObject* root = panel("Row", 300, 100);
    auto* g = root->addComponent<HorizontalLayoutGroup>();
    g->setChildForceExpandWidth(false);
    GameObject* a = panel("a", 10, 10, root);
    element(a, -1, 100, -1);
    GameObject* ignored = panel("ignored", 10, 10, root);
    element(ignored, -1, 100, -1)->setIgnoreLayout(true);
    // An arbitrary position that the group would not produce, so finding it unchanged shows that
    // the group left this child alone.
    ignored->rectTransform()->setAnchoredPosition({77, 66});
    GameObject* hidden = panel("hidden", 10, 10, root);
    element(hidden, -1, 100, -1);
    hidden->setActive(false);
    GameObject* b = panel("b", 10, 10, root);
    element(b, -1, 100, -1);
    LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
    // With the two middle children left out, b follows a directly; counting either one would push
    // it to 200.
    EXPECT_FLOAT_EQ(placed(b).left, 100);
    EXPECT_EQ(ignored->rectTransform()->anchoredPosition(), Vector2(77, 66));
}

TEST_F(LayoutGroups, GridColumnCountsWithTolerances) {
    struct Row {
        GridLayoutGroup::Constraint constraint;
        int count;
        float width;
        int children;
        int columns, rows;
    };
    using C = GridLayoutGroup::Constraint;
    // With a flexible grid the count is ignored and the columns come from the width. A fixed
    // column count gives 7 / 3, rounded up, = 3 rows, and a fixed row count of 2 gives 5 / 2,
    // rounded up, = 3 columns.
    const Row rows[] = {
        {C::Flexible, 2, 320, 7, 3, 3},        // (320 + 10 + 0.001) / 110 = 3.00001
        {C::Flexible, 2, 319.99f, 7, 2, 4},    // just short of three cells
        {C::Flexible, 2, 50, 3, 1, 3},         // at least one column
        {C::FixedColumnCount, 3, 1000, 7, 3, 3},
        {C::FixedColumnCount, 3, 1000, 6, 3, 2},
        {C::FixedRowCount, 2, 1000, 5, 3, 2},
        {C::FixedRowCount, 2, 1000, 4, 2, 2},
    };
    for (const Row& r : rows) {
        GameObject* root = panel("Grid", r.width, 1000);
        auto* g = root->addComponent<GridLayoutGroup>();
        g->setCellSize({100, 100});
        g->setSpacing({10, 10});
        g->setConstraint(r.constraint);
        g->setConstraintCount(r.count);
        std::vector<GameObject*> kids;
        for (int i = 0; i < r.children; ++i) kids.push_back(panel("c", 1, 1, root));
        LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
        int maxCol = 0, maxRow = 0;
        for (int i = 0; i < r.children; ++i) {
            Placed p = placed(kids[i]);
            EXPECT_FLOAT_EQ(p.width, 100);
            // A cell of 100 plus a spacing of 10 repeats every 110, so dividing by that and
            // rounding recovers the cell index.
            int col = static_cast<int>(std::lround(p.left / 110));
            int row = static_cast<int>(std::lround(p.top / 110));
            maxCol = std::max(maxCol, col);
            maxRow = std::max(maxRow, row);
            // Just the first row is checked one by one; its children must fill the columns in
            // order from the left.
            if (i < r.columns) {
                EXPECT_EQ(col, i);  // row-major from the upper left
            }
        }
        EXPECT_EQ(maxCol + 1, r.columns) << "width " << r.width << " children " << r.children;
        EXPECT_EQ(maxRow + 1, r.rows) << "width " << r.width << " children " << r.children;
        destroyImmediate(root);
    }
}

TEST_F(LayoutGroups, GridStartCornerAxisAndBlockAlignment) {
    GameObject* root = panel("Grid", 400, 400);
    auto* g = root->addComponent<GridLayoutGroup>();
    g->setCellSize({100, 50});
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(2);
    // The start corner decides which cell is filled first, while the alignment places the whole
    // block. The two are set apart here to show that they do not affect each other.
    g->setStartCorner(GridLayoutGroup::Corner::LowerRight);
    g->setChildAlignment(TextAnchor::MiddleCenter);
    g->setPadding({10, 10, 0, 0});
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(panel("c", 1, 1, root));
    LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
    // Block 200 x 100 centred inside the padding: left 10 + (380 - 200) / 2 = 100, top 150.
    // Lower-right start: child 0 at the bottom-right cell, child 1 left of it, child 2 above on the right.
    EXPECT_FLOAT_EQ(placed(kids[0]).left, 200);
    EXPECT_FLOAT_EQ(placed(kids[0]).top, 200);
    EXPECT_FLOAT_EQ(placed(kids[1]).left, 100);
    EXPECT_FLOAT_EQ(placed(kids[1]).top, 200);
    EXPECT_FLOAT_EQ(placed(kids[2]).left, 200);
    EXPECT_FLOAT_EQ(placed(kids[2]).top, 150);

    g->setStartCorner(GridLayoutGroup::Corner::UpperLeft);
    g->setStartAxis(GridLayoutGroup::Axis::Vertical);
    // The constraint count stays 2 but now limits the rows, so the three children again take a 2 x
    // 2 block in the same place.
    g->setConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
    // Column-major: 0 and 1 in the first column, 2 in the second.
    EXPECT_FLOAT_EQ(placed(kids[0]).left, 100);
    EXPECT_FLOAT_EQ(placed(kids[1]).left, 100);
    EXPECT_FLOAT_EQ(placed(kids[1]).top, 200);
    EXPECT_FLOAT_EQ(placed(kids[2]).left, 200);
}

TEST_F(LayoutGroups, ContentSizeFitterTakesTheGroupsPreferredSize) {
    GameObject* root = panel("List", 300, 10);
    auto* g = root->addComponent<VerticalLayoutGroup>();
    g->setSpacing(4);
    g->setPadding({0, 0, 6, 8});
    g->setChildForceExpandHeight(false);
    // The fitter sits on the same object as the group, so it resizes the panel to what the group
    // reports and the starting height of 10 does not matter.
    auto* fit = root->addComponent<ContentSizeFitter>();
    fit->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) element(panel("c", 1, 1, root), -1, -1, -1, 10, 30, -1);
    LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
    // Top padding, three children, two gaps and bottom padding: 6 + 90 + 8 + 8 = 112. With the
    // minimum height of 10 per child the same sum gives 52.
    EXPECT_FLOAT_EQ(root->rectTransform()->rect().height, 6 + 3 * 30 + 2 * 4 + 8);
    fit->setVerticalFit(ContentSizeFitter::FitMode::MinSize);
    LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
    EXPECT_FLOAT_EQ(root->rectTransform()->rect().height, 6 + 3 * 10 + 2 * 4 + 8);
}

// Two layout elements share one object. Each value is looked up separately, from the highest
// priority that has it set, so the minimum and the preferred width can come from different
// elements.
TEST_F(LayoutGroups, PriorityAndNegativeValuesInLayoutUtility) {
    GameObject* go = panel("x", 1, 1);
    auto* low = element(go, 10, 40, -1);
    low->setLayoutPriority(1);
    auto* high = go->addComponent<LayoutElement>();
    high->setLayoutPriority(2);
    high->setMinWidth(5);
    RectTransform& rt = *go->rectTransform();
    // The result is 5 although the other element asks for 10: priority decides, not the larger
    // value.
    EXPECT_FLOAT_EQ(LayoutUtility::getMinWidth(rt), 5);         // higher priority wins
    EXPECT_FLOAT_EQ(LayoutUtility::getPreferredWidth(rt), 40);  // unset there: the lower one reports
    high->setPreferredWidth(2);                                 // below the minimum: raised to it
    EXPECT_FLOAT_EQ(LayoutUtility::getPreferredWidth(rt), 5);
    // Neither element sets a flexible width, and the query then gives 0 instead of the unset -1.
    EXPECT_FLOAT_EQ(LayoutUtility::getFlexibleWidth(rt), 0);
    high->setEnabled(false);
    // A disabled element no longer takes part, so the lower priority supplies the minimum.
    EXPECT_FLOAT_EQ(LayoutUtility::getMinWidth(rt), 10);
}

}  // namespace
