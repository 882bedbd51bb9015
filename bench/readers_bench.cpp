// Reading large but legal files from outside: an INI text, a legend at its bounds, and drawing
// that legend.

#include "benchmain.h"

#include "platform/canvas.h"
#include "platform/inifile.h"
#include "print/gantt20legendedrawer.h"
#include "print/gantt20legendestruktur.h"

#include <QtGui/QImage>

using namespace vantrel;

namespace {

/// An INI text of about the given size: a profile-like section per 200 keys, values of mixed length.
QByteArray IniText(qint64 bytes)
{
    QByteArray text;
    text.reserve(bytes + 256);
    int key = 0;
    while (text.size() < bytes) {
        if (key % 200 == 0)
            text += "[Profil " + QByteArray::number(key / 200) + "]\r\n";
        text += "Page Title-title_font size" + QByteArray::number(key) + "=" + QByteArray(key % 61, 'x') + "\r\n";
        ++key;
    }
    return text;
}

void BM_IniRead(benchmark::State& state)
{
    const QByteArray text = IniText(state.range(0) << 20);
    for (auto _ : state) {
        TIniFile ini;
        ini.SetBytes(text);
        benchmark::DoNotOptimize(ini.ReadInteger(QStringLiteral("Profil 3"), QStringLiteral("Page Title-title_font size650"), 0));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_IniRead)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

/// A legend file of the given number of cells sharing the most text a legend may hold.
QByteArray LegendAtTheBounds(int cells)
{
    TLegendHandler legend;
    const int perRow = 20;
    const int rows = (cells + perRow - 1) / perRow;
    legend.CreateNewLegend(TRowAlignment::raLeft, rows - 1, perRow - 1, 40, 100);
    const int length = std::min<int>(TLegendHandler::MaxCellTextLength, TLegendHandler::MaxTextLength / cells);
    QString text;
    while (text.size() < length)
        text += QStringLiteral("Bauabschnitt ");
    text.truncate(length);
    for (TLegendRow& row : legend.Legende.LegendRow)
        for (TLegendCell& cell : row.Cells)
            cell.Text = text;
    return legend.SaveToBytes();
}

void BM_LegendLoad(benchmark::State& state)
{
    const QByteArray bytes = LegendAtTheBounds(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TLegendHandler legend;
        legend.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(legend.RowCount());
    }
}
BENCHMARK(BM_LegendLoad)->Arg(100)->Arg(TLegendHandler::MaxCells)->Unit(benchmark::kMillisecond);

void BM_LegendDraw(benchmark::State& state)
{
    TLegendHandler legend;
    legend.LoadFromBytes(LegendAtTheBounds(static_cast<int>(state.range(0))));
    legend.DrawWidth = 2000;
    legend.DrawHeight = 2000;
    QImage image(2000, 2000, QImage::Format_RGB32);
    for (auto _ : state) {
        TCanvas canvas(&image);
        TLegendDrawer drawer(&canvas, &legend, legend.DefaultSettings);
        drawer.DrawLegende();
    }
}
BENCHMARK(BM_LegendDraw)->Arg(100)->Arg(TLegendHandler::MaxCells)->Unit(benchmark::kMillisecond);

} // namespace

VANTREL_BENCHMARK_MAIN()
