#pragma once
// The text bar: a free annotation with a title and a body that may span several rows.

#include "model/bardrawerfactory.h"
#include "model/ganttbasebars.h"

#include <memory>

namespace vantrel {

class VANTREL_EXPORT TGanttTextBar : public TGanttBaseBar {
public:
    TGanttTextBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    ~TGanttTextBar() override;

    bool AllowMultiRow() const override { return true; }
    bool AllowConnections() const override { return false; }

    /// Pixel width in width mode bwmByWidth (written without repaint).
    std::int32_t GetWidth() const { return FWidth; }
    std::int32_t Width() const { return FWidth; }
    void SetWidth(std::int32_t v) { SetValue(FWidth, v); }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& v) { SetValue(FTitle, v); }
    bool ShowTitle() const { return FShowTitle; }
    void SetShowTitle(bool v) { SetValue(FShowTitle, v); }
    const QString& Text() const { return FText; }
    void SetText(const QString& v) { SetValue(FText, v); }
    /// The bar's own fonts; writing copies into them.
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont& v) { FFont->Assign(v); }
    TFont* TitleFont() const { return FTitleFont.get(); }
    void SetTitleFont(const TFont& v) { FTitleFont->Assign(v); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v) { SetValue(FTransparent, v); }

    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
    /// The base copy, then fonts, texts and flags (from a text bar).
    void Assign(const TGanttBaseBar* ASource) override;

private:
    bool FShowTitle = true;
    QString FTitle;
    std::unique_ptr<TFont> FTitleFont;
    QString FText;
    std::unique_ptr<TFont> FFont;
    bool FTransparent = false;
};

} // namespace vantrel
