#pragma once
// A small chart painted by the control's drawer into an image: columns with captions, rows with
// texts, fixed fonts, and the image kept when a test fails.

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "render/ganttdrawer.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test {

inline constexpr TRect kNotDrawn(-1, -1, -1, -1);

/// A font that exists on every machine the tests run on.
inline void UseDrawerTestFont(TFont& AFont, int AHeight = -11)
{
    AFont.SetName(QStringLiteral("DejaVu Sans"));
    AFont.SetHeight(AHeight);
    AFont.SetColor(clBlack);
    AFont.SetStyle({});
}

/// A picture of one colour.
inline std::unique_ptr<TPicture> OneColourPicture(int AWidth, int AHeight, TColor AColor, bool ABitmap = false)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor)));
    auto picture = std::make_unique<TPicture>();
    if (ABitmap) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetImage(image);
        picture->SetGraphic(std::move(bitmap));
    } else {
        auto png = std::make_unique<TPngImage>();
        png->SetImage(image);
        picture->SetGraphic(std::move(png));
    }
    return picture;
}

/// One control of 600 x 300 with the indicator column, three columns of widths 100, 80 and 60,
/// and the drawer's paint into an image of the control's size.
struct DrawerChart : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttDrawer* drawer = control.Drawer();
    QImage image = NewImage(600, 300, clWhite);

    void SetUp() override
    {
        control.resize(600, 300);
        UseDrawerTestFont(*control.IndicatorColumn()->Font());
        UseDrawerTestFont(*control.IndicatorColumn()->FontRow());
        control.IndicatorColumn()->SetAutoWidth(false);
        control.IndicatorColumn()->SetWidth(40);
        for (int w : {100, 80, 60}) {
            TGanttColumn* column = dc->AddColumn();
            column->SetWidth(w);
            column->SetCaption(QStringLiteral("C%1").arg(control.Columns()->Count() - 1));
            UseDrawerTestFont(column->Font());
        }
    }

    TGanttColumn* Column(int i) { return control.Columns()->Items(i); }

    /// A row with its cells' texts and test fonts.
    TGanttRow* AddRow(const QStringList& ATexts = {}, TGanttRow* AParent = nullptr)
    {
        TGanttRow* row = AParent ? dc->AddChildRow(AParent) : dc->AddRow();
        for (int i = 0; i < row->CellCount(); ++i) {
            UseDrawerTestFont(row->GetGanttCell(i)->Font());
            if (i < ATexts.size())
                row->GetGanttCell(i)->SetText(ATexts[i]);
        }
        return row;
    }

    /// Paints the whole control with the drawer (screen or printing) into the image.
    const QImage& Paint(bool APrinting = false, bool ATree = true, bool AHeader = true, bool ATable = true)
    {
        image = NewImage(600, 300, clWhite);
        TCanvas canvas(&image);
        drawer->SetPrinting(APrinting);
        drawer->Draw(canvas, TRect(0, 0, 600, 300), ATree, AHeader, ATable, true);
        drawer->SetPrinting(false);
        canvas.ReleaseHandle();
        return image;
    }
};

} // namespace vantrel::test

namespace {

// Parameter rows print as their name.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os)
{
    return os << c.name;
}

} // namespace
