/*
 * Holds the palette as a table of widget descriptions and wraps each row in a plugin object that
 * answers the designer from its row. The collection builds the plugins when it is created and sets
 * the designer hooks after them; its destructor takes the hooks away. A row that asks for a
 * columns task menu gets a factory in initialize, registered with the form editor's extension
 * manager and withdrawn in the plugin's destructor. domXml writes the form fragment that a newly
 * dropped widget starts from.
 */
#include "ganttregister.h"

#include "control/orbelle.h"
#include "foundation/ganttuicomps.h"
#include "ganttregister_formwindow.h"
#include "ganttregister_hooks.h"
#include "ganttregister_selectioneditor.h"
#include "ganttregister_taskmenu.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

namespace vantrel::design {

namespace {

QString WhatsThis(const QString& ADescription)
{
    return ADescription + QStringLiteral("\n\n") + SplashCaption();
}

// The chart has a named factory because it must pass through FollowFormWindow before the designer
// receives it; the other rows only construct their widget, in a lambda.
QWidget* CreateChart(QWidget* AParent)
{
    auto* chart = new TVantrel(AParent);
    FollowFormWindow(chart);
    return chart;
}

// The rows fill TWidgetDescription by position, so a field added or moved there must be matched
// here. The rows of the small widgets end with the factory and take the defaults: no task menu and
// no data strings.
QList<TWidgetDescription> PaletteWidgets()
{
    // Columns has an initial value and Version has none, so domXml writes a property specification
    // for both but a property element for Columns alone.
    return {
        {QStringLiteral("vantrel::TVantrel"), ChartIncludeFile(),
         QStringLiteral("Project plan chart: task table with a Gantt or PERT chart"),
         WhatsThis(QStringLiteral("A chart control for project plans: a task table with in-place editing beside "
                                  "a Gantt or PERT chart, with calendars, links, the critical path and undo. "
                                  "Its columns are edited with \"Edit columns\u2026\" in its context menu.")),
         QStringLiteral("chart"), QSize(450, 278), &ChartIcon, &CreateChart, true,
         {{QStringLiteral("Columns"), NoColumnsText()}, {QStringLiteral("Version")}}},
        {QStringLiteral("vantrel::TGanttFlatButton"), LibraryHeader(u"foundation/ganttuicomps.h"),
         QStringLiteral("Flat button with picture and caption"),
         WhatsThis(QStringLiteral("A flat button with a picture and a caption that turns hot under the mouse.")),
         QStringLiteral("flatButton"), QSize(75, 25), &FlatButtonIcon,
         [](QWidget* AParent) -> QWidget* { return new TGanttFlatButton(AParent); }},
        {QStringLiteral("vantrel::TGanttDurationSpin"), LibraryHeader(u"foundation/ganttuicomps.h"),
         QStringLiteral("Duration editor in hours, days or weeks"),
         WhatsThis(QStringLiteral("An editor of a duration with its unit word and spin buttons.")),
         QStringLiteral("durationSpin"), QSize(121, 21), &DurationSpinIcon,
         [](QWidget* AParent) -> QWidget* { return new TGanttDurationSpin(AParent); }},
        {QStringLiteral("vantrel::TGanttImageComboBox"), LibraryHeader(u"foundation/ganttuicomps.h"),
         QStringLiteral("Combo box with pictures from an image list"),
         WhatsThis(QStringLiteral("A combo box that shows a picture of an image list before each entry.")),
         QStringLiteral("imageComboBox"), QSize(145, 22), &ImageComboBoxIcon,
         [](QWidget* AParent) -> QWidget* { return new TGanttImageComboBox(AParent); }},
    };
}

} // namespace

QString NoColumnsText()
{
    return QStringLiteral("[]");
}

QString PlainClassName(const QString& AClassName)
{
    // Section -1 is the part after the last separator: "vantrel::TVantrel" gives "TVantrel", and a
    // name without "::" comes back whole.
    return AClassName.section(QStringLiteral("::"), -1);
}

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
        // The interface id must be the one initialize registered with, and the factory must still
        // exist here, so the deletion follows. If the manager was destroyed first, its QPointer is
        // null and neither step runs.
        FExtensionManager->unregisterExtensions(FTaskMenuFactory, QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)));
        delete FTaskMenuFactory;
    }
}

void TGanttWidgetPlugin::initialize(QDesignerFormEditorInterface* ACore)
{
    // A repeated call must not register a second factory. The flag is set before the checks below,
    // so widgets without a task menu also report themselves initialized; a first call with a null
    // core counts as well, and a later call then registers nothing.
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
    // The widget box shows the plain class name; the form and the generated code keep the
    // namespace. Data strings are marked untranslatable.
    QString specifications;
    // Both lists stay empty for a widget without data strings, and their markers in the template
    // then vanish.
    QString initialValues;
    for (const TDataString& data : FDescription.DataStrings) {
        // The specification is written for each data string, the property element only for one
        // with an initial value. That value is escaped because it becomes XML text.
        specifications += QStringLiteral("    <stringpropertyspecification name=\"%1\" notr=\"true\" type=\"singleline\"/>\n")
                              .arg(data.Name);
        if (data.Initial)
            initialValues += QStringLiteral("  <property name=\"%1\" stdset=\"0\">\n"
                                            "   <string notr=\"true\">%2</string>\n"
                                            "  </property>\n")
                                 .arg(data.Name, data.Initial->toHtmlEscaped());
    }
    // Each arg call fills the lowest markers still left, so the calls must keep this order: %1 to
    // %3 are the names, %4 and %5 the size, %6 to %8 the header, the specifications and the
    // initial values. %8 stands ahead of %6 in the text because the property elements belong
    // inside the widget element. The three last strings go in together in one pass, so a percent
    // sign in an initial value is not taken for a marker.
    return QStringLiteral("<ui language=\"c++\" displayname=\"%1\">\n"
                          " <widget class=\"%2\" name=\"%3\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%4</width><height>%5</height></rect>\n"
                          "  </property>\n"
                          "%8"
                          " </widget>\n"
                          " <customwidgets>\n"
                          "  <customwidget>\n"
                          "   <class>%2</class>\n"
                          "   <header>%6</header>\n"
                          "   <propertyspecifications>\n"
                          "%7"
                          "   </propertyspecifications>\n"
                          "  </customwidget>\n"
                          " </customwidgets>\n"
                          "</ui>\n")
        .arg(PlainClassName(FDescription.ClassName), FDescription.ClassName, FDescription.ObjectName)
        .arg(FDescription.DefaultSize.width())
        .arg(FDescription.DefaultSize.height())
        .arg(FDescription.IncludeFile.toHtmlEscaped(), specifications, initialValues);
}

TGanttWidgetCollection::TGanttWidgetCollection(QObject* AParent)
    : QObject(AParent)
{
    // The plugins are children of the collection, which deletes them; the list only points to
    // them. The loop takes a plain reference so that each description can be moved out of the
    // temporary list.
    for (TWidgetDescription& description : PaletteWidgets())
        FWidgets.append(new TGanttWidgetPlugin(std::move(description), this));
    InstallDesignerHooks();
}

TGanttWidgetCollection::~TGanttWidgetCollection()
{
    // The child plugins are deleted by the QObject base after this body, so the hooks are gone
    // before the plugins are.
    RemoveDesignerHooks();
}

} // namespace vantrel::design
