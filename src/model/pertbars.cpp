/*
 * Implements PERT boxes and the sections they are made of, along with the record of which boxes
 * have changed since they were last filed. A box owns four sections, and each section passes its
 * change notices back to the box. Changes reach the reader in two ways: a generation counter for
 * changes that put every box in doubt, and a list of single boxes that TakePertBoxChanges hands
 * out chart by chart. Both are shared by all charts, and the list has no lock, so calls that touch
 * it must not run at the same time.
 */
#include "model/pertbars.h"

#include "control/orbelle.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"

#include <algorithm>
#include <atomic>

namespace vantrel {

namespace {

// Boxes and sections stay linked to a column by its GUID, so that the link survives the
// rebuilding of columns by undo.
TGanttColumn* LinkedColumn(const TVantrel* AOwner, const QUuid& AColumnGUID)
{
    // An unlinked box has the empty GUID, which must not match a column whose GUID was cleared.
    if (!AOwner || AColumnGUID.isNull() || !AOwner->Columns())
        return nullptr;
    const TGanttColumns* columns = AOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        TGanttColumn* column = columns->Items(i);
        // Null entries are passed over, and the first column wins if two have the same GUID.
        if (column && column->GUID() == AColumnGUID)
            return column;
    }
    return nullptr;
}

// Gives the empty GUID, which means no link, for a null column and also for one that is not among
// this chart's columns. Setting either as the linked column therefore removes the link.
QUuid LinkableColumnGUID(const TVantrel* AOwner, const TGanttColumn* AGanttColumn)
{
    if (!AOwner || !AGanttColumn || !AOwner->Columns() || AOwner->Columns()->IndexOf(AGanttColumn) < 0)
        return QUuid();
    return AGanttColumn->GUID();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TPertBarSection

TPertBarSection::TPertBarSection(TVantrel* AOwner, TPertBar* ABar)
    : FOwner(AOwner)
    , FBar(ABar)
    , FSettings(std::make_unique<TGanttTextSettings>(AOwner, ABar))
{
}

TPertBarSection::~TPertBarSection() = default;

void TPertBarSection::Changing()
{
    if (FBar)
        FBar->Changing();
}

TGanttColumn* TPertBarSection::GetLinkedColumn() const
{
    return LinkedColumn(FOwner, FColumnGUID);
}

void TPertBarSection::SetLinkedColumn(const TGanttColumn* AGanttColumn)
{
    SetValue(FColumnGUID, LinkableColumnGUID(FOwner, AGanttColumn));
}

// Announces the change once, then writes the fields directly. The owner and the bar stay as they
// are, since a section remains part of its own box. The column GUID is copied without the check
// SetLinkedColumn makes, so GetLinkedColumn gives null if this chart has no such column.
void TPertBarSection::Assign(const TPertBarSection* APertBarSection)
{
    if (!APertBarSection || APertBarSection == this)
        return;
    Changing();
    FSettings->Assign(APertBarSection->FSettings.get());
    FColor = APertBarSection->FColor;
    FHeight = APertBarSection->FHeight;
    FWidth = APertBarSection->FWidth;
    FAlignment = APertBarSection->FAlignment;
    FText = APertBarSection->FText;
    FColumnGUID = APertBarSection->FColumnGUID;
    FTextAlignment = APertBarSection->FTextAlignment;
    FAutoText = APertBarSection->FAutoText;
}

// ---------------------------------------------------------------------------------------------
// TPertBarListSection

TPertBarListSection::TPertBarListSection(TVantrel* AOwner, TPertBar* ABar)
    : TPertBarSection(AOwner, ABar)
{
}

TPertBarListSection::~TPertBarListSection() = default;

int TPertBarListSection::GetVisibleHeight() const
{
    return FItems.Count() * FItemHeight;
}

void TPertBarListSection::Assign(const TPertBarSection* APertBarSection)
{
    TPertBarSection::Assign(APertBarSection);
    // The base has already dealt with null and self, but returns here all the same, so both are
    // tested again. A source that is a plain section leaves the items untouched.
    if (const auto* list = dynamic_cast<const TPertBarListSection*>(APertBarSection); list && list != this) {
        FItemHeight = list->FItemHeight;
        FItems = list->FItems;
    }
}

// ---------------------------------------------------------------------------------------------
// TPertBar

namespace {
std::atomic<std::uint64_t> pertLayoutGeneration{0};
/// Boxes changed in place since the last layout change. A box freed counts as a layout change,
/// which empties the list, so the list never holds a freed box.
std::vector<TPertBar*> changedPertBoxes;
/// Past this many, filing every box anew is cheaper than looking at each.
constexpr size_t kMaxChangedPertBoxes = 4096;
} // namespace

std::uint64_t PertLayoutGeneration()
{
    return pertLayoutGeneration.load(std::memory_order_relaxed);
}

// Makes single entries needless: a reader that sees a new generation has to look at all boxes
// anyway. This holds for every chart, as the counter is shared.
void PertLayoutChanged()
{
    pertLayoutGeneration.fetch_add(1, std::memory_order_relaxed);
    changedPertBoxes.clear();
}

void PertBoxChanging(TPertBar* ABar)
{
    // Compares with the last entry only, so a run of changes to one box costs one entry. Changes
    // to A, B, then A again list A twice, and a reader must bear that.
    if (!changedPertBoxes.empty() && changedPertBoxes.back() == ABar)
        return;
    // With 4096 entries waiting, the next box is not added: the new generation covers it together
    // with those dropped.
    if (changedPertBoxes.size() >= kMaxChangedPertBoxes) {
        PertLayoutChanged();
        return;
    }
    changedPertBoxes.push_back(ABar);
}

// Hands over the chart's boxes and takes them off the list, so each change is reported once. An
// empty result alone does not mean nothing changed; the generation has to be compared too.
void TakePertBoxChanges(const TVantrel* AOwner, std::vector<TPertBar*>& AChanged)
{
    AChanged.clear();
    // Moves this chart's boxes to the back, keeping their order: for chart a, the list a1, b1, a2
    // becomes b1, a1, a2, of which a1 and a2 are taken and b1 stays.
    const auto mine = std::stable_partition(changedPertBoxes.begin(), changedPertBoxes.end(),
                                            [AOwner](const TPertBar* bar) { return bar->Owner() != AOwner; });
    AChanged.assign(mine, changedPertBoxes.end());
    changedPertBoxes.erase(mine, changedPertBoxes.end());
}

TPertBar::TPertBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
{
    FTopSection = std::make_unique<TPertBarSection>(FOwner, this);
    FTopSection->SetHeight(25);
    FMainSection = std::make_unique<TPertBarSection>(FOwner, this);
    FMainSection->SetHeight(50);
    FBottomSection = std::make_unique<TPertBarSection>(FOwner, this);
    FBottomSection->SetHeight(25);
    FAdditionalSection = std::make_unique<TPertBarListSection>(FOwner, this);
    FAdditionalSection->SetAlignment(taRightJustify);
    FColor = clWhite;
    FHeight = 100;
    FBarType = btPertBar;
    // Needs all four sections to exist, as it sets the width of each.
    SetWidthAll(200);
    PertLayoutChanged();
}

TPertBar::~TPertBar()
{
    // The list holds bare pointers whose Owner() is read later, so it must be emptied before this
    // box is gone.
    PertLayoutChanged();
    FTopSection.reset();
    FMainSection.reset();
    FBottomSection.reset();
    FAdditionalSection.reset();
}

std::int32_t TPertBar::GetWidth() const
{
    // Without a time span the widest of the three main sections counts: 200, 240 and 180 give 240.
    // The additional section is left out.
    if (FPertBarType == pbtNoTimeSpan)
        return std::max({FTopSection->Width(), FMainSection->Width(), FBottomSection->Width()});
    return FWidth;
}

void TPertBar::SetWidthAll(std::int32_t AWidth)
{
    SetValue(FWidth, AWidth);
    FTopSection->SetWidth(AWidth);
    FMainSection->SetWidth(AWidth);
    FBottomSection->SetWidth(AWidth);
    // The additional section is 10 narrower than the box but not below zero: 200 gives 190, and 6
    // gives 0.
    FAdditionalSection->SetWidth(std::max(0, AWidth - 10));
}

int TPertBar::VisibleHeight() const
{
    // Without a time span the height follows the sections, 25 + 50 + 25 = 100 for a new box, plus
    // the list's items when detailed. Otherwise details add a fixed 50, however many items there
    // are.
    if (FPertBarType == pbtNoTimeSpan) {
        int height = FTopSection->Height() + FMainSection->Height() + FBottomSection->Height();
        if (FDetailed)
            height += FAdditionalSection->GetVisibleHeight();
        return height;
    }
    return FHeight + (FDetailed ? 50 : 0);
}

TGanttColumn* TPertBar::GetLinkedColumn() const
{
    return LinkedColumn(FOwner, FColumnGUID);
}

void TPertBar::SetLinkedColumn(const TGanttColumn* AGanttColumn)
{
    SetValue(FColumnGUID, LinkableColumnGUID(FOwner, AGanttColumn));
}

void TPertBar::Draw(TCanvas*, TRect, int, bool)
{
}

void TPertBar::DrawPert(TCanvas* ACanvas, TRect ARect, TPoint APivot, bool Printing)
{
    if (TBarDrawerBase* drawer = Drawer())
        drawer->DrawPert(ACanvas, ARect, APivot, Printing);
}

void TPertBar::Assign(const TGanttBaseBar* ASource)
{
    // Position and size are copied past the setters.
    PertLayoutChanged();
    TGanttBaseBar::Assign(ASource);
    // A source of another bar type gives only what the base class copies; the generation has moved
    // on even then.
    const auto* source = dynamic_cast<const TPertBar*>(ASource);
    if (!source || source == this)
        return;
    FX = source->FX;
    FY = source->FY;
    FWidth = source->FWidth;
    FPertBarType = source->FPertBarType;
    FDetailed = source->FDetailed;
    FText = source->FText;
    FColumnGUID = source->FColumnGUID;
    FCanDrawDetailed = source->FCanDrawDetailed;
    // Copies the contents into this box's own sections, so the two boxes share none.
    FTopSection->Assign(source->FTopSection.get());
    FMainSection->Assign(source->FMainSection.get());
    FBottomSection->Assign(source->FBottomSection.get());
    FAdditionalSection->Assign(source->FAdditionalSection.get());
}

// ---------------------------------------------------------------------------------------------
// TDraftPertBar

TDraftPertBar::TDraftPertBar(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate)
    : FOwner(ARow ? ARow->Vantrel() : nullptr)
    , FStartDate(AStartDate)
    , FEndDate(AEndDate)
    , FRow(ARow)
{
    // Without a row, a chart or a data controller there is no free place to ask for, and FX and FY
    // keep their initial values.
    if (TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr) {
        TPoint position;
        dc->GetNextFreePertBarPos(position);
        FX = position.X;
        FY = position.Y;
    }
}

TDraftPertBar::~TDraftPertBar() = default;

} // namespace vantrel
