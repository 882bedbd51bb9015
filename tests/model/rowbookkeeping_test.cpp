// The bookkeeping the data controller keeps over the row tree while it is edited: the row lists
// with every row's indexes and numbers, the GUID index of the bars, the connection index, the
// PERT connections and the summary roll-up are what a rebuild from scratch after each edit would
// give, whichever edits came before and whether or not anything was read in between. Also the
// operations on many rows: DeleteSelectedRows as one undo step, SetRowCount past a raising
// handler.

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "control/ganttindicator.h"
#include "model/displayablerows.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"
#include "platform/datetime.h"

#include "common/testsupport.h"
#include "model/chartstate.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vantrel;

namespace {

const TDateTime kDay = EncodeDate(2024, 3, 4);

// ---------------------------------------------------------------------------------------------
// What a rebuild from scratch gives

struct Expected {
    std::vector<TGanttRow*> absolute;
    std::vector<TGanttRow*> visible;
    std::vector<int> ids;
    std::vector<int> levels;
    std::vector<QString> numbers;
};

void Walk(const std::vector<TGanttRow*>& siblings, int level, const QString& prefix, bool shown, Expected& out)
{
    for (size_t i = 0; i < siblings.size(); ++i) {
        TGanttRow* row = siblings[i];
        const QString number = prefix.isEmpty() ? QString::number(i + 1) : prefix + QLatin1Char('.') + QString::number(i + 1);
        out.absolute.push_back(row);
        out.ids.push_back(static_cast<int>(i) + 1);
        out.levels.push_back(level);
        out.numbers.push_back(number);
        const bool rowShown = shown && row->Visible() && !row->Filtered();
        if (rowShown)
            out.visible.push_back(row);
        Walk(row->Childs(), level + 1, number, rowShown, out);
    }
}

std::vector<TGanttBaseBar*> BarsInTree(const TVantrel& control)
{
    std::vector<TGanttBaseBar*> bars;
    std::vector<TGanttRow*> pending(control.Rows().begin(), control.Rows().end());
    while (!pending.empty()) {
        TGanttRow* row = pending.back();
        pending.pop_back();
        bars.insert(bars.end(), row->Bars().begin(), row->Bars().end());
        if (row->PertBar())
            bars.push_back(row->PertBar());
        pending.insert(pending.end(), row->Childs().begin(), row->Childs().end());
    }
    return bars;
}

std::string PertText(TGanttDataController* dc)
{
    std::string text;
    for (const TPertBarConnection* c : dc->PertConnections())
        text += (c->BarFromGUID().toString() + QStringLiteral("->") + c->BarToGUID().toString()).toStdString()
                + (c->StartKnot ? "<" : "") + (c->EndKnot ? ">" : "") + ";";
    return text;
}

void ExpectUpToDate(TVantrel& control, const std::set<QUuid>& goneGuids, const std::string& where)
{
    SCOPED_TRACE(where);
    Expected expected;
    Walk(control.Rows().Vector(), 0, QString(), true, expected);
    ASSERT_EQ(control.AbsoluteRows().Vector(), expected.absolute);
    ASSERT_EQ(control.VisibleRows().Vector(), expected.visible);
    for (size_t i = 0; i < expected.absolute.size(); ++i) {
        const TGanttRow* row = expected.absolute[i];
        ASSERT_EQ(row->AbsoluteIndex(), static_cast<int>(i));
        ASSERT_EQ(row->ID(), expected.ids[i]);
        ASSERT_EQ(row->Level(), expected.levels[i]);
        ASSERT_EQ(row->HierarchicalNumber(), expected.numbers[i]);
        ASSERT_EQ(row->ContinuousNumber(), QString::number(static_cast<int>(i) + 1));
    }
    for (size_t i = 0; i < expected.visible.size(); ++i)
        ASSERT_EQ(expected.visible[i]->VisibleIndex(), static_cast<int>(i));
    // The rows on screen: the visible rows not folded away, with their running heights.
    const TDisplayableRows& displayable = control.DisplayableRows();
    std::vector<int> shown;
    for (size_t i = 0; i < expected.visible.size(); ++i) {
        if (expected.visible[i]->Visible() && !expected.visible[i]->Folded())
            shown.push_back(static_cast<int>(i));
    }
    ASSERT_EQ(displayable.Count(), static_cast<int>(shown.size()));
    std::int64_t top = 0;
    for (size_t k = 0; k < shown.size(); ++k) {
        ASSERT_EQ(displayable.IndexAt(static_cast<int>(k)), shown[k]);
        ASSERT_EQ(displayable.HeightOf(0, static_cast<int>(k)), top);
        top += expected.visible[static_cast<size_t>(shown[k])]->Height();
    }
    ASSERT_LE(control.TopRowIndex(), std::max(0, static_cast<int>(expected.visible.size()) - 1));

    for (TGanttBaseBar* bar : BarsInTree(control))
        ASSERT_EQ(control.GetBarByGUID(bar->GUID()), bar);
    for (const QUuid& guid : goneGuids)
        ASSERT_EQ(control.GetBarByGUID(guid), nullptr);

    QString message;
    ASSERT_TRUE(control.DataController()->CheckConnectionConsistency(&message)) << message.toStdString();

    // The row-number column fits to what the rows hold, whether the lists were kept in place or
    // are built afresh.
    const int fitted = control.DataController()->IndicatorColumnBestFitWidth(control.IndicatorColumn());
    control.DataController()->RowListsStale();
    ASSERT_EQ(control.DataController()->IndicatorColumnBestFitWidth(control.IndicatorColumn()), fitted);
}

// Right after a connection was added or removed, the PERT connections read are those a rebuild
// makes (they are rebuilt at those edits, not at every change of the bars).
void ExpectPertConnectionsRebuilt(TGanttDataController* dc)
{
    const std::string pert = PertText(dc);
    dc->ReBuildPertConnections();
    ASSERT_EQ(PertText(dc), pert);
}

// ---------------------------------------------------------------------------------------------
// Random edits

struct RandomEdits : ::testing::TestWithParam<unsigned> {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    std::mt19937 random{GetParam()};

    int Pick(int count) { return count <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(count)); }
    TGanttRow* AnyRow() { return control.GetAbsoluteGanttRow(Pick(control.GetAbsoluteRowCount())); }
    TGanttBaseBar* AnyBar()
    {
        const std::vector<TGanttBaseBar*> bars = BarsInTree(control);
        return bars.empty() ? nullptr : bars[static_cast<size_t>(Pick(static_cast<int>(bars.size())))];
    }
};

TEST_P(RandomEdits, EveryDerivedStructureIsWhatARebuildGives)
{
    control.UndoRedoStack()->SetEnabled(false);
    control.IndicatorColumn()->SetNumeration(GetParam() % 2 == 0 ? rnContinuous : rnHierarchical);
    dc->AddColumn();
    std::set<QUuid> gone;
    for (int step = 0; step < 400; ++step) {
        std::vector<QUuid> before;
        for (const TGanttBaseBar* bar : BarsInTree(control))
            before.push_back(bar->GUID());
        const int op = Pick(23);
        switch (op) {
        case 0: case 1: dc->AddRow(); break;
        case 2: dc->InsertRow(Pick(control.GetRowCount() + 1)); break;
        case 3: case 4: if (TGanttRow* row = AnyRow()) dc->AddChildRow(row); break;
        case 5: if (TGanttRow* row = AnyRow()) dc->InsertChildRow(row, Pick(row->ChildCount() + 2) - 1); break;
        case 6: dc->DeleteRow(Pick(control.GetRowCount() + 1)); break;
        case 7: if (TGanttRow* row = AnyRow()) dc->DeleteRow(row); break;
        case 8: if (TGanttRow* row = AnyRow()) dc->DeleteChildRow(row, Pick(row->ChildCount() + 1)); break;
        case 9: if (TGanttRow* row = AnyRow(); row && Pick(4) == 0) dc->DeleteChilds(row); break;
        case 10: dc->InsertAbsoluteRow(Pick(control.GetAbsoluteRowCount() + 1)); break;
        case 11: dc->SetRowCount(control.GetRowCount() + Pick(5) - 2); break;
        case 12: {
            const int count = control.GetVisibleRowCount();
            const int from = Pick(count);
            control.Selection()->SelectRange(from, std::min(count - 1, from + Pick(4)));
            dc->DeleteSelectedRows(Pick(2) == 0);
            break;
        }
        case 13: if (TGanttRow* row = AnyRow()) dc->AddTaskBar(kDay + Pick(20), kDay + 20 + Pick(5), row); break;
        case 14: if (TGanttRow* row = AnyRow()) dc->AssignStartDate(row, kDay + Pick(40), true); break;
        case 15: if (TGanttBaseBar* bar = AnyBar()) dc->RemoveBar(bar, Pick(2) == 0); break;
        case 16:
            if (TGanttBaseBar* a = AnyBar(); a && dc->AddConnection(a, AnyBar(), bcFinishToStart, Pick(2) == 0))
                ExpectPertConnectionsRebuilt(dc);
            break;
        case 17:
            if (dc->ConnectionsCount() > 0 && dc->RemoveConnection(dc->GetConnection(Pick(dc->ConnectionsCount()))))
                ExpectPertConnectionsRebuilt(dc);
            break;
        case 18: if (TGanttRow* row = AnyRow()) row->CreatePertBar(nullptr); break;
        case 19:
            if (TGanttRow* row = AnyRow()) {
                row->SetFiltered(!row->Filtered());
                dc->RebuildAbsoluteRows();
            }
            break;
        // Visibility and folding show in the lists at their next rebuild, as a filter does.
        case 20:
            if (TGanttRow* row = AnyRow()) {
                row->SetVisible(!row->Visible());
                dc->RebuildAbsoluteRows();
            }
            break;
        case 21:
            if (TGanttRow* row = AnyRow()) {
                row->Collapsed() ? row->Expand() : row->Collapse();
                dc->RebuildAbsoluteRows();
            }
            break;
        case 22: if (TGanttRow* row = AnyRow()) row->SetHeight(10 + Pick(30)); break;
        }
        // The roll-up takes the groups whose bars or children changed since the last one; a
        // roll-up of every group (due after a renumbering of the whole tree) then finds nothing
        // left to change.
        if (Pick(4) == 0) {
            if (Pick(2) == 0)
                dc->RebuildAbsoluteRows();
            else
                dc->RebuildSummaryBars();
            dc->RefreshRowIDs();
            const std::string state = test::ChartState(control);
            EXPECT_EQ(dc->RebuildSummaryBars(), 0) << "step " << step << " op " << op;
            ASSERT_EQ(test::ChartState(control), state) << "step " << step << " op " << op;
        }
        // The GUIDs of the bars an edit freed must no longer be found.
        std::set<QUuid> present;
        for (const TGanttBaseBar* bar : BarsInTree(control))
            present.insert(bar->GUID());
        for (const QUuid& guid : before) {
            if (!present.count(guid))
                gone.insert(guid);
        }
        // Several edits in a row are left unread now and then, so that stale state meets edits.
        if (Pick(3) == 0)
            ExpectUpToDate(control, gone, "step " + std::to_string(step) + " op " + std::to_string(op));
        if (HasFatalFailure())
            return;
    }
    ExpectUpToDate(control, gone, "at the end");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u),
                         [](const ::testing::TestParamInfo<unsigned>& info) { return "seed" + std::to_string(info.param); });

// ---------------------------------------------------------------------------------------------
// The row-number column's fit after edits kept in place

struct FitCase {
    const char* Name;
    TRowNumeration Numeration;
    std::function<void(TGanttDataController*, const std::vector<TGanttRow*>&)> Edit;
};

void PrintTo(const FitCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class NumberFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(NumberFit, IsWhatTheRebuiltListsGive)
{
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    control.UndoRedoStack()->SetEnabled(false);
    control.IndicatorColumn()->SetNumeration(GetParam().Numeration);
    // The numbers alone decide the width.
    control.IndicatorColumn()->SetCaption(QString());
    control.IndicatorColumn()->SetMinWidth(0);
    // Nine top-level rows; the eighth has one child, the ninth nine: one more row crosses to
    // two digits at the top or among the ninth's children, and another number becomes the
    // widest of the deepest level.
    std::vector<TGanttRow*> rows;
    for (int i = 0; i < 9; ++i)
        rows.push_back(dc->AddRow());
    rows.push_back(dc->AddChildRow(rows[7]));
    for (int i = 0; i < 9; ++i)
        rows.push_back(dc->AddChildRow(rows[8]));
    // Fitted once before the edit, as a paint does.
    dc->IndicatorColumnBestFitWidth(control.IndicatorColumn());
    GetParam().Edit(dc, rows);
    const int kept = dc->IndicatorColumnBestFitWidth(control.IndicatorColumn());
    dc->RowListsStale();
    EXPECT_EQ(kept, dc->IndicatorColumnBestFitWidth(control.IndicatorColumn())); 
    EXPECT_GT(kept, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, NumberFit,
    ::testing::ValuesIn(std::vector<FitCase>{
        {"TopRowInsertedHierarchical", rnHierarchical, [](auto* dc, const auto&) { dc->InsertRow(0); }},
        {"ChildInsertedHierarchical", rnHierarchical, [](auto* dc, const auto& r) { dc->InsertChildRow(r[8], 0); }},
        {"ChildAddedHierarchical", rnHierarchical, [](auto* dc, const auto& r) { dc->AddChildRow(r[8]); }},
        {"DeepestDeletedHierarchical", rnHierarchical, [](auto* dc, const auto& r) { dc->DeleteRow(r[10]); }},
        {"SubtreeDeletedHierarchical", rnHierarchical, [](auto* dc, const auto& r) { dc->DeleteRow(r[8]); }},
        {"DeeperRowAddedHierarchical", rnHierarchical, [](auto* dc, const auto& r) { dc->AddChildRow(r.back()); }},
        {"TopRowInsertedContinuous", rnContinuous, [](auto* dc, const auto&) { dc->InsertRow(0); }},
        {"DeepestDeletedContinuous", rnContinuous, [](auto* dc, const auto& r) { dc->DeleteRow(r.back()); }},
        {"FirstRowDeletedContinuous", rnContinuous, [](auto* dc, const auto& r) { dc->DeleteRow(r[0]); }},
    }),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Bulk operations

struct Bookkeeping : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();

    void SetUp() override { dc->AddColumn(); }
};

TEST_F(Bookkeeping, DeletingSelectedRowsIsOneUndoStep)
{
    std::vector<TGanttRow*> rows;
    for (int i = 0; i < 12; ++i) {
        rows.push_back(dc->AddRow());
        dc->AddTaskBar(kDay + i, kDay + i + 2, rows.back());
    }
    dc->AddChildRow(rows[3]); // at visible index 4, before rows[4]
    TGanttUndoRedoStack* stack = control.UndoRedoStack();
    stack->Clear();
    test::EventRecorder<TObject*, int> deleted;
    control.OnRowDelete = deleted.Callback();
    control.Selection()->SelectRange(1, 1);
    control.Selection()->SelectRange(3, 5, omAddToSelection); // rows[3], its child, rows[4]
    control.Selection()->SelectRange(9, 10, omAddToSelection); // rows[8], rows[9]
    const std::string state = test::ChartState(control);
    dc->DeleteSelectedRows(false);

    ASSERT_EQ(stack->UndoStack.size(), 1u) << "one user operation, one undo step";
    EXPECT_EQ(stack->UndoStack.back().Caption, QStringLiteral("Vorgang entfernen"));
    EXPECT_EQ(control.GetAbsoluteRowCount(), 13 - 6);
    // Each row is reported with the index it had when it went, from the last to the first.
    std::vector<int> indexes;
    for (const auto& call : deleted.Calls())
        indexes.push_back(std::get<1>(call));
    EXPECT_EQ(indexes, (std::vector<int>{10, 9, 5, 4, 3, 1}));
    EXPECT_EQ(control.Selection()->SelectedRanges.size(), 1u);
    EXPECT_EQ(control.Selection()->SelectedRanges.front().FFromRow, 1);

    stack->Undo();
    EXPECT_EQ(test::ChartState(control), state);
}

TEST_F(Bookkeeping, SetRowCountGoesOnWhenARowDeleteHandlerRaises)
{
    for (int i = 0; i < 4; ++i)
        dc->AddRow();
    int calls = 0;
    control.OnRowDelete = [&](TObject*, int) {
        ++calls;
        throw std::runtime_error("host handler");
    };
    EXPECT_FALSE(dc->DeleteRow(0)) << "the handler's raise makes the result false";
    EXPECT_EQ(dc->RowCount(), 3) << "the row went all the same";
    dc->SetRowCount(0);
    EXPECT_EQ(dc->RowCount(), 0);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(control.GetAbsoluteRowCount(), 0);
}

TEST_F(Bookkeeping, AChildAddedInASortedViewTakesItsPlaceByKey)
{
    TGanttRow* a = dc->AddRow();
    TGanttRow* b = dc->AddRow();
    TGanttRow* a1 = dc->AddChildRow(a);
    control.BeginLoading();
    control.Columns()->Items(0)->SetSortOrder(csDesc);
    control.Loaded();
    a->SetOrder(2000);
    b->SetOrder(1000);
    dc->RebuildAbsoluteRows();
    ASSERT_EQ(control.VisibleRows().Vector(), (std::vector<TGanttRow*>{b, a, a1}));
    TGanttRow* added = dc->AddRow();
    EXPECT_EQ(control.VisibleRows().Vector(), (std::vector<TGanttRow*>{b, a, a1, added})) << "appended, not sorted";
    TGanttRow* a2 = dc->AddChildRow(a);
    EXPECT_EQ(control.VisibleRows().Vector(), (std::vector<TGanttRow*>{b, a, a1, a2, added}))
        << "a child add rebuilds the list; the new row's key is the largest of its rows";
    EXPECT_EQ(a2->VisibleIndex(), 3);
    EXPECT_EQ(added->VisibleIndex(), 4);
}

TEST_F(Bookkeeping, ATopRowSetAfterAnEditIsNotHeldByTheRebuildThatEditLeft)
{
    // One row shows at a time, so the scroll range lets the top row reach the last row.
    control.resize(control.width(), control.GetHeaderHeight() + ScrollBarSize + control.OptionsView()->DefaultRowHeight());
    for (int i = 0; i < 5; ++i)
        dc->AddRow();
    control.SetTopRowIndex(4);
    dc->DeleteRow(0); // four rows left: the top row becomes the last
    control.SetTopRowIndex(3);
    EXPECT_EQ(control.TopRowIndex(), 3) << "set after the edit, it stays until the next rebuild";
    dc->DeleteRow(0);
    EXPECT_EQ(control.TopRowIndex(), 2) << "which holds it inside the list";
    dc->DeleteRow(2);
    EXPECT_EQ(control.TopRowIndex(), 1) << "also when the last row goes";
}

TEST_F(Bookkeeping, AVisibilityChangedAfterAnEditWaitsForTheNextRebuild)
{
    TGanttRow* a = dc->AddRow();
    TGanttRow* b = dc->AddRow();
    TGanttRow* c = dc->InsertRow(1); // the lists are stale now
    b->SetVisible(false);
    EXPECT_EQ(control.VisibleRows().Vector(), (std::vector<TGanttRow*>{a, c, b}))
        << "the lists are those of the insert, as a rebuild right after it made them";
    dc->RebuildAbsoluteRows();
    EXPECT_EQ(control.VisibleRows().Vector(), (std::vector<TGanttRow*>{a, c}));
}

TEST_F(Bookkeeping, BarsAreFoundByGuidAsTheyComeAndGo)
{
    TGanttRow* row = dc->AddRow();
    TGanttTaskBar* first = dc->AddTaskBar(kDay, kDay + 1, row);
    EXPECT_EQ(control.GetBarByGUID(first->GUID()), first);
    TGanttTaskBar* second = dc->AddTaskBar(kDay + 2, kDay + 3, row);
    EXPECT_EQ(control.GetBarByGUID(second->GUID()), second);
    const QUuid guid = first->GUID();
    dc->RemoveBar(first, false);
    EXPECT_EQ(control.GetBarByGUID(guid), nullptr);
    const QUuid newGuid = QUuid::createUuid();
    second->SetGUID(newGuid);
    EXPECT_EQ(control.GetBarByGUID(newGuid), second);
    TPertBar* pert = row->CreatePertBar(nullptr);
    ASSERT_NE(pert, nullptr);
    EXPECT_EQ(control.GetBarByGUID(pert->GUID()), pert);
    const QUuid pertGuid = pert->GUID();
    row->ReleasePertBar();
    EXPECT_EQ(control.GetBarByGUID(pertGuid), nullptr);
    dc->DeleteRow(row);
    EXPECT_EQ(control.GetBarByGUID(newGuid), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The links of bars freed with their rows

// Top rows A (children A1, A2), B, C and D, each with a task bar; A and C also hold PERT bars.
// Links: A1 -> B, A2 -> C, B -> C, C -> D, A1 -> A2, and A's PERT bar -> C's PERT bar.
struct LinkedRows : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttUndoRedoStack* stack = control.UndoRedoStack();
    TGanttRow *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;

    void SetUp() override
    {
        dc->AddColumn();
        a = dc->AddRow();
        b = dc->AddRow();
        c = dc->AddRow();
        d = dc->AddRow();
        a1 = dc->AddChildRow(a);
        a2 = dc->AddChildRow(a);
        int day = 0;
        for (TGanttRow* row : {a, a1, a2, b, c, d})
            dc->AddTaskBar(kDay + day, kDay + day + 1, row), ++day;
        const auto link = [this](TGanttRow* from, TGanttRow* to) {
            ASSERT_NE(dc->AddConnection(from->GetBar(0), to->GetBar(0), bcFinishToStart, false), nullptr);
        };
        link(a1, b);
        link(a2, c);
        link(b, c);
        link(c, d);
        link(a1, a2);
        TPertBar* pa = dc->AddPertbar(a, nullptr);
        TPertBar* pc = dc->AddPertbar(c, nullptr);
        ASSERT_NE(dc->AddConnection(pa, pc, bcFinishToStart, false), nullptr);
        dc->RebuildSummaryBars();
        stack->Clear();
    }

    // The links as their two GUIDs, in array order.
    std::vector<std::pair<QUuid, QUuid>> Links() const
    {
        std::vector<std::pair<QUuid, QUuid>> links;
        for (const TBarConnection* link : dc->Connections())
            links.emplace_back(link->BarFromGUID(), link->BarToGUID());
        return links;
    }
};

struct RowDeletion {
    const char* name;
    std::function<void(LinkedRows&)> run;
    int linksLeft;
    // Removing a row's bars one by one removes each link as a user would, with its events.
    int connectionEvents = 0;
    // A deletion of many rows drops the links once, at its end: a handler run for one of its
    // rows may still see the links of the rows deleted before it.
    bool bulk = false;
};

[[maybe_unused]] void PrintTo(const RowDeletion& ADeletion, std::ostream* AStream)
{
    *AStream << ADeletion.name;
}

class LinksOfDeletedRows : public LinkedRows, public ::testing::WithParamInterface<RowDeletion> {};

TEST_P(LinksOfDeletedRows, GoWithTheirBarsAndComeBackWithUndo)
{
    int connectionEvents = 0;
    control.OnBeforeConnectionDelete = [&](TBarConnection*, bool&) { ++connectionEvents; };
    // A handler that runs after a single row went finds no link to a freed bar.
    bool handlerSawDanglingLink = false;
    control.OnRowDelete = [&](TObject*, int) {
        for (const TBarConnection* link : dc->Connections())
            if (!control.GetBarByGUID(link->BarFromGUID()) || !control.GetBarByGUID(link->BarToGUID()))
                handlerSawDanglingLink = true;
    };
    const auto links = Links();
    const std::string before = test::ChartState(control);
    stack->BeginGroup();
    stack->PushUndo(QStringLiteral("Schritt"));
    GetParam().run(*this);
    stack->EndGroup();
    // The summary bars follow the edit, as the next paint makes them.
    dc->RebuildSummaryBars();
    const std::string after = test::ChartState(control);

    // Exactly the links whose two bars are still held stay, in their order.
    std::vector<std::pair<QUuid, QUuid>> kept;
    for (const auto& [from, to] : links)
        if (control.GetBarByGUID(from) && control.GetBarByGUID(to))
            kept.emplace_back(from, to);
    EXPECT_EQ(Links(), kept);
    EXPECT_EQ(dc->ConnectionsCount(), GetParam().linksLeft);
    if (!GetParam().bulk)
        EXPECT_FALSE(handlerSawDanglingLink);
    EXPECT_EQ(connectionEvents, GetParam().connectionEvents) << "freed with a row, the links go as part of its deletion";
    QString message;
    EXPECT_TRUE(dc->CheckConnectionConsistency(&message)) << message.toStdString();

    stack->Undo();
    EXPECT_EQ(test::ChartState(control), before);
    EXPECT_EQ(Links(), links);
    stack->Redo();
    EXPECT_EQ(test::ChartState(control), after);
    EXPECT_EQ(Links(), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinksOfDeletedRows,
    ::testing::Values(
        RowDeletion{"deleteTopRowWithChildren", [](LinkedRows& t) { t.dc->DeleteRow(0); }, 2},
        RowDeletion{"deleteChildRow", [](LinkedRows& t) { t.dc->DeleteChildRow(t.a, 1); }, 4},
        RowDeletion{"deleteRowByItself", [](LinkedRows& t) { t.dc->DeleteRow(t.c); }, 2},
        RowDeletion{"deleteAbsoluteRow", [](LinkedRows& t) { t.dc->DeleteAbsoluteRow(1); }, 4},
        RowDeletion{"deleteChilds", [](LinkedRows& t) { t.dc->DeleteChilds(t.a); }, 3},
        RowDeletion{"deleteSelectedRows",
                    [](LinkedRows& t) {
                        t.control.Selection()->SelectRange(2, 2);
                        t.control.Selection()->SelectRange(4, 4, omAddToSelection);
                        t.dc->DeleteSelectedRows(false);
                    },
                    1, 0, true},
        RowDeletion{"setRowCount", [](LinkedRows& t) { t.dc->SetRowCount(2); }, 2, 0, true},
        RowDeletion{"clearRow", [](LinkedRows& t) { t.dc->ClearRow(t.b); }, 4, 2},
        RowDeletion{"rowMovedByCopyAndDelete", [](LinkedRows& t) { t.dc->RowChangeParent(t.a2, nullptr); }, 6},
        RowDeletion{"rowsMovedUnderAnother", [](LinkedRows& t) { t.dc->RowsChangeParent(3, 3, t.a); }, 6}),
    [](const ::testing::TestParamInfo<RowDeletion>& info) { return std::string(info.param.name); });

} // namespace
