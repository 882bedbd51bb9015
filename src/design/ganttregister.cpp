#include "ganttregister.h"

#include "control/orbelle.h"
#include "foundation/ganttuicomps.h"
#include "ganttregister_hooks.h"
#include "ganttregister_taskmenu.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

namespace vantrel::design {

namespace {

QString WhatsThis(const QString& ADescription)
{
    return ADescription + QStringLiteral("\n\n") + SplashCaption();
}

QWidget* CreateChart(QWidget* AParent)
{
    auto* chart = new TVantrel(AParent);
    // The badge, the print marks and the column frames show while the chart is designed.
    chart->SetDesigning(true);
    return chart;
}

QList<TWidgetDescription> PaletteWidgets()
{
    return {
        {QStringLiteral("vantrel::TVantrel"), QStringLiteral("control/orbelle.h"),
         QStringLiteral("Project plan chart: task table with a Gantt or PERT chart"),
         WhatsThis(QStringLiteral("A chart control for project plans: a task table with in-place editing beside "
                                  "a Gantt or PERT chart, with calendars, links, the critical path and undo. "
                                  "Its columns are edited with \"Edit columns\u2026\" in its context menu.")),
         QStringLiteral("chart"), QSize(450, 278), &ChartIcon, &CreateChart, true},
        {QStringLiteral("vantrel::TGanttFlatButton"), QStringLiteral("foundation/ganttuicomps.h"),
         QStringLiteral("Flat button with picture and caption"),
         WhatsThis(QStringLiteral("A flat button with a picture and a caption that turns hot under the mouse.")),
         QStringLiteral("flatButton"), QSize(75, 25), &FlatButtonIcon,
         [](QWidget* AParent) -> QWidget* { return new TGanttFlatButton(AParent); }},
        {QStringLiteral("vantrel::TGanttDurationSpin"), QStringLiteral("foundation/ganttuicomps.h"),
         QStringLiteral("Duration editor in hours, days or weeks"),
         WhatsThis(QStringLiteral("An editor of a duration with its unit word and spin buttons.")),
         QStringLiteral("durationSpin"), QSize(121, 21), &DurationSpinIcon,
         [](QWidget* AParent) -> QWidget* { return new TGanttDurationSpin(AParent); }},
        {QStringLiteral("vantrel::TGanttImageComboBox"), QStringLiteral("foundation/ganttuicomps.h"),
         QStringLiteral("Combo box with pictures from an image list"),
         WhatsThis(QStringLiteral("A combo box that shows a picture of an image list before each entry.")),
         QStringLiteral("imageComboBox"), QSize(145, 22), &ImageComboBoxIcon,
         [](QWidget* AParent) -> QWidget* { return new TGanttImageComboBox(AParent); }},
    };
}

} // namespace

QString PaletteGroup()
{
    return QStringLiteral("Orbelle 3");
}

QString SplashCaption()
{
    return QStringLiteral("Quenzel VCL ") + QStringList{QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"),
                                                        QStringLiteral("0")}
                                                 .join(QLatin1Char('.'));
}

TGanttWidgetPlugin::TGanttWidgetPlugin(TWidgetDescription ADescription, QObject* AParent)
    : QObject(AParent)
    , FDescription(std::move(ADescription))
{
}

TGanttWidgetPlugin::~TGanttWidgetPlugin()
{
    // The factory's code lives in this plugin: the form editor must not keep it past us.
    if (FExtensionManager && FTaskMenuFactory) {
        FExtensionManager->unregisterExtensions(FTaskMenuFactory, QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)));
        delete FTaskMenuFactory;
    }
}

void TGanttWidgetPlugin::initialize(QDesignerFormEditorInterface* ACore)
{
    if (FInitialized)
        return;
    FInitialized = true;
    if (!FDescription.HasColumnsTaskMenu || !ACore || !ACore->extensionManager())
        return;
    FExtensionManager = ACore->extensionManager();
    FTaskMenuFactory = new TGanttTaskMenuFactory(FExtensionManager);
    FExtensionManager->registerExtensions(FTaskMenuFactory, QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)));
}

QString TGanttWidgetPlugin::domXml() const
{
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(FDescription.ClassName, FDescription.ObjectName)
        .arg(FDescription.DefaultSize.width())
        .arg(FDescription.DefaultSize.height());
}

TGanttWidgetCollection::TGanttWidgetCollection(QObject* AParent)
    : QObject(AParent)
{
    for (TWidgetDescription& description : PaletteWidgets())
        FWidgets.append(new TGanttWidgetPlugin(std::move(description), this));
    InstallDesignerHooks();
}

TGanttWidgetCollection::~TGanttWidgetCollection()
{
    RemoveDesignerHooks();
}

} // namespace vantrel::design
