// The mouse press of the main control: the mode each press enters, the selection it makes,
// popup menus, the mouse-down events, and the references it must not keep to freed objects.
// The last tests drive the control through Qt's input events.

#include "control/ganttcolumntitleeditor.h"
#include "control/gantthint.h"
#include "control/gantttreeeditor.h"
#include "control/ganttresizer.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcelleditors.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"

#include "common/testsupport.h"
#include "control/presschart.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The bare left-button state, for the tests that call MouseDown directly instead of going through
// Press.
const TShiftState kLeft{ssLeft};

// ---- the mode each press enters ----

TEST_F(PressChart, ACellPressWithCellSelectSelectsTheCell)
{
    // The recorder stores the arguments of each call as a tuple, so the test can check both how
    // often the host was told and which object it was given.
    EventRecorder<TGanttCell*> clicks;
    control.OnCellClick = clicks.Callback();
    Press(CellPt(1, 0));
    EXPECT_EQ(control.OperationMode(), omCellMouseDown);
    EXPECT_TRUE(control.Selection()->Selected(other->GetGanttCell(0)));
    EXPECT_FALSE(control.Selection()->Selected(other->GetGanttCell(1)));
    ASSERT_EQ(clicks.Count(), 1u);
    EXPECT_EQ(std::get<0>(clicks.Calls()[0]), other->GetGanttCell(0));
    EXPECT_EQ(control.MouseClickPt(), CellPt(1, 0));
    EXPECT_EQ(control.MouseUpEventObject(), other->GetGanttCell(0));
    Release(CellPt(1, 0));
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

// Adding a child under the first row and folding it gives the indices row 0, child 1, other 2,
// third 3. The press lands on the third line on screen, so a selection made by screen position
// would take index 2, which is other. The two negative checks catch that mistake.
TEST_F(PressChart, WithoutCellSelectACellPressSelectsItsRowByVisibleIndex)
{
    control.OptionsSelection()->SetCellSelect(false);
    // A collapsed group above: the folded child keeps its place in the visible-row list.
    TGanttRow* child = dc->AddChildRow(row);
    row->Collapse();
    // Guards the setup: if the folded child lost its place in the list, third would sit at index 2
    // and screen position and visible index could no longer be told apart.
    ASSERT_GT(third->VisibleIndex(), 2);
    PressOn(third->GetGanttCell(0), CellPt(2, 0));
    EXPECT_EQ(control.OperationMode(), omRowMouseDown);
    EXPECT_TRUE(control.Selection()->Selected(third));
    EXPECT_FALSE(control.Selection()->Selected(child));
    EXPECT_FALSE(control.Selection()->Selected(other));
}

TEST_F(PressChart, ASecondPressOnTheFirstSelectedCellKeepsTheSelection)
{
    Press(CellPt(1, 0));
    Release(CellPt(1, 0));
    // Plain auto makes a copy, so the second press cannot alter the value it is compared with.
    const auto before = control.Selection()->SelectedRanges;
    Press(CellPt(1, 0));
    EXPECT_EQ(control.Selection()->SelectedRanges.size(), before.size());
    EXPECT_TRUE(control.Selection()->Selected(other->GetGanttCell(0)));
    EXPECT_EQ(control.OperationMode(), omSelecting) << "the editor opens; no cell drag starts";
}

TEST_F(PressChart, APressOnAColumnBorderResizesAndSelectsNoColumn)
{
    // One pixel right of the first column's edge already belongs to the second column's header.
    // The hit test therefore names glyphs, while the column to be resized is text, the one that
    // ends at the border. Taking the hot object as the resize target would resize the wrong
    // column.
    const TPoint border(ColumnSpan(0).Right + 1, 20);
    ASSERT_EQ(HitAt(border), glyphs) << "the header right of the border is hot";
    Press(border);
    EXPECT_EQ(control.OperationMode(), omResizing);
    EXPECT_EQ(control.Resizer()->FResizerObject, text);
    EXPECT_TRUE(control.Resizer()->Dragging());
    // The resizer keeps the press point as its starting position; the two checks after it show
    // that the resize branch is taken before any header selection.
    EXPECT_EQ(control.Resizer()->PosInitial(), border);
    EXPECT_FALSE(control.Selection()->Selected(glyphs));
    EXPECT_FALSE(control.Selection()->Selected(text));
}

TEST_F(PressChart, AColumnHeaderPressSelectsTheColumn)
{
    Press(HeaderPt(1));
    EXPECT_EQ(control.OperationMode(), omColumnMouseDown);
    EXPECT_TRUE(control.Selection()->Selected(glyphs));
}

TEST_F(PressChart, ARowPressStartsAFrameFromThePressAndForgetsTheLastFramesEnd)
{
    TGanttRangeSelector* frame = control.VantrelView()->GanttSelectorRect();
    // Leaves the frame as a finished drag would: an end row, an end date, and visible. If the
    // press set the start alone, the old end would stretch the new frame to row 2 before the mouse
    // had moved.
    frame->SetEndRow(2);
    frame->SetEndDate(kWed);
    frame->SetVisible(true);
    Press(TablePt(1, 360));
    EXPECT_EQ(control.OperationMode(), omRowMouseDown);
    EXPECT_TRUE(control.Selection()->Selected(other));
    EXPECT_EQ(frame->StartRow(), other->AbsoluteIndex());
    EXPECT_EQ(frame->StartDate(), control.VantrelView()->GetDateAbs(360));
    // Row -1 and date 0 stand for no end yet.
    EXPECT_EQ(frame->EndRow(), -1);
    EXPECT_EQ(frame->EndDate(), 0);
    EXPECT_FALSE(frame->Visible());
}

TEST_F(PressChart, ADoubleClickOnARowStartsARowDrag)
{
    // The double click arrives as one press whose shift state holds ssDouble next to ssLeft; that
    // flag is what separates a row drag from a plain row press.
    Press(IndPt(1), TShiftState{ssLeft, ssDouble});
    EXPECT_EQ(control.OperationMode(), omRowDrag);
    EXPECT_EQ(control.RowMouseDownObj(), other);
    EXPECT_TRUE(other->FRowDraggedHot);
}

TEST_F(PressChart, WithoutRowDraggingADoubleClickOnARowOnlySelects)
{
    control.OptionsBehaviour()->SetRowDragging(false);
    Press(IndPt(1), TShiftState{ssLeft, ssDouble});
    EXPECT_EQ(control.OperationMode(), omRowMouseDown);
    // With dragging off, no row is remembered as the drag object, so later moves have nothing to
    // drag.
    EXPECT_EQ(control.RowMouseDownObj(), nullptr);
}

TEST_F(PressChart, ABarPressMarksTheBarAndEntersTheBarMode)
{
    // The second bar is placed at x 320 to 330 in row 1, away from the press at x 350 in row 0. It
    // starts both selected and active, so the test can see the press clear both states on a bar it
    // did not hit.
    TGanttBaseBar* second = dc->AddTaskBar(kThu, kFri, other);
    PlaceBar(second, 1, 320, 330);
    second->SetSelected(true);
    second->SetOpActive(true);
    Press(TPoint(350, Top(0) + 10));
    EXPECT_EQ(control.OperationMode(), omBarMouseDown);
    EXPECT_EQ(control.BarForEvent(), bar);
    EXPECT_TRUE(bar->Selected());
    EXPECT_TRUE(bar->SelectedDR());
    EXPECT_TRUE(bar->OpActive());
    EXPECT_FALSE(second->Selected()) << "a press on an unselected bar deselects the others";
    EXPECT_FALSE(second->OpActive());
    // The press is 10 pixels below the row's top and the bar starts 3 pixels below it, so the
    // upper offset is 7. The lower one is measured from the bar's bottom, 3 pixels above the row's
    // end, up to the press.
    EXPECT_EQ(control.InitDragYOffset_TOP(), 10 - 3);
    EXPECT_EQ(control.InitDragYOffset_BOTTOM(), (kRowHeight - 3) - 10);
}

TEST_F(PressChart, APressOnASelectedBarKeepsTheOtherSelectedBars)
{
    // This bar needs no rectangle, because only its selected state matters. The pressed bar is
    // selected beforehand, which is what makes the press keep a multiple selection together, for
    // example for dragging several bars.
    TGanttBaseBar* second = dc->AddTaskBar(kThu, kFri, other);
    second->SetSelected(true);
    bar->SetSelected(true);
    Press(TPoint(350, Top(0) + 10));
    EXPECT_TRUE(second->Selected());
}

TEST_F(PressChart, ShiftOnABarKeepsTheOtherSelectedBars)
{
    // Here the pressed bar starts unselected, so a plain press would deselect the second bar.
    // Shift alone makes the difference.
    TGanttBaseBar* second = dc->AddTaskBar(kThu, kFri, other);
    second->SetSelected(true);
    Press(TPoint(350, Top(0) + 10), TShiftState{ssLeft, ssShift});
    EXPECT_TRUE(second->Selected());
    EXPECT_TRUE(bar->Selected());
}

TEST_F(PressChart, TheSplitterPressHoldsTheDragInsideTheClient)
{
    Press(TPoint(305, 100));
    EXPECT_EQ(control.OperationMode(), omSplitterMoving);
    // The drag position starts at the x of the press itself, so the splitter does not jump when
    // the drag begins.
    EXPECT_EQ(control.Splitter()->HorzDragPosition(), 305);
}

TEST_F(PressChart, TheDropDownButtonOpensTheColumnMenuMode)
{
    // The button covers the last 20 pixels of the header, and the press 10 pixels from the right
    // edge falls in its middle. The rectangle is set by hand because the hit test goes by it. The
    // button lies within the column's header, so the test also checks that the press does not
    // select the column as a header press would.
    text->DropDown()->FRect = TRect(ColumnSpan(0).Right - 20, 0, ColumnSpan(0).Right, kHeader);
    Press(TPoint(ColumnSpan(0).Right - 10, 20));
    EXPECT_EQ(control.OperationMode(), omColumnDropDown);
    EXPECT_EQ(text->DropDown()->FColIndex, 0);
    EXPECT_FALSE(control.Selection()->Selected(text));
}

TEST_F(PressChart, TheIndicatorHeaderSelectsAllWithMultiSelect)
{
    // Half the indicator width and y 20 give a point in the corner header, left of the first
    // column. Checking the first and the last row is enough to show that the selection spans them
    // all.
    Press(TPoint(ind / 2, 20));
    EXPECT_TRUE(control.Selection()->Selected(row));
    EXPECT_TRUE(control.Selection()->Selected(third));
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

TEST_F(PressChart, TheIndicatorHeaderSelectsNothingWithoutMultiSelect)
{
    control.OptionsSelection()->SetMultiSelect(false);
    Press(TPoint(ind / 2, 20));
    EXPECT_FALSE(control.Selection()->Selected(row));
}

TEST_F(PressChart, TheFillHandleStoresTheSourceRange)
{
    // Selects rows 0 to 1 in column 0. The picker rectangle is then put at 150 to 156 by 60 to 66,
    // so that the press at (152, 62) hits the handle and not the cell below it.
    control.Selection()->SelectRange(0, 0, 1, 0);
    control.Selection()->FPickerRect = TRect(150, 60, 156, 66);
    Press(TPoint(152, 62));
    EXPECT_EQ(control.OperationMode(), omRangePickerMove);
    // The source range is stored at the press, since the selection itself may change while the
    // handle is dragged.
    const TSelectionRange stored = control.Selection()->StoreSelectionRange;
    EXPECT_EQ(stored.FFromRow, 0);
    EXPECT_EQ(stored.FToRow, 1);
}

TEST_F(PressChart, TheCollapserFoldsAndUnfoldsItsRow)
{
    // The row gets a child so that it has something to fold, and Layout runs again because the new
    // row changes the rows below it.
    dc->AddChildRow(row);
    Layout();
    // The collapser is a 10 pixel square set by hand, x 2 to 12 and 7 to 17 below the row's top,
    // so the press at x 5 and 10 below the top is inside. It stays there after the fold, which
    // lets the second press use the same point.
    row->RowCollapser()->FRect = TRect(2, Top(0) + 7, 12, Top(0) + 17);
    row->RowCollapser()->FRowIndex = row->AbsoluteIndex();
    Press(TPoint(5, Top(0) + 10));
    EXPECT_TRUE(row->Collapsed());
    Release(TPoint(5, Top(0) + 10));
    Press(TPoint(5, Top(0) + 10));
    EXPECT_FALSE(row->Collapsed());
}

TEST_F(PressChart, AnIndicatorGlyphSelectsItsCellAndTellsTheHost)
{
    // The glyph list belongs to the column's cell editor properties, so the cast also checks that
    // the fixture's column is of the indicator kind.
    auto* editor = dynamic_cast<TIndicatorEditorProperties*>(glyphs->CellEditor());
    ASSERT_NE(editor, nullptr);
    TIndicatorItem* item = editor->Items()->Add();
    const TRect span = ColumnSpan(1);
    // Records one drawn glyph from 2 to 20 pixels inside the column. The press at 10 pixels falls
    // between these limits and is matched to the item added above.
    third->FIndicatorState.push_back({span.Left + 2, span.Left + 20, 0, 1, true});
    EventRecorder<TIndicatorItem*, TGanttRow*, TGanttColumn*, TMouseButton, TShiftState, int, int> pressed;
    control.OnIndicatorItemMouseDown = pressed.Callback();
    Press(TPoint(span.Left + 10, Top(2) + 12));
    EXPECT_EQ(control.OperationMode(), omSelecting);
    // The glyph press does two things: it selects the cell as usual, and it reports item, row and
    // column to the host. The mode stays omSelecting, so no cell drag follows.
    EXPECT_TRUE(control.Selection()->Selected(third->GetGanttCell(1)));
    ASSERT_EQ(pressed.Count(), 1u);
    EXPECT_EQ(std::get<0>(pressed.Calls()[0]), item);
    EXPECT_EQ(std::get<1>(pressed.Calls()[0]), third);
    EXPECT_EQ(std::get<2>(pressed.Calls()[0]), glyphs);
}

TEST_F(PressChart, NothingHotInThePertChartStartsAnEmptyAreaPress)
{
    // The same point is empty in both chart kinds. Only the Pert chart turns such a press into a
    // mode of its own; the next test holds the Gantt chart to staying in omSelecting.
    control.SetGraphType(gtPert);
    Press(TPoint(420, 200));
    EXPECT_EQ(control.OperationMode(), omClickEmptyPertChart);
}

TEST_F(PressChart, NothingHotInTheGanttChartStaysSelecting)
{
    Press(TPoint(420, 200));
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

TEST_F(PressChart, APressWhileAnotherModeRunsStartsNothing)
{
    // Sets a mode by hand as if an operation were still running. The press must leave both that
    // mode and the selection alone, or a second button pressed during a drag would start another
    // operation on top of it.
    control.SetOperationMode(omRowMouseDown);
    PressOn(other->GetGanttCell(0), CellPt(1, 0));
    EXPECT_EQ(control.OperationMode(), omRowMouseDown);
    EXPECT_FALSE(control.Selection()->Selected(other->GetGanttCell(0)));
}

// ---- the selection add mode: Shift wins over Ctrl, both only with multi-select ----

struct AddModeCase {
    // Becomes the suffix of the test name, so it has to be unique and made of letters and digits.
    std::string name;
    bool multiSelect;
    // Holds the modifiers alone; the test adds ssLeft itself, as a real press carries its button
    // too.
    TShiftState shift;
    // Whether row 0, selected by the first press, is still selected after the second press on row
    // 2.
    bool firstStays;
    // Whether row 1, which is never pressed, ends up selected. This is what tells a merged range
    // from a single added row.
    bool betweenSelected;
};

struct AddModeTable : PressChart, ::testing::WithParamInterface<AddModeCase> {};

TEST_P(AddModeTable, ModifiersChooseHowTheRowJoinsTheSelection)
{
    // Row 0 is pressed plainly, then row 2 with the case's modifiers. Ctrl gives rows 0 and 2,
    // Shift gives 0, 1 and 2, and a plain press gives row 2 alone. Without multi-select both
    // modifiers fall back to the plain result.
    const AddModeCase& c = GetParam();
    control.OptionsSelection()->SetMultiSelect(c.multiSelect);
    Press(IndPt(0));
    Release(IndPt(0));
    TShiftState shift = c.shift;
    shift.Include(ssLeft);
    Press(IndPt(2), shift);
    EXPECT_TRUE(control.Selection()->Selected(third));
    EXPECT_EQ(control.Selection()->Selected(row), c.firstStays);
    EXPECT_EQ(control.Selection()->Selected(other), c.betweenSelected);
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, AddModeTable,
    ::testing::Values(AddModeCase{"Plain", true, TShiftState(), false, false},
                      AddModeCase{"CtrlAdds", true, TShiftState{ssCtrl}, true, false},
                      AddModeCase{"ShiftMerges", true, TShiftState{ssShift}, true, true},
                      AddModeCase{"ShiftWinsOverCtrl", true, TShiftState{ssShift, ssCtrl}, true, true},
                      AddModeCase{"CtrlWithoutMultiSelect", false, TShiftState{ssCtrl}, false, false},
                      AddModeCase{"ShiftWithoutMultiSelect", false, TShiftState{ssShift}, false, false}),
    [](const ::testing::TestParamInfo<AddModeCase>& info) { return info.param.name; });

// ---- the right button and the popup menus ----

struct PopupChart : PressChart {
    // Belongs to the derived fixture and so is destroyed before the PressChart part. The control
    // may therefore still be told of a menu that no longer exists, a case
    // AMenuThatIsGoneIsNotShown covers.
    QMenu menu;
    // A shown menu stays open after the press returns, so it is hidden here before the next test
    // starts.
    void TearDown() override { menu.hide(); }
};

TEST_F(PopupChart, ARightClickOnAnUnselectedRowReplacesTheSelection)
{
    control.SetPopupMenuRow(&menu);
    // Row 0 is selected first so that the right click on row 2 has something to replace.
    control.Selection()->SelectRow(0);
    Press(IndPt(2), TShiftState{ssRight}, mbRight);
    EXPECT_TRUE(control.Selection()->Selected(third));
    EXPECT_FALSE(control.Selection()->Selected(row));
    EXPECT_TRUE(menu.isVisible());
    // The menu takes over the mouse, so the release may never reach the control. The press object
    // and the mode are therefore put back at once.
    EXPECT_EQ(control.InitialHottracked_MouseDown(), nullptr) << "the press object is forgotten";
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

TEST_F(PopupChart, ARightClickOnASelectedRowKeepsTheSelection)
{
    control.SetPopupMenuRow(&menu);
    // Rows 0 to 2 are selected and the click lands on row 1, inside the range. Collapsing the
    // selection to that row would leave the menu acting on one row instead of three.
    control.Selection()->SelectRange(0, 2);
    Press(IndPt(1), TShiftState{ssRight}, mbRight);
    EXPECT_TRUE(control.Selection()->Selected(row));
    EXPECT_TRUE(control.Selection()->Selected(third));
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(PopupChart, ARightClickOnACellOrAColumnShowsTheirMenus)
{
    // A second menu shows which of the two was opened. It is local to the test, so it is hidden at
    // the end here; TearDown knows only the fixture's own menu.
    QMenu columnMenu;
    control.SetPopupMenuCell(&menu);
    control.SetPopupMenuColumn(&columnMenu);
    Press(CellPt(2, 1), TShiftState{ssRight}, mbRight);
    EXPECT_TRUE(control.Selection()->Selected(third->GetGanttCell(1)));
    EXPECT_TRUE(menu.isVisible());
    Press(HeaderPt(0), TShiftState{ssRight}, mbRight);
    EXPECT_TRUE(control.Selection()->Selected(text));
    EXPECT_TRUE(columnMenu.isVisible());
    columnMenu.hide();
}

TEST_F(PopupChart, ARightClickOnABarSelectsItAfterClearingTheOthers)
{
    control.SetPopupMenuBar(&menu);
    TGanttBaseBar* second = dc->AddTaskBar(kThu, kFri, other);
    // Selected beforehand and not under the mouse, so the press has to deselect it before the menu
    // opens. With the clearing option at its default, the menu then acts on the clicked bar alone.
    second->SetSelected(true);
    Press(TPoint(350, Top(0) + 10), TShiftState{ssRight}, mbRight);
    EXPECT_TRUE(bar->Selected());
    EXPECT_FALSE(second->Selected());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

TEST_F(PopupChart, WithoutClearingOnRightClickOtherBarsStaySelected)
{
    // Two separate steps can deselect the other bars: the press on an unselected bar and the right
    // click's own clearing. This option switches off the second, and Shift below holds back the
    // first.
    control.SetClearBarSelectionOnRightClick(false);
    TGanttBaseBar* second = dc->AddTaskBar(kThu, kFri, other);
    second->SetSelected(true);
    // Shift keeps the selection through the press's own deselecting step.
    Press(TPoint(350, Top(0) + 10), TShiftState{ssRight, ssShift}, mbRight);
    EXPECT_TRUE(second->Selected());
    EXPECT_TRUE(bar->Selected());
}

TEST_F(PopupChart, AMenuThatIsGoneIsNotShown)
{
    // The menu is deleted while the control still refers to it. The getter must then give null
    // rather than the old address, and the press must get through without a menu.
    auto* gone = new QMenu;
    control.SetPopupMenuRow(gone);
    delete gone;
    Press(IndPt(1), TShiftState{ssRight}, mbRight);
    EXPECT_EQ(control.PopupMenuRow(), nullptr);
    // There is nothing to check afterwards: the test passes if a null menu is simply ignored.
    control.DoPopUp(nullptr, 1, 1);
}

// ---- the mouse-down events ----

using MouseDownRecorder = EventRecorder<TObject*, TMouseButton, TShiftState, int, int>;

TEST_F(PressChart, EveryPressTellsTheHostWhatWasPressed)
{
    // Two recorders, as each press must reach both the control's own object event and the general
    // mouse event, once each.
    MouseDownRecorder any;
    MouseDownRecorder framework;
    control.OnGanttObjectMouseDown = any.Callback();
    control.OnMouseDown = framework.Callback();
    // The press over empty space leaves the mode at omSelecting, so the cell press can follow
    // without a release.
    Press(TPoint(420, 200));
    Press(CellPt(0, 0));
    ASSERT_EQ(any.Count(), 2u);
    EXPECT_EQ(std::get<0>(any.Calls()[0]), &control) << "over empty space the control is the sender";
    EXPECT_EQ(std::get<0>(any.Calls()[1]), row->GetGanttCell(0));
    // Elements 3 and 4 of the recorded tuple are the x and y of the press, in the control's
    // coordinates.
    EXPECT_EQ(std::get<3>(any.Calls()[1]), CellPt(0, 0).X);
    EXPECT_EQ(framework.Count(), 2u);
}

// One row of the event table. The entries are functions because the table is built before any
// fixture exists; each one gets the running test and looks up its objects there.
struct EventCase {
    std::string name;
    // Runs before the press and returns the point to press. It may also create the target, as the
    // time scale case does.
    std::function<TPoint(PressChart&)> arrange;
    // A pointer to member, so the test can assign to whichever event of the control the case
    // names.
    TMouseEvent TVantrel::*event;
    // Called after the press, and can therefore return an object that arrange has only just
    // created.
    std::function<TObject*(PressChart&)> sender;
};

struct EventTable : PressChart, ::testing::WithParamInterface<EventCase> {};

TEST_P(EventTable, TheObjectsOwnEventFires)
{
    const EventCase& c = GetParam();
    // Every event is assigned, so the first that applies must be the one that fires.
    MouseDownRecorder indicator, indicatorHeader, header, barEvent, cellEvent, unitEvent, connectionEvent;
    control.OnIndicatorColumnMouseDown = indicator.Callback();
    control.OnIndicatorColumnHeaderMouseDown = indicatorHeader.Callback();
    control.OnColumnHeaderMouseDown = header.Callback();
    control.OnBarMouseDown = barEvent.Callback();
    control.OnCellMouseDown = cellEvent.Callback();
    control.OnTimeScaleMouseDown = unitEvent.Callback();
    control.OnConnectionMouseDown = connectionEvent.Callback();
    // The target must be in place before the press, and the point is kept so that the press uses
    // exactly what arrange prepared.
    const TPoint pt = c.arrange(*this);
    // Swap the expected event for a recorder of its own.
    MouseDownRecorder expected;
    // The assignment replaces the general recorder of that event, whose count then stays 0. The
    // sum below can thus run over all seven recorders without leaving out the expected one.
    control.*(c.event) = expected.Callback();
    Press(pt);
    ASSERT_EQ(expected.Count(), 1u);
    EXPECT_EQ(std::get<0>(expected.Calls()[0]), c.sender(*this));
    // No count can be negative, so a sum of 0 proves that each of the other events stayed silent.
    EXPECT_EQ(indicator.Count() + indicatorHeader.Count() + header.Count() + barEvent.Count() + cellEvent.Count()
                  + unitEvent.Count() + connectionEvent.Count(),
              0u);
}

const EventCase kEventCases[] = {
    {"RowInTheIndicatorPart", [](PressChart& t) { return t.IndPt(1); },
     &TVantrel::OnIndicatorColumnMouseDown, [](PressChart& t) -> TObject* { return t.other; }},
    {"IndicatorColumnHeader", [](PressChart& t) { return TPoint(t.ind / 2, 20); },
     &TVantrel::OnIndicatorColumnHeaderMouseDown, [](PressChart& t) -> TObject* { return t.control.IndicatorColumn(); }},
    {"ColumnHeader", [](PressChart& t) { return t.HeaderPt(0); }, &TVantrel::OnColumnHeaderMouseDown,
     [](PressChart& t) -> TObject* { return t.text; }},
    {"Bar", [](PressChart&) { return TPoint(350, PressChart::Top(0) + 12); }, &TVantrel::OnBarMouseDown,
     [](PressChart& t) -> TObject* { return t.bar; }},
    {"Cell", [](PressChart& t) { return t.CellPt(2, 0); }, &TVantrel::OnCellMouseDown,
     [](PressChart& t) -> TObject* { return t.third->GetGanttCell(0); }},
    {"TimeScaleCell",
     [](PressChart& t) {
         // Adds a unit at x 320 to 360 and y 0 to 20, which holds the press at (330, 10). It is
         // the first unit of the first scale, which is how the sender function finds it again.
         t.control.TimeScales()->Items(0)->AddTimeScaleUnit(kMon, TRect(320, 0, 360, 20));
         return TPoint(330, 10);
     },
     &TVantrel::OnTimeScaleMouseDown,
     [](PressChart& t) -> TObject* { return t.control.TimeScales()->Items(0)->TimeScaleUnit(0); }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, EventTable, ::testing::ValuesIn(kEventCases),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST_F(PressChart, AnUnassignedEventLetsTheNextTestRun)
{
    // A row in its chart part is no indicator press; no other test names a row.
    MouseDownRecorder indicator;
    control.OnIndicatorColumnMouseDown = indicator.Callback();
    Press(TablePt(1));
    EXPECT_EQ(indicator.Count(), 0u);
}

TEST_F(PressChart, AResizePressOnARowFiresNoIndicatorEvent)
{
    MouseDownRecorder indicator;
    control.OnIndicatorColumnMouseDown = indicator.Callback();
    // Two pixels above the row's lower edge is the resize zone, yet x 5 still lies in the
    // indicator part. Going by position alone, the indicator event would fire; the resize mode has
    // to hold it back. The ASSERT makes sure that the press really started a resize.
    Press(TPoint(5, Bottom(1) - 2));
    ASSERT_EQ(control.OperationMode(), omResizing);
    EXPECT_EQ(indicator.Count(), 0u);
}

TEST_F(PressChart, ADoubleClickOnARowBorderFitsTheSelectedRowsInOneStep)
{
    // All three rows get four lines of text, so each would grow if fitted. That row 0 keeps its
    // height then shows that the selection decides, and not the content.
    for (TGanttRow* r : {row, other, third})
        r->GetGanttCell(0)->SetText(QStringLiteral("eins\nzwei\ndrei\nvier"));
    control.Selection()->SelectRow(1);
    control.Selection()->SelectRow(2, omAddToSelection);
    // Taken after the texts are set and the rows selected, so the difference counts the fit alone.
    // Two rows change their height, but one undo must bring both back.
    const size_t steps = control.UndoRedoStack()->UndoStack.size();
    Press(TPoint(5, Bottom(1) - 2), TShiftState{ssLeft, ssDouble});
    EXPECT_FALSE(control.Resizer()->Dragging()) << "the fit ends the resize";
    EXPECT_EQ(row->Height(), kRowHeight) << "not selected";
    EXPECT_GT(other->Height(), kRowHeight);
    EXPECT_EQ(third->Height(), other->Height());
    // An ASSERT, because back() in the next line must not be called on an empty stack.
    ASSERT_EQ(control.UndoRedoStack()->UndoStack.size(), steps + 1);
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.back().Caption, QStringLiteral("Zeilenhöhe"));
}

TEST_F(PressChart, WithoutTheOptionADoubleClickOnARowBorderOnlyResizes)
{
    // With the option off the second click is an ordinary resize press: the drag stays active and
    // the height does not change, although the text would need more room.
    control.OptionsBehaviour()->SetApplyRowBestFitOnIndicatorDoubleClick(false);
    other->GetGanttCell(0)->SetText(QStringLiteral("eins\nzwei\ndrei\nvier"));
    control.Selection()->SelectRow(1);
    Press(TPoint(5, Bottom(1) - 2), TShiftState{ssLeft, ssDouble});
    EXPECT_EQ(control.OperationMode(), omResizing);
    EXPECT_TRUE(control.Resizer()->Dragging());
    EXPECT_EQ(other->Height(), kRowHeight);
}

// ---- connections from the bar buttons ----

struct ButtonPress : PressChart {
    // Both pointers look into the button manager's list, which owns the buttons. A press that
    // closes the buttons frees them, so a test must not use start or end after such a press.
    TGanttBarButton* start = nullptr;
    TGanttBarButton* end = nullptr;
    void SetUp() override
    {
        PressChart::SetUp();
        // Creates the two buttons of the bar, the start button first and the end button second;
        // the tests rely on this order.
        control.BarButtonManager()->CreateButtonsAtBar(bar);
        start = control.BarButtonManager()->Buttons().at(0).get();
        end = control.BarButtonManager()->Buttons().at(1).get();
        // The buttons get hand-set squares of 20 pixels, x 315 to 335 and 405 to 425. Presses at x
        // 320 and 410 hit them, while x 350 lies between them and hits the bar itself.
        start->DrawedRect = TRect(315, Top(0) + 2, 335, Top(0) + 22);
        end->DrawedRect = TRect(405, Top(0) + 2, 425, Top(0) + 22);
    }
};

TEST_F(ButtonPress, TheStartButtonStartsALinkFromTheBarsStart)
{
    Press(TPoint(320, Top(0) + 10));
    EXPECT_EQ(control.OperationMode(), omStartDragStartConnection);
    // Tells at which end of the bar the link begins: true for the start button, false for the end
    // button.
    EXPECT_TRUE(control.ConnectionFromLeft());
    EXPECT_EQ(control.InitialBar(), bar);
    EXPECT_FALSE(control.BarButtonManager()->Visible());
    EXPECT_TRUE(control.BarButtonManager()->Buttons().empty());
    // The pressed button is freed together with the list, so neither the hot object nor the
    // release's event object may still point to it.
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
}

TEST_F(ButtonPress, TheEndButtonStartsALinkFromTheBarsEnd)
{
    Press(TPoint(410, Top(0) + 10));
    EXPECT_EQ(control.OperationMode(), omStartDragEndConnection);
    EXPECT_FALSE(control.ConnectionFromLeft());
}

TEST_F(ButtonPress, WithoutAddingConnectionsAButtonPressStartsNothing)
{
    control.OptionsBehaviour()->SetAddConnections(false);
    PressOn(start, TPoint(320, Top(0) + 10));
    EXPECT_EQ(control.OperationMode(), omSelecting);
    // The buttons close even when the press starts no link.
    EXPECT_TRUE(control.BarButtonManager()->Buttons().empty());
}

TEST_F(ButtonPress, TheEventsNameThePressedButtonWhileItStillExists)
{
    // The buttons close at the press; the host is told of the button before it is freed.
    TGanttBaseBar* seenBar = nullptr;
    // Reads the bar through the button inside the callback, which works only while the button is
    // alive. A recorder would merely keep the address, and comparing that later would not show
    // whether the button still existed when the host was told.
    control.OnGanttObjectMouseDown = [&](TObject* Sender, TMouseButton, TShiftState, int, int) {
        auto* button = As<TGanttBarButton>(Sender);
        seenBar = button ? button->FBar : nullptr;
    };
    Press(TPoint(320, Top(0) + 10));
    EXPECT_EQ(seenBar, bar);
}

TEST_F(ButtonPress, APressElsewhereClosesTheButtons)
{
    Press(CellPt(1, 0));
    EXPECT_TRUE(control.BarButtonManager()->Buttons().empty());
}

TEST_F(ButtonPress, APressOnTheBarKeepsTheButtons)
{
    // The press on the buttons' own bar is the exception to the closing shown in the test before:
    // both stay.
    Press(TPoint(350, Top(0) + 10));
    EXPECT_EQ(control.BarButtonManager()->Buttons().size(), 2u);
}

TEST_F(ButtonPress, APressInALinkDragCompletesAValidLink)
{
    // The target lies in row 2 at x 340 to 400, so the point (350, 10 below that row's top) used
    // for the draft and for the last press is on it.
    TGanttBaseBar* target = dc->AddTaskBar(kMon, kWed, third);
    PlaceBar(target, 2, 340, 400);
    Press(TPoint(410, Top(0) + 10));
    ASSERT_EQ(control.OperationMode(), omStartDragEndConnection);
    // Builds the draft in the two steps of a drag, first with no target and then over the target
    // bar. SetValid then stands in for the check that would allow the link.
    control.MakeDraftConnection(bar, nullptr, false, TPoint(350, Top(2) + 10));
    control.MakeDraftConnection(bar, target, false, TPoint(350, Top(2) + 10));
    control.DraftConnection()->SetValid(true);
    // The release over the target did not complete it (not valid then); a later press does.
    EventRecorder<TObject*, TGanttBaseBar*, TGanttBaseBar*, TBarConnectionType, bool, bool> dragged;
    // The event passes create and resolve by reference so that the host can change them, whereas
    // the recorder takes values. The lambda bridges the two and leaves both flags as they came, so
    // the link is made.
    control.OnAfterDragNewConnection = [&](TObject* s, TGanttBaseBar* f, TGanttBaseBar* t, TBarConnectionType k,
                                           bool& create, bool& resolve) { dragged.Callback()(s, f, t, k, create, resolve); };
    const size_t undoBefore = control.UndoRedoStack()->UndoStack.size();
    PressOn(target, TPoint(350, Top(2) + 10));
    EXPECT_EQ(control.OperationMode(), omSelecting);
    EXPECT_EQ(control.DraftConnection(), nullptr);
    ASSERT_EQ(dc->ConnectionsCount(), 1);
    // The connection refers to its bars by GUID. The drag began at bar, so bar is the source and
    // target the destination, not the other way round.
    EXPECT_EQ(dc->GetConnection(0)->BarFromGUID(), bar->GUID());
    EXPECT_EQ(dc->GetConnection(0)->BarToGUID(), target->GUID());
    EXPECT_EQ(dragged.Count(), 1u);
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.size(), undoBefore + 1);
}

TEST_F(ButtonPress, AHostThatDeclinesTheLinkGetsNone)
{
    TGanttBaseBar* target = dc->AddTaskBar(kMon, kWed, third);
    // Sets the link mode directly instead of pressing a button; with the draft made below, the
    // press sees the same state.
    control.SetOperationMode(omStartDragStartConnection);
    control.MakeDraftConnection(bar, nullptr, true, TPoint(350, Top(2) + 10));
    control.MakeDraftConnection(bar, target, true, TPoint(350, Top(2) + 10));
    control.DraftConnection()->SetValid(true);
    control.OnAfterDragNewConnection = [](TObject*, TGanttBaseBar*, TGanttBaseBar*, TBarConnectionType, bool& create,
                                          bool&) { create = false; };
    PressOn(target, TPoint(350, Top(2) + 10));
    EXPECT_EQ(dc->ConnectionsCount(), 0);
    EXPECT_EQ(control.DraftConnection(), nullptr);
}

TEST_F(ButtonPress, AnyOtherPressDropsALinkLeftOver)
{
    // The draft exists while no link mode is running, as after a drag that was never finished. The
    // press on a cell must remove it before doing its own work.
    control.MakeDraftConnection(bar, nullptr, true, TPoint(1, 1));
    Press(CellPt(1, 0));
    EXPECT_EQ(control.DraftConnection(), nullptr);
}

// ---- references that must not outlive their objects ----

TEST_F(PressChart, APressActsOnAFreshHitTestAfterThePaintMovedTheRows)
{
    // Makes row the hot object. MouseDown is later called without another move, so this reference
    // is out of date unless the press looks again.
    control.MouseMove(TShiftState(), IndPt(0).X, IndPt(0).Y);
    ASSERT_EQ(control.Hottracked(), row);
    // The rows scroll under the resting mouse: a paint lays them out one row further up.
    control.EndUpdate();
    control.BeginUpdate();
    LayoutRow(other, 0);
    LayoutRow(third, 1);
    // Takes the first row out of the layout: not drawn, and with rectangles that contain no point
    // of the chart. The fresh hit test at the old place can then find other only.
    row->FDrawed = false;
    row->FDrawedRectTree = TRect(-1, -1, -1, -1);
    row->FDrawedRectTable = TRect(-1, -1, -1, -1);
    // Stored as the drawer keeps it: all three rows fit, so the scroll range would hold it at 0.
    control.SetTopRowIndex_(1);
    control.MouseDown(mbLeft, kLeft, IndPt(0).X, IndPt(0).Y);
    EXPECT_EQ(control.Hottracked(), other);
    EXPECT_TRUE(control.Selection()->Selected(other));
    EXPECT_FALSE(control.Selection()->Selected(row));
}

TEST_F(PressChart, WithoutAPaintThePressTrustsTheLastMove)
{
    control.MouseMove(TShiftState(), IndPt(0).X, IndPt(0).Y);
    LayoutRow(other, 0);  // rectangles changed, but no paint ran: nothing the user saw moved
    control.MouseDown(mbLeft, kLeft, IndPt(0).X, IndPt(0).Y);
    EXPECT_TRUE(control.Selection()->Selected(row));
}

TEST_F(PressChart, LeavingTheControlForgetsWhatWasUnderTheMouse)
{
    control.MouseMove(TShiftState(), 350, Top(0) + 12);
    bar->SetHotTracked(true);
    // Confirms that there is a reference to drop; without it the null checks after MouseLeave
    // would prove nothing.
    ASSERT_EQ(control.LastHotTracked(), bar);
    control.MouseLeave();
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.LastHotTracked(), nullptr);
    EXPECT_FALSE(bar->HotTracked());
}

TEST_F(PressChart, LeavingDuringAnOperationKeepsItsObject)
{
    // The press puts the control into the bar mode. Dragging often leaves the widget, and the bar
    // must stay known until the operation ends.
    Press(TPoint(350, Top(0) + 12));
    control.MouseLeave();
    EXPECT_EQ(control.Hottracked(), bar);
}

TEST_F(PressChart, AHostThatFreesTheClickedRowEndsThePressSafely)
{
    MouseDownRecorder any;
    control.OnGanttObjectMouseDown = any.Callback();
    // The handler deletes the row in the middle of the press, and with it the cell that is both
    // the hot object and the one to be reported. The control has to notice this after the callback
    // instead of using its earlier pointers.
    control.OnCellClick = [&](TGanttCell* cell) { dc->DeleteRow(cell->Row()); };
    Press(CellPt(1, 0));
    ASSERT_EQ(any.Count(), 1u);
    // The cell is gone by now, so the control names itself as sender, just as over empty space.
    EXPECT_EQ(std::get<0>(any.Calls()[0]), &control);
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
    EXPECT_EQ(control.Hottracked(), nullptr);
}

TEST_F(PressChart, AFreedRowTakesItsCollapserAndGlyphSelectorFromTheHotReferences)
{
    TGanttRow* child = dc->AddChildRow(third);
    Layout();
    // The child added above gives third something to collapse. The hand-set square covers (5, 10
    // below the row's top), where the move makes the collapser the hot object.
    third->RowCollapser()->FRect = TRect(2, Top(2) + 7, 12, Top(2) + 17);
    control.MouseMove(TShiftState(), 5, Top(2) + 10);
    ASSERT_EQ(control.Hottracked(), third->RowCollapser());
    (void)child;
    // The collapser belongs to the row and is freed with it. Comparing the hot references with the
    // row alone would miss it, so the parts of the row must be dropped as well.
    dc->DeleteRow(third);
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.LastHotTracked(), nullptr);
}

TEST_F(PressChart, AFreedColumnTakesItsDropDownButtonFromTheHotReferences)
{
    text->DropDown()->FRect = TRect(ColumnSpan(0).Right - 20, 0, ColumnSpan(0).Right, kHeader);
    control.MouseMove(TShiftState(), ColumnSpan(0).Right - 10, 20);
    ASSERT_EQ(control.Hottracked(), text->DropDown());
    // Column 0 is text, whose drop-down button is hot at this moment and goes away with its
    // column.
    control.Columns()->Delete(0);
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.LastHotTracked(), nullptr);
}

// ---- the editors a press opens and closes (they need a window to live in) ----

struct HostedPress : ::testing::Test {
    // Owns the window; the control is its child, so Qt deletes the control along with it and the
    // raw pointers below are not deleted by hand.
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    TVantrel* control = nullptr;
    TGanttDataController* dc = nullptr;
    TGanttColumn* column = nullptr;

    void SetUp() override
    {
        host->resize(800, 600);
        control = new TVantrel(host.get());
        control->setGeometry(10, 20, 600, 400);
        dc = control->DataController();
        column = dc->AddColumn(etSingleLineText);
        dc->AddRow();
        dc->AddRow();
        host->show();
        QApplication::setActiveWindow(host.get());
        // The editors need keyboard focus, which an inactive window cannot give. A failed ASSERT
        // in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        control->BeginUpdate();
        // The rectangles are set after the window is shown, as showing may paint and lay out anew.
        // The header takes y 0 to 40 and the rows are 24 high, so row 0 spans 40 to 64 and row 1
        // spans 64 to 88. Clicks at (60, 20), (50, 50) and (50, 74) thus hit the header, the first
        // cell and the second cell.
        column->FDrawedRect = TRect(30, 0, 130, 40);
        for (int i = 0; i < 2; ++i) {
            TGanttRow* r = control->GetVisibleGanttRow(i);
            r->FDrawed = true;
            r->FDrawedRectTree = TRect(0, 40 + 24 * i, 300, 64 + 24 * i);
            r->GetGanttCell(0)->FDrawedRect = TRect(30, 40 + 24 * i, 130, 64 + 24 * i);
        }
    }
    void TearDown() override
    {
        host.reset();
        // Objects given to deleteLater wait for the event loop, which does not run between tests.
        // Sending these events now deletes them before the next test begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TGanttCell* Cell(int i) const { return control->GetVisibleGanttRow(i)->GetGanttCell(0); }
    // Plays a whole click. The move comes first because the press works with the object that the
    // last move found under the mouse.
    void Click(int x, int y, TShiftState shift = TShiftState{ssLeft})
    {
        control->MouseMove(TShiftState(), x, y);
        control->MouseDown(mbLeft, shift, x, y);
        control->MouseUp(mbLeft, TShiftState(), x, y);
    }
};

TEST_F(HostedPress, ASecondPressOnTheFirstSelectedCellOpensTheEditorOnIt)
{
    Click(50, 50);
    // The first click selects and nothing more; if the editor opened here already, the second
    // click would prove nothing.
    ASSERT_FALSE(control->TreeCellEditor()->Active());
    const auto before = control->Selection()->SelectedRanges;
    Click(50, 50);
    EXPECT_TRUE(control->TreeCellEditor()->Active());
    EXPECT_EQ(control->TreeCellEditor()->Cell(), Cell(0));
    EXPECT_EQ(control->Selection()->SelectedRanges.size(), before.size());
    EXPECT_TRUE(control->Selection()->Selected(Cell(0)));
}

TEST_F(HostedPress, AReadOnlyColumnsCellOpensNoEditor)
{
    column->SetReadOnly(true);
    Click(50, 50);
    Click(50, 50);
    EXPECT_FALSE(control->TreeCellEditor()->Active());
}

TEST_F(HostedPress, APressElsewherePostsTheRunningEdit)
{
    ASSERT_TRUE(control->OpenTreeCellEditor(Cell(0)));
    // Yields null if the editor is of another widget class, which the ASSERT then reports before
    // the pointer is used.
    auto* edit = qobject_cast<QLineEdit*>(control->TreeCellEditor()->CellEditor.data());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("Neu"));
    // One click in the second cell does both: it closes the running editor and writes its text to
    // the first cell, and it selects the cell that was clicked.
    Click(50, 74);
    EXPECT_FALSE(control->TreeCellEditor()->Active());
    EXPECT_EQ(Cell(0)->Text(), QStringLiteral("Neu"));
    EXPECT_TRUE(control->Selection()->Selected(Cell(1)));
}

TEST_F(HostedPress, ADoubleClickOnAHeaderEditsTheCaptionUntilTheNextPress)
{
    Click(60, 20, TShiftState{ssLeft, ssDouble});
    ASSERT_TRUE(control->ColumnTitleEditor()->Active());
    EXPECT_EQ(control->ColumnTitleEditor()->Column(), column);
    EXPECT_FALSE(control->Selection()->Selected(column)) << "a double click selects no column";
    // The text is typed into the editor only. It reaches the column's caption when the next press
    // closes the editor.
    control->ColumnTitleEditor()->Edit()->setText(QStringLiteral("Titel"));
    Click(50, 74);
    EXPECT_FALSE(control->ColumnTitleEditor()->Active());
    EXPECT_EQ(column->Caption(), QStringLiteral("Titel")) << "the press closes the editor accepting";
}

TEST_F(HostedPress, NoCaptionEditorWhereCaptionEditingIsOff)
{
    column->SetAllowCaptionEditing(false);
    Click(60, 20, TShiftState{ssLeft, ssDouble});
    EXPECT_FALSE(control->ColumnTitleEditor()->Active());
}

// ---- Qt's input ----

struct QtInput : PressChart {
    void SetUp() override
    {
        PressChart::SetUp();
        control.show();
        // Being exposed is enough here, since the events are sent straight to the control and need
        // no active window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        // Showing may have painted: lay the chart out again.
        Layout();
    }
    // A move without buttons straight to the control (the test pointer may already rest there).
    void MoveTo(QPoint APoint)
    {
        QMouseEvent move(QEvent::MouseMove, APoint, control.mapToGlobal(APoint), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&control, &move);
    }
};

TEST_F(QtInput, AMoveAndAPressReachTheControl)
{
    MouseDownRecorder any;
    control.OnGanttObjectMouseDown = any.Callback();
    const TPoint pt = CellPt(1, 0);
    // A press over Qt needs this move first, just as in the direct tests, so that the control
    // knows what lies under the mouse.
    MoveTo(QPoint(pt.X, pt.Y));
    EXPECT_EQ(control.Hottracked(), other->GetGanttCell(0));
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(pt.X, pt.Y));
    EXPECT_EQ(control.OperationMode(), omCellMouseDown);
    ASSERT_EQ(any.Count(), 1u);
    EXPECT_TRUE(std::get<2>(any.Calls()[0]).Contains(ssLeft));
    EXPECT_FALSE(std::get<2>(any.Calls()[0]).Contains(ssDouble));
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(pt.X, pt.Y));
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

TEST_F(QtInput, ADoubleClickIsAPressWithTheDoubleFlag)
{
    MouseDownRecorder any;
    control.OnGanttObjectMouseDown = any.Callback();
    MoveTo(QPoint(IndPt(1).X, IndPt(1).Y));
    const QPoint pt(IndPt(1).X, IndPt(1).Y);
    // Qt's sequence: press, release, then the second press as a double click, release.
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, pt);
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, pt);
    QTest::mouseDClick(&control, Qt::LeftButton, Qt::NoModifier, pt);
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, pt);
    // The release events add nothing to the count: one entry comes from the plain press and one
    // from the double click, in that order.
    ASSERT_EQ(any.Count(), 2u);
    EXPECT_FALSE(std::get<2>(any.Calls().front()).Contains(ssDouble));
    EXPECT_TRUE(std::get<2>(any.Calls().back()).Contains(ssDouble));
    EXPECT_EQ(control.RowMouseDownObj(), other);
}

TEST_F(QtInput, ModifiersAndTheRightButtonArrive)
{
    MouseDownRecorder any;
    control.OnGanttObjectMouseDown = any.Callback();
    MoveTo(QPoint(IndPt(1).X, IndPt(1).Y));
    // The right button is sent with two modifiers at once, so one press shows that button and
    // modifiers are all translated into the shift state, and that ssLeft is not added by mistake.
    QTest::mousePress(&control, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(IndPt(1).X, IndPt(1).Y));
    ASSERT_EQ(any.Count(), 1u);
    EXPECT_EQ(std::get<1>(any.Calls()[0]), mbRight);
    const TShiftState shift = std::get<2>(any.Calls()[0]);
    EXPECT_TRUE(shift.Contains(ssShift));
    EXPECT_TRUE(shift.Contains(ssCtrl));
    EXPECT_TRUE(shift.Contains(ssRight));
    EXPECT_FALSE(shift.Contains(ssLeft));
    QTest::mouseRelease(&control, Qt::RightButton, Qt::NoModifier, QPoint(IndPt(1).X, IndPt(1).Y));
}

TEST_F(QtInput, AKeyGivesKeyDownThenTheCharacter)
{
    std::vector<std::string> seen;
    // Notes both events in one list, which keeps their order. The key code is the same with or
    // without Shift, 65 for A, while the character follows the keyboard state and is a small a
    // here.
    control.OnKeyDown = [&](TObject*, TVirtualKey& key, TShiftState) { seen.push_back("down " + std::to_string(key)); };
    control.OnKeyPress = [&](TObject*, QChar& c) { seen.push_back(std::string("press ") + char(c.unicode())); };
    QTest::keyClick(&control, Qt::Key_A);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "down 65");
    EXPECT_EQ(seen[1], "press a");
}

TEST_F(QtInput, LeavingTheWidgetClearsTheHotObject)
{
    MoveTo(QPoint(IndPt(1).X, IndPt(1).Y));
    ASSERT_EQ(control.Hottracked(), other);
    // The event is sent directly, so the result does not depend on where the real pointer is.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&control, &leave);
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.LastHotTracked(), nullptr);
}

} // namespace
