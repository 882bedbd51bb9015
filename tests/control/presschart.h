#pragma once
// A chart laid out by hand for the hit-test and mouse-press tests: three rows with two columns
// (text and indicator glyphs), a task bar, the header and the splitter, their rectangles set as
// a paint records them. Painting is held off while a test runs, so the rectangles stay as set.

#include "control/ganttbarbuttons.h"
#include "control/ganttindicator.h"
#include "control/ganttsplitter.h"
#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/gantttaskbars.h"

#include "model/bartestsupport.h"

namespace vantrel::test {

struct PressChart : BarChart {
    static constexpr int kHeader = 40;
    static constexpr int kRowHeight = 24;
    static constexpr int kTreeWidth = 300;
    static constexpr int kTableLeft = 310;
    static constexpr int kTableRight = 433;

    TGanttRow* third = nullptr;
    TGanttColumn* text = nullptr;
    TGanttColumn* glyphs = nullptr;
    TGanttBaseBar* bar = nullptr;
    int ind = 0;

    void SetUp() override
    {
        BarChart::SetUp();
        third = dc->AddRow();
        text = control.Columns()->Add(etSingleLineText);
        glyphs = control.Columns()->Add(etIndicator);
        bar = dc->AddTaskBar(kMon, kWed, row);
        // Nothing paints from here on: a paint would lay the chart out anew.
        control.BeginUpdate();
        // The time-scale cells the paints above recorded would cover the ones the tests place.
        control.ClearTimeScaleUnits();
        ind = control.IndicatorColumn()->VisibleWidth();
        Layout();
    }

    static int Top(int i) { return kHeader + kRowHeight * i; }
    static int Bottom(int i) { return Top(i) + kRowHeight; }
    TRect ColumnSpan(int c) const { return TRect(ind + 100 * c, 0, ind + 100 * (c + 1), kHeader); }

    void LayoutRow(TGanttRow* r, int i)
    {
        r->FDrawed = true;
        r->FDrawedRectTree = TRect(0, Top(i), kTreeWidth, Bottom(i));
        r->FDrawedRectTable = TRect(kTableLeft, Top(i), kTableRight, Bottom(i));
        r->FResizerRect = TRect(0, Bottom(i) - 5, ind, Bottom(i) + 5);
        for (int c = 0; c < r->CellCount(); ++c) {
            const TRect span = ColumnSpan(c);
            r->GetGanttCell(c)->FDrawedRect = TRect(span.Left, Top(i), span.Right, Bottom(i));
        }
    }

    void Layout()
    {
        for (int i = 0; i < control.VisibleRowCount(); ++i)
            LayoutRow(control.GetVisibleGanttRow(i), i);
        for (int c = 0; c < control.Columns()->Count(); ++c) {
            TGanttColumn* column = control.Columns()->Items(c);
            column->FDrawedRect = ColumnSpan(c);
            column->FResizerRect = TRect(column->FDrawedRect.Right - 3, 0, column->FDrawedRect.Right + 3, kHeader);
        }
        control.IndicatorColumn()->SetDrawedRect(TRect(0, 0, ind, kHeader));
        control.IndicatorColumn()->SetResizerRect(TRect(ind - 3, 0, ind + 3, kHeader));
        control.Splitter()->SetDrawedRect(TRect(kTreeWidth, 0, kTableLeft, control.height()));
        PlaceBar(bar, 0, 340, 400);
    }

    static void PlaceBar(TGanttBaseBar* ABar, int ARow, int ALeft, int ARight)
    {
        const TRect r(ALeft, Top(ARow) + 3, ARight, Bottom(ARow) - 3);
        ABar->SetDrawedRect(r);
        ABar->DrawBarInfo.ARect = r;
        ABar->DrawBarInfo.AVisible = true;
    }

    /// The middle of a cell, a row's chart band, a header cell.
    TPoint CellPt(int ARow, int AColumn) const
    {
        const TRect span = ColumnSpan(AColumn);
        return TPoint((span.Left + span.Right) / 2, Top(ARow) + 12);
    }
    static TPoint TablePt(int ARow, int AX = 420) { return TPoint(AX, Top(ARow) + 12); }
    TPoint HeaderPt(int AColumn) const { return TPoint(ColumnSpan(AColumn).Left + 30, 20); }

    TObject* HitAt(TPoint APoint)
    {
        THintInfo hint;
        return control.GetObjectUnderCursor(APoint.X, APoint.Y, hint);
    }
    /// A move to the point, then a press there (the press acts on what the move found).
    void Press(TPoint APoint, TShiftState AShift = TShiftState{ssLeft}, TMouseButton AButton = mbLeft)
    {
        control.MouseMove(TShiftState(), APoint.X, APoint.Y);
        control.MouseDown(AButton, AShift, APoint.X, APoint.Y);
    }
    /// A press with the given object under the mouse, at a point that the last move found.
    void PressOn(TObject* AHot, TPoint APoint, TShiftState AShift = TShiftState{ssLeft})
    {
        control.MouseMove(TShiftState(), APoint.X, APoint.Y);
        control.SetHottracked(AHot);
        control.MouseDown(mbLeft, AShift, APoint.X, APoint.Y);
    }
    /// A point in a row's indicator part.
    TPoint IndPt(int ARow) const { return TPoint(ind / 2, Top(ARow) + 12); }
    void Release(TPoint APoint, TMouseButton AButton = mbLeft)
    {
        control.MouseUp(AButton, TShiftState(), APoint.X, APoint.Y);
    }
};

} // namespace vantrel::test
