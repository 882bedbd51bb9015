// The demo host: a main window with the chart control and a plan to look at.
//   vantrel_demo [--rows N] [--pert] [--english] [--screenshot FILE] [--print-pdf FILE]

#include "mainwindow.h"
#include "pdfprintout.h"
#include "printsettings.h"

#include "platform/dialogs.h"
#include "print/ganttprintpreview.h"

#include <QtCore/QCommandLineParser>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

bool IsOption(const QByteArray& AArgument, const char* AOption)
{
    return AArgument == AOption || AArgument.startsWith(QByteArray(AOption) + '=');
}

// Without a display nobody can answer a message box: each message goes to standard error and is
// taken as read.
class MessagesToStandardError {
public:
    MessagesToStandardError()
        : m_previous(vantrel::SetMessageAnswerer([](const vantrel::TMessageRequest& ARequest) {
            std::fprintf(stderr, "%s\n", qPrintable(ARequest.Text));
            return vantrel::mrOk;
        }))
    {
    }
    ~MessagesToStandardError() { vantrel::SetMessageAnswerer(std::move(m_previous)); }
    MessagesToStandardError(const MessagesToStandardError&) = delete;
    MessagesToStandardError& operator=(const MessagesToStandardError&) = delete;

private:
    vantrel::TMessageAnswerer m_previous;
};

// Prints the window's plan with the demo's page settings into the file, on A4 landscape, and
// writes the number of pages to standard output. Reads and writes no print profile.
int PrintPdf(demo::MainWindow& AWindow, const QString& AFileName)
{
    const MessagesToStandardError messages;
    vantrel::TGanttPrintPreview* preview = AWindow.PrintPreview();
    preview->Storage()->SetIniFileName(QString());
    preview->PageSettings()->SetSaveProfileOnPreviewClose(false);
    const demo::PdfPrintout printout = AWindow.PrintToPdf(AFileName, demo::A4Landscape());
    if (!printout.printed) {
        std::fprintf(stderr, "could not print %s%s%s\n", qPrintable(AFileName), printout.error.isEmpty() ? "" : ": ",
                     qPrintable(printout.error));
        return 1;
    }
    std::printf("%d\n", printout.pages);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // A screenshot or a PDF needs no display: choose the offscreen platform before Qt starts.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if ((IsOption(arg, "--screenshot") || IsOption(arg, "--print-pdf")) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the Vantrel chart control with a sample plan."));
    parser.addHelpOption();
    const QCommandLineOption rows(QStringLiteral("rows"), QStringLiteral("Show a generated plan of N tasks: work packages of ten over about two years."),
                                  QStringLiteral("N"));
    const QCommandLineOption pert(QStringLiteral("pert"), QStringLiteral("Start in the PERT chart."));
    const QCommandLineOption english(QStringLiteral("english"), QStringLiteral("Start with English texts."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the window into a PNG file and exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption printPdf(QStringLiteral("print-pdf"),
                                      QStringLiteral("Print the plan on A4 landscape into a PDF file, write the number of pages and exit."),
                                      QStringLiteral("FILE"));
    parser.addOptions({rows, pert, english, screenshot, printPdf});
    parser.process(app);

    demo::DemoOptions options;
    if (parser.isSet(rows)) {
        bool ok = false;
        options.rows = parser.value(rows).toInt(&ok);
        if (!ok || options.rows < 1 || options.rows > 1000000) {
            std::fprintf(stderr, "--rows takes a number from 1 to 1000000\n");
            return 2;
        }
    }
    options.pert = parser.isSet(pert);
    options.english = parser.isSet(english);

    demo::MainWindow window(options);
    window.resize(demo::kWindowSize);
    if (parser.isSet(screenshot) || parser.isSet(printPdf)) {
        window.show();
        window.LoadPendingPlan();
        QApplication::processEvents();
    }
    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        if (!window.grab().save(file, "PNG")) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            return 1;
        }
    }
    if (parser.isSet(printPdf))
        return PrintPdf(window, parser.value(printPdf));
    if (parser.isSet(screenshot))
        return 0;
    window.show();
    return app.exec();
}
