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
    FDrawer = CreateBarDrawer(FOwner, this);
}

TGanttTaskBar::~TGanttTaskBar()
{
    FDrawer.reset();
}

void TGanttTaskBar::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (FDrawer)
        FDrawer->Draw(ACanvas, ARect, ALeftZero, Printing);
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
    FStartGlpyh.Assign(source->FStartGlpyh);
    FEndGlyph.Assign(source->FEndGlyph);
}

} // namespace vantrel
