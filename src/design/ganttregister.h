#pragma once
// The designer plugin: the chart and the small widgets on the palette group "Orbelle 3", the
// chart's task-menu entry for its columns, and the two designer hooks, set while the plugin is
// loaded. The print preview is no widget: hosts create it in code.

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>
#include <optional>

class QExtensionFactory;
class QExtensionManager;

namespace vantrel::design {

/// The palette group of the widgets.
QString PaletteGroup();
/// The pack's name and version, as a splash screen would show it; the widgets' "what's this"
/// texts carry it.
QString SplashCaption();

/// A string property that holds data, not text. A widget dropped on a form starts with the
/// initial value marked untranslatable, and the form keeps that mark through later changes
/// (the domXml notr mark alone only hides the translation settings in the property
/// editor). Read-only properties have no initial value.
struct TDataString {
    QString Name;
    std::optional<QString> Initial = std::nullopt;
};

/// What the palette shows of one widget and how the designer creates it.
struct TWidgetDescription {
    QString ClassName;
    QString IncludeFile;
    QString ToolTip;
    QString WhatsThis;
    /// The object name of the first one on a form.
    QString ObjectName;
    QSize DefaultSize;
    std::function<QIcon()> Icon;
    std::function<QWidget*(QWidget* AParent)> Create;
    /// Whether the widget has a task menu for its columns (the chart).
    bool HasColumnsTaskMenu = false;
    /// String properties that hold data, not text: the form stores them untranslated, so that
    /// the generated code sets them once and retranslating the form leaves them alone.
    QList<TDataString> DataStrings = {};
};

/// The columns of a chart without columns, as the chart's "Columns" property writes them.
QString NoColumnsText();
/// The class name without its namespace, as the widget box shows it.
QString PlainClassName(const QString& AClassName);

/// One widget of the palette.
class TGanttWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    TGanttWidgetPlugin(TWidgetDescription ADescription, QObject* AParent);
    ~TGanttWidgetPlugin() override;

    QString name() const override { return FDescription.ClassName; }
    QString group() const override { return PaletteGroup(); }
    QString toolTip() const override { return FDescription.ToolTip; }
    QString whatsThis() const override { return FDescription.WhatsThis; }
    QString includeFile() const override { return FDescription.IncludeFile; }
    QIcon icon() const override { return FDescription.Icon(); }
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* AParent) override { return FDescription.Create(AParent); }
    bool isInitialized() const override { return FInitialized; }
    /// Registers the columns task menu with the form editor (the chart only).
    void initialize(QDesignerFormEditorInterface* ACore) override;
    QString domXml() const override;

private:
    TWidgetDescription FDescription;
    bool FInitialized = false;
    QPointer<QExtensionManager> FExtensionManager;
    QExtensionFactory* FTaskMenuFactory = nullptr;
};

/// The plugin's root object: the widgets of the palette in their order. Creating it sets the
/// chart's designer hooks, destroying it clears them.
class TGanttWidgetCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TGanttWidgetCollection(QObject* AParent = nullptr);
    ~TGanttWidgetCollection() override;

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

private:
    QList<QDesignerCustomWidgetInterface*> FWidgets;
};

/// The palette's icons, drawn here so that the plugin needs no files beside it.
QIcon ChartIcon();
QIcon FlatButtonIcon();
QIcon DurationSpinIcon();
QIcon ImageComboBoxIcon();

} // namespace vantrel::design
