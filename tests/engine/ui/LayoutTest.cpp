/*
 * Tests for the layout system: horizontal, vertical and grid groups, the fitters that size their
 * own rectangle, and the queue of rebuild marks. A test builds a group in a fresh canvas, gives it
 * children with known sizes, runs the layout with Update or Frames, and reads the result back from
 * world corners, not from the layout's own numbers. Corner 0 is the lower left, 1 the upper left
 * and 2 the upper right. Tables of cases destroy their canvas after each round so that the next
 * starts without the last one's objects.
 */
#include "UiTestSupport.h"

#include <vector>

#include "engine/rendering/textures/Font.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/text/Text.h"

namespace uitest {

class LayoutTest : public UiTest {
protected:
    // A group of the given width (and height) in the canvas, anchored at the upper left.
    template <class G>
    G* MakeGroup(float width, float height) {
        // Kept in the fixture so that a looping test can destroy the whole tree through it; a
        // second call overwrites the pointer without destroying the earlier canvas.
        canvas = MakeCanvas();
        RectTransform* rt = MakeRect(canvas->GetTransform(), "Group", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {width, height});
        return rt->GetGameObject()->AddComponent<G>();
    }
    // The same three numbers go to both axes, so a child can serve in a horizontal or a vertical
    // group. The rectangle starts at 10 by 10, which shows through wherever the group does not
    // control the size.
    static LayoutElement* AddChild(LayoutGroup* group, float min, float preferred, float flexible) {
        RectTransform* rt = MakeRect(group->GetTransform(), "Child", {10, 10});
        auto* e = rt->GetGameObject()->AddComponent<LayoutElement>();
        e->minWidth = e->minHeight = min;
        e->preferredWidth = e->preferredHeight = preferred;
        e->flexibleWidth = e->flexibleHeight = flexible;
        return e;
    }
    // Each child's left edge and width inside the group.
    static std::vector<Vector2> Spans(LayoutGroup* group, int axis) {
        std::vector<Vector2> out;
        const auto groupCorners = group->GetRectTransform()->GetWorldCorners();
        for (Transform* t : group->GetTransform()->Children()) {
            const auto c = static_cast<RectTransform*>(t)->GetWorldCorners();
            if (axis == 0) out.push_back({c[0].x - groupCorners[0].x, c[2].x - c[0].x});
            else out.push_back({groupCorners[1].y - c[1].y, c[1].y - c[0].y});  // from the top, downward
        }
        return out;
    }
    Canvas* canvas = nullptr;
};

// A layout element written against the custom protocol: it counts the layout's calls.
class CountingElement : public UIBehaviour, public ILayoutElement {
public:
    int horizontalInputs = 0;
    int verticalInputs = 0;
    // A plain field: writing it does not mark the layout, so a test has to mark the rectangle
    // itself.
    float width = 40.0f;
    void CalculateLayoutInputHorizontal() override { ++horizontalInputs; }
    void CalculateLayoutInputVertical() override { ++verticalInputs; }
    float MinWidth() const override { return -1; }
    float PreferredWidth() const override { return width; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return -1; }
    float PreferredHeight() const override { return 25; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 2; }
};

TEST_F(LayoutTest, HorizontalGroupsShareTheirWidthByMinimumPreferredAndFlexibleSizes) {
    struct Child {
        float min, preferred, flexible;
    };
    struct Case {
        const char* what;
        float width;
        bool forceExpand;
        TextAnchor alignment;
        std::vector<Child> children;
        std::vector<Vector2> spans;  // left edge, width
    };
    // Padding 10 and 20 plus spacing 10 take 40, so the preferred total is 170 and the minimum
    // total 70. At width 300 the spare 130 shifts centred children by 65. At 120, 80 is left for
    // children: (80 - 30) / (130 - 30) is 0.5, giving 10 + 20 = 30 and 20 + 30 = 50. At 320 the
    // spare 150 splits into 50 and 100. With forced expansion the spare 130 splits evenly, 65
    // each.
    const Case cases[] = {
        {"room for the preferred sizes, aligned left",
         300,
         false,
         TextAnchor::UpperLeft,
         {{10, 50, 0}, {20, 80, 0}},
         {{10, 50}, {70, 80}}},
        {"the same centred",
         300,
         false,
         TextAnchor::MiddleCenter,
         {{10, 50, 0}, {20, 80, 0}},
         {{10 + 65, 50}, {70 + 65, 80}}},
        {"too narrow: halfway from the minimum to the preferred",
         120,
         false,
         TextAnchor::UpperLeft,
         {{10, 50, 0}, {20, 80, 0}},
         {{10, 30}, {50, 50}}},
        {"narrower than the minimum: the minimum",
         20,
         false,
         TextAnchor::UpperLeft,
         {{10, 50, 0}, {20, 80, 0}},
         {{10, 10}, {30, 20}}},
        {"the surplus shared by flexible sizes 1 and 2",
         320,
         false,
         TextAnchor::UpperLeft,
         {{10, 50, 1}, {20, 80, 2}},
         {{10, 50 + 50}, {120, 80 + 100}}},
        {"forced expansion makes every child at least 1 flexible",
         300,
         true,
         TextAnchor::UpperLeft,
         {{10, 50, 0}, {20, 80, 0}},
         {{10, 115}, {135, 145}}},
    };
    for (const Case& c : cases) {
        auto* group = MakeGroup<HorizontalLayoutGroup>(c.width, 40);
        group->padding.left = 10;
        group->padding.right = 20;
        group->spacing = 10;
        group->childAlignment = c.alignment;
        // Set in every case, because with expansion on, children of flexible size 0 would take up
        // the surplus and alignment would have nothing to shift.
        group->childForceExpandWidth = c.forceExpand;
        for (const Child& child : c.children) AddChild(group, child.min, child.preferred, child.flexible);
        Update();
        const std::vector<Vector2> spans = Spans(group, 0);
        // Fatal on a mismatch, since the loop below indexes both vectors by the same counter.
        ASSERT_EQ(spans.size(), c.spans.size()) << c.what;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i].x, c.spans[i].x, 0.01f) << c.what << ", child " << i;
            EXPECT_NEAR(spans[i].y, c.spans[i].y, 0.01f) << c.what << ", child " << i;
        }
        // The group's own totals come from its children, padding and spacing, so they stay 70 and
        // 170 in all cases, even when the group is only 20 wide.
        EXPECT_FLOAT_EQ(group->MinWidth(), 10 + 10 + 10 + 20 + 20) << c.what;
        EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 50 + 10 + 80 + 20) << c.what;
        Object::DestroyImmediate(canvas->GetGameObject());
    }
}

TEST_F(LayoutTest, VerticalGroupsStackInSiblingOrderAndSkipWhatIsLeftOut) {
    auto* group = MakeGroup<VerticalLayoutGroup>(200, 300);
    group->padding.top = 5;
    group->spacing = 4;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    // With width control off, the children keep their 10 units across although their preferred
    // widths are 30 and 50.
    group->childControlWidth = false;
    group->childAlignment = TextAnchor::UpperCenter;
    LayoutElement* a = AddChild(group, 0, 30, 0);
    LayoutElement* hidden = AddChild(group, 0, 30, 0);
    LayoutElement* ignored = AddChild(group, 0, 30, 0);
    LayoutElement* b = AddChild(group, 0, 50, 0);
    hidden->GetGameObject()->SetActive(false);
    ignored->ignoreLayout = true;
    // The order becomes b, a, hidden, ignored, so the first two spans belong to the two children
    // that are laid out.
    b->GetTransform()->SetSiblingIndex(0);
    Update();
    const std::vector<Vector2> spans = Spans(group, 1);
    EXPECT_NEAR(spans[0].x, 5, 0.01f) << "b was moved first";
    EXPECT_NEAR(spans[0].y, 50, 0.01f);
    // Top padding 5, then b's 50, then one gap of 4 puts a at 59.
    EXPECT_NEAR(spans[1].x, 5 + 50 + 4, 0.01f) << "then a";
    EXPECT_NEAR(spans[1].y, 30, 0.01f);
    // Widths are the children's own (10), centred across.
    const auto c = a->GetRectTransform()->GetWorldCorners();
    // The group is 200 wide and starts at the canvas's left edge: (200 - 10) / 2 is 95.
    EXPECT_NEAR(c[0].x, 95, 0.01f);
    EXPECT_NEAR(c[2].x, 105, 0.01f);
    // 89 in total. Had the inactive or the ignored child been counted, each would have added its
    // 30 and another gap of 4.
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 5 + 50 + 4 + 30);
}

TEST_F(LayoutTest, GridsFillCellsFromTheStartCornerAlongTheStartAxis) {
    struct Case {
        const char* what;
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        float width;
        std::vector<Vector2> cells;  // (column, row) of each child
    };
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    // Three columns need 3 * 50 + 2 * 10 = 170, which exactly fills the flexible case's width. The
    // other cases have room for more but stop at two columns or rows. Starting at the upper right
    // mirrors the columns, so the fifth child stands alone in column 1 of the third row.
    const Case cases[] = {
        {"as many columns as fit",
         C::Flexible,
         K::UpperLeft,
         A::Horizontal,
         170,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two fixed columns",
         C::FixedColumnCount,
         K::UpperLeft,
         A::Horizontal,
         400,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {"two fixed rows filled down",
         C::FixedRowCount,
         K::UpperLeft,
         A::Vertical,
         400,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {"from the upper right",
         C::FixedColumnCount,
         K::UpperRight,
         A::Horizontal,
         400,
         {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        auto* grid = MakeGroup<GridLayoutGroup>(c.width, 300);
        grid->SetCellSize({50, 40});
        grid->SetSpacing({10, 5});
        grid->constraint = c.constraint;
        // Set in all cases, but the flexible one still expects three columns: the count matters
        // only to the fixed constraints.
        grid->constraintCount = 2;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        // Five children leave the last row or column partly filled, which shows where the odd one
        // goes. Their own 10 by 10 size must give way to the cell size.
        for (int i = 0; i < 5; ++i) MakeRect(grid->GetTransform(), "Cell", {10, 10});
        Update();
        const auto origin = grid->GetRectTransform()->GetWorldCorners()[1];  // upper left
        for (int i = 0; i < 5; ++i) {
            const auto cell = static_cast<RectTransform*>(grid->GetTransform()->GetChild(i))->GetWorldCorners();
            // A step is cell plus spacing, 50 + 10 across and 40 + 5 down. Columns count from the
            // group's left edge even when filling starts at the right, so column 1 is at 60 in the
            // 400 wide group, not against its right edge.
            EXPECT_NEAR(cell[1].x - origin.x, c.cells[i].x * 60, 0.01f) << c.what << ", cell " << i;
            EXPECT_NEAR(origin.y - cell[1].y, c.cells[i].y * 45, 0.01f) << c.what << ", cell " << i;
            EXPECT_NEAR(cell[2].x - cell[0].x, 50, 0.01f) << c.what;
        }
        Object::DestroyImmediate(canvas->GetGameObject());
    }
}

TEST_F(LayoutTest, FittersSizeTheirOwnRectangle) {
    canvas = MakeCanvas();
    // A text sized to its words, and a column sized to its children.
    RectTransform* label = MakeRect(canvas->GetTransform(), "Label", {10, 10});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Sleepwalking");
    auto* fit = label->GetGameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Update();
    // Expected sizes are measured from the same default font at the same size, so the test does
    // not depend on particular glyph widths.
    const Vector2 measured = Font::Default().Measure("Sleepwalking", 20);
    EXPECT_NEAR(label->GetRect().width, measured.x, 0.5f);
    EXPECT_NEAR(label->GetRect().height, Font::Default().LineHeight(20), 0.5f);

    text->SetText("Sleepwalking\nacross dreams");
    // No explicit Update here: setting the text has to bring about the refit by itself when the
    // next frame runs.
    Frames(1);
    EXPECT_NEAR(label->GetRect().height, 2 * Font::Default().LineHeight(20), 0.5f) << "refitted at the next frame";

    RectTransform* column = MakeRect(canvas->GetTransform(), "Column", {10, 10});
    auto* group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 2;
    auto* columnFit = column->GetGameObject()->AddComponent<ContentSizeFitter>();
    columnFit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The two axes use different modes on purpose: the height follows the preferred sizes and the
    // width the minimum.
    columnFit->horizontalFit = ContentSizeFitter::FitMode::MinSize;
    for (float h : {20.0f, 30.0f}) {
        auto* e = MakeRect(column, "Row", {10, 10})->GetGameObject()->AddComponent<LayoutElement>();
        e->preferredHeight = h;
        e->minWidth = 64;
    }
    Update();
    // Along the column the rows add up, 20 + 2 + 30. Across it the width is the rows' shared
    // minimum of 64, not a sum.
    EXPECT_FLOAT_EQ(column->GetRect().height, 52);
    EXPECT_FLOAT_EQ(column->GetRect().width, 64);

    struct Case {
        const char* what;
        AspectRatioFitter::AspectMode mode;
        Vector2 size;
    };
    using M = AspectRatioFitter::AspectMode;
    // The ratio is 2 and the picture starts at 200 by 60: width 200 gives height 100, and height
    // 60 gives width 120. In the 400 by 300 frame, fitting inside is limited by the width, 400 by
    // 200, while covering needs the full height of 300 and so a width of 600, wider than the
    // frame.
    const Case cases[] = {
        {"the width gives the height", M::WidthControlsHeight, {200, 100}},
        {"the height gives the width", M::HeightControlsWidth, {120, 60}},
        {"inside the parent", M::FitInParent, {400, 200}},
        {"covering the parent", M::EnvelopeParent, {600, 300}},
    };
    RectTransform* frame = MakeRect(canvas->GetTransform(), "Frame", {400, 300});
    for (const Case& c : cases) {
        RectTransform* picture = MakeRect(frame, "Picture", {200, 60});
        auto* aspect = picture->GetGameObject()->AddComponent<AspectRatioFitter>();
        aspect->SetAspectRatio(2);
        aspect->SetAspectMode(c.mode);
        // Read with no Update or frame in between, so the setters have to apply the new size at
        // once.
        EXPECT_NEAR(picture->GetRect().width, c.size.x, 0.01f) << c.what;
        EXPECT_NEAR(picture->GetRect().height, c.size.y, 0.01f) << c.what;
        Object::DestroyImmediate(picture->GetGameObject());
    }
}

TEST_F(LayoutTest, MarksAreProcessedOnceAFrameAndCustomElementsTakePart) {
    auto* group = MakeGroup<HorizontalLayoutGroup>(300, 40);
    // Otherwise the only child would be stretched over the 300 wide group and its preferred width
    // could not be seen.
    group->childForceExpandWidth = false;
    RectTransform* rt = MakeRect(group->GetTransform(), "Custom", {10, 10});
    auto* custom = rt->GetGameObject()->AddComponent<CountingElement>();
    auto* element = rt->GetGameObject()->AddComponent<LayoutElement>();
    element->preferredWidth = 90;  // priority 1: the custom element's 2 wins
    Frames(1);
    EXPECT_NEAR(rt->GetRect().width, 40, 0.01f);
    // The height comes from the custom element as well.
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(rt), 25);

    // The first layout has already called the element, so the counters start again from zero for
    // the part under test.
    custom->horizontalInputs = custom->verticalInputs = 0;
    custom->width = 70;
    // The mark is put on the child, but the rebuild starts at the group that lays it out. Three
    // marks therefore end up as a single pending entry.
    for (int i = 0; i < 3; ++i) LayoutRebuilder::MarkLayoutForRebuild(rt);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1) << "one root for the group";
    EXPECT_NEAR(rt->GetRect().width, 40, 0.01f) << "nothing moves before the frame's layout";
    Frames(1);
    // Exactly one call for each axis shows that repeated marks do not repeat the work.
    EXPECT_EQ(custom->horizontalInputs, 1);
    EXPECT_EQ(custom->verticalInputs, 1);
    EXPECT_NEAR(rt->GetRect().width, 70, 0.01f);
    Frames(1);
    EXPECT_EQ(custom->horizontalInputs, 1) << "no marks, no layout";
}

}  // namespace uitest
