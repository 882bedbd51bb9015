#pragma once
// The row's box in the PERT chart with its stacked sections, the provisional box shown while a
// new one is dragged out, and the selection rectangle of the PERT area.

#include "model/bardrawerfactory.h"
#include "model/ganttbasebars.h"
#include "platform/graphicsenums.h"
#include "platform/stringlist.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel {

class TGanttColumn;
class TPertBar;

/// Counts the changes of where PERT boxes lie and of the PERT connections between them (a box
/// made, freed or changed, the connections rebuilt or freed), over all charts. Whatever files
/// boxes or routes by position keeps the count it was built at and is rebuilt when it differs.
VANTREL_EXPORT std::uint64_t PertLayoutGeneration();
VANTREL_EXPORT void PertLayoutChanged();
/// A box of a chart is about to change in place (moved, resized, selected): whatever files boxes
/// by position looks at it again before its next use, instead of filing every box anew.
VANTREL_EXPORT void PertBoxChanging(TPertBar* ABar);
/// Moves the boxes of the chart reported by PertBoxChanging since the last call (or since the
/// last PertLayoutChanged, which forgets them all) into AChanged.
VANTREL_EXPORT void TakePertBoxChanges(const TVantrel* AOwner, std::vector<TPertBar*>& AChanged);

/// One band of a stacked PERT box: colour, size, alignment, text and a linked column.
class VANTREL_EXPORT TPertBarSection : public TObject {
public:
    TPertBarSection(TVantrel* AOwner, TPertBar* ABar);
    ~TPertBarSection() override;
    TPertBarSection(const TPertBarSection&) = delete;
    TPertBarSection& operator=(const TPertBarSection&) = delete;

    TVantrel* Owner() const { return FOwner; }
    TPertBar* Bar() const { return FBar; }
    TGanttTextSettings* Settings() const { return FSettings.get(); }
    void SetSettings(const TGanttTextSettings* v) { FSettings->Assign(v); }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { SetValue(FColor, v); }
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t v) { SetValue(FHeight, v); }
    std::int32_t Width() const { return FWidth; }
    void SetWidth(std::int32_t v) { SetValue(FWidth, v); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v) { SetValue(FAlignment, v); }
    TAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TAlignment v) { SetValue(FTextAlignment, v); }
    const QString& Text() const { return FText; }
    void SetText(const QString& v) { SetValue(FText, v); }
    const QString& AutoText() const { return FAutoText; }
    void SetAutoText(const QString& v) { SetValue(FAutoText, v); }
    const QUuid& ColumnGUID() const { return FColumnGUID; }

    /// The main control's first column with the section's column GUID; null when none.
    TGanttColumn* GetLinkedColumn() const;
    /// Links a column of the main control (anything else unlinks).
    void SetLinkedColumn(const TGanttColumn* AGanttColumn);

    /// Copies text settings, colour, size, alignments, texts and the linked column.
    virtual void Assign(const TPertBarSection* APertBarSection);

protected:
    /// A change of the section is a change of its box.
    void Changing();
    template <class T>
    void SetValue(T& AField, const T& AValue)
    {
        AssignChanged(AField, AValue, [this] { Changing(); });
    }

private:
    TVantrel* FOwner;
    TPertBar* FBar;
    std::unique_ptr<TGanttTextSettings> FSettings;
    TColor FColor = clWhite;
    std::int32_t FHeight = 50;
    std::int32_t FWidth = 100;
    TAlignment FAlignment = taLeftJustify;
    QString FText;
    QString FAutoText;
    TAlignment FTextAlignment = taLeftJustify;
    QUuid FColumnGUID;
};

/// The list band of a stacked PERT box: one line per item.
class VANTREL_EXPORT TPertBarListSection : public TPertBarSection {
public:
    TPertBarListSection(TVantrel* AOwner, TPertBar* ABar);
    ~TPertBarListSection() override;

    std::int32_t ItemHeight() const { return FItemHeight; }
    void SetItemHeight(std::int32_t v) { SetValue(FItemHeight, v); }
    TStringList& Items() { return FItems; }
    const TStringList& Items() const { return FItems; }
    void SetItems(const TStringList& v)
    {
        Changing();
        FItems = v;
    }

    /// Number of items times the item height.
    int GetVisibleHeight() const;
    /// The section's copy, then item height and items (from a list section).
    void Assign(const TPertBarSection* APertBarSection) override;

private:
    std::int32_t FItemHeight = 21;
    TStringList FItems;
};

/// The row's box in the PERT chart. The Gantt area never paints it.
class VANTREL_EXPORT TPertBar : public TGanttBaseBar {
public:
    TPertBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    ~TPertBar() override;

    bool AllowResize() const override { return false; }

    std::int32_t X() const { return FX; }
    void SetX(std::int32_t v) { SetValue(FX, v); }
    std::int32_t Y() const { return FY; }
    void SetY(std::int32_t v) { SetValue(FY, v); }
    const QString& Text() const { return FText; }
    void SetText(const QString& v) { SetValue(FText, v); }
    /// The largest section width for a stacked box, else the box's own width.
    std::int32_t GetWidth() const;
    std::int32_t Width() const { return GetWidth(); }
    /// Stores the box's own width only.
    void SetWidth(std::int32_t Value) { SetValue(FWidth, Value); }
    /// Box and section widths := AWidth; the list section is 10 pixels narrower (not below 0).
    void SetWidthAll(std::int32_t AWidth);
    TPertBarType PertBarType() const { return FPertBarType; }
    void SetPertBarType(TPertBarType v) { SetValue(FPertBarType, v); }
    bool Detailed() const { return FDetailed; }
    void SetDetailed(bool v) { SetValue(FDetailed, v); }
    TPertBarSection* TopSection() const { return FTopSection.get(); }
    TPertBarSection* MainSection() const { return FMainSection.get(); }
    TPertBarSection* BottomSection() const { return FBottomSection.get(); }
    TPertBarListSection* AdditionalSection() const { return FAdditionalSection.get(); }
    const QUuid& ColumnGUID() const { return FColumnGUID; }
    bool CanDrawDetailed() const { return FCanDrawDetailed; }
    void SetCanDrawDetailed(bool v) { FCanDrawDetailed = v; }

    /// The painted height: the stacked sections (with the list when detailed), or the box
    /// height plus 50 when detailed.
    int VisibleHeight() const;
    /// The main control's first column with the box's column GUID; null when none.
    TGanttColumn* GetLinkedColumn() const;
    /// Links a column of the main control (anything else unlinks).
    void SetLinkedColumn(const TGanttColumn* AGanttColumn);

    /// Does nothing: PERT boxes are painted in the PERT area only (DrawPert).
    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
    /// Paints the box in the PERT area; APivot is the PERT scroll offset.
    void DrawPert(TCanvas* ACanvas, TRect ARect, TPoint APivot, bool Printing);

    /// The base copy, then position, width, layout, text, linked column and the four sections
    /// (from a PERT bar; another kind gives only the base copy).
    void Assign(const TGanttBaseBar* ASource) override;

private:
    std::int32_t FX = 0;
    std::int32_t FY = 0;
    QString FText;
    std::int32_t FWidth = 200;
    TPertBarType FPertBarType = pbtTimeSpan;
    bool FDetailed = true;
    std::unique_ptr<TPertBarSection> FTopSection;
    std::unique_ptr<TPertBarSection> FMainSection;
    std::unique_ptr<TPertBarSection> FBottomSection;
    std::unique_ptr<TPertBarListSection> FAdditionalSection;
    QUuid FColumnGUID;
    bool FCanDrawDetailed = false;
};

/// The provisional PERT box shown while the user drags out a new one.
class VANTREL_EXPORT TDraftPertBar : public TObject {
public:
    /// Placed at the next free PERT position of the row's chart.
    TDraftPertBar(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate);
    ~TDraftPertBar() override;
    TDraftPertBar(const TDraftPertBar&) = delete;
    TDraftPertBar& operator=(const TDraftPertBar&) = delete;

    TGanttRow* Row() const { return FRow; }
    TVantrel* Owner() const { return FOwner; }
    TDateTime StartDate() const { return FStartDate; }
    TDateTime EndDate() const { return FEndDate; }
    std::int32_t X() const { return FX; }
    void SetX(std::int32_t v) { FX = v; }
    std::int32_t Y() const { return FY; }
    void SetY(std::int32_t v) { FY = v; }
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t v) { FHeight = v; }
    std::int32_t Width() const { return FWidth; }
    void SetWidth(std::int32_t v) { FWidth = v; }
    TPertBarType PertBarType() const { return FPertBarType; }
    void SetPertBarType(TPertBarType v) { FPertBarType = v; }

private:
    TVantrel* FOwner;
    TDateTime FStartDate;
    TDateTime FEndDate;
    std::int32_t FHeight = 100;
    std::int32_t FWidth = 200;
    std::int32_t FX = 0;
    std::int32_t FY = 0;
    TGanttRow* FRow;
    TPertBarType FPertBarType = pbtTimeSpan;
};

/// The selection rectangle of the PERT area, in PERT canvas pixels.
class VANTREL_EXPORT TPertRangeSelector : public TObject {
public:
    std::int32_t Left() const { return FLeft; }
    void SetLeft(std::int32_t v) { FLeft = v; }
    std::int32_t Top() const { return FTop; }
    void SetTop(std::int32_t v) { FTop = v; }
    std::int32_t Right() const { return FRight; }
    void SetRight(std::int32_t v) { FRight = v; }
    std::int32_t Bottom() const { return FBottom; }
    void SetBottom(std::int32_t v) { FBottom = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }

private:
    std::int32_t FLeft = -1;
    std::int32_t FTop = -1;
    std::int32_t FRight = -1;
    std::int32_t FBottom = -1;
    bool FVisible = false;
};

} // namespace vantrel
