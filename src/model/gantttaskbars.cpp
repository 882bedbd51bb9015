/*
 * Gives a new task bar its default look, passes painting to its drawer and copies task-specific
 * state after the base class has copied its part.
 */
#include "model/gantttaskbars.h"

namespace vantrel {

TGanttTaskBar::TGanttTaskBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
    : TGanttBaseBar(ARow, AStartDate, AEndDate)
{
    FBarType = btTaskBar;
    FHeight = 18;
    DrawOptions.DrawStyle = dsSolid;
    DrawOptions.GradientStartColor = clNavy;
    DrawOptions.GradientEndColor = clBlue;
    DrawOptions.GradientDirection = gdHorizontal;
    DrawOptions.BrushStyle = bsDiagCross;
    DrawOptions.PatternColor = clWhite;
    DrawOptions.ProgressColor = 0;
}

TGanttTaskBar::~TGanttTaskBar() = default;

TGanttTaskBar::TGlyphs& TGanttTaskBar::Glyphs() const
{
    // FGlyphs is mutable, so even a const read through StartGlyph() or EndGlyph() allocates the
    // pair; once made, it stays at one address until the bar is destroyed.
    if (!FGlyphs)
        FGlyphs = std::make_unique<TGlyphs>();
    return *FGlyphs;
}

void TGanttTaskBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (TBarDrawerBase* drawer = Drawer())
        drawer->Draw(ACanvas, ARect, ALeftZero, Printing);
}

void TGanttTaskBar::Assign(const TGanttBaseBar* ASource)
{
    TGanttBaseBar::Assign(ASource);
    const auto* source = dynamic_cast<const TGanttTaskBar*>(ASource);
    if (!source || source == this)
        return;
    DrawOptions.Assign(source->DrawOptions);
    FBufferTimeLeft = source->FBufferTimeLeft;
    FBufferTimeRight = source->FBufferTimeRight;
    FProgress = source->FProgress;
    FStartShape = source->FStartShape;
    FStartShapeColor = source->FStartShapeColor;
    FStartShapeAlignment = source->FStartShapeAlignment;
    FEndShape = source->FEndShape;
    FEndShapeColor = source->FEndShapeColor;
    FEndShapeAlignment = source->FEndShapeAlignment;
    // Copying no glyphs onto a bar that never had any leaves it without; otherwise the pictures
    // are assigned in place, so that a holder of one keeps a valid picture.
    if (source->FGlyphs || FGlyphs) {
        static const TPicture none;
        // The source's pointer is read directly, since its Glyphs() would allocate a pair there.
        // If only this bar has glyphs, from is null and both pictures take the empty one; if only
        // the source has them, Glyphs() makes the pair here first.
        const TGlyphs* from = source->FGlyphs.get();
        Glyphs().Start.Assign(from ? from->Start : none);
        Glyphs().End.Assign(from ? from->End : none);
    }
}

} // namespace vantrel
