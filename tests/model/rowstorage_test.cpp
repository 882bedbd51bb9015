// How rows, cells and bars store what most of them leave at the defaults: texts and hint texts
// made at their first write, fonts shared with the defaults, the row's hit parts made at their
// first use, automatic date texts made when read, operation values and a row's op bars and
// calendar kept apart, and the sizes a chart of 100,000 rows multiplies.

#include "model/bartestsupport.h"

#include "control/orbelle.h"
#include "foundation/ganttcalendars.h"
#include "foundation/ganttconsts.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

const TDateTime kDay = test::kMon;

/// The bar chart with two columns, so that its rows have cells, and a task bar on the first row.
struct StorageChart : test::BarChart {
    TGanttTaskBar* bar = nullptr;

    void SetUp() override
    {
        BarChart::SetUp();
        dc->AddColumn()->SetCaption(QStringLiteral("Name"));
        dc->AddColumn()->SetCaption(QStringLiteral("Info"));
        bar = dc->AddTaskBar(kDay, kDay + 2, row);
        ASSERT_NE(bar, nullptr);
        control.UndoRedoStack()->Clear();
    }
};

} // namespace

TEST_F(StorageChart, TextsWrittenAfterASnapshotAreUndone)
{
    // The texts live in a block made at the first write; the write still marks the row's bars
    // changed, so the snapshot taken before keeps the bar as it was.
    control.UndoRedoStack()->PushUndo(QStringLiteral("texts"));
    bar->TextSettings()->SetTextLeft(QStringLiteral("left"));
    bar->TextSettings()->SetTextCenter(QStringLiteral("centre"));
    bar->SetHintTitle(QStringLiteral("title"));
    bar->SetDEBUG_CAP(QStringLiteral("debug"));
    control.UndoRedoStack()->Undo();

    ASSERT_EQ(row->BarCount(), 1);
    const TGanttBaseBar* restored = row->GetBar(0);
    EXPECT_TRUE(restored->TextSettings()->TextLeft().isEmpty());
    EXPECT_TRUE(restored->TextSettings()->TextCenter().isEmpty());
    EXPECT_TRUE(restored->HintTitle().isEmpty());
    EXPECT_TRUE(restored->DEBUG_CAP().isEmpty());

    control.UndoRedoStack()->Redo();
    const TGanttBaseBar* redone = row->GetBar(0);
    EXPECT_EQ(redone->TextSettings()->TextLeft(), QStringLiteral("left"));
    EXPECT_EQ(redone->TextSettings()->TextCenter(), QStringLiteral("centre"));
    EXPECT_EQ(redone->HintTitle(), QStringLiteral("title"));
    EXPECT_EQ(redone->DEBUG_CAP(), QStringLiteral("debug"));
}

TEST_F(StorageChart, AssignFromBarsWithoutTextsEmptiesTheTexts)
{
    bar->TextSettings()->SetTextRight(QStringLiteral("right"));
    bar->SetHintDescription(QStringLiteral("description"));
    TGanttTaskBar plain(kDay, kDay + 1, row);
    bar->Assign(&plain);
    EXPECT_TRUE(bar->TextSettings()->TextRight().isEmpty());
    EXPECT_TRUE(bar->HintDescription().isEmpty());

    plain.TextSettings()->SetTextBottom(QStringLiteral("bottom"));
    bar->Assign(&plain);
    EXPECT_EQ(bar->TextSettings()->TextBottom(), QStringLiteral("bottom"));
    plain.TextSettings()->SetTextBottom(QStringLiteral("changed"));
    EXPECT_EQ(bar->TextSettings()->TextBottom(), QStringLiteral("bottom")) << "the copy has texts of its own";
}

TEST_F(StorageChart, CellsAndBarsShareTheDefaultFontsUntilOneIsChanged)
{
    TGanttCell* first = row->GetGanttCell(0);
    TGanttCell* second = row->GetGanttCell(1);
    EXPECT_TRUE(first->Font().SharesAttributesWith(second->Font()));
    EXPECT_TRUE(first->Font().SameAs(*control.OptionsView()->DefaultCellOptions()->Font()));

    first->Font().SetHeight(-20);
    EXPECT_EQ(first->Font().Height(), -20);
    EXPECT_NE(second->Font().Height(), -20);
    EXPECT_TRUE(second->Font().SameAs(*control.OptionsView()->DefaultCellOptions()->Font()));

    TGanttTaskBar other(kDay, kDay + 1, row);
    EXPECT_TRUE(other.TextSettings()->Font()->SharesAttributesWith(*bar->TextSettings()->Font()));
}

TEST_F(StorageChart, AFontChangedInPlaceIsUndone)
{
    TGanttCell* cell = row->GetGanttCell(0);
    const int height = cell->Font().Height();
    control.UndoRedoStack()->PushUndo(QStringLiteral("font"));
    cell->Font().SetHeight(height - 5);
    bar->TextSettings()->Font()->SetColor(clRed);
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(row->GetGanttCell(0)->Font().Height(), height);
    EXPECT_NE(row->GetBar(0)->TextSettings()->Font()->Color(), clRed);
}

TEST_F(StorageChart, TheRowsHitPartsAreMadeOnceAndStay)
{
    TRowCollapser* collapser = row->RowCollapser();
    TIndicatorSelector* selector = row->IndicatorSelector();
    ASSERT_NE(collapser, nullptr);
    ASSERT_NE(selector, nullptr);
    EXPECT_NE(static_cast<TObject*>(collapser), static_cast<TObject*>(selector));
    EXPECT_EQ(collapser->FRowIndex, -1);
    EXPECT_EQ(selector->FAbsoluteRowID, -1);
    collapser->FRowIndex = 3;
    EXPECT_EQ(row->RowCollapser(), collapser);
    EXPECT_EQ(row->RowCollapser()->FRowIndex, 3);
    EXPECT_EQ(row->IndicatorSelector(), selector);
}

TEST(RowStorage, SizesOfWhatAChartHoldsPerRow)
{
    // A chart of 100,000 rows holds a row, a cell per column and a bar or more per row; these
    // bounds keep them within the memory a row may cost (fields ordered by size, rarely used
    // parts made on demand). A bar carries its node in the link network (8 bytes), which spares
    // every walk along the links a lookup by GUID per link.
    EXPECT_LE(sizeof(TGanttCell), 104u);
    EXPECT_LE(sizeof(TGanttRow), 344u);
    EXPECT_LE(sizeof(TGanttBaseBar), 368u);
    EXPECT_LE(sizeof(TGanttTaskBar), 432u);
    EXPECT_LE(sizeof(TBarConnection), 104u);
}

// ---------------------------------------------------------------------------------------------
// Date cells that make their text when read

namespace {

const TGanttBarTypeSet kTasks{btTaskBar};

/// A row with a task bar and a cell outside any column (so dates take the day form).
struct DateCellChart : test::BarChart {
    TGanttCell* cell = nullptr;

    void SetUp() override
    {
        BarChart::SetUp();
        cell = new TGanttCell(&control, row);
        ASSERT_NE(dc->AddTaskBar(test::kMon, test::kWed, row), nullptr);
        row->SetAutoStartCellValue(cell, kTasks);
        control.UndoRedoStack()->Clear();
    }
    void TearDown() override { delete cell; }
};

} // namespace

TEST_F(DateCellChart, TheTextIsTheValuesDisplayForm)
{
    EXPECT_EQ(cell->Text(), QStringLiteral("Mo, 08.01.24"));
    EXPECT_EQ(cell->Text(), GetDateString_Display(acdmDays, test::kMon));
    EXPECT_EQ(cell->Value(), TVariant::FromDate(test::kMon));
}

TEST_F(DateCellChart, AWrittenTextReplacesIt)
{
    cell->SetText(QStringLiteral("soon"));
    EXPECT_EQ(cell->Text(), QStringLiteral("soon"));
    EXPECT_EQ(cell->Value(), TVariant::FromDate(test::kMon)) << "the value stays";
    cell->SetCellValue(TVariant::FromDate(test::kWed));
    EXPECT_EQ(cell->Text(), DateToStr(test::kWed)) << "a date value writes the plain date";
}

TEST_F(DateCellChart, ANullValueLeavesTheTextShown)
{
    cell->SetCellValue(TVariant::Null());
    EXPECT_TRUE(cell->Value().IsNull());
    EXPECT_EQ(cell->Text(), QStringLiteral("Mo, 08.01.24"));
}

TEST_F(DateCellChart, AssignAndClearContent)
{
    TGanttCell copy(&control, row);
    copy.Assign(cell);
    EXPECT_EQ(copy.Text(), QStringLiteral("Mo, 08.01.24"));
    EXPECT_EQ(copy.Value(), cell->Value());
    cell->SetText(QStringLiteral("other"));
    EXPECT_EQ(copy.Text(), QStringLiteral("Mo, 08.01.24")) << "the copy keeps its own text";

    copy.ClearContent();
    EXPECT_TRUE(copy.Text().isEmpty());
    EXPECT_TRUE(copy.Value().IsNull());
}

TEST_F(StorageChart, ADateTextIsUndoneAndRedone)
{
    // A text column, so that no refresh of automatic columns writes the cell in between.
    row->SetAutoStartCellValue(row->GetGanttCell(0), kTasks);
    const QString shown = row->GetGanttCell(0)->Text();
    ASSERT_EQ(shown, GetDateString_Display(acdmDays, kDay));
    control.UndoRedoStack()->PushUndo(QStringLiteral("text"));
    row->GetGanttCell(0)->SetText(QStringLiteral("typed"));
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(row->GetGanttCell(0)->Text(), shown);
    EXPECT_EQ(row->GetGanttCell(0)->Value(), TVariant::FromDate(kDay));
    control.UndoRedoStack()->Redo();
    EXPECT_EQ(row->GetGanttCell(0)->Text(), QStringLiteral("typed"));
}

// ---------------------------------------------------------------------------------------------
// Operation values and the rarely used parts of a row

TEST_F(StorageChart, OperationValuesAreCopiedWithTheBar)
{
    EXPECT_EQ(bar->OpStart(), 0);
    EXPECT_EQ(bar->OpBarRef(), nullptr);
    bar->SetOpStart(kDay);
    bar->SetOpEnd(kDay + 2);
    bar->SetOpEffective(1.5);
    bar->SetOpDuration(2);
    TGanttTaskBar copy(kDay, kDay + 1, row);
    copy.Assign(bar);
    EXPECT_EQ(copy.OpStart(), kDay);
    EXPECT_EQ(copy.OpEnd(), kDay + 2);
    EXPECT_EQ(copy.OpEffective(), 1.5);
    EXPECT_EQ(copy.OpDuration(), 2);
    bar->SetOpStart(kDay + 5);
    EXPECT_EQ(copy.OpStart(), kDay) << "the copy has values of its own";

    TGanttTaskBar plain(kDay, kDay + 1, row);
    copy.Assign(&plain);
    EXPECT_EQ(copy.OpStart(), 0) << "a bar without values copies none";
    EXPECT_EQ(copy.OpEffective(), 0);
}

TEST_F(StorageChart, AnOpCopyRefersToItsBar)
{
    row->CreateOpBars();
    ASSERT_EQ(row->OpBarCount(), 1);
    TGanttBaseBar* op = row->OpBars()[0];
    EXPECT_EQ(op->OpBarRef(), bar);
    EXPECT_EQ(op->OpStart(), kDay);
    row->ReleaseOpBars();
    EXPECT_EQ(row->OpBarCount(), 0);
    EXPECT_TRUE(row->OpBars().empty());
}

TEST_F(StorageChart, ARowWithoutOpBarsOrCalendarAnswersEmpty)
{
    TGanttRow* other = dc->AddRow();
    EXPECT_TRUE(other->OpBars().empty());
    EXPECT_EQ(other->PertOpBar(), nullptr);
    EXPECT_EQ(other->RowCalendar(), nullptr);
    other->SetRowCalendar(nullptr);
    EXPECT_EQ(other->RowCalendar(), nullptr);
    other->ReleaseOpBars();
    other->ReleasePertOpBar();
    EXPECT_FALSE(other->ExtractOpBar(bar));
    EXPECT_TRUE(other->CheckOpBarConsistency());
}

TEST_F(StorageChart, ARowCalendarSetAfterASnapshotIsUndone)
{
    TGanttRowCalendar* calendar = control.RowCalendarRepository()->Add();
    control.UndoRedoStack()->PushUndo(QStringLiteral("calendar"));
    row->SetRowCalendar(calendar);
    EXPECT_EQ(row->RowCalendar(), calendar);
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(row->RowCalendar(), nullptr);
    control.UndoRedoStack()->Redo();
    EXPECT_EQ(row->RowCalendar(), calendar);
}
