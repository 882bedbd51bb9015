/*
 * Ties two fonts to a text bar for its whole life, passes painting to its drawer and copies
 * text-specific state after the base part.
 */
#include "model/gantttextbars.h"

namespace vantrel {

TGanttTextBar::TGanttTextBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
    , FTitleFont(std::make_unique<TFont>())
    , FFont(std::make_unique<TFont>())
{
    SetSpanningBarType(btTextBar);
    FHeight = 18;
    FTitleFont->SetChangeWatcher(this);
    FFont->SetChangeWatcher(this);
}

TGanttTextBar::~TGanttTextBar()
{
    // The fonts were given this bar as watcher, so they are freed while it is still whole, before
    // its other members and base go.
    FTitleFont.reset();
    FFont.reset();
}

void TGanttTextBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (TBarDrawerBase* drawer = Drawer())
        drawer->Draw(ACanvas, ARect, ALeftZero, Printing);
}

void TGanttTextBar::Assign(const TGanttBaseBar* ASource)
{
    TGanttBaseBar::Assign(ASource);
    const auto* source = dynamic_cast<const TGanttTextBar*>(ASource);
    if (!source || source == this)
        return;
    // Contents are copied, not pointers, so each bar keeps its own fonts.
    FFont->Assign(*source->FFont);
    FTitleFont->Assign(*source->FTitleFont);
    FText = source->FText;
    FTitle = source->FTitle;
    FTransparent = source->FTransparent;
    FShowTitle = source->FShowTitle;
}

} // namespace vantrel
