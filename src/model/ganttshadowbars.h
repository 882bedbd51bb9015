/*
 * Declares two bar classes that refuse each interaction query they override with a constant, so
 * the answer depends on neither the row, the dates nor any other state. Dates, row and the
 * remaining behaviour come from the common base.
 */
#pragma once
// The two read-only shadow bars: they can be neither dragged, resized nor connected.

#include "model/bardrawerfactory.h"
#include "model/ganttbasebars.h"

#include <memory>

namespace vantrel {

class VANTREL_EXPORT TGanttShadowTaskBar : public TGanttBaseBar {
public:
    TGanttShadowTaskBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    ~TGanttShadowTaskBar() override;

    bool AllowVerticalDrag() const override { return false; }
    bool AllowHorizontalDrag() const override { return false; }
    bool AllowResize() const override { return false; }
    bool AllowMultiRow() const override { return false; }
    bool AllowConnections() const override { return false; }

    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
    // The class adds no fields of its own, so there is nothing to copy beyond the base's data.
    void Assign(const TGanttBaseBar* ASource) override;

private:
};

// Gives the same answers as the task bar but does not derive from it, so a rule changed in one
// class does not reach the other.
class VANTREL_EXPORT TGanttShadowProgressBar : public TGanttBaseBar {
public:
    TGanttShadowProgressBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    ~TGanttShadowProgressBar() override;

    bool AllowVerticalDrag() const override { return false; }
    bool AllowHorizontalDrag() const override { return false; }
    bool AllowResize() const override { return false; }
    bool AllowMultiRow() const override { return false; }
    bool AllowConnections() const override { return false; }

    void Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing) override;
    void Assign(const TGanttBaseBar* ASource) override;

private:
};

} // namespace vantrel
