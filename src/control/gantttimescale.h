#pragma once
// The bands of the Gantt area's header. Each time scale divides the time axis into units of one
// time mode and labels them; it keeps the unit cells the last paints drew (for hot tracking,
// hints and the time-scale mouse event) and the x positions at which separator lines were drawn
// (so that the drawer can continue a line through the band above).

#include "control/ganttcollection.h"
#include "foundation/ganttconsts.h"
#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/font.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vantrel {

class TGanttTimeScale;
class TGanttTimeScales;

/// One unit cell of a scale as a paint drew it.
class VANTREL_EXPORT TGanttTimeScaleTimeUnit : public TObject {
public:
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime AValue) { FDate = AValue; }
    TRect Rect() const { return FRect; }
    void SetRect(const TRect& AValue) { FRect = AValue; }
    /// Set by the hit test while the mouse is over the cell.
    bool Hot() const { return FHot; }
    void SetHot(bool AValue) { FHot = AValue; }

    /// The scale that recorded the cell (not owning).
    TGanttTimeScale* FTimeScale = nullptr;

private:
    friend class TGanttTimeScale;
    TDateTime FDate = 0;
    TRect FRect{-1, -1, -1, -1};
    bool FHot = false;
    bool FDrawn = false; // recorded again by the paint that is running
};

/// One band of the header.
class VANTREL_EXPORT TGanttTimeScale : public TGanttCollectionItem {
public:
    explicit TGanttTimeScale(TGanttTimeScales* Collection);
    /// Forgets the recorded unit cells (telling the control), then leaves the collection.
    ~TGanttTimeScale() override;

    TGanttTimeScales* Collection() const;

    // ---- settings ----
    TVantrelTimeMode TimeMode() const { return FTimeMode; }
    /// Sets the mode and the shown mode, and records the chart's time mode they belong to.
    void SetTimeMode(TVantrelTimeMode Value);
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    const TFont& Font() const { return *FFont; }
    /// Copies the font.
    void SetFont(const TFont& Value);
    bool DrawHorzLine() const { return FDrawHorzLine; }
    void SetDrawHorzLine(bool Value);
    bool DrawVertLine() const { return FDrawVertLine; }
    void SetDrawVertLine(bool Value);
    bool FontAutoSize() const { return FFontAutoSize; }
    void SetFontAutoSize(bool Value);
    TGanttTimeFormat TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(TGanttTimeFormat Value);
    /// A date-time picture that, when set, labels the units of every time mode.
    const QString& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& Value);
    bool HotTracked() const { return FHotTracked; }
    void SetHotTracked(bool AValue) { FHotTracked = AValue; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool AValue) { FShowHint = AValue; }

    /// Copies the settings, the font and the shown time mode (not the recorded cells and lines).
    void Assign(const TGanttTimeScale* Source);

    // ---- what is shown ----
    /// The time mode the band shows.
    TVantrelTimeMode VisibleTimeMode() const { return FVisibleTimeMode; }
    /// The chart's time mode changed: the band shows its own mode moved by as many steps as the
    /// chart's mode moved since the band's mode was set, within hours to years.
    void ShiftVisibleTimeMode(TVantrelTimeMode AViewTimeMode);
    /// Units drawn by the last paint (written by the drawer).
    std::int32_t VisibleTimeUnits() const { return FVisibleTimeUnits; }
    void SetVisibleTimeUnits(std::int32_t AValue) { FVisibleTimeUnits = AValue; }
    /// The cell under the mouse, painted in the highlight colour; empty when none.
    TRect HotTimeScaleUnitRect() const { return FHotTimeScaleUnitRect; }
    void SetHotTimeScaleUnitRect(const TRect& AValue) { FHotTimeScaleUnitRect = AValue; }

    // ---- texts ----
    /// The label of the unit that starts at ADate in the time mode.
    QString GetDateLabel(TDateTime ADate, TVantrelTimeMode ATimeMode) const;
    /// The hint of the unit that starts at ADateTime, by the shown time mode; all three texts
    /// are cleared first.
    void GetDateHint(TDateTime ADateTime, QString& ATitle, QString& AIconName, QString& ADescription) const;
    /// "Timescale <index> (<time mode>)".
    QString GetDisplayName() const;

    // ---- unit cells drawn ----
    /// Records a drawn cell, unless one with the same rectangle and date is recorded already
    /// (then that one counts as drawn again). Returns the cell.
    TGanttTimeScaleTimeUnit* AddTimeScaleUnit(TDateTime ADate, const TRect& ARect);
    /// Forgets every recorded cell, last first, telling the control about each.
    void ClearTimeScaleUnits();
    int TimeScaleUnitCount() const { return static_cast<int>(FGanttTimeScaleUnitList.size()); }
    /// The recorded cell at an index; null outside the list.
    TGanttTimeScaleTimeUnit* TimeScaleUnit(int Index) const;
    /// The first recorded cell whose rectangle holds the point; null when none.
    TGanttTimeScaleTimeUnit* TimeScaleUnitAt(TPoint APoint) const;
    /// Start and end of one paint's recording: cells not recorded again in between are freed
    /// at the end, so the list holds what the last paint drew however often it painted.
    void BeginUnitRecording();
    void EndUnitRecording();

    // ---- x positions of separator lines ----
    void AddXPos(int AX);
    void ClearXpos();
    bool HasXpos(int AX) const;
    /// Slots of the x-position set: 1000 at first, growing by 100.
    int XPosCapacity() const { return static_cast<int>(FHorzPos.size()); }

private:
    void Changed() const;
    void FreeUnit(TGanttTimeScaleTimeUnit* AUnit);

    struct TUnitKey {
        TRect Rect;
        std::int64_t DateMs;
        bool operator==(const TUnitKey&) const = default;
    };
    struct TUnitKeyHash {
        std::size_t operator()(const TUnitKey& k) const;
    };
    static TUnitKey KeyOf(TDateTime ADate, const TRect& ARect);

    TVantrelTimeMode FTimeMode = tmDay;
    std::int32_t FHeight = 20;
    TColor FColor = clWhite;
    bool FVisible = true;
    std::unique_ptr<TFont> FFont;
    bool FDrawHorzLine = true;
    bool FDrawVertLine = true;
    // Slots of the x-position set in use come first; the set answers membership.
    std::vector<int> FHorzPos;
    int FHorzPosUsed = 0;
    std::unordered_set<int> FHorzPosSet;
    bool FFontAutoSize = false;
    TGanttTimeFormat FTimeFormat = tmfDayShort;
    QString FDisplayFormat;
    bool FHotTracked = true;
    bool FShowHint = true;
    std::int32_t FVisibleTimeUnits = 0;
    TVantrelTimeMode FVisibleTimeMode = tmDay;
    TVantrelTimeMode FVantrelViewTimeMode = tmDay;
    TRect FHotTimeScaleUnitRect;
    std::vector<TGanttTimeScaleTimeUnit*> FGanttTimeScaleUnitList;
    std::unordered_map<TUnitKey, TGanttTimeScaleTimeUnit*, TUnitKeyHash> FUnitIndex;
};

/// The header bands of the main control.
class VANTREL_EXPORT TGanttTimeScales : public TGanttCollection<TGanttTimeScale, TGanttTimeScales> {
public:
    using TGanttCollection::TGanttCollection;

    /// Forgets the recorded cells of every scale and their hot rectangles.
    void ClearTimeScaleUnits();
    /// Brackets one paint's recording of unit cells on every scale.
    void BeginUnitRecording();
    void EndUnitRecording();
    /// The heights of the visible scales added up.
    int VisibleHeight() const;
};

} // namespace vantrel
