#pragma once
// The task bar: planned work, with progress, buffers, glyphs, end shapes and fill settings.

#include "model/bardrawerfactory.h"
#include "model/ganttbasebars.h"
#include "platform/picture.h"

#include <memory>

namespace vantrel {

class VANTREL_EXPORT TGanttTaskBar : public TGanttBaseBar {
public:
    TGanttTaskBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    ~TGanttTaskBar() override;

    std::int32_t Progress() const { return FProgress; }
    void SetProgress(std::int32_t v) { SetValue(FProgress, v); }
    TDateTime BufferTimeLeft() const { return FBufferTimeLeft; }
    void SetBufferTimeLeft(TDateTime v) { SetValue(FBufferTimeLeft, v); }
    TDateTime BufferTimeRight() const { return FBufferTimeRight; }
    void SetBufferTimeRight(TDateTime v) { SetValue(FBufferTimeRight, v); }
    /// The glyph drawn at the start (the picture object itself). Both glyph pictures are made at
    /// the first access: most task bars show none.
    TPicture* StartGlyph() const { return &Glyphs().Start; }
    TPicture* EndGlyph() const { return &Glyphs().End; }
    TBarShape StartShape() const { return FStartShape; }
    void SetStartShape(TBarShape v) { SetValue(FStartShape, v); }
    TBarShape EndShape() const { return FEndShape; }
    void SetEndShape(TBarShape v) { SetValue(FEndShape, v); }
    TColor StartShapeColor() const { return FStartShapeColor; }
    void SetStartShapeColor(TColor v) { SetValue(FStartShapeColor, v); }
    TColor EndShapeColor() const { return FEndShapeColor; }
    void SetEndShapeColor(TColor v) { SetValue(FEndShapeColor, v); }
    TCellHorzAlign StartShapeAlignment() const { return FStartShapeAlignment; }
    void SetStartShapeAlignment(TCellHorzAlign v) { SetValue(FStartShapeAlignment, v); }
    TCellHorzAlign EndShapeAlignment() const { return FEndShapeAlignment; }
    void SetEndShapeAlignment(TCellHorzAlign v) { SetValue(FEndShapeAlignment, v); }

    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
    /// The base copy, then the fill, buffers, progress, shapes and glyphs (from a task bar;
    /// another kind gives only the base copy).
    void Assign(const TGanttBaseBar* ASource) override;

private:
    struct TGlyphs {
        TPicture Start;
        TPicture End;
    };
    TGlyphs& Glyphs() const;

    // The one-byte fields first: they fill the word the base's last fields leave open. Then by size.
    TBarShape FStartShape = bsNothing;
    TCellHorzAlign FStartShapeAlignment = chaCenter;
    TBarShape FEndShape = bsNothing;
    TCellHorzAlign FEndShapeAlignment = chaCenter;
    std::int32_t FProgress = 0;
    TColor FStartShapeColor = clNavy;
    TColor FEndShapeColor = clNavy;

public:
    /// Fill settings; bars added by code keep the values set at creation.
    TBarDrawOptions DrawOptions;

private:
    TDateTime FBufferTimeLeft = 0;
    TDateTime FBufferTimeRight = 0;
    mutable std::unique_ptr<TGlyphs> FGlyphs;
};

} // namespace vantrel
