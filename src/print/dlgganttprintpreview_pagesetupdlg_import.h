#pragma once
// Adding an overlay picture from a file: an ordinary picture, a print legend drawn into a vector
// picture, or the used range of a spreadsheet. The pictures page of the page setup dialog and the
// preview window add through here. An item is added only when a picture was obtained, and no
// importer touches the clipboard.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <memory>

namespace vantrel {

class TLegendHandler;
class TOverlayImageEntity;
class TOverlayImages;
class TPicture;

/// The open-file chooser of the add command.
VANTREL_EXPORT QString OverlayImageAddTitle();
VANTREL_EXPORT QString OverlayImageAddDefaultExt();
VANTREL_EXPORT QString OverlayImageAddFilter();

/// The width of a newly added overlay, and its height when the picture gives no aspect.
constexpr int OverlayImportWidthMM = 30;
constexpr int OverlayImportFallbackHeightMM = 10;
/// The largest overlay the page setup dialog offers, in either direction: an imported range is
/// cut to it.
constexpr int OverlayImportMaxMM = 300;

/// Turns the used range of a workbook's active sheet into a picture.
class VANTREL_EXPORT TSpreadsheetImporter {
public:
    virtual ~TSpreadsheetImporter() = default;
    /// Fills APicture with a picture of the used range of the workbook's active sheet. False, with
    /// the reason in AError and APicture unchanged, when it cannot.
    virtual bool UsedRangePicture(const QString& AFileName, TPicture& APicture, QString& AError) = 0;
};

/// An importer that never imports: every import fails, so the person is told that the program is
/// needed. A host that must not start outside programs puts it in place.
class VANTREL_EXPORT TUnavailableSpreadsheetImporter : public TSpreadsheetImporter {
public:
    bool UsedRangePicture(const QString& AFileName, TPicture& APicture, QString& AError) override;
};

/// Replaces the spreadsheet importer (null puts the default back: LibreOffice as found in PATH,
/// see TLibreOfficeSpreadsheetImporter); returns the previous.
VANTREL_EXPORT std::unique_ptr<TSpreadsheetImporter> SetSpreadsheetImporter(std::unique_ptr<TSpreadsheetImporter> AImporter);

/// The message shown when a spreadsheet import fails for the reason given.
VANTREL_EXPORT QString SpreadsheetImportErrorText(const QString& AReason);

/// Fills APicture with the workbook's used range through the current importer. On failure shows
/// the error message and leaves APicture unchanged; true when a picture was obtained.
VANTREL_EXPORT bool ImportFromExcel(const QString& AFileName, TPicture& APicture);

/// The SVG document with its size given in pixels (the view box stays), so that the picture
/// reads it at exactly that size.
VANTREL_EXPORT QByteArray SvgWithPixelSize(QByteArray ASvg, const QSize& ASize);

/// Makes a loaded legend ready to be drawn as an overlay: every row left-aligned and unfocused,
/// the empty rows before the first and after the last row with cells of height 0. Returns the
/// picture size: min(DrawWidth, widest row + 1) x min(DrawHeight, sum of heights + 1), at least 1 x 1.
VANTREL_EXPORT QSize PrepareLegendForOverlay(TLegendHandler& ALegend);

/// Fills APicture with the legend file drawn into a scalable (SVG) picture, which stays vector on
/// a printer and is stored with a profile. A missing or unreadable file leaves APicture unchanged
/// and gives false.
VANTREL_EXPORT bool ImportFromLegendenFile(const QString& AFileName, TPicture& APicture);

/// Fills APicture from the file by its extension, ignoring case: ".xls" and ".xlsx" through the
/// spreadsheet importer, ".leg" as a legend, anything else as a picture file (an unreadable one is
/// reported in a message). True when a picture was obtained; APicture is unchanged otherwise.
VANTREL_EXPORT bool ImportOverlayPicture(const QString& AFileName, TPicture& APicture);

/// Imports the file and appends it to AImages as a new overlay: named after the file without its
/// folder, 30 mm wide, as high as the picture's aspect gives (at least 1 mm; 10 mm without an
/// aspect), scaled with the paper. Null, and AImages unchanged, when no picture was obtained.
VANTREL_EXPORT TOverlayImageEntity* AddOverlayImage(TOverlayImages& AImages, const QString& AFileName);

/// The add command: asks for the file with the open-file chooser, then AddOverlayImage. Null when
/// cancelled or when nothing was added.
VANTREL_EXPORT TOverlayImageEntity* AddOverlayImageFromFile(TOverlayImages& AImages);

} // namespace vantrel
