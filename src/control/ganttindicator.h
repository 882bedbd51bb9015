#pragma once
// The indicator column: the row-number column at the left of the table. It numbers the rows
// (hierarchically, continuously or not at all), carries the expand/collapse boxes and the tree
// indentation, and can fit its width to the numbers by itself. The drawers paint it and record
// where its header cell and its resize grip are; the mouse handling marks it hot.

#include "foundation/ganttconsts.h"
#include "foundation/ganttoptions.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/object.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace vantrel {

class TVantrel;

class VANTREL_EXPORT TGanttIndicatorColumn : public TGanttOptionsPersistent, public TObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Printable READ Printable WRITE SetPrintable)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vantrel::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vantrel::TColor HeaderColor READ HeaderColor WRITE SetHeaderColor)
    Q_PROPERTY(vantrel::TRowNumeration Numeration READ Numeration WRITE SetNumeration)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(bool AutoWidth READ AutoWidth WRITE SetAutoWidth)
    Q_PROPERTY(vantrel::TCellVerticalAlign VertAlignment READ VertAlignment WRITE SetVertAlignment)
    Q_PROPERTY(vantrel::TCellHorzAlign HorzAlignment READ HorzAlignment WRITE SetHorzAlignment)
    Q_PROPERTY(vantrel::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(vantrel::TFont* FontRow READ FontRow WRITE SetFontRow)
    Q_PROPERTY(bool AllowResize READ AllowResize WRITE SetAllowResize)
    Q_PROPERTY(bool UseRowColorAsColor READ UseRowColorAsColor WRITE SetUseRowColorAsColor)
    Q_PROPERTY(vantrel::TNodeCollapserAlign NodeCollapserAlign READ NodeCollapserAlign WRITE SetNodeCollapserAlign)
    Q_PROPERTY(int TreeNodeIndentWidth READ TreeNodeIndentWidth WRITE SetTreeNodeIndentWidth)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)

public:
    explicit TGanttIndicatorColumn(TVantrel* AOwner);
    ~TGanttIndicatorColumn() override;

    /// Copies the published settings of another indicator column (not its painted state).
    void Assign(const TGanttOptionsPersistent* Source) override;

    // ---- settings that repaint (stored as given, no range checks) ----
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// The column is printed.
    bool Printable() const { return FPrintable; }
    void SetPrintable(bool Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor Value);
    TRowNumeration Numeration() const { return FNumeration; }
    /// Stores the numeration and, with AutoWidth, fits the width to the new numbers.
    void SetNumeration(TRowNumeration Value);
    /// The narrowest a user's drag makes the column.
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int Value);
    /// The widest a user's drag makes the column.
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value);
    /// The width follows the row numbers after each renumbering.
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool Value);
    TCellVerticalAlign VertAlignment() const { return FVertAlign; }
    void SetVertAlignment(TCellVerticalAlign Value);
    TCellHorzAlign HorzAlignment() const { return FHorzAlign; }
    void SetHorzAlignment(TCellHorzAlign Value);
    /// The header font; change it in place or through SetFont (which copies).
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value);
    void SetFont(const TFont& Value) { SetFont(&Value); }
    /// The font of the row numbers.
    TFont* FontRow() const { return FFontRow.get(); }
    void SetFontRow(const TFont* Value);
    void SetFontRow(const TFont& Value) { SetFontRow(&Value); }
    /// Pixels of indentation per tree level.
    int TreeNodeIndentWidth() const { return FTreeNodeIndentWidth; }
    void SetTreeNodeIndentWidth(int Value);
    /// The width in pixels. MinWidth and MaxWidth do not limit it here; only a user's drag is.
    int Width() const;
    void SetWidth(int Value);

    // ---- settings that only store ----
    /// The column offers its border for a drag.
    bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool Value) { FAllowResize = Value; }
    /// The rows' colours fill the column.
    bool UseRowColorAsColor() const { return FUseRowColorAsColor; }
    void SetUseRowColorAsColor(bool Value) { FUseRowColorAsColor = Value; }
    /// The side of the column on which the expand/collapse box stands.
    TNodeCollapserAlign NodeCollapserAlign() const { return FNodeCollapserAlign; }
    void SetNodeCollapserAlign(TNodeCollapserAlign Value) { FNodeCollapserAlign = Value; }

    /// Its width while it is visible, else 0: how far the table's cells start to the right.
    int VisibleWidth() const { return FVisible ? Width() : 0; }

    /// The owner's repaint, unless the owner is being loaded.
    void Update();

    // ---- state of the mouse handling and the drawers ----
    /// The mouse is over the column's header.
    bool IsHotTracked() const { return FHot; }
    void SetHot(bool Value) { FHot = Value; }
    /// The header cell as last painted.
    const TRect& DrawedRect() const { return FDrawedRect; }
    void SetDrawedRect(const TRect& Value) { FDrawedRect = Value; }
    /// The resize grip at the header's right edge as last painted.
    const TRect& ResizerRect() const { return FResizerRect; }
    void SetResizerRect(const TRect& Value) { FResizerRect = Value; }

    /// The data controller reports each renumbering here. With AutoWidth the width is fitted to
    /// the new numbers, once, at the next read of the width: a bulk edit renumbers many times
    /// but measures the numbers once.
    void RowNumbersChanged();

    /// For undo snapshots, read without making a due fit: a snapshot is taken before every edit,
    /// and fitting there would measure every row once per edit of a bulk change.
    int StoredWidth() const { return FWidth; }
    bool BestFitDue() const { return FBestFitDue; }
    /// Puts back what a snapshot read: the width, or the fit still due, which then measures the
    /// restored rows as it would have measured them then.
    void RestoreWidth(int AWidth, bool ABestFitDue);

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    /// Makes a fit that a renumbering left due. Settings the fit reads call it before they
    /// change, so the width is what fitting at the renumbering itself would have given.
    void ApplyDueBestFit() const;

    bool FVisible = true;
    bool FPrintable = true;
    QString FCaption;
    TColor FColor = clWhite;
    TColor FHeaderColor = clWhite;
    TRowNumeration FNumeration = rnContinuous;
    std::int32_t FMinWidth = 10;
    std::int32_t FMaxWidth = 100;
    bool FAutoWidth = true;
    TCellVerticalAlign FVertAlign = cvaCenter;
    TCellHorzAlign FHorzAlign = chaCenter;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TFont> FFontRow;
    bool FAllowResize = true;
    bool FUseRowColorAsColor = false;
    TNodeCollapserAlign FNodeCollapserAlign = ncRight;
    std::int32_t FTreeNodeIndentWidth = 10;
    TRect FDrawedRect;
    bool FHot = false;
    TRect FResizerRect;
    mutable std::int32_t FWidth = 100;
    mutable bool FBestFitDue = false;
};

} // namespace vantrel
