// Fuzz targets of the print readers: profiles (with their picture files) and legend files. Each
// input is read, saved and read again; a legend is also drawn.

#include "print/gantt20legendedrawer.h"
#include "print/gantt20legendestruktur.h"
#include "print/ganttprintpreview.h"

#include "legendtestsupport.h"
#include "printtestsupport.h"

#include "common/fuzzsupport.h"
#include "common/testsupport.h"
#include "platform/canvas.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

// Sends every input through the owner's profile file: load as Plan A, save as Plan B, load into
// fresh options, so that the comparison sees only what the file carried.
TEST(PrintReadersFuzz, Profiles)
{
    FakePrintPreview owner;
    WriteFile(owner.Folder() + QStringLiteral("/bg.bmp"), TinyBmp(1, 2, 3));
    WriteFile(owner.ImageFolder() + QStringLiteral("/logo.bmp"), TinyBmp(4, 5, 6));
    // The second overlay image has a name and an alignment but neither file nor width, so entries
    // with missing keys are among the inputs from the start.
    const std::vector<QByteArray> seeds{QByteArray(
        "[Plan A]\r\nVersion=420\r\nPage Margins-Left=10\r\nZoom-Zoom=87,5\r\nZoom-FitToPage=1\r\n"
        "Page Title-title_font face=Arial\r\nPage Title-title_font size=12\r\nPage Title-title_contents=a_NEXTLINESEPARATORCR_b\r\n"
        "Page Setup-Background file=bg.bmp\r\nGantt options-Columns=Name_NEXTLINESEPARATORCR_Dauer\r\n"
        "Header and Footer-box1_isImage=1\r\nHeader and Footer-box1_imageFile=bg.bmp\r\nOverlayimages count=2\r\n"
        "Overlayimages pic0=Logo\r\nOverlayimages idfilename0=logo.bmp\r\nOverlayimages width0=50\r\n"
        "Overlayimages pic1=x\r\nOverlayimages alignTO1=3\r\n")};
    RunFuzz("profiles", seeds, [&](const QByteArray& data) {
        ASSERT_TRUE(WriteFile(owner.ProfileFile(), data));
        TPrintPreviewOptions o(&owner);
        QString notice;
        // Refusing an input is a valid outcome, since altered bytes may leave no Plan A to find;
        // once Plan B has been saved, though, a failed load is an error.
        if (!o.LoadFromProfile(QStringLiteral("Plan A"), &notice))
            return;
        if (!o.SaveAsProfile(QStringLiteral("Plan B")))
            return;
        TPrintPreviewOptions back(&owner);
        ASSERT_TRUE(back.LoadFromProfile(QStringLiteral("Plan B")));
        EXPECT_EQ(back.OverlayImages()->Count(), o.OverlayImages()->Count());
        EXPECT_EQ(back.Title()->Text(), o.Title()->Text());
    });
}

TEST(PrintReadersFuzz, LegendFiles)
{
    TLegendHandler legend;
    legend.CreateNewLegend(TRowAlignment::raCenter, 1, 1, 30, 60);
    legend.Legende.LegendRow[0].Cells[0].Text = QStringLiteral("  Maß²\r\nzweite");
    legend.AddBitmapToCell(0, 1, SolidBitmap(2, 2, clRed));
    legend.CreateNewBorder(0, 0, 1, 1, clBlue, 2);
    // The seed is saved by the handler itself, so it is in the format that LoadFromBytes reads.
    const std::vector<QByteArray> seeds{legend.SaveToBytes()};
    QImage image(200, 120, QImage::Format_RGB32);
    RunFuzz("legend files", seeds, [&](const QByteArray& data) {
        TLegendHandler read;
        // No result is checked here: whatever the load leaves in the legend must still be drawn
        // and saved.
        read.LoadFromBytes(data);
        read.DrawWidth = 200;
        read.DrawHeight = 120;
        TCanvas canvas(&image);
        TLegendDrawer drawer(&canvas, &read, read.DefaultSettings);
        drawer.DrawLegende();
        const QByteArray again = read.SaveToBytes();
        TLegendHandler back;
        back.LoadFromBytes(again);
        // The counts are asserted, not just expected, because the loops index back with the counts
        // of read.
        ASSERT_EQ(back.RowCount(), read.RowCount());
        for (int r = 0; r < read.RowCount(); ++r) {
            ASSERT_EQ(back.CellCount(r), read.CellCount(r));
            // Trimming lets blanks at either end differ: the seed's text, with its two leading
            // blanks, is compared from the M on.
            for (int c = 0; c < read.CellCount(r); ++c)
                EXPECT_EQ(CellOf(back, r, c).Text.trimmed(), CellOf(read, r, c).Text.trimmed());
        }
    });
}
