// The demo host: a main window with the chart control and a plan to look at.
//   vantrel_demo [--rows N] [--pert] [--english] [--screenshot FILE]

#include "mainwindow.h"

#include <QtCore/QCommandLineParser>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // A screenshot needs no display: choose the offscreen platform before Qt starts.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if ((arg == "--screenshot" || arg.startsWith("--screenshot=")) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
    parser.addOptions({rows, pert, english, screenshot});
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
    if (parser.isSet(screenshot)) {
        window.show();
        window.LoadPendingPlan();
        QApplication::processEvents();
        const QString file = parser.value(screenshot);
        if (!window.grab().save(file, "PNG")) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            return 1;
        }
        return 0;
    }
    window.show();
    return app.exec();
}
