#include "print/dlgganttprintpreview_pagesetupdlg_import.h"

#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "platform/rounding.h"
#include "print/gantt20legendedrawer.h"
#include "print/gantt20legendestruktur.h"
#include "print/ganttprintpreview.h"
#include "print/ganttspreadsheetimporter.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtSvg/QSvgGenerator>

#include <algorithm>
#include <exception>
#include <utility>

namespace vantrel {

namespace {

// The resolution the library draws at, so that the picture's pixels are the legend's pixels.
constexpr int kScreenDpi = 96;

std::unique_ptr<TSpreadsheetImporter>& CurrentSpreadsheetImporter()
{
    static std::unique_ptr<TSpreadsheetImporter> importer = std::make_unique<TLibreOfficeSpreadsheetImporter>();
    return importer;
}

bool HasCells(const TLegendRow& row)
{
    return !row.Cells.empty();
}

/// The legend painted into SVG of the given size; empty when it could not be written.
QByteArray DrawLegendAsSvg(TLegendHandler& ALegend, const QSize& ASize)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(ASize);
    generator.setViewBox(QRect(QPoint(0, 0), ASize));
    generator.setResolution(kScreenDpi);
    {
        // The canvas ends its painter when it goes, which completes the document.
        TCanvas canvas(&generator);
        TLegendDrawer drawer(&canvas, &ALegend, TDefaultSettings{});
        drawer.DrawLegende();
    }
    buffer.close();
    return SvgWithPixelSize(buffer.data(), ASize);
}

/// The overlay's height in millimetres for its width: by the picture's aspect, at least 1 mm.
int HeightByAspect(const TPicture& APicture, int AWidthMM)
{
    const int width = APicture.Width();
    if (!APicture.Graphic() || width <= 0)
        return OverlayImportFallbackHeightMM;
    const double height = double(APicture.Height()) / double(width) * AWidthMM;
    return std::max<int>(1, static_cast<int>(Round(height)));
}

} // namespace

QString OverlayImageAddTitle()
{
    return QStringLiteral("Hinzufügen");
}

QString OverlayImageAddDefaultExt()
{
    return QStringLiteral("*.bmp;*.jpg;*.jpeg;*.png");
}

QString OverlayImageAddFilter()
{
    return QStringLiteral(
        "Alle Dateien (*.bmp;*.jpg;*.jpeg;*.png;*.xls;*.xlsx;*.leg)|*.bmp;*.jpg;*.jpeg;*.png;*.xls;*.xlsx;*.leg|"
        "Bitmaps (*.bmp)|*.bmp|JPEG-Grafikdatei (*.jpg)|*.jpg|JPEG-Grafikdatei (*.jpeg)|*.jpeg|"
        "Portable Network Graphis (*.png)|*.png|Excel-Dateien (*.xls; *.xlsx)|*.xls; *.xlsx|"
        "Legenden-Datei(*.leg)|*.leg");
}

// ---------------------------------------------------------------------------------------------
// Spreadsheets

bool TUnavailableSpreadsheetImporter::UsedRangePicture(const QString& /*AFileName*/, TPicture& /*APicture*/, QString& AError)
{
    AError = QStringLiteral("excel.application ist auf diesem System nicht verfügbar.");
    return false;
}

std::unique_ptr<TSpreadsheetImporter> SetSpreadsheetImporter(std::unique_ptr<TSpreadsheetImporter> AImporter)
{
    if (!AImporter)
        AImporter = std::make_unique<TLibreOfficeSpreadsheetImporter>();
    return std::exchange(CurrentSpreadsheetImporter(), std::move(AImporter));
}

QString SpreadsheetImportErrorText(const QString& AReason)
{
    return QStringLiteral("Beim Starten von Excel trat ein Fehler auf: ") + QLatin1Char('"') + AReason + QLatin1Char('"')
           + QLatin1Char(' ') + QLatin1Char('\n') + QStringLiteral("Excel wird auf Ihrem System benötigt.");
}

bool ImportFromExcel(const QString& AFileName, TPicture& APicture)
{
    TPicture imported;
    QString reason;
    bool obtained = false;
    try {
        // The program may take seconds to start.
        const THourGlass busy;
        obtained = CurrentSpreadsheetImporter()->UsedRangePicture(AFileName, imported, reason);
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    if (!obtained) {
        MessageDlg(SpreadsheetImportErrorText(reason), mtError, {mbOK});
        return false;
    }
    if (imported.Empty())
        return false;
    APicture.Assign(imported);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Legends

QByteArray SvgWithPixelSize(QByteArray ASvg, const QSize& ASize)
{
    // The generators state the size in millimetres or points, which the SVG reader converts back
    // at a resolution of its own, so the picture would come back a few pixels off.
    const qsizetype root = ASvg.indexOf("<svg");
    const qsizetype rootEnd = root < 0 ? -1 : ASvg.indexOf('>', root);
    if (rootEnd < 0)
        return ASvg;
    QByteArray element = ASvg.mid(root, rootEnd - root);
    static const QRegularExpression width(QStringLiteral(R"(\swidth="[^"]*")"));
    static const QRegularExpression height(QStringLiteral(R"(\sheight="[^"]*")"));
    QString text = QString::fromUtf8(element);
    text.replace(width, QStringLiteral(" width=\"%1\"").arg(ASize.width()));
    text.replace(height, QStringLiteral(" height=\"%1\"").arg(ASize.height()));
    ASvg.replace(root, element.size(), text.toUtf8());
    return ASvg;
}

QSize PrepareLegendForOverlay(TLegendHandler& ALegend)
{
    std::vector<TLegendRow>& rows = ALegend.Legende.LegendRow;
    int width = 0;
    for (int r = 0; r < ALegend.RowCount(); ++r) {
        rows[r].Alignment = TRowAlignment::raLeft;
        rows[r].Focused = false;
        width = std::max(width, ALegend.RowWidth(r));
    }
    // Empty rows at either end would only add blank space; empty rows between filled ones keep
    // their height, since they space the legend.
    const auto firstFilled = std::find_if(rows.begin(), rows.end(), HasCells);
    const auto lastFilled = std::find_if(rows.rbegin(), rows.rend(), HasCells).base();
    for (auto row = rows.begin(); row != firstFilled; ++row)
        row->Height = 0;
    for (auto row = std::max(lastFilled, firstFilled); row != rows.end(); ++row)
        row->Height = 0;
    qint64 height = 0;
    for (const TLegendRow& row : rows)
        height += std::max(0, row.Height);
    // A legend file decides these values: the picture is kept at 1 x 1 at least.
    const int pictureWidth = std::max(1, std::min<int>(ALegend.DrawWidth, width + 1));
    const int pictureHeight = static_cast<int>(std::max<qint64>(1, std::min<qint64>(ALegend.DrawHeight, height + 1)));
    return QSize(pictureWidth, pictureHeight);
}

bool ImportFromLegendenFile(const QString& AFileName, TPicture& APicture)
{
    if (!QFileInfo(AFileName).isFile())
        return false;
    TLegendHandler legend;
    if (!legend.LoadFromIniFile(AFileName))
        return false;
    const QSize size = PrepareLegendForOverlay(legend);
    if (!PictureSizeAllowed(size.width(), size.height()))
        return false;
    auto drawing = std::make_unique<TSvgImage>();
    if (!drawing->LoadFromData(DrawLegendAsSvg(legend, size)))
        return false;
    APicture.SetGraphic(std::move(drawing));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Adding

bool ImportOverlayPicture(const QString& AFileName, TPicture& APicture)
{
    const QString extension = QFileInfo(AFileName).suffix().toUpper();
    if (extension == QLatin1String("XLS") || extension == QLatin1String("XLSX"))
        return ImportFromExcel(AFileName, APicture);
    if (extension == QLatin1String("LEG"))
        return ImportFromLegendenFile(AFileName, APicture);
    TPicture loaded;
    QString reason;
    if (!loaded.LoadFromFile(AFileName, &reason)) {
        MessageDlg(reason, mtError, {mbOK});
        return false;
    }
    APicture.Assign(loaded);
    return true;
}

TOverlayImageEntity* AddOverlayImage(TOverlayImages& AImages, const QString& AFileName)
{
    TPicture picture;
    try {
        if (!ImportOverlayPicture(AFileName, picture))
            return nullptr;
    } catch (const std::exception& e) {
        // Reported here so that no error leaves the command that asked for the import.
        MessageDlg(QString::fromLocal8Bit(e.what()), mtError, {mbOK});
        return nullptr;
    }
    TOverlayImageEntity* item = AImages.Add();
    item->SetPicture(picture);
    item->SetCaption(QFileInfo(AFileName).fileName());
    item->SetWidthMM(OverlayImportWidthMM);
    item->SetHeightMM(HeightByAspect(item->Picture(), OverlayImportWidthMM));
    // The paper it is sized for is recorded when it is first laid out.
    item->AutoScaleOptions()->SetAutoScale(true);
    return item;
}

TOverlayImageEntity* AddOverlayImageFromFile(TOverlayImages& AImages)
{
    QString fileName;
    if (!PromptForOpenFileName(fileName, OverlayImageAddTitle(), OverlayImageAddFilter(), OverlayImageAddDefaultExt()))
        return nullptr;
    return AddOverlayImage(AImages, fileName);
}

} // namespace vantrel
