// What printing costs from the print dialog to the file: the print preview component's print
// dialog confirmed, the chart laid out for the PDF printer, every page rendered into the file and
// the screen layout put back.
//
// - BM_PrintToPdf/<rows>/<scaling>: the linked task rows of renderscale_chart.h over one quarter
//   printed into a PDF file; scaling "width" fits the chart to one page width, "high" scales it
//   to rows/100 pages high. Counters: the pages printed and the file's bytes per page. A layout
//   that needs more pages than a printout may have is reported as an error.

#include "renderscale_chart.h"

#include "platform/dialogs.h"
#include "platform/printerbackends.h"
#include "print/dlgganttprintform.h"
#include "print/ganttprintpreview.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialog>

#include <string>

using namespace vantrel;
using namespace renderscale;

namespace {

int PdfPageCount(const QString& APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(file.readAll());
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

TModalResult ConfirmPrintDialog(QDialog& AForm)
{
    auto* dialog = dynamic_cast<TfrmGanttPrintForm*>(&AForm);
    if (!dialog)
        return mrCancel;
    dialog->bnOkBtnClick();
    return static_cast<TModalResult>(dialog->result());
}

void PrintToPdf(benchmark::State& state, int ATasks, bool AHigh)
{
    ScaleChart& chart = ChartFor(ATasks, true);
    chart.Place(tmDay, ScaleChart::posTop, gtGantt);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    TPrinterBackendScope pdf(std::make_unique<TPdfPrinterBackend>(path));
    TGanttPrintPreview preview;
    preview.SetVantrel(chart.control.get());
    preview.Storage()->SetIniFileDataDir(dir.path());
    preview.Storage()->SetImageDataDir(dir.path());
    TPrintPreviewOptions* o = preview.PageSettings();
    o->SetGanttRangeAuto(false);
    o->SetGanttRangeStart(PlanStart() - 7);
    o->SetGanttRangeEnd(PlanStart() + 91);
    if (AHigh) {
        o->SetScaleToPagesHeight(true);
        o->SetScaleToPageHeightCount(std::max(chart.control->GetVisibleRowCount() / 100, 1));
    } else {
        o->SetScaleToPagesWidth(true);
        o->SetScaleToPageWidthCount(1);
    }
    TScriptedModalForms forms(ConfirmPrintDialog);
    for (auto _ : state) {
        TScriptedMessages messages;
        preview.ShowPrintDlg(QString());
        if (!messages.Requests().empty()) {
            state.SkipWithError(messages.Requests().front().Text.toStdString().c_str());
            return;
        }
    }
    const int pages = PdfPageCount(path);
    state.counters["pages"] = pages;
    state.counters["bytes_per_page"] = pages > 0 ? static_cast<double>(QFileInfo(path).size()) / pages : 0.0;
}

void Register()
{
    for (int high : {0, 1})
        for (int tasks : {1000, 10000, 100000}) {
            const std::string name = "BM_PrintToPdf/" + std::to_string(tasks) + (high ? "/high" : "/width");
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                PrintToPdf(state, tasks, high != 0);
            })->Unit(benchmark::kMillisecond)->Iterations(tasks >= 10000 ? 1 : 3);
        }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
