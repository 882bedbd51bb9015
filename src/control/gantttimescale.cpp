/*
 * Keeps the settings of each header band and remembers what the paints drew in it. Setting changes
 * end in an update of the owning control, if there is one. A paint calls BeginUnitRecording, adds
 * its cells with AddTimeScaleUnit and calls EndUnitRecording, which frees the cells that were not
 * drawn again. Each scale owns its cells and holds them twice, in a list for order and hit tests
 * and in an index for lookup by date and rectangle, so both must change together. The collection
 * passes these calls on to its scales.
 */
#include "control/gantttimescale.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace vantrel {

namespace {

// The mark of a free slot of the x-position set.
constexpr int kFreeXPos = -20000;
constexpr int kInitialXPosSlots = 1000;
constexpr int kXPosSlotGrowth = 100;

} // namespace

// =============================================================================================
// One scale: settings

TGanttTimeScale::TGanttTimeScale(TGanttTimeScales* Collection)
    : TGanttCollectionItem(Collection)
    , FFont(std::make_unique<TFont>())
    , FHorzPos(kInitialXPosSlots, kFreeXPos)
{
}

TGanttTimeScale::~TGanttTimeScale()
{
    // The cells are forgotten while the scale still reaches the control through its collection.
    ClearTimeScaleUnits();
}

TGanttTimeScales* TGanttTimeScale::Collection() const
{
    return static_cast<TGanttTimeScales*>(BaseCollection());
}

void TGanttTimeScale::Changed() const
{
    if (TVantrel* owner = OwnerControl())
        owner->Update();
}

// Drops any shift of the shown mode and takes the chart's present mode as the new base for
// ShiftVisibleTimeMode. Without a control or a view the old base stays.
void TGanttTimeScale::SetTimeMode(TVantrelTimeMode Value)
{
    FTimeMode = Value;
    FVisibleTimeMode = Value;
    if (TVantrel* owner = OwnerControl()) {
        if (owner->VantrelView())
            FVantrelViewTimeMode = owner->VantrelView()->TimeMode();
        owner->Update();
    }
}

void TGanttTimeScale::SetHeight(std::int32_t Value)
{
    FHeight = Value;
    Changed();
}

void TGanttTimeScale::SetColor(TColor Value)
{
    FColor = Value;
    Changed();
}

void TGanttTimeScale::SetVisible(bool Value)
{
    FVisible = Value;
    Changed();
}

void TGanttTimeScale::SetFont(const TFont& Value)
{
    FFont->Assign(Value);
    Changed();
}

void TGanttTimeScale::SetDrawHorzLine(bool Value)
{
    FDrawHorzLine = Value;
    Changed();
}

void TGanttTimeScale::SetDrawVertLine(bool Value)
{
    FDrawVertLine = Value;
    Changed();
}

void TGanttTimeScale::SetFontAutoSize(bool Value)
{
    FFontAutoSize = Value;
    Changed();
}

void TGanttTimeScale::SetTimeFormat(TGanttTimeFormat Value)
{
    FTimeFormat = Value;
    Changed();
}

void TGanttTimeScale::SetDisplayFormat(const QString& Value)
{
    FDisplayFormat = Value;
    Changed();
}

// The three mode fields are copied together because a shift is computed from them; going through
// SetTimeMode would reset the shown mode and take this control's chart as the base. The collection
// is notified once, after all fields are in place.
void TGanttTimeScale::Assign(const TGanttTimeScale* Source)
{
    if (!Source || Source == this)
        return;
    FTimeMode = Source->FTimeMode;
    FVisibleTimeMode = Source->FVisibleTimeMode;
    FVantrelViewTimeMode = Source->FVantrelViewTimeMode;
    FHeight = Source->FHeight;
    FColor = Source->FColor;
    FVisible = Source->FVisible;
    FFont->Assign(*Source->FFont);
    FDrawHorzLine = Source->FDrawHorzLine;
    FDrawVertLine = Source->FDrawVertLine;
    FFontAutoSize = Source->FFontAutoSize;
    FTimeFormat = Source->FTimeFormat;
    FDisplayFormat = Source->FDisplayFormat;
    FHotTracked = Source->FHotTracked;
    FShowHint = Source->FShowHint;
    if (BaseCollection())
        BaseCollection()->Update(this);
}

// Starts from the band's own mode, not the shown one, so repeated calls do not add up and a
// clamped shift is undone when the chart moves back. With own mode value 3, base 2 and a new chart
// value of 4 the result is 3 + 4 - 2 = 5, then limited to the range from tmHour to tmYear. No
// update is requested here.
void TGanttTimeScale::ShiftVisibleTimeMode(TVantrelTimeMode AViewTimeMode)
{
    const int shifted = static_cast<int>(FTimeMode) + static_cast<int>(AViewTimeMode) - static_cast<int>(FVantrelViewTimeMode);
    FVisibleTimeMode = static_cast<TVantrelTimeMode>(std::clamp(shifted, static_cast<int>(tmHour), static_cast<int>(tmYear)));
}

QString TGanttTimeScale::GetDisplayName() const
{
    return QStringLiteral("Timescale %1").arg(Index()) + QStringLiteral(" (") + TimeModeToString(FTimeMode) + QLatin1Char(')');
}

// ---------------------------------------------------------------------------------------------
// Unit cells drawn

std::size_t TGanttTimeScale::TUnitKeyHash::operator()(const TUnitKey& k) const
{
    // Multiplying before each mix makes the order of the four edges count. Colliding hashes do no
    // harm, as the map still compares whole keys.
    std::size_t h = std::hash<std::int64_t>()(k.DateMs);
    for (const int v : {k.Rect.Left, k.Rect.Top, k.Rect.Right, k.Rect.Bottom})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

TGanttTimeScale::TUnitKey TGanttTimeScale::KeyOf(TDateTime ADate, const TRect& ARect)
{
    // The exact date, not a rounded one: only the same date counts as the same cell.
    const double date = ADate == 0 ? 0.0 : ADate;
    std::int64_t bits = 0;
    // DateMs receives the raw bits of the double, not milliseconds; it serves for equality and
    // hashing, not for arithmetic.
    std::memcpy(&bits, &date, sizeof bits);
    return TUnitKey{ARect, bits};
}

// The returned cell stays owned by the scale and lives until EndUnitRecording or
// ClearTimeScaleUnits frees it. Its date and rectangle must stay as recorded, since
// EndUnitRecording rebuilds the index key from them.
TGanttTimeScaleTimeUnit* TGanttTimeScale::AddTimeScaleUnit(TDateTime ADate, const TRect& ARect)
{
    const TUnitKey key = KeyOf(ADate, ARect);
    if (const auto it = FUnitIndex.find(key); it != FUnitIndex.end()) {
        it->second->FDrawn = true;
        return it->second;
    }
    auto* unit = new TGanttTimeScaleTimeUnit;
    unit->FDate = ADate;
    unit->FRect = ARect;
    unit->FTimeScale = this;
    unit->FDrawn = true;
    FGanttTimeScaleUnitList.push_back(unit);
    FUnitIndex.emplace(key, unit);
    return unit;
}

// The caller has to take the cell out of the list and the index first, because nothing here does
// so.
void TGanttTimeScale::FreeUnit(TGanttTimeScaleTimeUnit* AUnit)
{
    // The control drops every hot or pressed reference to the cell before it goes.
    if (TVantrel* owner = OwnerControl())
        owner->DestroyObject(AUnit);
    delete AUnit;
}

void TGanttTimeScale::ClearTimeScaleUnits()
{
    std::vector<TGanttTimeScaleTimeUnit*> units;
    // The list and index are emptied before the first cell is freed, so a lookup made while the
    // control is being told finds no cell that is already deleted.
    units.swap(FGanttTimeScaleUnitList);
    FUnitIndex.clear();
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        FreeUnit(*it);
}

TGanttTimeScaleTimeUnit* TGanttTimeScale::TimeScaleUnit(int Index) const
{
    return Index >= 0 && Index < TimeScaleUnitCount() ? FGanttTimeScaleUnitList[static_cast<size_t>(Index)] : nullptr;
}

TGanttTimeScaleTimeUnit* TGanttTimeScale::TimeScaleUnitAt(TPoint APoint) const
{
    for (TGanttTimeScaleTimeUnit* unit : FGanttTimeScaleUnitList) {
        if (unit->FRect.Contains(APoint))
            return unit;
    }
    return nullptr;
}

// Only clears marks; the cells stay available to hit tests until EndUnitRecording. New and kept
// cells are left marked, so an end without a begin frees nothing.
void TGanttTimeScale::BeginUnitRecording()
{
    for (TGanttTimeScaleTimeUnit* unit : FGanttTimeScaleUnitList)
        unit->FDrawn = false;
}

void TGanttTimeScale::EndUnitRecording()
{
    // Cells the paint drew again keep their identity (the hot cell stays hot); the others,
    // left over from an earlier scroll position or splitter place, go.
    std::vector<TGanttTimeScaleTimeUnit*> gone;
    std::erase_if(FGanttTimeScaleUnitList, [&gone](TGanttTimeScaleTimeUnit* unit) {
        if (unit->FDrawn)
            return false;
        gone.push_back(unit);
        return true;
    });
    for (TGanttTimeScaleTimeUnit* unit : gone) {
        // The key is read from the cell, so this must come before the delete. A leftover entry
        // would make AddTimeScaleUnit return a dangling pointer.
        FUnitIndex.erase(KeyOf(unit->FDate, unit->FRect));
        FreeUnit(unit);
    }
}

// ---------------------------------------------------------------------------------------------
// x positions of separator lines

void TGanttTimeScale::AddXPos(int AX)
{
    if (FHorzPosSet.contains(AX))
        return;
    // Duplicates have already returned, so slots count distinct positions. The 1001st one grows
    // the slots from 1000 to 1100.
    if (FHorzPosUsed == XPosCapacity())
        FHorzPos.resize(FHorzPos.size() + kXPosSlotGrowth, kFreeXPos);
    FHorzPos[static_cast<size_t>(FHorzPosUsed++)] = AX;
    FHorzPosSet.insert(AX);
}

void TGanttTimeScale::ClearXpos()
{
    // Only the used slots at the front need resetting; the capacity reached so far is kept.
    std::fill(FHorzPos.begin(), FHorzPos.begin() + FHorzPosUsed, kFreeXPos);
    FHorzPosUsed = 0;
    FHorzPosSet.clear();
}

bool TGanttTimeScale::HasXpos(int AX) const
{
    // Asked of stored positions only: a free slot's mark is no position.
    return FHorzPosSet.contains(AX);
}

// =============================================================================================
// The collection

void TGanttTimeScales::ClearTimeScaleUnits()
{
    for (int i = 0; i < Count(); ++i) {
        TGanttTimeScale* scale = Items(i);
        // The highlight rectangle is a copy, not a reference to a cell, so it has to be emptied
        // separately.
        scale->SetHotTimeScaleUnitRect(TRect());
        scale->ClearTimeScaleUnits();
    }
}

void TGanttTimeScales::BeginUnitRecording()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->BeginUnitRecording();
}

void TGanttTimeScales::EndUnitRecording()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->EndUnitRecording();
}

// Hidden scales add nothing: heights 20, 30 and 20 with the middle one hidden give 40. An empty
// collection gives 0.
int TGanttTimeScales::VisibleHeight() const
{
    int height = 0;
    for (int i = 0; i < Count(); ++i) {
        if (Items(i)->Visible())
            height += Items(i)->Height();
    }
    return height;
}

} // namespace vantrel
