/*
 * Checks the chart control TVantrel from outside: its starting state, when it repaints, how it
 * limits sizes, and how it finds or forgets model objects. Each test builds its own control, so no
 * control state passes from one test to the next. The painting tests read PaintCount first and
 * compare against that baseline, since a change matters there rather than the total. Rows come
 * from the control's DataController and bars are attached to rows; the lookup and destruction
 * tests change that model and then ask the control what it still knows.
 */
#include "control/ganttdatelines.h"
#include "control/ganttlegend.h"
#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttsummarybar.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

using namespace vantrel;

TEST(MainControl, NewControlDefaults)
{
    TVantrel control;
    EXPECT_EQ(control.width(), 450);
    EXPECT_EQ(control.height(), 278);
    // The default of 300 lies under the limit that
    // TreeWidthIsLimitedByTheClientWidthUnlessPrinting pins: 600 wide allows 575, so 450 wide
    // allows 425. A narrower default control could make this getter return less than the stored
    // width.
    EXPECT_EQ(control.GetTreeWidth(), 300);
    EXPECT_EQ(control.HeaderHeight(), 40);
    EXPECT_EQ(control.GraphType(), gtGantt);
    EXPECT_EQ(control.OperationMode(), omSelecting);
    EXPECT_FALSE(control.Modified);
    EXPECT_FALSE(control.ViewModified);
    EXPECT_EQ(control.Color(), clWhite);
    EXPECT_TRUE(control.hasMouseTracking());
    EXPECT_NE(control.OptionsView(), nullptr);
    EXPECT_NE(control.OptionsSelection(), nullptr);
    EXPECT_NE(control.OptionsBehaviour(), nullptr);
    EXPECT_NE(control.OptionsSchedule(), nullptr);
    EXPECT_NE(control.BaseCalendar(), nullptr);
    EXPECT_NE(control.RowCalendarRepository(), nullptr);
    EXPECT_NE(control.DataController(), nullptr);
    EXPECT_NE(control.Columns(), nullptr);
    ASSERT_NE(control.VantrelView(), nullptr);
    EXPECT_EQ(control.VantrelView()->Owner(), &control);
    ASSERT_NE(control.TimeScales(), nullptr);
    EXPECT_EQ(control.TimeScales()->Count(), 1);
    ASSERT_NE(control.DateLines(), nullptr);
    EXPECT_EQ(control.DateLines()->Count(), 0);
    ASSERT_NE(control.Legend(), nullptr);
    EXPECT_EQ(control.PaintCount(), 0u) << "nothing paints while the control is built";
}

TEST(MainControl, VersionNamesTheBuildDay)
{
    TVantrel control;
    const QString version = control.GetVersion();
    // The day has no leading zero and the month is an upper-case English name, so text built from
    // a localised month name would fail. Only the form is tested, because the value changes with
    // the build.
    const QRegularExpression form(QStringLiteral("^[1-9][0-9]? - (JANUARY|FEBRUARY|MARCH|APRIL|MAY|JUNE|JULY|AUGUST|SEPTEMBER|"
                                                 "OCTOBER|NOVEMBER|DECEMBER) [0-9]{4}$"));
    EXPECT_TRUE(form.match(version).hasMatch()) << version.toStdString();
}

TEST(MainControl, UpdateNestingNeverGoesBelowZeroAndTheLastEndRepaints)
{
    TVantrel control;
    // The counter goes 2, 1, 0, and EndUpdate returns true whenever it ends at 0. The Update
    // inside the brackets is swallowed, so the total grows by 1 at the second EndUpdate and by 1
    // more at the unmatched third.
    const auto paints = control.PaintCount();
    control.BeginUpdate();
    control.BeginUpdate();
    control.Update();
    EXPECT_EQ(control.PaintCount(), paints) << "no paint inside update brackets";
    EXPECT_FALSE(control.EndUpdate());
    EXPECT_EQ(control.PaintCount(), paints);
    EXPECT_TRUE(control.EndUpdate());
    EXPECT_EQ(control.PaintCount(), paints + 1);
    EXPECT_TRUE(control.EndUpdate()) << "an unmatched EndUpdate leaves the counter at 0";
    EXPECT_FALSE(control.IsInUpdateMode());
    EXPECT_EQ(control.PaintCount(), paints + 2) << "and repaints";
}

TEST(MainControl, BlockingDoesNotNest)
{
    TVantrel control;
    // BlockUpdate returns the state before the call: false the first time, true the second. It
    // sets a flag and counts nothing, unlike BeginUpdate, so nested callers must keep the old
    // state themselves or restore it.
    EXPECT_FALSE(control.BlockUpdate());
    EXPECT_TRUE(control.BlockUpdate());
    const auto paints = control.PaintCount();
    control.Update();
    EXPECT_EQ(control.PaintCount(), paints);
    control.EndBlockUpdate(false);
    EXPECT_FALSE(control.IsUpdateBlocked()) << "one EndBlockUpdate(false) undoes two blocks";
    // The total rises by exactly 1 here, which shows that the Update made while blocked is
    // dropped, not postponed, and that EndBlockUpdate(false) does not paint by itself.
    control.Update();
    EXPECT_EQ(control.PaintCount(), paints + 1);

    // The first call saves "not blocked" and the second overwrites that with "blocked". Restoring
    // therefore brings back "blocked", and the control stays silent after a single restore.
    control.BlockUpdate();
    control.BlockUpdate();
    control.EndBlockUpdate_RestoreOldState();
    EXPECT_TRUE(control.IsUpdateBlocked()) << "the saved state is the one before the second block";
}

TEST(MainControl, LoadingPaintsOnceAtTheEnd)
{
    TVantrel control;
    control.BeginLoading();
    const auto paints = control.PaintCount();
    // Each of these setters changes something visible, yet neither may paint between BeginLoading
    // and Loaded. Loaded then makes one paint for both changes.
    control.SetHeaderHeight(50);
    control.SetGraphType(gtPert);
    EXPECT_EQ(control.PaintCount(), paints);
    control.Loaded();
    EXPECT_EQ(control.PaintCount(), paints + 1);
    EXPECT_FALSE(control.IsLoading());
}

TEST(MainControl, TreeWidthIsLimitedByTheClientWidthUnlessPrinting)
{
    TVantrel control;
    control.resize(600, 300);
    // The limit is the control's width less 25, so 600 gives 575. It is applied on reading: the
    // requested 1000 is kept, and it reappears below once printing is on, without a second
    // SetTreeWidth.
    control.SetTreeWidth(1000);
    EXPECT_EQ(control.GetTreeWidth(), 575);
    control.SetPrinting(true);
    EXPECT_EQ(control.GetTreeWidth(), 1000);
    control.SetPrinting(false);
    control.SetTreeWidth(-5);
    EXPECT_EQ(control.GetTreeWidth(), 0);
    // Here the limit itself is negative, 10 - 25 = -15, so the result must be raised to 0 after
    // the limit is applied.
    control.resize(10, 300);
    control.SetTreeWidth(100);
    EXPECT_EQ(control.GetTreeWidth(), 0) << "never below 0";
    control.resize(600, 300);
    control.SetTreeWidth(200);
    EXPECT_EQ(control.TableWidth(), 600 - 200 - control.Splitter()->Width() - 17);
}

TEST(MainControl, ModificationReportsFireTheirEvents)
{
    TVantrel control;
    test::EventRecorder<TObject*, QString> data;
    test::EventRecorder<TObject*, QString> view;
    control.OnDataModified = data.Callback();
    control.OnViewModified = view.Callback();
    control.SetModified(&control, QStringLiteral("Eingabe"));
    // A null sender is accepted; the view event still fires once and carries its reason text.
    control.SetViewModified(nullptr, QStringLiteral("Splitter"));
    EXPECT_TRUE(control.Modified);
    EXPECT_TRUE(control.ViewModified);
    ASSERT_EQ(data.Count(), 1u);
    EXPECT_EQ(std::get<0>(data.Calls()[0]), static_cast<TObject*>(&control));
    EXPECT_EQ(std::get<1>(data.Calls()[0]), QStringLiteral("Eingabe"));
    ASSERT_EQ(view.Count(), 1u);
    EXPECT_EQ(std::get<1>(view.Calls()[0]), QStringLiteral("Splitter"));
}

TEST(MainControl, LookupsReturnNullOutsideTheirRange)
{
    TVantrel control;
    control.DataController()->AddRow();
    EXPECT_NE(control.GetGanttRow(0), nullptr);
    // With one row, 0 is the only valid row index, so 1 is the first past the end. INT_MIN catches
    // index arithmetic that would overflow before the range check.
    for (int i : {-1, 1, 1000000, INT_MIN}) {
        EXPECT_EQ(control.GetGanttRow(i), nullptr) << i;
        EXPECT_EQ(control.GetAbsoluteGanttRow(i), nullptr) << i;
        EXPECT_EQ(control.GetVisibleGanttRow(i), nullptr) << i;
        EXPECT_EQ(control.GetGanttColumn(i), nullptr) << i;
    }
    EXPECT_EQ(control.GetVisibleGanttRow(control.GetVisibleRowCount()), nullptr);
    EXPECT_EQ(control.GetFixedColumnID(), -1);
}

TEST(MainControl, DesignHitTestPassesHeaderAndScrollStrip)
{
    TVantrel control;
    const int header = control.GetHeaderHeight();
    // Both borders are inclusive on the side that passes: y equal to the header height still
    // counts as header. At the default height of 278 the lower strip starts at 261, and 260 is
    // still chart.
    EXPECT_TRUE(control.DesignHitTest({10, header}));
    EXPECT_FALSE(control.DesignHitTest({10, header + 1}));
    EXPECT_FALSE(control.DesignHitTest({10, control.height() - 18}));
    EXPECT_TRUE(control.DesignHitTest({10, control.height() - 17}));
}

TEST(MainControl, BarsAreFoundByGuidAcrossChanges)
{
    TVantrel control;
    TGanttRow* row = control.DataController()->AddRow();
    auto* bar = new TGanttSummaryBar(45292, 45293, row);
    row->AttachBar(bar);
    const QUuid guid = bar->GUID();
    EXPECT_EQ(control.GetBarByGUID(guid), bar);
    // A summary bar is not an operation bar for this lookup, even though the GUID exists.
    EXPECT_EQ(control.GetOpBarByGUID(guid), nullptr);
    EXPECT_EQ(control.GetBarByGUID(QUuid::createUuid()), nullptr);

    // A bar that takes another GUID is found under the new one only.
    const QUuid other = QUuid::createUuid();
    bar->SetGUID(other);
    EXPECT_EQ(control.GetBarByGUID(guid), nullptr);
    EXPECT_EQ(control.GetBarByGUID(other), bar);

    // DetachBar hands the bar back to the caller, who has to delete it. Deleting it while still
    // attached would leave the row with a pointer to freed memory.
    ASSERT_TRUE(row->DetachBar(bar));
    delete bar;
    EXPECT_EQ(control.GetBarByGUID(other), nullptr) << "a freed bar is never returned";
}

TEST(MainControl, DestroyedObjectsAreForgottenEverywhere)
{
    TVantrel control;
    TGanttRow* row = control.DataController()->AddRow();
    auto* bar = new TGanttSummaryBar(45292, 45293, row);
    row->AttachBar(bar);
    // Three of the references point at the row and six at its bar. Deleting the row takes the bar
    // with it, so one DeleteRow must clear all nine; one left behind would dangle at the next
    // mouse event. The local pointers are not used after that call.
    control.SetHottracked(row);
    control.SetLastHotTracked(row);
    control.SetMouseUpEventObject(bar);
    control.SetInitialHottracked_MouseDown(bar);
    control.SetInitialBar(bar);
    control.SetBarForEvent(bar);
    control.SetTempBar(bar);
    control.SetRowMouseDownObj(row);
    control.SetBarForEventCreateOpBar(bar);
    ASSERT_TRUE(control.DataController()->DeleteRow(0));
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.LastHotTracked(), nullptr);
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
    EXPECT_EQ(control.InitialHottracked_MouseDown(), nullptr);
    EXPECT_EQ(control.InitialBar(), nullptr);
    EXPECT_EQ(control.BarForEvent(), nullptr);
    EXPECT_EQ(control.TempBar(), nullptr);
    EXPECT_EQ(control.RowMouseDownObj(), nullptr);
    EXPECT_EQ(control.BarForEventCreateOpBar(), nullptr);
}

TEST(MainControl, ARemovedPopupMenuClearsOnlyItsOwnReference)
{
    TVantrel control;
    auto* barMenu = new QMenu;
    // Being declared after the control, this menu is destroyed first when the test ends, so the
    // control also has to survive a menu that dies while still assigned.
    QMenu rowMenu;
    control.SetPopupMenuBar(barMenu);
    control.SetPopupMenuRow(&rowMenu);
    delete barMenu;
    EXPECT_EQ(control.PopupMenuBar(), nullptr);
    EXPECT_EQ(control.PopupMenuRow(), &rowMenu);
}

TEST(MainControl, TheFourCustomCursorSlotsAreFilled)
{
    const char* const names[] = {"DRAGBARCURSOR", "CURSORCONNECTION", "CURSORCONNECTIONINVALID", "DRAGBARCURSORINVALID"};
    // Slots count from 1 and the array from 0, hence slot - 1: slot 4 is matched with names[3].
    // The order of the names is part of what is checked.
    for (TCursor slot = 1; slot <= 4; ++slot) {
        EXPECT_TRUE(CursorExists(slot)) << slot;
        EXPECT_EQ(CursorResourceName(slot), QLatin1String(names[slot - 1]));
    }
    EXPECT_FALSE(CursorExists(5));
    TVantrel control;
    EXPECT_EQ(control.mmcCursor, crDefault);
}

TEST(MainControl, PublishedPropertiesAreReachableByName)
{
    TVantrel control;
    // QObject::setProperty returns true only for a property declared in the meta-object; an
    // undeclared name would become a dynamic property and return false. A renamed or dropped
    // declaration thus fails here even if the C++ setter still works.
    EXPECT_TRUE(control.setProperty("HeaderHeight", 55));
    EXPECT_EQ(control.HeaderHeight(), 55);
    EXPECT_TRUE(control.setProperty("TreeWidth", 120));
    EXPECT_EQ(control.GetTreeWidth(), 120);
    auto* view = control.property("OptionsView").value<TGanttOptionsView*>();
    EXPECT_EQ(view, control.OptionsView());
    EXPECT_FALSE(control.property("Version").toString().isEmpty());
}
