#pragma once
// The demo's own page settings for printing its plans, and the paper it prints on. The page
// settings belong to the print preview component; paper and orientation belong to the printer.

#include "foundation/ganttconsts.h"
#include "platform/color.h"
#include "platform/printer.h"
#include "platform/types.h"

#include <QtCore/QString>

namespace vantrel {
class TPrintPreviewOptions;
class TVantrel;
}

namespace demo {

/// The name the stamp picture is registered under in the library's picture registry.
inline constexpr char kPrintStampName[] = "DEMOPRINTSTAMP";
/// The fill of the title band at the top of every page.
inline constexpr vantrel::TColor kTitleBandColor = vantrel::ColorFromBits(0xFAF0E8); // $00BBGGRR: pale blue
/// The title band: its top edge and its height on the paper, in millimetres.
inline constexpr int kTitleTopMM = 10;
inline constexpr int kTitleBandMM = 14;
/// The left and right margins, in millimetres.
inline constexpr int kSideMarginMM = 10;
/// The bottom margin, where the footer band ends, in millimetres.
inline constexpr int kBottomMarginMM = 16;

/// Registers the demo's pictures in the picture registry; later calls do nothing.
void RegisterDemoPictures();

/// Gives the page settings the demo's look: the chart fitted to one page wide (until a printout
/// chooses its pages across) with its rows whole and the time scale on every page, a title band
/// with the plan's name, a footer with the date and "page of pages", and the demo's stamp at the
/// top right, inside the title band on every paper.
void ApplyDemoPageSettings(vantrel::TPrintPreviewOptions& ASettings, const QString& APlanName);

/// Titles the printout with the plan's name (also the project name of the auto texts).
void SetPrintTitle(vantrel::TPrintPreviewOptions& ASettings, const QString& APlanName);

/// What a printout keeps at least, on paper: the distance from one row to the next and the
/// width of a unit of the time scale, in millimetres.
inline constexpr double kMinRowPitchMM = 3.0;
inline constexpr double kMinTimeUnitMM = 4.0;

/// How the demo prints a plan so that it can be read: the printed time scale (a time mode and
/// one of its zoom steps) and the number of pages the chart is fitted to across.
struct ReadablePrintout {
    vantrel::TVantrelTimeMode mode = vantrel::tmWeek;
    int step = 0;
    int pagesWide = 1;
};

/// Chooses the printout of the chart on paper of APaperMM with the settings' margins: among the
/// time scales from the one shown (AShownMode) to years, the one that needs the fewest pages
/// across with rows and time units at least as large as above, the finest of those. The chart
/// is measured at each scale and left at the last one tried.
ReadablePrintout ChooseReadablePrintout(vantrel::TVantrel* AChart, const vantrel::TPrintPreviewOptions& ASettings,
                                        vantrel::TPoint APaperMM, vantrel::TVantrelTimeMode AShownMode);

/// Fits the chart to the number of pages across, as many pages down as the rows need.
void FitPagesWide(vantrel::TPrintPreviewOptions& ASettings, int APagesWide);

/// The size of the paper and orientation, in millimetres (A4 landscape for a paper unknown).
vantrel::TPoint PaperSizeMM(const vantrel::TDevMode& APage);

/// The paper and orientation the demo prints on: A4, landscape.
vantrel::TDevMode A4Landscape();

/// Gives the process-wide printer the paper and the orientation. Installing a printer backend
/// starts the printer afresh (default paper, portrait): call it after that, not before.
void SetPrinterPage(const vantrel::TDevMode& APage);

} // namespace demo
