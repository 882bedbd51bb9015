/*
 * Draws the used range of a workbook's active sheet as an SVG picture by running two outside
 * programs one after the other in a temporary job folder. UsedRangePicture copies the workbook
 * there, writes a private office profile holding a Basic macro, and starts the office program,
 * which prints the range to a PDF and leaves a result line in a text file. If that line is "OK", a
 * converter turns the PDF into an SVG, which is adapted and handed to the picture. The steps share
 * data only through files in the folder and environment variables, so names used here and in the
 * macro must agree. One deadline covers both runs.
 */
#include "print/ganttspreadsheetimporter.h"

#include "platform/outsideprogram.h"
#include "platform/picture.h"
#include "platform/rounding.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <algorithm>
#include <memory>

#include <utility>

namespace vantrel {

namespace {

// The job folder: the workbook's copy, the program's profile, the printed range and its SVG.
const QString kWorkbookBaseName = QStringLiteral("workbook.");
const QString kProfileFolder = QStringLiteral("profile");
// The macro spells out this name and that of the PDF itself ("/result.txt", "/range.pdf"), so a
// change here needs the same change there.
const QString kResultFile = QStringLiteral("result.txt");
const QString kRangePdf = QStringLiteral("range.pdf");
const QString kRangeSvg = QStringLiteral("range.svg");
// Must exist before the office program starts, because its TMPDIR points here.
const QString kProgramTemporaries = QStringLiteral("tmp");

// Nothing larger is read back from the converter.
constexpr qint64 kMaxSvgBytes = 64 * 1024 * 1024;
constexpr double kPointsPerInch = 72.0;
constexpr double kPixelsPerInch = 96.0;

// The program runs this from the private profile's Basic library. It writes one result line:
// "OK", "EMPTY", "NOTOPENED", "NOTWORKBOOK" or "FAILED <message>", and for "OK" the PDF of the
// range. The page style of the active sheet is set to the range's size without margins, header
// and footer, and to one page at most, so the page shows the range and nothing else.
const char kMacro[] = R"BASIC(
Sub Run()
  Dim folder As String, doc As Object
  folder = ConvertToURL(Environ("VANTREL_IMPORT_FOLDER"))
  On Error GoTo Failed
  Dim args(4) As New com.sun.star.beans.PropertyValue
  args(0).Name = "Hidden" : args(0).Value = True
  args(1).Name = "ReadOnly" : args(1).Value = True
  args(2).Name = "MacroExecutionMode" : args(2).Value = com.sun.star.document.MacroExecMode.NEVER_EXECUTE
  args(3).Name = "UpdateDocMode" : args(3).Value = com.sun.star.document.UpdateDocMode.NO_UPDATE
  args(4).Name = "Silent" : args(4).Value = True
  doc = StarDesktop.loadComponentFromURL(folder & "/" & Environ("VANTREL_IMPORT_WORKBOOK"), "_blank", 0, args())
  If IsNull(doc) Then
    Finish(folder, doc, "NOTOPENED")
    Exit Sub
  End If
  If Not doc.supportsService("com.sun.star.sheet.SpreadsheetDocument") Or Not IsWorkbookFilter(doc) Then
    Finish(folder, doc, "NOTWORKBOOK")
    Exit Sub
  End If
  Dim sheet As Object, cursor As Object, used As Object
  sheet = doc.CurrentController.ActiveSheet
  cursor = sheet.createCursor()
  cursor.gotoStartOfUsedArea(False)
  cursor.gotoEndOfUsedArea(True)
  used = cursor.RangeAddress
  If used.EndColumn = used.StartColumn And used.EndRow = used.StartRow Then
    If sheet.getCellByPosition(used.StartColumn, used.StartRow).Type = com.sun.star.table.CellContentType.EMPTY Then
      Finish(folder, doc, "EMPTY")
      Exit Sub
    End If
  End If
  Dim maxExtent As Long, lastColumn As Long, lastRow As Long
  maxExtent = CLng(Environ("VANTREL_IMPORT_MAXEXTENT"))
  lastColumn = LastThatFits(sheet.Columns, used.StartColumn, used.EndColumn, "Width", maxExtent)
  lastRow = LastThatFits(sheet.Rows, used.StartRow, used.EndRow, "Height", maxExtent)
  Dim range As Object, style As Object
  range = sheet.getCellRangeByPosition(used.StartColumn, used.StartRow, lastColumn, lastRow)
  style = doc.StyleFamilies.getByName("PageStyles").getByName(sheet.PageStyle)
  style.HeaderIsOn = False
  style.FooterIsOn = False
  style.LeftMargin = 0 : style.RightMargin = 0 : style.TopMargin = 0 : style.BottomMargin = 0
  style.CenterHorizontally = False : style.CenterVertically = False
  style.PrintHeaders = False
  style.IsLandscape = False
  style.Width = range.Size.Width
  style.Height = range.Size.Height
  style.ScaleToPagesX = 1
  style.ScaleToPagesY = 1
  Dim filterData(0) As New com.sun.star.beans.PropertyValue
  filterData(0).Name = "Selection" : filterData(0).Value = range
  Dim store(1) As New com.sun.star.beans.PropertyValue
  store(0).Name = "FilterName" : store(0).Value = "calc_pdf_Export"
  store(1).Name = "FilterData" : store(1).Value = filterData()
  doc.storeToURL(folder & "/range.pdf", store())
  Finish(folder, doc, "OK")
  Exit Sub
Failed:
  Finish(folder, doc, "FAILED " & Error$)
End Sub

Function IsWorkbookFilter(doc As Object) As Boolean
  Dim a, i As Integer
  a = doc.getArgs()
  IsWorkbookFilter = False
  For i = LBound(a) To UBound(a)
    If a(i).Name = "FilterName" Then
      IsWorkbookFilter = InStr(a(i).Value, "Excel") > 0 Or InStr(a(i).Value, "Office Open XML") > 0
    End If
  Next i
End Function

' The last of the columns or rows from the first on that together are no longer than maxExtent
' (the first at least); hidden ones are not printed, so they take no room.
Function LastThatFits(items As Object, first As Long, last As Long, sizeName As String, maxExtent As Long) As Long
  Dim extent As Long, i As Long
  LastThatFits = first
  extent = PrintedSize(items.getByIndex(first), sizeName)
  For i = first + 1 To last
    extent = extent + PrintedSize(items.getByIndex(i), sizeName)
    If extent > maxExtent Then Exit Function
    LastThatFits = i
  Next i
End Function

Function PrintedSize(item As Object, sizeName As String) As Long
  PrintedSize = 0
  If item.IsVisible Then PrintedSize = item.getPropertyValue(sizeName)
End Function

Sub Finish(folder As String, doc As Object, result As String)
  On Error Resume Next
  Dim files As Object, out As Object
  files = CreateUnoService("com.sun.star.ucb.SimpleFileAccess")
  out = CreateUnoService("com.sun.star.io.TextOutputStream")
  out.setOutputStream(files.openFileWrite(folder & "/result.txt"))
  out.writeString(result)
  out.closeOutput()
  If Not IsNull(doc) Then doc.close(True)
  StarDesktop.terminate()
End Sub
)BASIC";

// Both names also stand as plain text in the XML below: the library in kLibraryList and kLibrary,
// the module in kLibrary and ModuleFile. They form the macro address and the file paths as well,
// so they can only be changed together.
const char kLibraryName[] = "VantrelImport";
const char kModuleName[] = "UsedRange";

// The profile says its set-up is complete, so the program does not fill it from its presets,
// which would replace the Basic library list below.
const char kRegistry[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Setup/Office"><prop oor:name="ooSetupInstCompleted" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
)";

// The office program puts its profile's user folder in place of $(USER), so the link leads to the
// script.xlb that WriteProfile stores under basic/VantrelImport.
const char kLibraryList[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE library:libraries PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "libraries.dtd">
<library:libraries xmlns:library="http://openoffice.org/2000/library" xmlns:xlink="http://www.w3.org/1999/xlink">
 <library:library library:name="VantrelImport" xlink:href="$(USER)/basic/VantrelImport/script.xlb/" xlink:type="simple" library:link="false"/>
</library:libraries>
)";

// The library's index: an element named UsedRange stands for the file UsedRange.xba beside it,
// which WriteProfile names from kModuleName.
const char kLibrary[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE library:library PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "library.dtd">
<library:library xmlns:library="http://openoffice.org/2000/library" library:name="VantrelImport" library:readonly="true" library:passwordprotected="false">
 <library:element library:name="UsedRange"/>
</library:library>
)";

// Wraps the macro's source in the XML form of a Basic module. The source has to be escaped, since
// it is full of quotes and of the & that joins Basic strings, and a bare & would make the XML
// malformed.
QByteArray ModuleFile()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE script:module PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" \"module.dtd\">\n"
                             "<script:module xmlns:script=\"http://openoffice.org/2000/script\" script:name=\"UsedRange\" "
                             "script:language=\"StarBasic\">")
           + QString::fromUtf8(kMacro).toHtmlEscaped().toUtf8() + QByteArrayLiteral("</script:module>\n");
}

// Creates or replaces a file. A short write counts as failure, and so does a failed flush: write
// may only fill Qt's buffer, so a full disk can show up as late as the flush.
bool WriteWholeFile(const QString& APath, const QByteArray& ABytes)
{
    QFile file(APath);
    return file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size() && file.flush();
}

/// A fresh user profile that holds only what the import needs: the macro.
bool WriteProfile(const QDir& AJob)
{
    // The office program looks for its settings in "user" below the folder given as
    // UserInstallation, not in that folder itself.
    const QString user = AJob.filePath(kProfileFolder + QStringLiteral("/user"));
    const QString library = user + QStringLiteral("/basic/") + QLatin1String(kLibraryName);
    // mkpath creates the whole chain down to the library folder, including user and basic, so it
    // has to come before the files; the first step that fails ends the rest.
    return QDir().mkpath(library) && WriteWholeFile(user + QStringLiteral("/registrymodifications.xcu"), kRegistry)
           && WriteWholeFile(user + QStringLiteral("/basic/script.xlc"), kLibraryList)
           && WriteWholeFile(library + QStringLiteral("/script.xlb"), kLibrary)
           && WriteWholeFile(library + QLatin1Char('/') + QLatin1String(kModuleName) + QStringLiteral(".xba"), ModuleFile());
}

// Returns the whole file or nothing, never a truncated part. A missing, unreadable, oversized or
// truly empty file all give an empty array, so callers cannot tell these apart.
QByteArray ReadFileUpTo(const QString& APath, qint64 AMaxBytes)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > AMaxBytes)
        return QByteArray();
    return file.readAll();
}

// Turns the shared deadline into a limit for one run, 0 once it has passed. With a limit of 60000
// ms and 45000 ms already used, the converter gets the remaining 15000.
int RemainingMs(const QDeadlineTimer& ADeadline)
{
    return static_cast<int>(std::max<qint64>(0, ADeadline.remainingTime()));
}

QString NotFoundReason(const QString& AProgram)
{
    return QStringLiteral("Das Programm %1 wurde nicht gefunden.").arg(AProgram);
}

/// The reason for a run that did not end well, or empty when it did.
QString RunFailure(const TOutsideProgramRun& ARun, const QString& AProgram, int ATimeLimitMs)
{
    switch (ARun.Outcome) {
    case opFinished:
        // Exit code 0 says only that the program ended normally; whether the macro did its work is
        // read from the result file afterwards.
        return ARun.ExitCode == 0 ? QString()
                                  : QStringLiteral("%1 endete mit dem Fehlercode %2.").arg(AProgram).arg(ARun.ExitCode);
    case opNotFound:
        return NotFoundReason(AProgram);
    case opNotStarted:
        return QStringLiteral("Das Programm %1 konnte nicht gestartet werden.").arg(AProgram);
    case opTimedOut:
        // Rounds up to whole seconds: 1500 ms gives 2499 / 1000 = 2, while 60000 ms stays 60.
        return QStringLiteral("%1 wurde nach %2 s beendet, bevor es die Arbeitsmappe verarbeitet hatte.")
            .arg(AProgram)
            .arg((ATimeLimitMs + 999) / 1000);
    case opCrashed:
        return QStringLiteral("%1 ist abgestürzt.").arg(AProgram);
    }
    // Reached only for an outcome without a case above. The caller takes an empty text as success,
    // so a new outcome needs its own case.
    return QString();
}

/// The SVG as the picture reads it: the converter keeps its glyphs in symbol elements, which the
/// SVG reader does not draw, so they become groups (they have no view box of their own, which
/// makes the two the same); and the size is given in pixels at 96 per inch, from the page's
/// size in points.
QByteArray SvgForPicture(QByteArray ASvg)
{
    // Opening and closing tags must be replaced together, or the XML no longer nests properly.
    ASvg.replace("<symbol ", "<g ");
    ASvg.replace("</symbol>", "</g>");
    // Of the four viewBox numbers only the last two, width and height, are captured; the origin is
    // matched but not used.
    static const QRegularExpression viewBox(QStringLiteral(R"(viewBox="\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")"));
    // The root element stands at the start of the file, so searching the first 4096 bytes spares
    // converting a large drawing to text.
    const QRegularExpressionMatch box = viewBox.match(QString::fromLatin1(ASvg.left(4096)));
    // Empty bytes from ReadFileUpTo end here too, as they hold no viewBox.
    if (!box.hasMatch())
        return QByteArray();
    // The factor is 96 / 72 = 4/3, so a page 595 points wide becomes 793 pixels. A side that would
    // round to 0 is raised to 1, so the size is never empty.
    const double scale = kPixelsPerInch / kPointsPerInch;
    const QSize size(std::max(1, static_cast<int>(Round(box.captured(1).toDouble() * scale))),
                     std::max(1, static_cast<int>(Round(box.captured(2).toDouble() * scale))));
    return SvgWithPixelSize(std::move(ASvg), size);
}

} // namespace

TLibreOfficeSpreadsheetImporter::TLibreOfficeSpreadsheetImporter(TSpreadsheetPrograms APrograms)
    : FPrograms(std::move(APrograms))
{
}

// On failure it returns false with a German reason in AError and leaves APicture untouched. On
// success AError is empty, because the last RunFailure result was assigned to it.
bool TLibreOfficeSpreadsheetImporter::UsedRangePicture(const QString& AFileName, TPicture& APicture, QString& AError)
{
    const QFileInfo workbook(AFileName);
    if (!workbook.isFile() || !workbook.isReadable()) {
        AError = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(workbook.fileName());
        return false;
    }
    // Both programs are looked up before anything is written or started, so a missing converter is
    // reported at once and not after a long office run.
    for (const QString& program : {FPrograms.Office, FPrograms.PdfToSvg}) {
        if (FindOutsideProgram(program).isEmpty()) {
            AError = NotFoundReason(program);
            return false;
        }
    }
    // Everything the import writes lives in this folder, removed when the import ends.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("vantrel-sheet-XXXXXX")));
    const QDir job(folder.path());
    // Only the extension of the user's file name is kept: "Plan A.XLSX" becomes "workbook.xlsx".
    // The name that reaches the environment and the macro's URL therefore has no spaces from the
    // original.
    const QString copyName = kWorkbookBaseName + workbook.suffix().toLower();
    // The validity test must come first. Without a temporary folder its path is empty, and a QDir
    // of an empty path means the current directory, where the profile would then be written.
    if (!folder.isValid() || !WriteProfile(job) || !job.mkpath(kProgramTemporaries)
        || !QFile::copy(AFileName, job.filePath(copyName))) {
        AError = QStringLiteral("Der temporäre Ordner für den Import konnte nicht angelegt werden.");
        return false;
    }
    // Starts after the copying, so the time limit covers the two program runs only.
    const QDeadlineTimer deadline(FPrograms.TimeLimitMs);

    TOutsideProgramCall office;
    office.Program = FPrograms.Office;
    // UserInstallation takes a URL, hence the encoded file address. The private profile makes the
    // run independent of the user's own settings and of an office program already open on them.
    office.Arguments = {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(job.filePath(kProfileFolder)).toString(QUrl::FullyEncoded),
                        QStringLiteral("--headless"),
                        QStringLiteral("--norestore"),
                        QStringLiteral("--nologo"),
                        QStringLiteral("--nodefault"),
                        QStringLiteral("--nolockcheck"),
                        QStringLiteral("macro:///%1.%2.Run()").arg(QLatin1String(kLibraryName), QLatin1String(kModuleName))};
    // The macro receives its input through these variables. The largest extent is passed in
    // hundredths of a millimetre, the unit of the column widths and row heights the macro adds up;
    // 500 mm would be passed as 50000.
    office.WorkingFolder = job.path();
    // The program's own temporary files go into the job folder too.
    office.Environment = {QStringLiteral("TMPDIR=") + job.filePath(kProgramTemporaries),
                          QStringLiteral("VANTREL_IMPORT_FOLDER=") + job.path(),
                          QStringLiteral("VANTREL_IMPORT_WORKBOOK=") + copyName,
                          QStringLiteral("VANTREL_IMPORT_MAXEXTENT=%1").arg(OverlayImportMaxMM * 100)};
    office.TimeLimitMs = RemainingMs(deadline);
    // The message names the whole limit, although the run itself got only what was left of it.
    AError = RunFailure(RunOutsideProgram(office), FPrograms.Office, FPrograms.TimeLimitMs);
    if (!AError.isEmpty())
        return false;

    // A normal exit does not prove that the macro ran, so this line decides. A missing file gives
    // an empty text, which falls through to the general message below.
    const QString result = QString::fromUtf8(ReadFileUpTo(job.filePath(kResultFile), 4096)).trimmed();
    // An empty sheet is a success without a picture: whatever APicture held before is removed.
    if (result == QLatin1String("EMPTY")) {
        APicture.Clear();
        return true;
    }
    if (result == QLatin1String("NOTOPENED")) {
        AError = QStringLiteral("Die Datei %1 kann nicht geöffnet werden: sie ist beschädigt, geschützt oder keine Arbeitsmappe.")
                     .arg(workbook.fileName());
        return false;
    }
    if (result == QLatin1String("NOTWORKBOOK")) {
        AError = QStringLiteral("Die Datei %1 ist keine Arbeitsmappe.").arg(workbook.fileName());
        return false;
    }
    // mid(7) cuts off "FAILED " with its space, leaving the macro's error text. If that text was
    // empty, trimming has already removed the space, so the general message is used.
    if (result != QLatin1String("OK")) {
        AError = result.startsWith(QLatin1String("FAILED "))
                     ? result.mid(7)
                     : QStringLiteral("%1 hat die Arbeitsmappe nicht verarbeitet.").arg(FPrograms.Office);
        return false;
    }

    TOutsideProgramCall converter;
    converter.Program = FPrograms.PdfToSvg;
    // -f 1 and -l 1 limit the conversion to the first page; the macro has scaled the range to fit
    // one page.
    converter.Arguments = {QStringLiteral("-svg"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                           job.filePath(kRangePdf), job.filePath(kRangeSvg)};
    converter.WorkingFolder = job.path();
    converter.TimeLimitMs = RemainingMs(deadline);
    AError = RunFailure(RunOutsideProgram(converter), FPrograms.PdfToSvg, FPrograms.TimeLimitMs);
    if (!AError.isEmpty())
        return false;

    // Loaded into an object of its own first, so that an unreadable drawing leaves the caller's
    // picture as it was; ownership passes to APicture only after success.
    auto drawing = std::make_unique<TSvgImage>();
    if (!drawing->LoadFromData(SvgForPicture(ReadFileUpTo(job.filePath(kRangeSvg), kMaxSvgBytes)))) {
        AError = QStringLiteral("Das Bild des benutzten Bereichs konnte nicht gelesen werden.");
        return false;
    }
    APicture.SetGraphic(std::move(drawing));
    return true;
}

} // namespace vantrel
