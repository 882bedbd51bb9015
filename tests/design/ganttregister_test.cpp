// The widget collection as the designer sees it: group, order, include files, icons and texts,
// the widgets it creates, and the designer hooks it sets while it exists.

#include "designchart.h"
#include "ganttregister.h"
#include "ganttregister_selectioneditor.h"
#include "common/testsupport.h"

#include "foundation/ganttuicomps.h"

#include <QtCore/QPluginLoader>
#include <QtCore/QXmlStreamReader>

using namespace vantrel;
using namespace vantrel::design;

namespace {

// Keeps the collection's order, which the order test below relies on when it compares whole lists.
QStringList Names(const TGanttWidgetCollection& collection)
{
    QStringList names;
    for (QDesignerCustomWidgetInterface* widget : collection.customWidgets())
        names.append(widget->name());
    return names;
}

// Finds a plugin by its full class name, namespace included, and gives null when there is none.
// Most callers use the result without a check, so a renamed class would crash those tests rather
// than fail them. The collection has to stay alive while the plugin is in use.
QDesignerCustomWidgetInterface* WidgetNamed(const TGanttWidgetCollection& collection, const QString& name)
{
    for (QDesignerCustomWidgetInterface* widget : collection.customWidgets())
        if (widget->name() == name)
            return widget;
    return nullptr;
}

} // namespace

TEST(WidgetCollection, HoldsTheChartAndTheSmallWidgetsInOrderInOneGroup)
{
    TGanttWidgetCollection collection;
    EXPECT_EQ(Names(collection),
              QStringList({QStringLiteral("vantrel::TVantrel"), QStringLiteral("vantrel::TGanttFlatButton"),
                           QStringLiteral("vantrel::TGanttDurationSpin"), QStringLiteral("vantrel::TGanttImageComboBox")}));
    for (QDesignerCustomWidgetInterface* widget : collection.customWidgets()) {
        EXPECT_EQ(widget->group(), QStringLiteral("Orbelle 3")) << widget->name().toStdString();
        EXPECT_FALSE(widget->isContainer());
        EXPECT_FALSE(widget->icon().isNull()) << widget->name().toStdString();
        EXPECT_FALSE(widget->toolTip().isEmpty());
        EXPECT_TRUE(widget->whatsThis().contains(QStringLiteral("Quenzel VCL 3.0.0.0"))) << widget->name().toStdString();
    }
}

TEST(WidgetCollection, TheSplashCaptionNamesThePackAndItsVersion)
{
    EXPECT_EQ(SplashCaption(), QStringLiteral("Quenzel VCL 3.0.0.0"));
}

// Searches for a part of the name, so the check holds whatever prefix or namespace such a class
// would have.
TEST(WidgetCollection, OffersNoPrintPreviewBecauseItIsNoWidget)
{
    TGanttWidgetCollection collection;
    for (const QString& name : Names(collection))
        EXPECT_FALSE(name.contains(QStringLiteral("PrintPreview")));
}

// One palette entry and what its plugin must report. className carries the namespace, as in
// vantrel::TVantrel, while displayName is the plain TVantrel shown to the user; objectName is the
// default name of a dropped widget.
struct PaletteCase {
    const char* name;
    const char* className;
    const char* includeFile;
    const char* objectName;
    const char* displayName;
};

/// The attributes of the first element of that name in the widget's description.
QXmlStreamAttributes FirstElement(const QString& AXml, QLatin1String AName)
{
    QXmlStreamReader xml(AXml);
    // atEnd() also turns true on a parse error, so broken XML ends the loop. Without a match the
    // attributes are empty, and the callers' comparisons with real names then fail.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == AName)
            return xml.attributes();
    return {};
}

/// The names of the string properties the description marks untranslatable.
QStringList UntranslatedStrings(const QString& AXml)
{
    QStringList names;
    QXmlStreamReader xml(AXml);
    // Only a notr attribute that reads exactly "true" counts. Names are gathered in document
    // order, and the test on the chart compares them in that order.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement
            && xml.name() == QLatin1String("stringpropertyspecification")
            && xml.attributes().value(QLatin1String("notr")) == QLatin1String("true"))
            names.append(xml.attributes().value(QLatin1String("name")).toString());
    // Malformed XML stops the loop early and leaves a short or empty list. Without this check, a
    // broken description would pass for one with no untranslated strings, which is just what the
    // small widgets' test expects.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return names;
}

class PaletteWidget : public ::testing::TestWithParam<PaletteCase> {};

// Follows one plugin from lookup through creation to its XML, so that the class it makes, the
// header it names and the description the designer reads all agree.
TEST_P(PaletteWidget, CreatesItsClassUnderItsIncludeFileAndDescribesItInXml)
{
    const PaletteCase& c = GetParam();
    TGanttWidgetCollection collection;
    QDesignerCustomWidgetInterface* plugin = WidgetNamed(collection, QString::fromLatin1(c.className));
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->includeFile(), QString::fromLatin1(c.includeFile));
    // Declared before the widget is made, because it owns the widget and deletes it at the end of
    // the test.
    QWidget parent;
    QWidget* widget = plugin->createWidget(&parent);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), &parent);
    // metaObject() is virtual, so this names the class really created: a base class or a subclass
    // of the expected one would fail.
    EXPECT_STREQ(widget->metaObject()->className(), c.className);

    const QString xml = plugin->domXml();
    const QXmlStreamAttributes widgetElement = FirstElement(xml, QLatin1String("widget"));
    EXPECT_EQ(widgetElement.value(QLatin1String("class")).toString(), QString::fromLatin1(c.className));
    EXPECT_EQ(widgetElement.value(QLatin1String("name")).toString(), QString::fromLatin1(c.objectName));
    // The display name sits on the outer ui element, not on the widget element, hence the second
    // search.
    EXPECT_EQ(FirstElement(xml, QLatin1String("ui")).value(QLatin1String("displayname")).toString(),
              QString::fromLatin1(c.displayName))
        << "the widget box shows the plain name";
}

INSTANTIATE_TEST_SUITE_P(
    Palette, PaletteWidget,
    ::testing::Values(PaletteCase{"Chart", "vantrel::TVantrel", "<vantrel/control/orbelle.h>", "chart", "TVantrel"},
                      PaletteCase{"FlatButton", "vantrel::TGanttFlatButton", "<vantrel/foundation/ganttuicomps.h>", "flatButton",
                                  "TGanttFlatButton"},
                      PaletteCase{"DurationSpin", "vantrel::TGanttDurationSpin", "<vantrel/foundation/ganttuicomps.h>",
                                  "durationSpin", "TGanttDurationSpin"},
                      PaletteCase{"ImageComboBox", "vantrel::TGanttImageComboBox", "<vantrel/foundation/ganttuicomps.h>",
                                  "imageComboBox", "TGanttImageComboBox"}),
    vantrel::test::NameOfRow());

TEST(WidgetCollection, TheChartsColumnsAndVersionAreDataTheFormDoesNotTranslate)
{
    TGanttWidgetCollection collection;
    EXPECT_EQ(UntranslatedStrings(WidgetNamed(collection, QStringLiteral("vantrel::TVantrel"))->domXml()),
              QStringList({QStringLiteral("Columns"), QStringLiteral("Version")}));
    // The text used for "no columns" must equal what a new chart itself reports, or a freshly
    // dropped chart would differ from its own default.
    EXPECT_EQ(NoColumnsText(), TVantrel().ColumnsText());
    // A chart dropped on a form starts with no columns, marked untranslatable.
    const QString xml = WidgetNamed(collection, QStringLiteral("vantrel::TVantrel"))->domXml();
    // Compares the text as written, line break and indentation included, so a change of layout
    // alone in the XML fails here.
    EXPECT_TRUE(xml.contains(QStringLiteral("<property name=\"Columns\" stdset=\"0\">\n   <string notr=\"true\">[]</string>")))
        << xml.toStdString();
    // Version is therefore listed in the property specifications, as checked above, but gets no
    // value element.
    EXPECT_FALSE(xml.contains(QStringLiteral("<property name=\"Version\""))) << "read-only: nothing to set";
    // The small widgets' strings are captions and unit words: texts a form translates.
    for (const char* name : {"vantrel::TGanttFlatButton", "vantrel::TGanttDurationSpin", "vantrel::TGanttImageComboBox"})
        EXPECT_TRUE(UntranslatedStrings(WidgetNamed(collection, QString::fromLatin1(name))->domXml()).isEmpty()) << name;
}

TEST(WidgetCollection, AChartItCreatesOutsideAFormWindowIsNotBeingDesigned)
{
    // The form editor's preview and a host loading the form create the chart through the
    // plugin too: they show it as it runs.
    TGanttWidgetCollection collection;
    QDesignerCustomWidgetInterface* plugin = WidgetNamed(collection, QStringLiteral("vantrel::TVantrel"));
    // Made without a parent, so the test has to own it. The chart created with a parent further
    // down is owned by that parent instead.
    std::unique_ptr<QWidget> alone(plugin->createWidget(nullptr));
    ASSERT_NE(qobject_cast<TVantrel*>(alone.get()), nullptr);
    EXPECT_FALSE(qobject_cast<TVantrel*>(alone.get())->IsDesigning());
    QWidget preview;
    auto* inPreview = qobject_cast<TVantrel*>(plugin->createWidget(&preview));
    ASSERT_NE(inPreview, nullptr);
    EXPECT_FALSE(inPreview->IsDesigning());
    QWidget other;
    // setParent also moves the ownership to the new parent. The design state is checked again
    // afterwards because a change of parent is when a chart could come to lie in a form window.
    inPreview->setParent(&other);
    EXPECT_FALSE(inPreview->IsDesigning()) << "moving it outside form windows keeps it running";
    EXPECT_FALSE(TVantrel().IsDesigning()) << "a chart made in code is not designed";
}

// These functions are static, so no collection or form is needed to ask them.
TEST(SelectionEditor, AFormHoldingTheChartIncludesTheColumnsTheConstantsAndTheRows)
{
    EXPECT_EQ(TGanttSelectionEditor::RequiresUnits(),
              QStringList({QStringLiteral("<vantrel/model/ganttcolumns.h>"), QStringLiteral("<vantrel/foundation/ganttconsts.h>"),
                           QStringLiteral("<vantrel/model/ganttrows.h>")}));
    EXPECT_EQ(TGanttSelectionEditor::RequiredIncludeHints(), TGanttSelectionEditor::RequiresUnits())
        << "written as the chart's own header is";
    EXPECT_EQ(ChartIncludeFile(), QStringLiteral("<vantrel/control/orbelle.h>"));
    // Passes if the call returns: without a form there is nothing to add the includes to, and null
    // must be accepted.
    TGanttSelectionEditor::AddRequiredUnits(nullptr);
}

// Each plugin keeps its own initialised flag, which has to change even when the form editor passed
// in is null.
TEST(WidgetCollection, InitialisingWithoutAFormEditorIsHarmless)
{
    TGanttWidgetCollection collection;
    for (QDesignerCustomWidgetInterface* widget : collection.customWidgets()) {
        EXPECT_FALSE(widget->isInitialized());
        widget->initialize(nullptr);
        EXPECT_TRUE(widget->isInitialized());
    }
}

// ---- the hooks ----

TEST(DesignerHooks, AreEmptyInTheRuntimeLibrary)
{
    // The hooks are globals shared by the whole test process, so this holds only while no
    // collection is alive. A test that leaked one would make this fail.
    EXPECT_FALSE(static_cast<bool>(_ISelectObject));
    EXPECT_FALSE(static_cast<bool>(_ISelectedObject));
}

// The number of live collections goes 1, 2, 1, 0, and the hooks must stay set until it reaches 0.
// The first one made is also the first to go, so the hooks cannot depend on the instance that set
// them.
TEST(DesignerHooks, AreSetWhileACollectionExistsAndClearedWhenTheLastGoes)
{
    auto first = std::make_unique<TGanttWidgetCollection>();
    EXPECT_TRUE(DesignerHooksInstalled());
    auto second = std::make_unique<TGanttWidgetCollection>();
    first.reset();
    EXPECT_TRUE(DesignerHooksInstalled()) << "another instance still needs them";
    second.reset();
    EXPECT_FALSE(static_cast<bool>(_ISelectObject));
    EXPECT_FALSE(static_cast<bool>(_ISelectedObject));
}

TEST(DesignerHooks, LoadingThePluginSetsThemAndUnloadingClearsThem)
{
    // The path of the built plugin comes from the build as a macro.
    QPluginLoader loader(QStringLiteral(VANTREL_DESIGN_PLUGIN));
    ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
    // instance() creates the plugin's root object, here the collection, and the loader deletes it
    // on unload. The pointer must not be used after unload() below.
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->customWidgets().size(), 4);
    EXPECT_EQ(collection->customWidgets().front()->name(), QStringLiteral("vantrel::TVantrel"));
    // No collection is made in this test itself, so it is the plugin's that set these hooks. That
    // works only if plugin and test share one copy of the library that holds them.
    EXPECT_TRUE(static_cast<bool>(_ISelectObject));
    EXPECT_TRUE(static_cast<bool>(_ISelectedObject));
    EXPECT_TRUE(loader.unload());
    EXPECT_FALSE(static_cast<bool>(_ISelectObject)) << "no hook may point into an unloaded plugin";
    EXPECT_FALSE(static_cast<bool>(_ISelectedObject));
}

using DesignerSelectHook = vantrel::test::DesignChart;

TEST_F(DesignerSelectHook, SelectsTheColumnAloneAndTheSelectedHookReportsIt)
{
    AddColumns({etSingleLineText, etDateTime, etSpinEdit});
    TGanttWidgetCollection collection;
    // Starts from columns 0 and 2 so that the hook has to replace the selection, not add to it:
    // {0, 2} becomes {1}.
    SelectColumns({0, 2});
    _ISelectObject(Column(1));
    bool selected = false;
    _ISelectedObject(Column(1), selected);
    EXPECT_TRUE(selected);
    // The flag still holds true from the column before, so the hook must write false itself and
    // not merely leave the flag alone.
    _ISelectedObject(Column(0), selected);
    EXPECT_FALSE(selected);
    _ISelectedObject(Column(2), selected);
    EXPECT_FALSE(selected);
}

TEST_F(DesignerSelectHook, DoesNothingForAChartThatIsNotDesignedOrForOtherObjects)
{
    AddColumns({etSingleLineText});
    // The columns are added first and design mode is then switched off, so the chart holds a real
    // column that the hook must still refuse to select.
    chart->SetDesigning(false);
    TGanttWidgetCollection collection;
    _ISelectObject(Column(0));
    EXPECT_TRUE(Selected().empty());
    // Starts as true so that a hook that returned early without writing the result would be
    // noticed.
    bool selected = true;
    _ISelectedObject(Column(0), selected);
    EXPECT_FALSE(selected);

    // A column that belongs to no chart, and then null: the hook has to get past both without a
    // chart to work on.
    TGanttColumn freeColumn;
    _ISelectObject(&freeColumn);
    _ISelectObject(nullptr);
    selected = true;
    // The chart is a valid object but not a column, so the answer must be false, again written
    // over a true.
    _ISelectedObject(chart.get(), selected);
    EXPECT_FALSE(selected);
}

TEST_F(DesignerSelectHook, AColumnThatIsGoneIsNoLongerSelected)
{
    AddColumns({etSingleLineText, etDateTime});
    TGanttWidgetCollection collection;
    _ISelectObject(Column(1));
    // The selected column is destroyed while selected. The selection must drop it, or it would
    // keep a pointer to a deleted object.
    chart->Columns()->Delete(1);
    EXPECT_TRUE(Selected().empty());
    chart->Columns()->Add();
    // Destroys the chart while the collection and the shared selection live on. The selection is
    // then asked directly, with null, and must answer with an empty list.
    chart.reset();
    EXPECT_TRUE(design::TDesignerColumnSelection::Instance().Columns(nullptr).empty());
}

// Paints the same chart without and with a selected column and compares the two pictures pixel by
// pixel, so that the frame is the only difference allowed.
TEST_F(DesignerSelectHook, TheHeaderFramesOnlyTheSelectedColumn)
{
    AddColumns({etSingleLineText, etSingleLineText, etSingleLineText});
    chart->resize(450, 278);
    TGanttWidgetCollection collection;
    chart->Paint();
    // copy() takes the pixels now, so the second Paint into the same back bitmap cannot alter the
    // earlier picture.
    const QImage before = chart->BackBitmap()->Image().copy();
    _ISelectObject(Column(1));
    chart->Paint();
    const QImage after = chart->BackBitmap()->Image().copy();
    vantrel::test::SaveImageOnFailure keep(after, QStringLiteral("design_header_frame"));
    // Read after the painting that sets it. Right and Bottom count as outside, as the comparisons
    // below show.
    const TRect framed = Column(1)->FDrawedRect;
    int inside = 0;
    int outside = 0;
    // Sorts each changed pixel by whether it lies in the column's header cell. For a full frame
    // round a cell 20 pixels high, the two sides give about 10 dots each, 20 together, and the top
    // and bottom edges bring the count above the height, which is the limit checked below.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                ++(x >= framed.Left && x < framed.Right && y >= framed.Top && y < framed.Bottom ? inside : outside);
    // A dotted frame: every other pixel of its edges, as far as the table shows the cell.
    EXPECT_GT(inside, framed.Bottom - framed.Top) << "a frame around the header cell";
    // A single changed pixel elsewhere fails, whether from a frame drawn one pixel too wide or
    // from a neighbouring header repainted differently.
    EXPECT_EQ(outside, 0);
}
