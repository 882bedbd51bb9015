#pragma once
// The demo's own page settings for printing its plans, and the paper it prints on. The page
// settings belong to the print preview component; paper and orientation belong to the printer.

#include "platform/color.h"
#include "platform/printer.h"

#include <QtCore/QString>

namespace vantrel {
class TPrintPreviewOptions;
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

/// Gives the page settings the demo's look: the chart fitted to one page wide with its rows
/// whole and the time scale on every page, a title band with the plan's name, a footer with the
/// date and "page of pages", and the demo's stamp at the top right.
void ApplyDemoPageSettings(vantrel::TPrintPreviewOptions& ASettings, const QString& APlanName);

/// Titles the printout with the plan's name (also the project name of the auto texts).
void SetPrintTitle(vantrel::TPrintPreviewOptions& ASettings, const QString& APlanName);

/// The paper and orientation the demo prints on: A4, landscape.
vantrel::TDevMode A4Landscape();

/// Gives the process-wide printer the paper and the orientation. Installing a printer backend
/// starts the printer afresh (default paper, portrait): call it after that, not before.
void SetPrinterPage(const vantrel::TDevMode& APage);

} // namespace demo
