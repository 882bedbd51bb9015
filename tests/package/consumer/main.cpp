/*
 * Acts as a host program of the package: it loads the English texts, constructs a chart, prints a
 * text, a year and the version, and returns 2 on a version mismatch, 1 on a wrong text and 0
 * otherwise.
 */
#include <vantrel/control/orbelle.h>
#include <vantrel/foundation/ganttresources.h>
#include <vantrel/platform/datetime.h>
#include <vantrel/version.h>

#include <QApplication>

#include <cstdio>
#include <cstring>

// The package puts only the folder above vantrel/ on the include path.
#if __has_include(<platform/datetime.h>) || __has_include(<control/orbelle.h>)
#error "the library's folders are on the host's include path"
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vantrel::CreateDefaultRessources_ENG();
    const QByteArray text = vantrel::_grs_movetask.Text().toUtf8();
    vantrel::TVantrel chart;
    std::printf("%s %d %s\n", text.constData(), vantrel::YearOf(45292.0), VANTREL_VERSION_STR);
    if (std::strcmp(VANTREL_VERSION_STR, PACKAGE_VERSION) != 0)
        return 2;
    return text == "Reschedule Task" ? 0 : 1;
}
