// TGanttRow: the operation copies of its bars ("op bars"), the counts, dates and durations over
// bars and op bars, and the collision tests.
//
// While the user moves, resizes or re-rows bars, every row works on copies of its bars; the data
// controller's drag operations move only the copies, and the release either adopts them as the
// row's new bars or throws them away. Copies are made by the bar factory and filled by Assign, so
// they carry the GUIDs of the bars they copy; bars and copies are matched by GUID.

#include "model/ganttrows.h"

#include "control/orbelle.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"

#include <algorithm>
#include <memory>

namespace vantrel {

namespace {

bool HoldsBar(const std::vector<TGanttBaseBar*>& bars, const TGanttBaseBar* bar)
{
    return std::find(bars.begin(), bars.end(), bar) != bars.end();
}

// Gives the op bar the values of its real bar at the start of the operation.
void SetOpStartValues(TGanttBaseBar* op, TGanttBaseBar* bar)
{
    op->SetOpStart(bar->StartDate());
    op->SetOpEnd(bar->GetEndDate());
    op->SetOpEffective(bar->GetEffectiveDuration());
    op->SetOpDuration(bar->GetEndDate() - bar->StartDate());
    op->SetOpBarRef(bar);
    op->SetOpIsOpBar(true);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Making copies

TGanttBaseBar* TGanttRow::NewOpCopy(const TGanttBaseBar* ASource)
{
    TGanttBaseBar* copy = NewBarCopy(ASource);
    if (copy)
        copy->SetOpIsOpBar(true);
    return copy;
}

void TGanttRow::CopyBarsIntoOpBars(bool AOnlyMissing)
{
    for (TGanttBaseBar* bar : FBars) {
        if (AOnlyMissing) {
            const QUuid& guid = bar->GUID();
            const bool copied = std::any_of(OpBars().begin(), OpBars().end(), [&](const TGanttBaseBar* op) { return op->GUID() == guid; });
            // A summary op bar made by the roll-up already stands for the summary bar.
            if (copied || (bar->BarType() == btSummaryBar && GetOpSummaryBar()))
                continue;
        }
        TGanttBaseBar* op = NewOpCopy(bar);
        if (!op)
            continue;
        SetOpStartValues(op, bar);
        Rare().OpBars.push_back(op);
    }
}

void TGanttRow::CreateOpBars()
{
    ReleaseOpBars();
    ReleasePertOpBar();
    if (!FBars.empty())
        Rare().OpBars.reserve(FBars.size());
    CopyBarsIntoOpBars(false);
    if (FPertBar) {
        const TBarCopyScope copying;
        auto pert = std::make_unique<TPertBar>(FPertBar->StartDate(), FPertBar->GetEndDate(), this);
        pert->Assign(FPertBar);
        pert->SetOpBarRef(FPertBar);
        pert->SetOpIsOpBar(true);
        Rare().PertOpBar = pert.release();
    }
    FHasOpCopies = true;
    BarsChanged();
}

void TGanttRow::CreateOpBar_IFEQUAL(TGanttBaseBar* ABar)
{
    ReleaseOpBars();
    if (!ABar || !HoldsBar(FBars, ABar))
        return;
    TGanttBaseBar* op = NewOpCopy(ABar);
    if (!op)
        return;
    // The calendar duration is set as well: the value Assign copies may be left over from an
    // earlier operation.
    SetOpStartValues(op, ABar);
    Rare().OpBars.push_back(op);
    BarsChanged();
}

void TGanttRow::CreateOpBar_SETTOBAR(TGanttBaseBar* ABar)
{
    if (!ABar)
        return;
    // The bar may be one of this row's own op bars, which are freed below: copy it first.
    std::unique_ptr<TGanttBaseBar> temp(NewBarCopy(ABar));
    if (!temp)
        return;
    ReleaseOpBars();
    // The op values, the reference and the op-active flags come from the bar through Assign.
    if (TGanttBaseBar* op = NewOpCopy(temp.get()))
        Rare().OpBars.push_back(op);
    temp.reset();
    BarsChanged();
}

void TGanttRow::AddOpBar(TGanttBaseBar* ABar)
{
    if (!ABar)
        return;
    std::unique_ptr<TGanttBaseBar> temp(NewBarCopy(ABar));
    if (!temp)
        return;
    // A row that joins the operation late (created while it runs) first copies its own bars, so
    // that adopting at the release keeps them.
    if (!FHasOpCopies) {
        CopyBarsIntoOpBars(true);
        FHasOpCopies = true;
    }
    const QUuid& guid = ABar->GUID();
    std::vector<TGanttBaseBar*>& ops = Rare().OpBars;
    const auto it = std::find_if(ops.begin(), ops.end(), [&](const TGanttBaseBar* op) { return op->GUID() == guid; });
    if (it != ops.end()) {
        (*it)->Assign(ABar);
    } else if (TGanttBaseBar* op = NewOpCopy(temp.get())) {
        ops.push_back(op);
    }
    temp.reset();
    BarsChanged();
}

TGanttSummaryBar* TGanttRow::CreateSummaryOpBar(TDateTime AStartDate, TDateTime AEndDate)
{
    const TDateTime start = std::min(AStartDate, AEndDate);
    const TDateTime end = std::max(AStartDate, AEndDate);
    auto* bar = new TGanttSummaryBar(start, end, this);
    bar->SetOpIsOpBar(true);
    // Moving a summary op bar shifts its children by "new start - op start"; a copy made here
    // has no real bar, so its op start is where it begins (0 would shift by thousands of days).
    bar->SetOpStart(start);
    bar->SetOpEnd(end);
    Rare().OpBars.push_back(bar);
    BarsChanged();
    return bar;
}

// ---------------------------------------------------------------------------------------------
// Ending an operation

void TGanttRow::AdoptOpBars()
{
    // A row that took no part in the operation (its op bars were never made) keeps its bars.
    if (!FHasOpCopies)
        return;
    // The bars are made anew either way; only copies that differ from their bars are a change
    // that undo snapshots must keep apart, so that a drag does not copy every row of the chart.
    const std::vector<TGanttBaseBar*>& ops = OpBars();
    TPertBar* pertOp = PertOpBar();
    bool changed = ops.size() != FBars.size() || (pertOp && pertOp->OpCopyChanged());
    for (size_t i = 0; !changed && i < ops.size(); ++i) {
        const TGanttBaseBar* op = ops[i];
        changed = op->OpCopyChanged() || op->GUID() != FBars[i]->GUID() || op->BarType() != FBars[i]->BarType();
    }
    if (changed)
        Changing(rupBars);
    // Marked or not, the replacement below is no change of its own.
    const TBarCopyScope replacing;
    while (!FBars.empty()) {
        TGanttBaseBar* bar = FBars.back();
        FBars.pop_back();
        if (FOwner && FOwner->MouseUpEventObject() == bar)
            FOwner->SetMouseUpEventObject(nullptr);
        delete bar;
    }
    FBars.reserve(ops.size());
    // The new bars take the GUIDs of the copies they are made from.
    for (const TGanttBaseBar* op : ops) {
        TGanttBaseBar* bar = NewBarCopy(op);
        if (!bar)
            continue;
        bar->SetOpActive(false);
        bar->SetOpIsOpBar(false);
        // The copied real bar has just been freed; a real bar never refers to one.
        bar->SetOpBarRef(nullptr);
        FBars.push_back(bar);
    }
    if (pertOp && FPertBar) {
        FPertBar->Assign(pertOp);
        FPertBar->SetOpBarRef(nullptr);
    }
    BarsChanged();
}

void TGanttRow::CreateNewFromOpBar()
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    if (!dc)
        return;
    // The adds run host events; whatever they do to the op bars, only copies still held are read.
    const std::vector<TGanttBaseBar*> ops = OpBars();
    for (TGanttBaseBar* op : ops) {
        if (!HoldsBar(OpBars(), op))
            continue;
        const TDateTime start = op->StartDate();
        const TDateTime end = op->GetEndDate();
        TGanttBaseBar* bar = nullptr;
        bool scheduled = true;
        switch (op->BarType()) {
        case btTaskBar: bar = dc->AddTaskBar(start, end, this); break;
        case btProgressBar: bar = dc->AddProgressBar(start, end, this); break;
        case btMileStoneBar: bar = dc->AddMileStoneBar(start, end, this); break;
        case btTextBar:
            bar = dc->AddTextBar(start, end, this);
            scheduled = false;
            break;
        case btImageBar:
            bar = dc->AddImageBar(start, end, this);
            scheduled = false;
            break;
        default: continue; // summary and shadow copies make nothing
        }
        // A cancelled add leaves the row as it was.
        if (!bar || !HoldsBar(OpBars(), op))
            continue;
        bar->Assign(op);
        bar->SetOpBarRef(nullptr);
        if (scheduled)
            bar->CheckMinEffDuration(true);
        if (op->BarType() == btTaskBar && FOwner) {
            FOwner->SetBarForEventCreateOpBar(bar);
            const TPoint pertPos = FOwner->StoreBarChangeRowPertRowPos();
            if (pertPos.X != -1 && pertPos.Y != -1 && FPertBar) {
                FPertBar->SetX(pertPos.X);
                FPertBar->SetY(pertPos.Y);
            }
        }
    }
}

void TGanttRow::ReleaseOpBars()
{
    if (FRare)
        FreeBars(FRare->OpBars);
    FHasOpCopies = false;
}

void TGanttRow::ReleaseOpBars(const QUuid& AGUID)
{
    const std::vector<TGanttBaseBar*>& ops = OpBars();
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
        TGanttBaseBar* op = *it;
        if (op->GUID() != AGUID)
            continue;
        if (TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr) {
            dc->RemoveOpBar(op);
        } else if (ExtractOpBar(op)) {
            delete op;
        }
        return;
    }
}

void TGanttRow::ReleasePertOpBar()
{
    TPertBar* bar = PertOpBar();
    if (FRare)
        FRare->PertOpBar = nullptr;
    if (bar) {
        delete bar;
        BarsChanged();
    }
}

bool TGanttRow::ExtractOpBar(TGanttBaseBar* AOpBar)
{
    if (!AOpBar)
        return false;
    if (FRare && AOpBar == FRare->PertOpBar) {
        FRare->PertOpBar = nullptr;
        BarsChanged();
        return true;
    }
    if (!FRare)
        return false;
    std::vector<TGanttBaseBar*>& ops = FRare->OpBars;
    const auto it = std::find(ops.begin(), ops.end(), AOpBar);
    if (it == ops.end())
        return false;
    ops.erase(it);
    BarsChanged();
    return true;
}

bool TGanttRow::CheckOpBarConsistency(QString* AMessage) const
{
    const auto fail = [&](const QString& text) {
        if (AMessage)
            *AMessage = text;
        return false;
    };
    const auto check = [&](const std::vector<TGanttBaseBar*>& bars, bool copies, const QString& name) -> QString {
        for (size_t i = 0; i < bars.size(); ++i) {
            const TGanttBaseBar* bar = bars[i];
            const QString where = name + QLatin1Char(' ') + QString::number(i);
            if (!bar)
                return where + QStringLiteral(" is null");
            if (bar->Row() != this)
                return where + QStringLiteral(" belongs to another row");
            if (bar->OpIsOpBar() != copies)
                return where + (copies ? QStringLiteral(" is not flagged as a copy") : QStringLiteral(" is flagged as a copy"));
            if (std::find(bars.begin() + static_cast<std::ptrdiff_t>(i) + 1, bars.end(), bar) != bars.end())
                return where + QStringLiteral(" is held twice");
            const auto& others = copies ? FBars : OpBars();
            if (HoldsBar(others, bar))
                return where + QStringLiteral(" is held as bar and as op bar");
        }
        return QString();
    };
    QString problem = check(FBars, false, QStringLiteral("bar"));
    if (problem.isEmpty())
        problem = check(OpBars(), true, QStringLiteral("op bar"));
    const TPertBar* pertOp = PertOpBar();
    if (problem.isEmpty() && pertOp && (!pertOp->OpIsOpBar() || pertOp == FPertBar))
        problem = QStringLiteral("the PERT op bar is no copy");
    if (!problem.isEmpty())
        return fail(problem);
    return true;
}

void TGanttRow::SetOPState_Inactive()
{
    const auto clear = [](TGanttBaseBar* bar) {
        bar->SetOpActive(false);
        bar->SetOpActiveConn(false);
        bar->SetOpActiveSumBar(false);
    };
    for (TGanttBaseBar* bar : FBars)
        clear(bar);
    if (FPertBar)
        clear(FPertBar);
}

// ---------------------------------------------------------------------------------------------
// Aggregates over bars and op bars: the same measures over either array.

namespace {

int CountOf(const std::vector<TGanttBaseBar*>& bars, TGanttBarTypeSet kinds)
{
    return static_cast<int>(
        std::count_if(bars.begin(), bars.end(), [&](const TGanttBaseBar* b) { return kinds.Contains(b->BarType()); }));
}

// The earliest start above 0; 0 when no bar of the kinds has one.
TDateTime EarliestStart(const std::vector<TGanttBaseBar*>& bars, TGanttBarTypeSet kinds)
{
    TDateTime result = 0;
    for (const TGanttBaseBar* bar : bars) {
        const TDateTime start = bar->StartDate();
        if (kinds.Contains(bar->BarType()) && start > 0 && (result == 0 || start < result))
            result = start;
    }
    return result;
}

// The latest end, counted from 0, so that only ends above 0 count.
TDateTime LatestEnd(const std::vector<TGanttBaseBar*>& bars, TGanttBarTypeSet kinds)
{
    TDateTime result = 0;
    for (const TGanttBaseBar* bar : bars) {
        const TDateTime end = bar->GetEndDate();
        if (kinds.Contains(bar->BarType()) && end > result)
            result = end;
    }
    return result;
}

template <typename Measure>
double SumOver(const std::vector<TGanttBaseBar*>& bars, TGanttBarTypeSet kinds, Measure measure)
{
    double sum = 0;
    for (const TGanttBaseBar* bar : bars) {
        if (kinds.Contains(bar->BarType()))
            sum += measure(bar);
    }
    return sum;
}

double CalendarDuration(const TGanttBaseBar* bar)
{
    return bar->GetDuration();
}

double WorkingDuration(const TGanttBaseBar* bar)
{
    return bar->GetEffectiveDuration();
}

} // namespace

int TGanttRow::BarCount(TGanttBarTypeSet ABarSet) const
{
    return CountOf(FBars, ABarSet);
}

int TGanttRow::OpBarCount(TGanttBarTypeSet ABarSet) const
{
    return CountOf(OpBars(), ABarSet);
}

TDateTime TGanttRow::GetStartDate(TGanttBarTypeSet AIncludeBars) const
{
    return EarliestStart(FBars, AIncludeBars);
}

TDateTime TGanttRow::GetOpStartDate(TGanttBarTypeSet AIncludeBars) const
{
    return EarliestStart(OpBars(), AIncludeBars);
}

TDateTime TGanttRow::GetEndDate(TGanttBarTypeSet AIncludeBars) const
{
    return LatestEnd(FBars, AIncludeBars);
}

TDateTime TGanttRow::GetOpEndDate(TGanttBarTypeSet AIncludeBars) const
{
    return LatestEnd(OpBars(), AIncludeBars);
}

double TGanttRow::GetOpDuration(TGanttBarTypeSet AIncludeBars) const
{
    return SumOver(OpBars(), AIncludeBars, CalendarDuration);
}

double TGanttRow::GetOpEffDuration(TGanttBarTypeSet AIncludeBars) const
{
    return SumOver(OpBars(), AIncludeBars, WorkingDuration);
}

double TGanttRow::GetDuration(TGanttBarTypeSet AIncludeBars) const
{
    return SumOver(FBars, AIncludeBars, CalendarDuration);
}

double TGanttRow::GetEffectiveDuration(TGanttBarTypeSet AIncludeBars) const
{
    return SumOver(FBars, AIncludeBars, WorkingDuration);
}

// ---------------------------------------------------------------------------------------------
// Collisions

namespace {

// Whether the range S .. E meets the bar s .. e. The four cases (the range ends inside the bar,
// starts inside it, covers it, lies inside it) are kept as they are: with S < E and s < e they
// mean S < e and E > s, so ranges that only touch a bar do not meet it, while an instant meets
// every bar from its start to its end.
bool RangeMeetsBar(TDateTime S, TDateTime E, TDateTime s, TDateTime e)
{
    return (S < s && S < e && E > s && E < e) || (S > s && S < e && E > s && E > e)
           || (S <= s && S <= e && E >= s && E >= e) || (S >= s && S <= e && E >= s && E <= e);
}

void AppendOnce(std::vector<TGanttBaseBar*>& list, TGanttBaseBar* bar)
{
    if (!HoldsBar(list, bar))
        list.push_back(bar);
}

} // namespace

bool TGanttRow::CanCollide(TGanttBarType AType1, TGanttBarType AType2)
{
    if (btNonScheduleBars.Contains(AType1) || btNonScheduleBars.Contains(AType2))
        return false;
    if ((AType1 == btTaskBar && AType2 == btProgressBar) || (AType1 == btProgressBar && AType2 == btTaskBar))
        return false;
    return true;
}

bool TGanttRow::CollisionInTimeRange_BAR(TDateTime AStartDate, TDateTime AEndDate, std::vector<TGanttBaseBar*>& ABars,
                                         const TGanttBaseBar* AExcludeBar, TGanttBarType ABarType)
{
    ABars.clear();
    bool result = false;
    for (TGanttBaseBar* bar : FBars) {
        bar->SetHotCollision(false);
        if (AExcludeBar && AExcludeBar->GUID() == bar->GUID())
            continue;
        if (!bar->CheckCollision() || !CanCollide(bar->BarType(), ABarType))
            continue;
        if (!RangeMeetsBar(AStartDate, AEndDate, bar->StartDate(), bar->GetEndDate()))
            continue;
        result = true;
        bar->SetHotCollision(true);
        AppendOnce(ABars, bar);
    }
    return result;
}

bool TGanttRow::CollisionInTimeRange_OPBAR(TDateTime AStartDate, TDateTime AEndDate, std::vector<TGanttBaseBar*>& ABars,
                                           const TGanttBaseBar* AExcludeBar, TGanttBarType ABarType) const
{
    ABars.clear();
    bool result = false;
    for (TGanttBaseBar* op : OpBars()) {
        if (op == AExcludeBar)
            continue;
        if (!op->OpActive() || !CanCollide(op->BarType(), ABarType))
            continue;
        if (!RangeMeetsBar(AStartDate, AEndDate, op->StartDate(), op->GetEndDate()))
            continue;
        result = true;
        AppendOnce(ABars, op);
    }
    return result;
}

} // namespace vantrel
