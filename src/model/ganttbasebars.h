#pragma once
// The base of every bar kind and the small objects around bars: the bar records, the text
// settings every bar carries, the draft bar shown while a new bar is dragged out, the Gantt
// selection frame and the bar button that starts a connection.
//
// Bars are owned by their row's bar array (or op-bar array) and freed through the virtual
// destructor, which tells the main control so that nothing keeps a reference to a freed bar.

#include "foundation/ganttconsts.h"
#include "model/ganttundoredo_keymap.h"
#include "platform/font.h"
#include "platform/guid.h"
#include "platform/lazyblock.h"
#include "platform/object.h"
#include "platform/objectpool.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>
#include <vector>

namespace vantrel {

class TBarDrawerBase;
class TCanvas;
class TGanttBaseBar;
class TGanttCalendar;
class TGanttRow;
class TVantrel;

/// Where a bar was painted in the chart area and whether it lay inside the painted area.
struct TDrawBarInfo {
    TRect ARect;
    bool AVisible = false;
};

/// Limits on a bar from its connections.
struct TConnectionConstraints {
    TDateTime MinStartDate = 0;
    TDateTime MinEndeDate = 0;
    TDateTime MaxEndDate = 0;
    TDateTime MaxStartDate = 0;
    TDateTime FixStartDate = 0;
    TDateTime FixEndDate = 0;
    void* byConnection = nullptr;
};

/// Critical-path results of a bar; the buffers are working time in days.
struct TCPMData {
    TDateTime EarliestStart = 0;
    TDateTime EarliestFinish = 0;
    TDateTime LatestStart = 0;
    TDateTime LatestFinish = 0;
    TDateTime LocalBuffer = 0;
    TDateTime GlobalBuffer = 0;
    /// The bar lies on a cycle of links: its buffers leave those links out, and it is never critical.
    bool InCycle = false;
};

/// A bar on the critical path has no global buffer; sums of hour fractions are compared within
/// this many days (far below a millisecond, far above the rounding noise of the sums).
constexpr double CriticalPathBufferTolerance = 1e-9;

/// The font and the five texts shown left of, above, right of, below and inside a bar or PERT section.
class VANTREL_EXPORT TGanttTextSettings : public TObject {
public:
    explicit TGanttTextSettings(TVantrel* AOwner);
    /// Settings that belong to a bar (or a section of it): their changes are changes of that bar.
    TGanttTextSettings(TVantrel* AOwner, TGanttBaseBar* ABar);
    ~TGanttTextSettings() override;
    TGanttTextSettings(const TGanttTextSettings&) = delete;
    TGanttTextSettings& operator=(const TGanttTextSettings&) = delete;

    TVantrel* Owner() const { return FOwner; }
    /// The settings' own font; change it in place or through SetFont.
    TFont* Font() const { return &FFont; }
    /// Copies the font's attributes into the own font (null is ignored).
    void SetFont(const TFont* Value);
    void SetFont(const TFont& Value) { SetFont(&Value); }
    const QString& TextLeft() const { return FTexts.Get().Left; }
    void SetTextLeft(const QString& v) { SetText(&TTexts::Left, v); }
    const QString& TextTop() const { return FTexts.Get().Top; }
    void SetTextTop(const QString& v) { SetText(&TTexts::Top, v); }
    const QString& TextRight() const { return FTexts.Get().Right; }
    void SetTextRight(const QString& v) { SetText(&TTexts::Right, v); }
    const QString& TextBottom() const { return FTexts.Get().Bottom; }
    void SetTextBottom(const QString& v) { SetText(&TTexts::Bottom, v); }
    const QString& TextCenter() const { return FTexts.Get().Center; }
    void SetTextCenter(const QString& v) { SetText(&TTexts::Center, v); }

    /// Copies the font and the five texts; null does nothing.
    void Assign(const TGanttTextSettings* ASource);

private:
    struct TTexts {
        QString Left;
        QString Top;
        QString Right;
        QString Bottom;
        QString Center;
    };
    void SetText(QString TTexts::*AField, const QString& AValue);
    void Changing();

    TVantrel* FOwner;
    TGanttBaseBar* FBar = nullptr;
    // Held by value: every bar has settings, and bars are copied by the thousand for undo.
    mutable TFont FFont;
    // Most bars show none of the five texts.
    TLazyBlock<TTexts> FTexts;
};

/// The last date of the time axis; bar dates are held inside 0 .. MaxBarDate.
constexpr TDateTime MaxBarDate = 73405;
/// A bar date as it may be stored: the date held inside the time axis. False, and the date
/// untouched, for a value that is no finite number: such a value is refused.
VANTREL_EXPORT bool HoldBarDate(TDateTime& ADate);

/// While one exists, new bars start with the empty GUID instead of a random one: they are
/// copies, and Assign gives them their identity. Making a random GUID per bar only to overwrite
/// it was most of the cost of copying a chart.
class VANTREL_EXPORT TBarCopyScope {
public:
    TBarCopyScope() { ++FDepth; }
    ~TBarCopyScope() { --FDepth; }
    TBarCopyScope(const TBarCopyScope&) = delete;
    TBarCopyScope& operator=(const TBarCopyScope&) = delete;
    static bool Active() { return FDepth > 0; }

private:
    static thread_local int FDepth;
};

/// The abstract base of every bar kind.
class VANTREL_EXPORT TGanttBaseBar : public TObject, public TFontChangeWatcher, public TPooled {
public:
    TGanttBaseBar(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate);
    ~TGanttBaseBar() override;
    TGanttBaseBar(const TGanttBaseBar&) = delete;
    TGanttBaseBar& operator=(const TGanttBaseBar&) = delete;

    // ---- identity and place ----
    TGanttRow* Row() const { return FRow; }
    /// The main control (the row's owner); null for a bar without row.
    TVantrel* Owner() const { return FOwner; }
    TGanttBarType BarType() const { return FBarType; }
    const QUuid& GUID() const { return FGUID; }
    /// Sets the identity; the control's GUID lookup learns of it.
    void SetGUID(const QUuid& guid);
    /// The row's automatic scheduling; true for a bar without row.
    bool AutomaticScheduling() const { return GetAutomaticScheduling(); }
    bool GetAutomaticScheduling() const;

    // ---- dates ----
    TDateTime StartDate() const { return FStartDate; }
    /// Stores the start unless the bar is locked, then holds the bar inside a fixed scroll range.
    /// A value that is no number is refused; dates outside the time axis are held at its ends.
    virtual void SetStartDate(TDateTime Value);
    TDateTime EndDate() const { return GetEndDate(); }
    /// Stores the end unless the bar is locked, then holds the bar inside a fixed scroll range.
    /// A value that is no number is refused; dates outside the time axis are held at its ends.
    virtual void SetEndDate(TDateTime Value);
    virtual TDateTime GetEndDate() const { return FEndDate; }
    /// End field minus start field, in calendar days.
    TDateTime GetDuration() const { return FEndDate - FStartDate; }
    /// Working time between the start and end fields in the row's calendar.
    virtual double GetEffectiveDuration() const;
    /// End := start plus the working time in the row's calendar; a bar that is then too short
    /// gets an earlier start (CheckMinEffDuration(false)). A duration that is no number is
    /// refused; the end stays on the time axis.
    void SetEffectiveDuration(double AValue);
    /// The same with the given minimum (CheckMinEffDurationUSER(AMinDuration, false)).
    void SetEffectiveDuration(double AValue, double AMinDuration);
    /// The date AEffDuration working time after AStartDate in the row's calendar.
    TDateTime GetNewEndDate(TDateTime AStartDate, double AEffDuration) const;
    TDateTime GetNewEndDate2(TDateTime AStartDate, double AEffDuration) const { return GetNewEndDate(AStartDate, AEffDuration); }
    /// The date AEffDuration working time before AEndDate in the row's calendar.
    TDateTime GetNewStartDate(TDateTime AEndDate, double AEffDuration) const;
    TDateTime GetNewStartDate2(TDateTime AEndDate, double AEffDuration) const { return GetNewStartDate(AEndDate, AEffDuration); }
    /// A bar shorter than the chart's minimum effective duration gets a later end (AScheduleEnd)
    /// or an earlier start; the fields are written directly, so the lock does not apply.
    void CheckMinEffDuration(bool AScheduleEnd);
    /// The same with a given minimum.
    void CheckMinEffDurationUSER(double AMinDuration, bool AScheduleEnd);

    // ---- the five permission questions ----
    virtual bool AllowVerticalDrag() const { return true; }
    virtual bool AllowHorizontalDrag() const { return true; }
    virtual bool AllowResize() const { return true; }
    virtual bool AllowMultiRow() const { return false; }
    virtual bool AllowConnections() const { return true; }

    // ---- look and state ----
    bool HotTracked() const { return FHotTracked; }
    void SetHotTracked(bool v) { FHotTracked = v; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool v) { SetValue(FSelected, v); }
    bool Locked() const { return FLocked; }
    void SetLocked(bool v) { SetValue(FLocked, v); }
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t v) { SetValue(FHeight, v); }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { SetValue(FColor, v); }
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t v) { SetValue(FTag, v); }
    bool Border() const { return FBorder; }
    void SetBorder(bool v) { SetValue(FBorder, v); }
    std::int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(std::int32_t v) { SetValue(FBorderWidth, v); }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor v) { SetValue(FBorderColor, v); }
    const QString& DEBUG_CAP() const { return FRareTexts.Get().DebugCap; }
    void SetDEBUG_CAP(const QString& v) { SetRareText(&TRareTexts::DebugCap, v); }
    TGanttTextSettings* TextSettings() const { return &FTextSettings; }
    /// Copies the given settings into the bar's own.
    void SetTextSettings(const TGanttTextSettings* v) { FTextSettings.Assign(v); }
    /// Call before changing the bar where no setter does (Data, a task bar's DrawOptions, a
    /// picture changed in place); the setters call it themselves. On a real bar it marks the
    /// row's bars changed for the undo snapshots; on an op bar it notes that the copy differs
    /// from its bar.
    void Changing();
    /// The op bar was changed since it was copied from its bar.
    bool OpCopyChanged() const { return FOpCopyChanged; }
    bool Hint() const { return FHint; }
    void SetHint(bool v) { SetValue(FHint, v); }
    bool DefaultHint() const { return FDefaultHint; }
    void SetDefaultHint(bool v) { SetValue(FDefaultHint, v); }
    const QString& HintTitle() const { return FRareTexts.Get().HintTitle; }
    void SetHintTitle(const QString& v) { SetRareText(&TRareTexts::HintTitle, v); }
    const QString& HintDescription() const { return FRareTexts.Get().HintDescription; }
    void SetHintDescription(const QString& v) { SetRareText(&TRareTexts::HintDescription, v); }

    // ---- multi-row geometry ----
    std::int32_t VerticalRowOffset() const { return FVerticalRowOffset; }
    void SetVerticalRowOffset(std::int32_t v) { SetValue(FVerticalRowOffset, v); }
    std::int32_t BarWidth() const { return FWidth; }
    void SetBarWidth(std::int32_t v) { SetValue(FWidth, v); }
    TBarWidthMode WidthMode() const { return FWidthMode; }
    void SetWidthMode(TBarWidthMode v) { SetValue(FWidthMode, v); }
    /// Width := x of the end minus x of the start on the time axis.
    void SetWidthByDate();

    // ---- painting and hit testing ----
    /// Where the bar was painted last (the drawer records it); mouse regions use it.
    const TRect& DrawedRect() const { return FDrawedRect; }
    void SetDrawedRect(const TRect& r) { FDrawedRect = r; }
    /// The part of the bar under a point; edges count within 3 pixels.
    TBarMouseRegion GetRegion(TPoint APoint) const;
    /// Chooses the main control's cursor for a point over the bar.
    void SetCursor(TPoint APoint) const;
    /// While a multi-row bar is resized at its bottom: height from the rows down to Y (at least 10).
    void CalculateHeight(int Y);
    /// Offset of Y below the top of the first painted row from the bar's row on that contains it.
    void GetVerticalRowOffset(int Y);
    /// The default or host hint of the bar; false when it shows none.
    bool GetBarHint(TPoint& APosition, QString& AHintTitle, QString& AHintDescription) const;
    /// Paints the bar through its drawer.
    virtual void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) = 0;

    // ---- connections and the critical path ----
    /// The bars this bar's connections lead to, in connection order (a copy, rebuilt per call).
    std::vector<TGanttBaseBar*> GetSuccessors() const;
    std::vector<TGanttBaseBar*> Successors() const { return GetSuccessors(); }
    /// The bars whose connections lead to this bar, in connection order (a copy, rebuilt per call).
    std::vector<TGanttBaseBar*> GetPredecessor() const;
    std::vector<TGanttBaseBar*> Predecessor() const { return GetPredecessor(); }
    /// Critical-path updating is on and the bar has no global buffer (and lies on no link cycle).
    bool IsPartOfCriticalPath() const;

    // ---- operation copies ----
    TDateTime OpStart() const { return FOpValues.Get().Start; }
    void SetOpStart(TDateTime v) { SetOpValue(&TOpValues::Start, v); }
    TDateTime OpEnd() const { return FOpValues.Get().End; }
    void SetOpEnd(TDateTime v) { SetOpValue(&TOpValues::End, v); }
    double OpEffective() const { return FOpValues.Get().Effective; }
    /// A walk that reaches bars in no order memory follows asks for them ahead of their use in
    /// two steps: first the bar itself, then (once the bar is at hand) its row and op values.
    /// (Out of line: a caller that inlined a function made only of prefetches could count it as
    /// without effect and drop it.)
    void PrefetchBar() const;
    /// The first lines only: the kind (through the virtual table) and the dates.
    void PrefetchHead() const;
    void PrefetchRowAndOpValues() const;
    void SetOpEffective(double v) { SetOpValue(&TOpValues::Effective, v); }
    TDateTime OpDuration() const { return FOpValues.Get().Duration; }
    void SetOpDuration(TDateTime v) { SetOpValue(&TOpValues::Duration, v); }
    bool ShowAsChildOfSummary() const { return FShowAsChildOfSummary; }
    void SetShowAsChildOfSummary(bool v) { SetValue(FShowAsChildOfSummary, v); }
    bool OpActive() const { return FOpActive; }
    void SetOpActive(bool v) { FOpActive = v; }
    bool OpActiveConn() const { return FOpActiveConn; }
    void SetOpActiveConn(bool v) { FOpActiveConn = v; }
    bool OpActiveSumBar() const { return FOpActiveSumBar; }
    /// Marked as moved through a summary bar; the data controller counts the marked bars, so that
    /// resolving looks for them only while there are any.
    void SetOpActiveSumBar(bool v);
    /// The real bar an op bar copies. Null on a bar that is no op bar, and null once that real
    /// bar has been freed (copies made by Assign may outlive it).
    TGanttBaseBar* OpBarRef() const;
    void SetOpBarRef(TGanttBaseBar* ABar);
    bool OpIsOpBar() const { return FOpIsOpBar; }
    /// Flags the bar as an op bar (or not); a new op bar counts as unchanged.
    void SetOpIsOpBar(bool v)
    {
        FOpIsOpBar = v;
        FOpCopyChanged = false;
    }
    /// Whether the bar takes part in its row's collision test (off by default).
    bool CheckCollision() const { return FCheckCollision; }
    void SetCheckCollision(bool v) { SetValue(FCheckCollision, v); }
    bool HotCollision() const { return FHotCollision; }
    void SetHotCollision(bool v) { FHotCollision = v; }
    bool SelectedDR() const { return FSelectedDR; }
    void SetSelectedDR(bool v) { SetValue(FSelectedDR, v); }
    std::int32_t PreConCount() const { return FPreConCount; }
    std::int32_t SucConCount() const { return FSucConCount; }
    std::int32_t ResizerArrow() const { return FResizerArrow; }
    void SetResizerArrow(std::int32_t v) { FResizerArrow = v; }

    /// Copies the source's data, its GUID included; not the row, owner, hot state, painted
    /// rectangles or op-bar flag. The kinds copy their own fields from a source of their kind.
    virtual void Assign(const TGanttBaseBar* ASource);

protected:
    template <class T>
    void SetValue(T& AField, const T& AValue)
    {
        AssignChanged(AField, AValue, [this] { Changing(); });
    }
    void FontChanging(const TFont& AFont) override;
    /// The row's calendar (or the base calendar); null for a bar without row.
    TGanttCalendar* Calendar() const;
    /// The time axis's fixed scroll range that holds the dates; false while the axis has none.
    virtual bool GetFixScrollRange(TDateTime& AStart, TDateTime& AEnd) const;
    /// x of a date on the time axis, relative to the axis' start date.
    virtual int GetXFromDate2(TDateTime ADate) const;
    /// The object that paints the bar, made at the bar's first paint: most bars of a large chart
    /// are never painted. Null for a bar without control and for the abstract kind.
    TBarDrawerBase* Drawer();

    // The fields are ordered by size, so that a bar (of which a chart holds one or more per row)
    // carries no padding between them; the one-byte fields come last, so that a kind's own small
    // fields fill the rest of their word.
    TGanttRow* FRow;
    TVantrel* FOwner;
    QUuid FGUID;
    TDateTime FStartDate;
    TDateTime FEndDate;
    // Held by value: one allocation less for every bar and every copy of a bar.
    mutable TGanttTextSettings FTextSettings;

private:
    /// The debug caption and the host's hint texts, which few bars have.
    struct TRareTexts {
        QString DebugCap;
        QString HintTitle;
        QString HintDescription;
    };
    TLazyBlock<TRareTexts> FRareTexts;
    /// What an operation records on a bar (which most bars never take part in): its values at
    /// the operation's start and, for an op bar, the real bar it stands for. Every bar a resolve
    /// reaches gets one, and the next resolves read them in the order of the links: they come
    /// from the object pool, as the bars do.
    struct TOpValues : TPooled {
        TDateTime Start = 0;
        TDateTime End = 0;
        double Effective = 0;
        TDateTime Duration = 0;
        TGanttBaseBar* BarRef = nullptr;
        QUuid BarRefGUID;
    };
    TLazyBlock<TOpValues> FOpValues;
    std::unique_ptr<TBarDrawerBase> FDrawer;

public:
    // ---- public records ----
    TConnectionConstraints ConnectionConstraints;
    TCPMData CPMData;
    /// The host's value; call Changing before writing it when the change should be undoable.
    void* Data = nullptr;
    TDrawBarInfo DrawBarInfo;

protected:
    /// The kind of a text, image or shadow bar, set once by its constructor; such bars are
    /// counted while they live (LiveSpanningBarCount).
    void SetSpanningBarType(TGanttBarType AType);
    TRect FDrawedRect;
    TColor FColor = RGB(100, 118, 135);
    std::int32_t FHeight = 18;
    std::int32_t FVerticalRowOffset = 0;
    std::int32_t FTag = 0;
    std::int32_t FWidth = 0;
    std::int32_t FBorderWidth = 1;
    TColor FBorderColor = clBlack;
    std::int32_t FPreConCount = 0;
    std::int32_t FSucConCount = 0;
    std::int32_t FResizerArrow = 0;
    TGanttBarType FBarType = btBaseBar;
    TBarWidthMode FWidthMode = bwmByDate;
    bool FHotTracked = false;
    bool FSelected = false;
    bool FLocked = false;
    bool FHint = true;
    bool FDefaultHint = true;
    bool FSelectedDR = false;
    bool FShowAsChildOfSummary = false;
    bool FOpActive = false;
    bool FOpActiveConn = false;
    bool FOpActiveSumBar = false;
    bool FOpIsOpBar = false;
    bool FOpCopyChanged = false;
    bool FCheckCollision = false;
    bool FHotCollision = false;
    bool FBorder = true;

private:
    template <typename V>
    void SetOpValue(V TOpValues::*AField, const V& AValue)
    {
        FOpValues.Set(AField, AValue, [] {});
    }
    void SetRareText(QString TRareTexts::*AField, const QString& AValue)
    {
        FRareTexts.Set(AField, AValue, [this] { Changing(); });
    }
    /// End := start plus the working time; false, and nothing changed, when it is no number.
    bool SetEndByEffectiveDuration(double AValue);
    void HoldStartInScrollRange(TDateTime S, TDateTime E);
    void HoldEndInScrollRange(TDateTime S, TDateTime E);
    std::vector<TGanttBaseBar*> LinkedBars(bool ASuccessors) const;

    friend class TLinkNetwork;
    /// The bar's node in the link network of this id (see TLinkNetwork); a bar is a node of at
    /// most one network, that of its chart's bars or that of its op bars.
    std::uint32_t FLinkNetworkId = 0;
    std::int32_t FLinkNetworkNode = -1;
};

/// The provisional bar the main control shows while the user drags out a new bar.
class VANTREL_EXPORT TDraftGanttBar : public TObject {
public:
    TDraftGanttBar(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate);
    ~TDraftGanttBar() override;
    TDraftGanttBar(const TDraftGanttBar&) = delete;
    TDraftGanttBar& operator=(const TDraftGanttBar&) = delete;

    TGanttRow* Row() const { return FRow; }
    TVantrel* Owner() const { return FOwner; }
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime v) { FStartDate = v; }
    TDateTime EndDate() const { return FEndDate; }
    void SetEndDate(TDateTime v) { FEndDate = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    /// Working time between start and end in the row's calendar; 0 without a row.
    double EffectiveDuration() const { return getEffectiveDuration(); }
    double getEffectiveDuration() const;
    TGanttBarType BarType() const { return FBarType; }
    void SetBarType(TGanttBarType v) { FBarType = v; }
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t v) { FHeight = v; }
    std::int32_t VerticalRowOffset() const { return FVerticalRowOffset; }
    void SetVerticalRowOffset(std::int32_t v) { FVerticalRowOffset = v; }
    bool Collision() const { return FCollision; }
    void SetCollision(bool v) { FCollision = v; }

    /// The kind being dragged may span rows (text, image and the shadow kinds).
    bool AllowMultiRow() const;
    /// Height from the painted rows down to Y; no offset is subtracted and no minimum applies.
    void CalculateHeight(int Y);
    /// Offset of Y below the top of the first painted row that contains it; unchanged when that
    /// is 0 or no row contains Y.
    void GetVerticalRowOffset(int Y);

private:
    TVantrel* FOwner;
    TDateTime FStartDate;
    TDateTime FEndDate;
    TGanttRow* FRow;
    bool FVisible = true;
    TGanttBarType FBarType = btBaseBar;
    std::int32_t FHeight = 18;
    std::int32_t FVerticalRowOffset = 0;
    bool FCollision = false;
};

/// The selected time range across rows in the Gantt area.
class VANTREL_EXPORT TGanttRangeSelector : public TObject {
public:
    std::int32_t StartRow() const { return FSTartRow; }
    void SetStartRow(std::int32_t v) { FSTartRow = v; }
    std::int32_t EndRow() const { return FEndRow; }
    void SetEndRow(std::int32_t v) { FEndRow = v; }
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime v) { FStartDate = v; }
    TDateTime EndDate() const { return FEndDate; }
    void SetEndDate(TDateTime v) { FEndDate = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }

private:
    std::int32_t FSTartRow = -1;
    std::int32_t FEndRow = -1;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    bool FVisible = false;
};

/// The small round button beside a hovered bar that starts a connection. The main control
/// forgets the button's bar when that bar is freed, so a shown button never reads a freed bar.
class VANTREL_EXPORT TGanttBarButton : public TObject {
public:
    TGanttBarButton(TVantrel* AOwner, TGanttBaseBar* ABar);
    ~TGanttBarButton() override;
    TGanttBarButton(const TGanttBarButton&) = delete;
    TGanttBarButton& operator=(const TGanttBarButton&) = delete;

    TVantrel* Owner() const { return FOwner; }
    /// Paints the 20 x 20 button beside its bar and records where (nothing without a bar).
    void Draw(TCanvas* ACanvas, TRect ARect, int AOffset, bool Printing);

    TGanttBaseBar* FBar;
    TPoint ButtonOffset{0, 0};
    TBarButtonOperation BarButtonOperation = bboNothing;
    TBarButtonAlign Alignment = bbLeft;
    QString RessourceIMG;
    TRect DrawedRect;
    bool isHotTracked = false;
    QString FHint;
    QString FHintTitle;

private:
    friend class TVantrel;
    TVantrel* FOwner;
};

} // namespace vantrel
