// What the designer's property editor offers of the palette's widgets: colours as colours
// (stored as the widgets keep them), nothing it cannot edit, and no second font or enabled
// state beside QWidget's.

#include "common/testsupport.h"
#include "control/orbelle.h"
#include "foundation/ganttuicomps.h"

#include <QtCore/QMetaProperty>

#include <functional>
#include <vector>
#include <memory>

using namespace vantrel;

namespace {

// Looks the property up by name on the object's most derived class. An unknown name gives index
// -1, and the result is then an invalid QMetaProperty rather than a crash, so callers assert
// isValid() before they ask anything else.
QMetaProperty PropertyOf(const QObject& AObject, const char* AName)
{
    return AObject.metaObject()->property(AObject.metaObject()->indexOfProperty(AName));
}

// One row of the colour test: a widget class, one of its colour properties, and the getter that
// property must agree with.
struct ColourCase {
    const char* name;
    // A factory, not a ready widget: a QWidget needs a running QApplication, so the widget may
    // only be made once the test body runs.
    std::function<std::unique_ptr<QWidget>()> create;
    const char* property;
    // Reads the colour through the class's own getter, past the property system. The static_cast
    // in each row is valid only because the same row's factory makes that class, so the two must
    // be changed together.
    std::function<TColor(const QWidget&)> stored;
};

// The table lives in a static inside the function, so it is built on the first call and is ready
// whenever the test suite asks for its rows.
const std::vector<ColourCase>& ColourCases()
{
    static const std::vector<ColourCase> cases = {
        {"ChartColor", [] { return std::make_unique<TVantrel>(); }, "Color",
         [](const QWidget& w) { return static_cast<const TVantrel&>(w).Color(); }},
        {"FlatButtonColor", [] { return std::make_unique<TGanttFlatButton>(); }, "Color",
         [](const QWidget& w) { return static_cast<const TGanttFlatButton&>(w).Color(); }},
        {"FlatButtonColorHot", [] { return std::make_unique<TGanttFlatButton>(); }, "ColorHot",
         [](const QWidget& w) { return static_cast<const TGanttFlatButton&>(w).ColorHot(); }},
        {"FlatButtonColorDown", [] { return std::make_unique<TGanttFlatButton>(); }, "ColorDown",
         [](const QWidget& w) { return static_cast<const TGanttFlatButton&>(w).ColorDown(); }},
        {"FlatButtonBorderColor", [] { return std::make_unique<TGanttFlatButton>(); }, "BorderColor",
         [](const QWidget& w) { return static_cast<const TGanttFlatButton&>(w).BorderColor(); }},
        {"FlatButtonBorderColorHot", [] { return std::make_unique<TGanttFlatButton>(); }, "BorderColorHot",
         [](const QWidget& w) { return static_cast<const TGanttFlatButton&>(w).BorderColorHot(); }},
        {"ImageComboBoxColor", [] { return std::make_unique<TGanttImageComboBox>(); }, "Color",
         [](const QWidget& w) { return static_cast<const TGanttImageComboBox&>(w).Color(); }},
    };
    return cases;
}

class ColourProperty : public ::testing::TestWithParam<ColourCase> {};

} // namespace

// Checks both directions: first that reading the property gives the converted stored colour, then
// that writing the property reaches the stored colour and reads back unchanged.
TEST_P(ColourProperty, IsAColourForTheDesignerAndStoredAsTheWidgetKeepsIt)
{
    const ColourCase& c = GetParam();
    std::unique_ptr<QWidget> widget = c.create();
    const QMetaProperty property = PropertyOf(*widget, c.property);
    ASSERT_TRUE(property.isValid());
    // The type must be QColor itself. A property declared with the widgets' own colour type would
    // still hold the value, but it would not match here.
    EXPECT_EQ(property.metaType(), QMetaType::fromType<QColor>());
    EXPECT_TRUE(property.isDesignable());
    EXPECT_EQ(widget->property(c.property).value<QColor>(), ToQColor(c.stored(*widget))) << "the colour shown";

    // The three channels differ, so a conversion that swapped red and blue would fail the next two
    // checks. setProperty returns false for a name that is not declared, which is why the result
    // is asserted.
    ASSERT_TRUE(widget->setProperty(c.property, QColor(0x12, 0x34, 0x56)));
    EXPECT_EQ(c.stored(*widget), RGB(0x12, 0x34, 0x56)) << "kept as the widget's colour value";
    EXPECT_EQ(widget->property(c.property).value<QColor>(), QColor(0x12, 0x34, 0x56));
}

INSTANTIATE_TEST_SUITE_P(Widgets, ColourProperty, ::testing::ValuesIn(ColourCases()), vantrel::test::NameOfRow());

TEST(SystemColourProperty, ShowsAsTheColourItStandsFor)
{
    TGanttImageComboBox combo;
    combo.SetColor(clWindow);
    EXPECT_EQ(combo.property("Color").value<QColor>(), ToQColor(clWindow));
    // Needed beside the comparison above: two invalid QColor values compare equal, so a conversion
    // that failed on both sides would otherwise pass.
    EXPECT_TRUE(combo.property("Color").value<QColor>().isValid());
}

// Like ColourCase but without a getter, since this test asks only about the property's flags and
// never reads its value.
struct HiddenCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> create;
    const char* property;
};

class HiddenProperty : public ::testing::TestWithParam<HiddenCase> {};

// The property must still be declared, so the validity check comes first: an invalid QMetaProperty
// also answers false to isDesignable(), and a removed property would pass that check.
TEST_P(HiddenProperty, IsNotOfferedToTheDesignerButStaysForCode)
{
    const HiddenCase& c = GetParam();
    std::unique_ptr<QWidget> widget = c.create();
    const QMetaProperty property = PropertyOf(*widget, c.property);
    ASSERT_TRUE(property.isValid());
    EXPECT_FALSE(property.isDesignable());
    EXPECT_TRUE(property.isReadable());
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, HiddenProperty,
    ::testing::Values(
        HiddenCase{"ImageComboBoxImages", [] { return std::make_unique<TGanttImageComboBox>(); }, "Images"},
        HiddenCase{"ImageComboBoxFont", [] { return std::make_unique<TGanttImageComboBox>(); }, "Font"},
        HiddenCase{"FlatButtonFont", [] { return std::make_unique<TGanttFlatButton>(); }, "Font"},
        HiddenCase{"FlatButtonEnabled", [] { return std::make_unique<TGanttFlatButton>(); }, "Enabled"},
        HiddenCase{"ChartOptionsView", [] { return std::make_unique<TVantrel>(); }, "OptionsView"},
        HiddenCase{"ChartOptionsSelection", [] { return std::make_unique<TVantrel>(); }, "OptionsSelection"},
        HiddenCase{"ChartOptionsBehaviour", [] { return std::make_unique<TVantrel>(); }, "OptionsBehaviour"},
        HiddenCase{"ChartOptionsSchedule", [] { return std::make_unique<TVantrel>(); }, "OptionsSchedule"},
        HiddenCase{"ChartUndoRedoStack", [] { return std::make_unique<TVantrel>(); }, "UndoRedoStack"},
        HiddenCase{"ChartPertChartView", [] { return std::make_unique<TVantrel>(); }, "PertChartView"},
        HiddenCase{"ChartIndicatorColumn", [] { return std::make_unique<TVantrel>(); }, "IndicatorColumn"},
        HiddenCase{"ChartSplitter", [] { return std::make_unique<TVantrel>(); }, "Splitter"}),
    vantrel::test::NameOfRow());

TEST(FlatButtonInAForm, TakesTheFontTheFormGivesTheWidget)
{
    TGanttFlatButton button;
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is set in pixels, so QFont has no point size for it. The button's font must carry
    // pixels through as well, or pixelSize() would not come back as 20.
    font.setPixelSize(20);
    font.setBold(true);
    button.setFont(font);
    EXPECT_EQ(button.Font().ToQFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(button.Font().ToQFont().bold());
    EXPECT_EQ(button.Font().ToQFont().pixelSize(), 20);
}

// Qt passes a parent's font on to children that have not set their own. The button's Font() must
// not follow that inherited change, only a font set on the button itself.
TEST(FlatButtonInAForm, KeepsItsOwnFontWhenItsParentsFontChanges)
{
    QWidget parent;
    // The parent on the stack owns the button and deletes it, so the test must not.
    auto* button = new TGanttFlatButton(&parent);
    const QString family = button->Font().ToQFont().family();
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(30);
    parent.setFont(font);
    EXPECT_EQ(button->Font().ToQFont().family(), family);
}

// Here the QWidget state drives the button's own flag in both directions, unlike the two tests
// below, where the flag has to hold its value.
TEST(FlatButtonInAForm, GreysWithTheWidgetsEnabledStateAndComesBackWithIt)
{
    TGanttFlatButton button;
    button.setEnabled(false);
    EXPECT_FALSE(button.Enabled());
    EXPECT_EQ(button.LabelColor(), clSilver);
    button.setEnabled(true);
    EXPECT_TRUE(button.Enabled());
    EXPECT_NE(button.LabelColor(), clSilver);
}

// SetEnabled changes the button's own flag, while setEnabled is QWidget's. The parent's off and on
// takes isEnabled() through true, false, true; a handler that simply copied this state would
// switch Enabled() back on.
TEST(FlatButtonInAForm, ItsOwnDisablingOutlivesTheParentsEnabledChanges)
{
    QWidget parent;
    auto* button = new TGanttFlatButton(&parent);
    button->SetEnabled(false);
    parent.setEnabled(false);
    parent.setEnabled(true);
    EXPECT_FALSE(button->Enabled()) << "the button was greyed by code, not by its widget";
    EXPECT_TRUE(button->isEnabled()) << "and still sees the mouse";
}

TEST(FlatButtonInAForm, KeepsItsLookWhenOnlyItsParentIsDisabled)
{
    QWidget parent;
    auto* button = new TGanttFlatButton(&parent);
    // Disabling the parent makes the child's isEnabled() false as well, yet Enabled() must stay
    // true: only a change made on the button itself may grey it.
    parent.setEnabled(false);
    EXPECT_TRUE(button->Enabled());
}

TEST(ImageComboBoxInAForm, DrawsItsItemsWithTheFontTheFormGivesTheWidget)
{
    TGanttImageComboBox combo;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    combo.setFont(font);
    EXPECT_EQ(combo.Font().ToQFont().pixelSize(), 18);
}
