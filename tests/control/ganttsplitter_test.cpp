/*
 * Checks the splitter of a TVantrel: its start values, what its setters store and repaint, and how
 * its width and open percent divide the client width. Tests reach the splitter through
 * control.Splitter() and often read the result from the control, because the tree width is kept
 * there: SetOpenPercent changes it and GetOpenPercent is computed back from it. The client width
 * and splitter width therefore have to be set before a percent is applied. Two table-driven suites
 * run one body over named cases, and the last tests separate drag state from settings.
 */
#include "control/ganttsplitter.h"
#include "control/orbelle.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaProperty>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace vantrel;

TEST(Splitter, NewSplitterHoldsItsDeclaredDefaults)
{
    TVantrel control;
    const TGanttSplitter* splitter = control.Splitter();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->Owner(), &control);
    EXPECT_EQ(splitter->Width(), 10);
    EXPECT_EQ(splitter->Color(), 16777215);
    EXPECT_EQ(splitter->ColorHot(), 10461141);
    EXPECT_EQ(splitter->DotColor(), 12632256);
    EXPECT_EQ(splitter->DotColorHot(), 16777215);
    EXPECT_FALSE(splitter->Fixed());
    EXPECT_FALSE(splitter->IsHotTracked());
    EXPECT_FALSE(splitter->Dragging());
    EXPECT_EQ(splitter->HorzDragPosition(), -1);
    const QMetaObject* meta = splitter->metaObject();
    // Starting at QObject's own property count skips the inherited objectName. A property added to
    // the splitter later is picked up by this loop and fails if it declares no default.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const char* name = meta->property(i).name();
        EXPECT_TRUE(splitter->HasDeclaredDefault(name)) << name;
        // OpenPercent has to declare a default but need not hold it: its value follows from the
        // current tree width, so the layout of the new control decides it.
        if (QByteArrayView(name) != "OpenPercent")
            EXPECT_TRUE(splitter->IsDefault(name)) << name;
    }
}

TEST(Splitter, TheGanttAreaIsNarrowerByTheSplittersWidth)
{
    TVantrel control;
    control.resize(600, 300);
    control.SetTreeWidth(200);
    // The tree, the splitter and a constant 17 leave 373 of the 600 pixels. Narrowing the splitter
    // from 10 to 4 hands the 6 pixels to the table, which becomes 379 wide.
    EXPECT_EQ(control.TableWidth(), 600 - 200 - 10 - 17);
    control.Splitter()->SetWidth(4);
    EXPECT_EQ(control.TableWidth(), 600 - 200 - 4 - 17);
}

namespace {

struct SplitterSetterCase {
    const char* name;
    std::function<void(TGanttSplitter&)> set;
    std::function<bool(const TGanttSplitter&)> stored;
    // True if the setter must cause exactly one paint, false if it must only store its value.
    bool repaints;
};

class SplitterSetter : public ::testing::TestWithParam<SplitterSetterCase> {};

} // namespace

TEST_P(SplitterSetter, StoresAndRepaintsAsSpecified)
{
    const SplitterSetterCase& c = GetParam();
    TVantrel control;
    // Taken before the setter runs, so that paints caused by building the control don't count
    // towards the expected difference of one or none.
    const auto paints = control.PaintCount();
    c.set(*control.Splitter());
    EXPECT_TRUE(c.stored(*control.Splitter()));
    EXPECT_EQ(control.PaintCount(), paints + (c.repaints ? 1u : 0u));

    TVantrel loading;
    loading.BeginLoading();
    const auto loadingPaints = loading.PaintCount();
    c.set(*loading.Splitter());
    EXPECT_EQ(loading.PaintCount(), loadingPaints) << "nothing paints while loading";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitterSetter,
    ::testing::Values(
        SplitterSetterCase{"width", [](auto& s) { s.SetWidth(3); }, [](const auto& s) { return s.Width() == 3; }, true},
        SplitterSetterCase{"color", [](auto& s) { s.SetColor(clRed); }, [](const auto& s) { return s.Color() == clRed; }, true},
        SplitterSetterCase{"color_hot", [](auto& s) { s.SetColorHot(clBlack); }, [](const auto& s) { return s.ColorHot() == clBlack; }, true},
        SplitterSetterCase{"dot_color", [](auto& s) { s.SetDotColor(clRed); }, [](const auto& s) { return s.DotColor() == clRed; }, true},
        SplitterSetterCase{"dot_color_hot", [](auto& s) { s.SetDotColorHot(clSilver); },
                           [](const auto& s) { return s.DotColorHot() == clSilver; }, true},
        SplitterSetterCase{"fixed_only_stores", [](auto& s) { s.SetFixed(true); }, [](const auto& s) { return s.Fixed(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Open percent

namespace {

struct OpenPercentCase {
    const char* name;
    int clientWidth;
    int splitterWidth;
    double percent;
    int treeWidth;
};

class SplitterOpenPercent : public ::testing::TestWithParam<OpenPercentCase> {};

} // namespace

TEST_P(SplitterOpenPercent, SetsTheTreeWidthAsAShareOfTheRoom)
{
    const OpenPercentCase& c = GetParam();
    TVantrel control;
    control.resize(c.clientWidth, 300);
    control.Splitter()->SetWidth(c.splitterWidth);
    control.Splitter()->SetOpenPercent(c.percent);
    EXPECT_EQ(control.GetTreeWidth(), c.treeWidth);
    // The percent refers to this room, not to the whole client width. For the 28-pixel client it
    // is 28 - 18 - 10 = 0, and the next line then expects 0 percent instead of dividing by zero.
    const int room = c.clientWidth - 18 - c.splitterWidth;
    const double readBack = room <= 0 ? 0.0 : control.GetTreeWidth() * 100.0 / room;
    // The percent read back comes from whole pixels, not from the value set: 50.1 becomes 250
    // pixels and reads 50.0, and 110 is limited to 503 pixels and reads 100.6.
    EXPECT_DOUBLE_EQ(control.Splitter()->GetOpenPercent(), readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitterOpenPercent,
    ::testing::Values(
        // 528 - 18 - 10 = 500 pixels of room.
        OpenPercentCase{"half", 528, 10, 50, 250},
        OpenPercentCase{"none", 528, 10, 0, 0},
        OpenPercentCase{"a_fifth", 528, 10, 20, 100},
        // 500 x 50.1 % = 250.5 and 500 x 50.3 % = 251.5: halves go to the even neighbour.
        OpenPercentCase{"half_pixel_rounds_down_to_even", 528, 10, 50.1, 250},
        OpenPercentCase{"half_pixel_rounds_up_to_even", 528, 10, 50.3, 252},
        OpenPercentCase{"whole_room", 528, 10, 100, 500},
        // More than the client width less 25 allows: the tree is limited.
        OpenPercentCase{"beyond_the_room_is_limited", 528, 10, 110, 503},
        OpenPercentCase{"negative_gives_no_tree", 528, 10, -10, 0},
        OpenPercentCase{"no_room", 28, 10, 50, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Splitter, OpenPercentReadsTheLimitedTreeWidth)
{
    TVantrel control;
    control.resize(528, 300);
    control.SetTreeWidth(1000);
    // The tree may take the client width less 25, which is 503, while 100 percent stands for 500
    // pixels. A reading slightly above 100 is therefore valid.
    EXPECT_DOUBLE_EQ(control.Splitter()->GetOpenPercent(), 503 * 100.0 / 500);
    control.SetTreeWidth(125);
    EXPECT_DOUBLE_EQ(control.Splitter()->GetOpenPercent(), 25.0);
    EXPECT_DOUBLE_EQ(control.Splitter()->property("OpenPercent").toDouble(), 25.0);
}

TEST(Splitter, AFixedSplitterIgnoresOpenPercent)
{
    TVantrel control;
    control.resize(528, 300);
    control.SetTreeWidth(120);
    control.Splitter()->SetFixed(true);
    // The request is dropped while the splitter is fixed, so the 120 pixels set before stay. The
    // same call after SetFixed(false) gives half of 500, which is 250.
    control.Splitter()->SetOpenPercent(50);
    EXPECT_EQ(control.GetTreeWidth(), 120);
    control.Splitter()->SetFixed(false);
    control.Splitter()->SetOpenPercent(50);
    EXPECT_EQ(control.GetTreeWidth(), 250);
}

TEST(Splitter, OpenPercentThatIsNoNumberIsIgnoredAndAHugeOneSaturates)
{
    TVantrel control;
    control.resize(528, 300);
    control.SetTreeWidth(120);
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        control.Splitter()->SetOpenPercent(bad);
        EXPECT_EQ(control.GetTreeWidth(), 120) << bad;
    }
    // This value is finite, so it isn't ignored like the ones above, but it is far outside the
    // range of int. Converting such a double directly is undefined behaviour in C++, so it has to
    // be brought into range first.
    control.Splitter()->SetOpenPercent(1e300);
    EXPECT_EQ(control.GetTreeWidth(), 503) << "the largest width, limited by the client";
    control.Splitter()->SetOpenPercent(-1e300);
    EXPECT_EQ(control.GetTreeWidth(), 0);
}

TEST(Splitter, EndDragForgetsTheDrag)
{
    TVantrel control;
    TGanttSplitter* splitter = control.Splitter();
    splitter->SetDragging(true);
    splitter->SetHorzDragPosition(140);
    splitter->SetHot(true);
    splitter->SetDrawedRect(TRect(300, 0, 310, 278));
    // Only the dragging flag and the drag position are reset, the latter to -1, its value in a new
    // splitter. The drawn rectangle and the hot flag outlive the drag.
    splitter->EndDrag();
    EXPECT_FALSE(splitter->Dragging());
    EXPECT_EQ(splitter->HorzDragPosition(), -1);
    EXPECT_TRUE(splitter->IsHotTracked()) << "hot tracking is the mouse move's business";
    EXPECT_EQ(splitter->DrawedRect(), TRect(300, 0, 310, 278));
}

TEST(Splitter, AssignCopiesTheSettings)
{
    TVantrel a;
    TVantrel b;
    a.Splitter()->SetWidth(6);
    a.Splitter()->SetColorHot(clRed);
    a.Splitter()->SetFixed(true);
    // Dragging is switched on in the source to show that Assign copies settings but not the state
    // of a running drag.
    a.Splitter()->SetDragging(true);
    b.Splitter()->Assign(a.Splitter());
    EXPECT_EQ(b.Splitter()->Width(), 6);
    EXPECT_EQ(b.Splitter()->ColorHot(), clRed);
    EXPECT_TRUE(b.Splitter()->Fixed());
    EXPECT_FALSE(b.Splitter()->Dragging());
}
