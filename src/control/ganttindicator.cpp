/*
 * Keeps the settings of the row-number column and puts off fitting its width until the width
 * matters. A renumbering only marks a fit as due; the next read through Width, or a setter that
 * settles it first, has the data controller measure and stores the result. Setters that settle
 * first do so before storing, so the measurement still sees the old values. After storing, the
 * setters here call Update, which passes the repaint request to the owner.
 */
#include "control/ganttindicator.h"

#include "control/orbelle.h"
#include "model/ganttdatacontroller.h"

#include <QtCore/QVariant>

#include <vector>

namespace vantrel {

TGanttIndicatorColumn::TGanttIndicatorColumn(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
    , FCaption(QStringLiteral("Nr"))
    , FFont(std::make_unique<TFont>())
    , FFontRow(std::make_unique<TFont>())
{
}

TGanttIndicatorColumn::~TGanttIndicatorColumn()
{
    // Frees the header font first; left to the members' own destruction the order would be the
    // reverse.
    FFont.reset();
    FFontRow.reset();
}

void TGanttIndicatorColumn::Assign(const TGanttOptionsPersistent* Source)
{
    // The cast yields null for a null source and for options of another type, and both leave this
    // column untouched.
    const auto* source = qobject_cast<const TGanttIndicatorColumn*>(Source);
    if (!source || source == this)
        return;
    FVisible = source->FVisible;
    FPrintable = source->FPrintable;
    FCaption = source->FCaption;
    FColor = source->FColor;
    FHeaderColor = source->FHeaderColor;
    FNumeration = source->FNumeration;
    FMinWidth = source->FMinWidth;
    FMaxWidth = source->FMaxWidth;
    FAutoWidth = source->FAutoWidth;
    FVertAlign = source->FVertAlign;
    FHorzAlign = source->FHorzAlign;
    // The contents are copied into the existing font objects, so pointers obtained from Font and
    // FontRow stay valid.
    FFont->Assign(*source->FFont);
    FFontRow->Assign(*source->FFontRow);
    FAllowResize = source->FAllowResize;
    FUseRowColorAsColor = source->FUseRowColorAsColor;
    FNodeCollapserAlign = source->FNodeCollapserAlign;
    FTreeNodeIndentWidth = source->FTreeNodeIndentWidth;
    // Reading through Width settles a fit the source still has due, so the fitted width is copied
    // and not a stale one.
    FWidth = source->Width();
    // A fit still due here would overwrite the copied width at the next read.
    FBestFitDue = false;
}

// The values repeat the initial values of the fields, so a change to one side needs the same
// change on the other.
QVariant TGanttIndicatorColumn::DeclaredDefault(QByteArrayView PropertyName) const
{
    // The fonts have no declared default: a form always stores them.
    static const std::vector<TDeclaredDefault> table = {
        {"Visible", QVariant::fromValue(true)},
        {"Printable", QVariant::fromValue(true)},
        {"Caption", QVariant::fromValue(QStringLiteral("Nr"))},
        {"Color", QVariant::fromValue<TColor>(clWhite)},
        {"HeaderColor", QVariant::fromValue<TColor>(clWhite)},
        {"Numeration", QVariant::fromValue(rnContinuous)},
        {"MinWidth", QVariant::fromValue(10)},
        {"MaxWidth", QVariant::fromValue(100)},
        {"AutoWidth", QVariant::fromValue(true)},
        {"VertAlignment", QVariant::fromValue(cvaCenter)},
        {"HorzAlignment", QVariant::fromValue(chaCenter)},
        {"AllowResize", QVariant::fromValue(true)},
        {"UseRowColorAsColor", QVariant::fromValue(false)},
        {"NodeCollapserAlign", QVariant::fromValue(ncRight)},
        {"TreeNodeIndentWidth", QVariant::fromValue(10)},
        {"Width", QVariant::fromValue(100)},
    };
    return FindDeclaredDefault(table, PropertyName);
}

void TGanttIndicatorColumn::Update()
{
    OwnerUpdate();
}

// ---------------------------------------------------------------------------------------------
// Width and best fit

int TGanttIndicatorColumn::Width() const
{
    // A read can therefore measure the rows: after three renumberings the first read fits once and
    // the second just returns the stored number.
    ApplyDueBestFit();
    return FWidth;
}

void TGanttIndicatorColumn::SetWidth(int Value)
{
    // A width set after a renumbering replaces the fit that renumbering asked for.
    FBestFitDue = false;
    FWidth = Value;
    Update();
}

void TGanttIndicatorColumn::RowNumbersChanged()
{
    // When the condition fails, a fit that is already due stays due.
    if (FAutoWidth && Owner() && Owner()->DataController())
        FBestFitDue = true;
}

void TGanttIndicatorColumn::RestoreWidth(int AWidth, bool ABestFitDue)
{
    // Without a controller nothing could measure the rows, so the snapshot's width is taken as
    // final and SetWidth drops the pending fit.
    if (!ABestFitDue || !Owner() || !Owner()->DataController()) {
        SetWidth(AWidth);
        return;
    }
    // Kept as the fallback: if the controller is gone by the next read, this width stands.
    FWidth = AWidth;
    FBestFitDue = true;
    Update();
}

void TGanttIndicatorColumn::ApplyDueBestFit() const
{
    if (!FBestFitDue)
        return;
    // Cleared before measuring, so a read of Width during the measurement returns the stored value
    // instead of starting another fit. It also means the early return below drops the fit for
    // good.
    FBestFitDue = false;
    TVantrel* owner = Owner();
    TGanttDataController* controller = owner ? owner->DataController() : nullptr;
    if (!controller || owner->IsDestroying())
        return;
    // No repaint of its own: the edit that renumbered asked for one, and that paint reads the
    // fitted width.
    FWidth = controller->IndicatorColumnBestFitWidth(this);
}

void TGanttIndicatorColumn::SetNumeration(TRowNumeration Value)
{
    // Matters when AutoWidth was turned off after a renumbering: the fit still due is made with
    // the old numeration, and none follows for the new one.
    ApplyDueBestFit();
    FNumeration = Value;
    // Fitted at once, not left for the next read as after a renumbering.
    if (FAutoWidth && Owner() && Owner()->DataController())
        Owner()->DataController()->ApplyBestFit(this);
    Update();
}

// ---------------------------------------------------------------------------------------------
// Setters

void TGanttIndicatorColumn::SetVisible(bool Value)
{
    FVisible = Value;
    Update();
}

void TGanttIndicatorColumn::SetPrintable(bool Value)
{
    FPrintable = Value;
    Update();
}

void TGanttIndicatorColumn::SetCaption(const QString& Value)
{
    ApplyDueBestFit();
    FCaption = Value;
    Update();
}

void TGanttIndicatorColumn::SetColor(TColor Value)
{
    FColor = Value;
    Update();
}

void TGanttIndicatorColumn::SetHeaderColor(TColor Value)
{
    FHeaderColor = Value;
    Update();
}

void TGanttIndicatorColumn::SetMinWidth(int Value)
{
    ApplyDueBestFit();
    FMinWidth = Value;
    Update();
}

void TGanttIndicatorColumn::SetMaxWidth(int Value)
{
    FMaxWidth = Value;
    Update();
}

void TGanttIndicatorColumn::SetAutoWidth(bool Value)
{
    // Switching this off does not cancel a fit already due, and switching it on starts none until
    // the next renumbering or change of numeration.
    FAutoWidth = Value;
    Update();
}

void TGanttIndicatorColumn::SetVertAlignment(TCellVerticalAlign Value)
{
    FVertAlign = Value;
    Update();
}

void TGanttIndicatorColumn::SetHorzAlignment(TCellHorzAlign Value)
{
    FHorzAlign = Value;
    Update();
}

void TGanttIndicatorColumn::SetFont(const TFont* Value)
{
    if (!Value)
        return;
    // The font is overwritten in place, so a due fit has to measure with the old one before this.
    ApplyDueBestFit();
    FFont->Assign(*Value);
    Update();
}

void TGanttIndicatorColumn::SetFontRow(const TFont* Value)
{
    if (!Value)
        return;
    ApplyDueBestFit();
    FFontRow->Assign(*Value);
    Update();
}

void TGanttIndicatorColumn::SetTreeNodeIndentWidth(int Value)
{
    ApplyDueBestFit();
    FTreeNodeIndentWidth = Value;
    Update();
}

} // namespace vantrel
