#pragma once
// The spreadsheet importer that runs LibreOffice Calc headless: the program opens the workbook,
// prints the used range of its active sheet into a PDF of the range's size, and a PDF converter
// turns that page into SVG, which the picture keeps as a scalable drawing.

#include "print/dlgganttprintpreview_pagesetupdlg_import.h"

#include <QtCore/QString>

namespace vantrel {

/// The programs the importer runs and how long it waits for them.
struct TSpreadsheetPrograms {
    /// The spreadsheet program: LibreOffice's "soffice" (a path, or a name looked up in PATH).
    QString Office = QStringLiteral("soffice");
    /// The PDF to SVG converter of poppler-utils.
    QString PdfToSvg = QStringLiteral("pdftocairo");
    /// The time the whole import may take; then the running program is ended.
    int TimeLimitMs = 60000;
};

/// Imports through LibreOffice, started for each import with a private user profile in a
/// temporary folder (so a running office of the person is neither used nor changed), the
/// workbook's macros and links disabled, and no shell in between. The workbook is read from a
/// copy in that folder, which goes with everything else when the import ends.
///
/// The picture holds the used range of the sheet that was active when the workbook was saved, as
/// the program prints it, at its printed size (96 pixels to the inch). A range larger than the
/// largest overlay (OverlayImportMaxMM in either direction) is cut to the columns and rows from
/// its first cell that fit; a sheet without a used range gives an empty picture.
class VANTREL_EXPORT TLibreOfficeSpreadsheetImporter : public TSpreadsheetImporter {
public:
    explicit TLibreOfficeSpreadsheetImporter(TSpreadsheetPrograms APrograms = {});
    bool UsedRangePicture(const QString& AFileName, TPicture& APicture, QString& AError) override;
    const TSpreadsheetPrograms& Programs() const { return FPrograms; }

private:
    TSpreadsheetPrograms FPrograms;
};

} // namespace vantrel
