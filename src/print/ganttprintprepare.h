#pragma once
// Bringing a chart control into its print shape for as long as a preview or print runs, and
// giving it back as it was: only the printable columns shown, the tree as wide as they are, the
// view at its origin, soft grid lines off and the drawer painting in printing mode.

#include "platform/datetime.h"
#include "vantrel_export.h"

#include <QtCore/QPointer>

#include <vector>

namespace vantrel {

class TVantrel;

/// The view state saved before the print shape is set up.
struct VANTREL_EXPORT TGanttPrepareBackUpValues {
    TDateTime AStartDate = 0;
    int ATopRow = 0;
    int ATreeWidth = 0;
    int AGanttCellWidth = 0;
    bool ADrawSoftLines = false;
    int ALeftColumnIndex = 0;
    bool AIndicatorVisible = false;
    std::vector<bool> AColumnVisibleStates;
    int ATopPertPos = 0;
    int ALeftPertPos = 0;
    bool ShowTimeScaleUnder = false;
};

class VANTREL_EXPORT TGanttChartPreparer {
public:
    explicit TGanttChartPreparer(TVantrel* AVantrel = nullptr);

    TVantrel* Vantrel() const { return FVantrel; }
    void SetVantrel(TVantrel* AVantrel) { FVantrel = AVantrel; }

    TGanttPrepareBackUpValues PrepareBackUp;

    /// Saves the view state and sets up the print shape.
    void PrepareVantrel();
    /// Shows exactly the printable columns (and the indicator column when it is printable).
    void PrepareVantrel_SetColumnVisibilities();
    /// Restores what PrepareVantrel saved; must follow every PrepareVantrel.
    void UnprepareVantrel();

private:
    QPointer<TVantrel> FVantrel;
    bool FWasPrinting = false;
};

} // namespace vantrel
