#pragma once
// The milestone: a point in time that always spans the chart's minimum duration.

#include "model/bardrawerfactory.h"
#include "model/ganttbasebars.h"
#include "platform/picture.h"

#include <memory>

namespace vantrel {

class VANTREL_EXPORT TGanttMileStoneBar : public TGanttBaseBar {
public:
    /// The given end is not used: the end field starts at the start.
    TGanttMileStoneBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    ~TGanttMileStoneBar() override;

    /// Start plus the minimum effective duration, whatever the end field holds.
    TDateTime GetEndDate() const override;
    bool AllowResize() const override { return false; }
    /// The chart's minimum effective duration (one hour or one day by the snap grid).
    double GetEffectiveDuration() const override;

    /// Drawn instead of the diamond when not empty.
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture* v)
    {
        if (v) {
            Changing();
            FPicture->Assign(*v);
        }
    }
    std::int32_t GlpyhTag() const { return FGlpyhTag; }
    void SetGlpyhTag(std::int32_t v) { SetValue(FGlpyhTag, v); }

    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
    /// The base copy, then the tag and the picture (from a milestone).
    void Assign(const TGanttBaseBar* ASource) override;

private:
    std::unique_ptr<TPicture> FPicture;
    std::int32_t FGlpyhTag = -2;
};

} // namespace vantrel
