// The hit test of the main control: the object under a point in the order the rectangles of the
// last paint are asked, the hint record it fills, and the resize borders.

#include "control/gantthitcache.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttprogressbars.h"
#include "model/ganttselection.h"
#include "model/ganttshadowbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"

#include "common/testsupport.h"
#include "control/presschart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Both steps are functions because the table is built before any chart exists. Arrange runs first,
// so expected can look up an object that arrange has just added, such as `GetBar(0)` or
// `TimeScaleUnit(1)`.
struct HitCase {
    std::string name;
    /// Adds what the case needs to the laid-out chart and returns the point to test.
    std::function<TPoint(PressChart&)> arrange;
    /// The object expected under the point (null for none).
    std::function<TObject*(PressChart&)> expected;
};

struct HitTable : PressChart, ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, FindsTheObjectUnderThePoint)
{
    const HitCase& c = GetParam();
    // The point must be computed before the hit test, since arrange may also place the rectangles
    // that the hit test reads.
    const TPoint pt = c.arrange(*this);
    EXPECT_EQ(HitAt(pt), c.expected(*this));
}

// Each name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores only. The lambdas capture nothing and reach the chart through their argument.
const HitCase kHitCases[] = {
    {"CellOfTheTextColumn", [](PressChart& t) { return t.CellPt(1, 0); },
     [](PressChart& t) -> TObject* { return t.other->GetGanttCell(0); }},
    {"RowInTheIndicatorColumn", [](PressChart& t) { return TPoint(t.ind / 2, PressChart::Top(1) + 12); },
     [](PressChart& t) -> TObject* { return t.other; }},
    {"CollapserOfTheRow",
     [](PressChart& t) {
         // The rectangle is written by hand instead of coming from a paint. It spans x 2 to 12 and
         // y 7 to 17 within the row, so the point at (5, 10) falls inside it and the collapser has
         // to win over its row.
         t.other->RowCollapser()->FRect = TRect(2, PressChart::Top(1) + 7, 12, PressChart::Top(1) + 17);
         return TPoint(5, PressChart::Top(1) + 10);
     },
     [](PressChart& t) -> TObject* { return t.other->RowCollapser(); }},
    {"IndicatorGlyphGivesTheSelector",
     [](PressChart& t) {
         const TRect span = t.ColumnSpan(1);
         // The glyph covers 2 to 20 pixels from the column's left edge; the point at 10 is on it.
         // The answer is the selector, not the cell that holds the glyph.
         t.third->FIndicatorState.push_back({span.Left + 2, span.Left + 20, 0, 1, true});
         return TPoint(span.Left + 10, PressChart::Top(2) + 12);
     },
     [](PressChart& t) -> TObject* { return t.third->IndicatorSelector(); }},
    {"IndicatorCellBesideTheGlyphsIsTheCell",
     [](PressChart& t) {
         const TRect span = t.ColumnSpan(1);
         // Same glyph as in the case before, but the point at 60 is 40 pixels beyond the glyph's
         // right edge at 20. The cell then answers, so the selector takes only the glyph's own
         // stretch of the cell.
         t.third->FIndicatorState.push_back({span.Left + 2, span.Left + 20, 0, 1, true});
         return TPoint(span.Left + 60, PressChart::Top(2) + 12);
     },
     [](PressChart& t) -> TObject* { return t.third->GetGanttCell(1); }},
    {"TaskBar", [](PressChart&) { return TPoint(350, PressChart::Top(0) + 12); },
     [](PressChart& t) -> TObject* { return t.bar; }},
    {"EmptyChartBandIsTheRow", [](PressChart&) { return PressChart::TablePt(2); },
     [](PressChart& t) -> TObject* { return t.third; }},
    {"ShadowBarIsSkipped",
     [](PressChart& t) {
         // The point 350 lies within the bar's 340 to 400, yet the search goes on past the shadow
         // bar and ends at the row beneath.
         PressChart::PlaceBar(t.dc->AddShadowTaskBar(kMon, kWed, t.other), 1, 340, 400);
         return TPoint(350, PressChart::Top(1) + 12);
     },
     [](PressChart& t) -> TObject* { return t.other; }},
    {"ProgressBarShown",
     [](PressChart& t) {
         PressChart::PlaceBar(t.dc->AddProgressBar(kMon, kWed, t.other), 1, 340, 400);
         return TPoint(350, PressChart::Top(1) + 12);
     },
     [](PressChart& t) -> TObject* { return t.other->GetBar(0); }},
    {"ProgressBarNotShownGivesNothing",
     [](PressChart& t) {
         PressChart::PlaceBar(t.dc->AddProgressBar(kMon, kWed, t.other), 1, 340, 400);
         // Hiding leaves the bar's rectangle in place, and the point still lies in it. The result
         // is null and not the row, unlike the shadow bar, which lets the row through.
         t.control.VantrelView()->ProgressBarView()->SetShowProgressBars(false);
         return TPoint(350, PressChart::Top(1) + 12);
     },
     [](PressChart&) -> TObject* { return nullptr; }},
    {"SplitterWhenNotFixed", [](PressChart&) { return TPoint(305, 100); },
     [](PressChart& t) -> TObject* { return t.control.Splitter(); }},
    {"FixedSplitterIsNothing",
     [](PressChart& t) {
         t.control.Splitter()->SetFixed(true);
         return TPoint(305, 100);
     },
     [](PressChart&) -> TObject* { return nullptr; }},
    {"IndicatorColumnHeader", [](PressChart& t) { return TPoint(t.ind / 2, 20); },
     [](PressChart& t) -> TObject* { return t.control.IndicatorColumn(); }},
    {"ColumnHeader", [](PressChart& t) { return t.HeaderPt(1); },
     [](PressChart& t) -> TObject* { return t.glyphs; }},
    {"DropDownButtonOfTheHeader",
     [](PressChart& t) {
         const TRect span = t.ColumnSpan(0);
         // The button takes the last 20 pixels of the header, and the point sits 10 pixels from
         // the right edge. It is in both rectangles, so this fixes that the button is preferred to
         // its column.
         t.text->DropDown()->FRect = TRect(span.Right - 20, 0, span.Right, PressChart::kHeader);
         return TPoint(span.Right - 10, 20);
     },
     [](PressChart& t) -> TObject* { return t.text->DropDown(); }},
    {"TimeScaleCell",
     [](PressChart& t) {
         t.control.TimeScales()->Items(0)->AddTimeScaleUnit(kMon, TRect(320, 0, 360, 20));
         return TPoint(330, 10);
     },
     [](PressChart& t) -> TObject* { return t.control.TimeScales()->Items(0)->TimeScaleUnit(0); }},
    {"TimeScaleCellsOverlapTheLastWins",
     [](PressChart& t) {
         t.control.TimeScales()->Items(0)->AddTimeScaleUnit(kMon, TRect(320, 0, 360, 20));
         // Both cells contain (330, 10); the second is only taller. The one added last, index 1,
         // is returned.
         t.control.TimeScales()->Items(0)->AddTimeScaleUnit(kTue, TRect(320, 0, 360, 30));
         return TPoint(330, 10);
     },
     [](PressChart& t) -> TObject* { return t.control.TimeScales()->Items(0)->TimeScaleUnit(1); }},
    {"FillHandleOfTheSelection",
     [](PressChart& t) {
         // A handle of 6 by 6 pixels, with the point 2 pixels inside its top left corner.
         t.control.Selection()->FPickerRect = TRect(150, 60, 156, 66);
         return TPoint(152, 62);
     },
     [](PressChart& t) -> TObject* { return t.control.Selection(); }},
    {"NothingBelowTheRows", [](PressChart&) { return TPoint(100, 200); },
     [](PressChart&) -> TObject* { return nullptr; }},
    {"RowNotDrawnIsNotHit",
     [](PressChart& t) {
         t.third->FDrawed = false;
         // All three drawing fields are set together. The table rectangle keeps the row's top and
         // bottom but has no width, and the point is at the row's usual height, so a hit by height
         // alone would fail this case.
         t.third->FDrawedRectTree = TRect(-1, -1, -1, -1);
         t.third->FDrawedRectTable = TRect(-1, PressChart::Top(2), -1, PressChart::Bottom(2));
         return TPoint(20, PressChart::Top(2) + 12);
     },
     [](PressChart&) -> TObject* { return nullptr; }},
};

INSTANTIATE_TEST_SUITE_P(Objects, HitTable, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST_F(PressChart, ABarFillsTheHintRecordWithItsHint)
{
    bar->SetHintTitle(QStringLiteral("Titel"));
    bar->SetHintDescription(QStringLiteral("Beschreibung"));
    bar->SetDefaultHint(false);
    THintInfo hint;
    // A leftover title shows that the record is overwritten and not just filled where it is empty.
    hint.Title = QStringLiteral("old");
    ASSERT_EQ(control.GetObjectUnderCursor(350, Top(0) + 12, hint), bar);
    TPoint position(-1, -1);
    QString title;
    QString description;
    // The bar is asked directly for its hint, and the record must match that answer in all three
    // values. The test therefore does not depend on how the bar chooses the position.
    ASSERT_TRUE(bar->GetBarHint(position, title, description));
    EXPECT_EQ(hint.Position, position);
    EXPECT_EQ(hint.Title, title);
    EXPECT_EQ(hint.Description, description);
}

TEST_F(PressChart, TheHintRecordIsClearedFirst)
{
    // Every field starts with a value, and (100, 200) lies below the rows where nothing is hit.
    // The clearing thus has to happen even when no object is found to fill the record again; (-1,
    // -1) stands for no position.
    THintInfo hint{TPoint(5, 5), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    EXPECT_EQ(control.GetObjectUnderCursor(100, 200, hint), nullptr);
    EXPECT_EQ(hint.Position, TPoint(-1, -1));
    EXPECT_TRUE(hint.Title.isEmpty());
    EXPECT_TRUE(hint.Description.isEmpty());
    EXPECT_TRUE(hint.RessourceICON.isEmpty());
}

TEST_F(PressChart, AColumnWithHintsPlacesItsHintAtTheHeadersBottomLeft)
{
    glyphs->ColumnHintOptions()->SetShowHint(true);
    glyphs->ColumnHintOptions()->SetHintTitle(QStringLiteral("Spalte"));
    glyphs->ColumnHintOptions()->SetHintDescription(QStringLiteral("Erklärung"));
    THintInfo hint;
    ASSERT_EQ(control.GetObjectUnderCursor(HeaderPt(1).X, HeaderPt(1).Y, hint), glyphs);
    // The hint sits 2 pixels inside the header's left edge and 2 above its bottom, wherever in the
    // header the mouse is.
    EXPECT_EQ(hint.Position, TPoint(ColumnSpan(1).Left + 2, kHeader - 2));
    EXPECT_EQ(hint.Title, QStringLiteral("Spalte"));
    EXPECT_EQ(hint.Description, QStringLiteral("Erklärung"));
}

TEST_F(PressChart, AHitChartRowIsNotInTheIndicatorPart)
{
    // Both moves end on the same row object, so `Hottracked` cannot tell them apart. Only
    // `HottrackedLeft` says whether the mouse is in the indicator column, and it has to be updated
    // although the hot object stays the same.
    control.MouseMove(TShiftState(), TablePt(1).X, TablePt(1).Y);
    EXPECT_EQ(control.Hottracked(), other);
    EXPECT_FALSE(control.HottrackedLeft());
    control.MouseMove(TShiftState(), IndPt(1).X, IndPt(1).Y);
    EXPECT_EQ(control.Hottracked(), other);
    EXPECT_TRUE(control.HottrackedLeft());
}

TEST_F(PressChart, EveryTimeScaleCellUnderThePointTurnsHot)
{
    TGanttTimeScale* scale = control.TimeScales()->Items(0);
    TGanttTimeScaleTimeUnit* a = scale->AddTimeScaleUnit(kMon, TRect(320, 0, 360, 20));
    TGanttTimeScaleTimeUnit* b = scale->AddTimeScaleUnit(kTue, TRect(320, 0, 360, 30));
    TGanttTimeScaleTimeUnit* off = scale->AddTimeScaleUnit(kWed, TRect(360, 0, 400, 20));
    // The hit test has a side effect: it returns one cell but marks each cell that contains the
    // point. At x 330 that is a and b; the third starts at 360 and stays cold.
    EXPECT_EQ(HitAt(TPoint(330, 10)), b);
    EXPECT_TRUE(a->Hot());
    EXPECT_TRUE(b->Hot());
    EXPECT_FALSE(off->Hot());
}

TEST_F(PressChart, TimeScaleCellsCountOnlyInTheGanttHeader)
{
    // The cell is made to reach from x 0 to 360, across the table's header as well. Its rectangle
    // alone would match `HeaderPt(0)`, so the area has to be checked before the time scale cells.
    TGanttTimeScaleTimeUnit* unit = control.TimeScales()->Items(0)->AddTimeScaleUnit(kMon, TRect(0, 0, 360, 39));
    EXPECT_EQ(HitAt(HeaderPt(0)), text) << "left of the tree width the header of the table is hit";
    control.SetGraphType(gtPert);
    EXPECT_NE(HitAt(TPoint(330, 10)), unit);
}

// ---- connections ----

struct ConnectionHits : PressChart {
    // Second end of the link, on the third row. Tests that remove the bar or the link must not use
    // these pointers afterwards.
    TGanttBaseBar* target = nullptr;
    TBarConnection* link = nullptr;

    void SetUp() override
    {
        PressChart::SetUp();
        target = dc->AddTaskBar(kMon, kWed, third);
        PlaceBar(target, 2, 340, 400);
        link = dc->AddConnection(bar, target, bcFinishToStart, false);
        ASSERT_NE(link, nullptr);
        // The routes on screen are gathered once per paint, on the first hit test after it.
        ANY_PAINT();
        // The bar is placed once more after the paint and the layout, so its rectangle is known
        // whatever those two wrote. The route is set last for the same reason.
        Layout();
        PlaceBar(target, 2, 340, 400);
        // A route down the right of both bars: (400, row 0) -> (410, row 0) -> (410, row 2).
        link->Points() = {TPoint(400, Top(0) + 12), TPoint(410, Top(0) + 12), TPoint(410, Top(2) + 12)};
    }
    // Closes the open update and starts a new one, so the chart can paint in between while the
    // calls that follow are inside an update again, as before.
    void ANY_PAINT()
    {
        control.EndUpdate();
        control.BeginUpdate();
    }
};

TEST_F(ConnectionHits, AConnectionReplacesTheRowUnderIt)
{
    // The route runs down at x 410, and the point is at 411, level with the middle row. A
    // connection is therefore hit with at least one pixel of tolerance, and it takes precedence
    // over the row.
    EXPECT_EQ(HitAt(TPoint(411, Top(1) + 12)), link);
}

TEST_F(ConnectionHits, ABarButtonOverAConnectionWins)
{
    control.BarButtonManager()->CreateButtonsAtBar(bar);
    TGanttBarButton* button = control.BarButtonManager()->Buttons().at(1).get();
    // The button spans x 405 to 425 and the top 20 pixels of the row, so it covers the same point
    // (411, 12) at which the link is hit in the test above.
    button->DrawedRect = TRect(405, Top(1), 425, Top(1) + 20);
    EXPECT_EQ(HitAt(TPoint(411, Top(1) + 12)), button);
}

TEST_F(ConnectionHits, ARouteLeftFromAnEarlierPaintIsNotHit)
{
    // Both bars folded away: the last paint skipped the connection and its route is stale.
    bar->DrawBarInfo.AVisible = false;
    target->DrawBarInfo.AVisible = false;
    // The points of the route are unchanged and still pass by here; the visibility of the bars
    // decides, and the row shows through.
    EXPECT_EQ(HitAt(TPoint(411, Top(1) + 12)), other);
}

TEST_F(ConnectionHits, AConnectionWithAMissingBarIsNotHit)
{
    // Only the point is tested after the removal. Neither the bar nor the link is touched through
    // its pointer, since either may be gone.
    dc->RemoveBar(target, true);
    EXPECT_EQ(HitAt(TPoint(411, Top(1) + 12)), other);
}

TEST_F(ConnectionHits, GanttRoutesAreNotHitInThePertChart)
{
    // The route keeps its coordinates when the chart type changes. Null is expected, so the row of
    // the Gantt table does not answer there either.
    control.SetGraphType(gtPert);
    EXPECT_EQ(HitAt(TPoint(411, Top(1) + 12)), nullptr);
}

TEST_F(ConnectionHits, AFreedConnectionIsNeverHitAgain)
{
    // This first hit makes sure the route is already among the gathered ones. No paint follows
    // before the second hit, so the removal itself has to take the link out of that collection, or
    // a freed object would be returned.
    ASSERT_EQ(HitAt(TPoint(411, Top(1) + 12)), link);
    dc->RemoveConnection(link);
    EXPECT_EQ(HitAt(TPoint(411, Top(1) + 12)), other);
}

TEST_F(PressChart, PertBarsAreTestedFromTheLastRowUp)
{
    control.SetGraphType(gtPert);
    TPertBar* upper = dc->AddPertbar(row, nullptr);
    TPertBar* lower = dc->AddPertbar(third, nullptr);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    control.EndUpdate();
    control.BeginUpdate();
    Layout();
    // The boxes are set after the layout so that it cannot replace them. They share x 350 to 400
    // and y 90 to 120: (360, 100) is in both, (330, 70) only in the upper one, and (420, 200) is
    // below both.
    upper->SetDrawedRect(TRect(320, 60, 400, 120));
    lower->SetDrawedRect(TRect(350, 90, 430, 150));
    EXPECT_EQ(HitAt(TPoint(360, 100)), lower) << "the boxes overlap; the later row lies on top";
    EXPECT_EQ(HitAt(TPoint(330, 70)), upper);
    EXPECT_EQ(HitAt(TPoint(420, 200)), nullptr) << "nothing hot in the empty PERT area";
}

// ---- resize borders ----

TEST_F(PressChart, ResizeBordersOfColumnsTheIndicatorColumnAndRows)
{
    // A column's border is its right edge and is looked for at header height; a row's border is
    // its bottom edge. The point (100, 100) is near neither, so null comes back.
    EXPECT_EQ(control.GetResizerObject(ColumnSpan(0).Right, 10), text);
    EXPECT_EQ(control.GetResizerObject(ind, 10), control.IndicatorColumn());
    EXPECT_EQ(control.GetResizerObject(5, Bottom(0) - 1), row) << "the border lies in the indicator column";
    EXPECT_EQ(control.GetResizerObject(100, 100), nullptr);
}

TEST_F(PressChart, ResizeBordersFollowTheOptionsAndTheObjectsPermission)
{
    // Permission is needed at two levels. One object can refuse while the others still resize, and
    // the option turns off its whole kind, which for columns includes the indicator column.
    text->SetAllowResize(false);
    EXPECT_EQ(control.GetResizerObject(ColumnSpan(0).Right, 10), nullptr);
    control.OptionsBehaviour()->SetColumnResizing(false);
    EXPECT_EQ(control.GetResizerObject(ColumnSpan(1).Right, 10), nullptr);
    EXPECT_EQ(control.GetResizerObject(ind, 10), nullptr);
    row->SetAllowResize(false);
    EXPECT_EQ(control.GetResizerObject(5, Bottom(0) - 1), nullptr);
    EXPECT_EQ(control.GetResizerObject(5, Bottom(1) - 1), other);
    control.OptionsBehaviour()->SetRowResizing(false);
    EXPECT_EQ(control.GetResizerObject(5, Bottom(1) - 1), nullptr);
}

TEST_F(PressChart, RowsThatWereNotDrawnHaveNoResizeBorder)
{
    // Only the flag changes; the row's rectangles stay as laid out. The same point gives this row
    // in the test before, so the flag alone has to rule out the border.
    other->FDrawed = false;
    EXPECT_EQ(control.GetResizerObject(5, Bottom(1) - 1), nullptr);
}

} // namespace
