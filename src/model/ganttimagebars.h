#pragma once
// The image bar: a picture annotation that may span several rows.

#include "model/bardrawerfactory.h"
#include "model/ganttbasebars.h"
#include "platform/picture.h"

#include <memory>

namespace vantrel {

class VANTREL_EXPORT TGanttImageBar : public TGanttBaseBar {
public:
    TGanttImageBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    ~TGanttImageBar() override;

    bool AllowMultiRow() const override { return true; }
    bool AllowConnections() const override { return false; }

    /// Pixel width in width mode bwmByWidth (written without repaint).
    std::int32_t GetWidth() const { return FWidth; }
    std::int32_t Width() const { return FWidth; }
    void SetWidth(std::int32_t v) { SetValue(FWidth, v); }
    /// The painted height follows the picture's aspect ratio.
    bool Proportional() const { return FProportional; }
    void SetProportional(bool v) { SetValue(FProportional, v); }
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture* v)
    {
        if (v) {
            Changing();
            FPicture->Assign(*v);
        }
    }
    /// Free for the host.
    const QString& StringData1() const { return FStringData1; }
    void SetStringData1(const QString& v) { SetValue(FStringData1, v); }

    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
    /// The base copy, then proportional flag, picture and host string (from an image bar).
    void Assign(const TGanttBaseBar* ASource) override;

private:
    std::unique_ptr<TPicture> FPicture;
    bool FProportional = true;
    QString FStringData1;
};

} // namespace vantrel
