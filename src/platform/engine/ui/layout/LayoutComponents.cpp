/*
 * Makes the layout components and their properties reachable by name. The template specialisations
 * tie strings to the padding record's members and to the enum values; registerLayoutComponents
 * then adds each component type to the global registry and gives it a field table. Group tables
 * are built in layers: describeGroupBase binds what all groups here share, describeLinearGroup
 * adds the properties of the two linear groups, and the grid adds its own.
 */
#include "engine/ui/layout/LayoutComponents.h"

#include "engine/prefab/ComponentFields.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/TextAnchorBinding.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

// This and the enum specialisations below stand before the functions that bind these types, since
// C++ requires an explicit specialisation to be declared before its first use.
template <>
struct engine::RecordDescription<engine::RectOffset> {
    // The four sides are bound as plain data members. Change tracking happens one level up, where
    // the whole record is bound through setPadding.
    static void describe(engine::RecordType<engine::RectOffset>& t) {
        t.field("left", &engine::RectOffset::left);
        t.field("right", &engine::RectOffset::right);
        t.field("top", &engine::RectOffset::top);
        t.field("bottom", &engine::RectOffset::bottom);
    }
};

template <>
struct engine::EnumBinding<engine::GridLayoutGroup::Corner> {
    using C = engine::GridLayoutGroup::Corner;
    // Templates and scenes use these strings, so they have to stay the same even if an enumerator
    // is renamed.
    static constexpr engine::EnumEntry<C> entries[] = {
        {"UpperLeft", C::UpperLeft}, {"UpperRight", C::UpperRight}, {"LowerLeft", C::LowerLeft}, {"LowerRight", C::LowerRight}};
};
template <>
struct engine::EnumBinding<engine::GridLayoutGroup::Axis> {
    using A = engine::GridLayoutGroup::Axis;
    static constexpr engine::EnumEntry<A> entries[] = {{"Horizontal", A::Horizontal}, {"Vertical", A::Vertical}};
};
template <>
struct engine::EnumBinding<engine::GridLayoutGroup::Constraint> {
    using C = engine::GridLayoutGroup::Constraint;
    static constexpr engine::EnumEntry<C> entries[] = {
        {"Flexible", C::Flexible}, {"FixedColumnCount", C::FixedColumnCount}, {"FixedRowCount", C::FixedRowCount}};
};
template <>
struct engine::EnumBinding<engine::ContentSizeFitter::FitMode> {
    using M = engine::ContentSizeFitter::FitMode;
    // A mode added to FitMode needs an entry here to have a name.
    static constexpr engine::EnumEntry<M> entries[] = {
        {"Unconstrained", M::Unconstrained}, {"MinSize", M::MinSize}, {"PreferredSize", M::PreferredSize}};
};

namespace engine {
namespace {

// Templated on the concrete group because RecordType is tied to it, although the accessors belong
// to LayoutGroup.
template <class G>
void describeGroupBase(RecordType<G>& t) {
    bindProperty(t, "padding", &LayoutGroup::padding, &LayoutGroup::setPadding);
    bindProperty(t, "childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::setChildAlignment);
}

// Shared by the horizontal and the vertical group, so a property added to their common base is
// bound once here and appears under the same name in both.
template <class G>
void describeLinearGroup(RecordType<G>& t) {
    using H = HorizontalOrVerticalLayoutGroup;
    describeGroupBase(t);
    bindProperty(t, "spacing", &H::spacing, &H::setSpacing);
    bindProperty(t, "childForceExpandWidth", &H::childForceExpandWidth, &H::setChildForceExpandWidth);
    bindProperty(t, "childForceExpandHeight", &H::childForceExpandHeight, &H::setChildForceExpandHeight);
    bindProperty(t, "childControlWidth", &H::childControlWidth, &H::setChildControlWidth);
    bindProperty(t, "childControlHeight", &H::childControlHeight, &H::setChildControlHeight);
    bindProperty(t, "childScaleWidth", &H::childScaleWidth, &H::setChildScaleWidth);
    bindProperty(t, "childScaleHeight", &H::childScaleHeight, &H::setChildScaleHeight);
    bindProperty(t, "reverseArrangement", &H::reverseArrangement, &H::setReverseArrangement);
}

}  // namespace

// Each component takes two steps: add ties the module and type name to the class, and
// registerComponentFields supplies its field table. A new component needs both.
void registerLayoutComponents() {
    auto& registry = ComponentRegistry::global();
    registry.add<LayoutElement>("UI", "LayoutElement");
    registerComponentFields<LayoutElement>([](RecordType<LayoutElement>& t) {
        using E = LayoutElement;
        // Bound through setters rather than fields, so a changed value also marks the layout for a
        // rebuild. In the size properties a negative number is meaningful: it leaves that size
        // unset.
        bindProperty(t, "ignoreLayout", &E::ignoreLayout, &E::setIgnoreLayout);
        bindProperty(t, "minWidth", &E::minWidth, &E::setMinWidth);
        bindProperty(t, "minHeight", &E::minHeight, &E::setMinHeight);
        bindProperty(t, "preferredWidth", &E::preferredWidth, &E::setPreferredWidth);
        bindProperty(t, "preferredHeight", &E::preferredHeight, &E::setPreferredHeight);
        bindProperty(t, "flexibleWidth", &E::flexibleWidth, &E::setFlexibleWidth);
        bindProperty(t, "flexibleHeight", &E::flexibleHeight, &E::setFlexibleHeight);
        bindProperty(t, "layoutPriority", &E::layoutPriority, &E::setLayoutPriority);
    });
    registry.add<HorizontalLayoutGroup>("UI", "HorizontalLayoutGroup");
    registerComponentFields<HorizontalLayoutGroup>(
        [](RecordType<HorizontalLayoutGroup>& t) { describeLinearGroup(t); });
    registry.add<VerticalLayoutGroup>("UI", "VerticalLayoutGroup");
    registerComponentFields<VerticalLayoutGroup>([](RecordType<VerticalLayoutGroup>& t) { describeLinearGroup(t); });
    registry.add<GridLayoutGroup>("UI", "GridLayoutGroup");
    registerComponentFields<GridLayoutGroup>([](RecordType<GridLayoutGroup>& t) {
        using G = GridLayoutGroup;
        describeGroupBase(t);
        bindProperty(t, "cellSize", &G::cellSize, &G::setCellSize);
        // Bound here and not in describeGroupBase because the grid's spacing is a Vector2, while
        // the linear groups use a single float.
        bindProperty(t, "spacing", &G::spacing, &G::setSpacing);
        bindProperty(t, "startCorner", &G::startCorner, &G::setStartCorner);
        bindProperty(t, "startAxis", &G::startAxis, &G::setStartAxis);
        bindProperty(t, "constraint", &G::constraint, &G::setConstraint);
        // The setter raises values below 1 to 1, so a 0 given by name cannot become a divisor in
        // the grid's row and column counts.
        bindProperty(t, "constraintCount", &G::constraintCount, &G::setConstraintCount);
    });
    registry.add<ContentSizeFitter>("UI", "ContentSizeFitter");
    registerComponentFields<ContentSizeFitter>([](RecordType<ContentSizeFitter>& t) {
        using F = ContentSizeFitter;
        // Both modes start as Unconstrained, so a fitter with neither property set leaves its
        // rectangle alone.
        bindProperty(t, "horizontalFit", &F::horizontalFit, &F::setHorizontalFit);
        bindProperty(t, "verticalFit", &F::verticalFit, &F::setVerticalFit);
    });
}

}  // namespace engine
