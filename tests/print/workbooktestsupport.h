#pragma once
// Workbooks for the spreadsheet import tests, written by the tests themselves: an .xlsx is a zip
// of a few XML parts, so a test states exactly which sheet is active, where its cells lie and how
// they are formatted.

#include "print/dlgganttprintpreview_pagesetupdlg_import.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

namespace vantrel::test {

/// Puts a spreadsheet importer in place for its lifetime.
class SpreadsheetImporterScope {
public:
    explicit SpreadsheetImporterScope(std::unique_ptr<TSpreadsheetImporter> AImporter)
        : FPrevious(SetSpreadsheetImporter(std::move(AImporter)))
    {
    }
    ~SpreadsheetImporterScope() { SetSpreadsheetImporter(std::move(FPrevious)); }
    SpreadsheetImporterScope(const SpreadsheetImporterScope&) = delete;
    SpreadsheetImporterScope& operator=(const SpreadsheetImporterScope&) = delete;

private:
    std::unique_ptr<TSpreadsheetImporter> FPrevious;
};

/// A zip archive of the entries as they stand (stored, not compressed).
QByteArray StoredZip(const std::vector<std::pair<QString, QByteArray>>& AEntries);

/// The cell styles every test workbook offers (index = the "s" attribute of a cell).
enum TestCellStyle : int {
    csPlain = 0,
    csFramed = 1,         ///< a medium black frame
    csFramedYellow = 2,   ///< a medium black frame, a yellow fill and the number format "0.00"
};

/// An .xlsx workbook of sheets given by their XML, one of them active.
class TestWorkbook {
public:
    /// Adds a sheet: AContent is what stands inside its worksheet element after the sheet view
    /// (columns, then the sheet data, then merged cells).
    TestWorkbook& AddSheet(const QString& AName, const QString& AContent);
    /// The sheet shown when the workbook opens (0-based).
    TestWorkbook& SetActiveSheet(int AIndex);
    QByteArray Bytes() const;
    /// Writes the workbook into the folder and returns its path.
    QString Save(const QString& AFolder, const QString& AName) const;

private:
    std::vector<std::pair<QString, QString>> FSheets;
    int FActive = 0;
};

/// A row of the sheet data: <row r="ARow">ACells</row>, with a fixed height in points when given.
QString SheetRow(int ARow, const QString& ACells, double AHeightPt = 0);
/// A text cell and a number cell.
QString TextCell(const QString& ARef, const QString& AText, int AStyle = csPlain);
QString NumberCell(const QString& ARef, double AValue, int AStyle = csPlain);
/// A cell with a style and no content.
QString StyledCell(const QString& ARef, int AStyle);

} // namespace vantrel::test
