// The option objects: defaults, declared defaults for storage, setter side effects on the main
// control, font copies and Assign.

#include "foundation/ganttoptions.h"

#include "control/orbelle.h"

#include "common/testsupport.h"

#include <QtCore/QMetaProperty>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>

using namespace vantrel;

namespace {

// Qt numbers inherited properties before a class's own, so the result runs from the base class
// down: for the task bar options, Color and Border come before DrawStyle. The order tests rely on
// that.
QStringList PublishedNames(const QObject& object)
{
    QStringList names;
    const QMetaObject* mo = object.metaObject();
    // Property indexes are absolute and count from QObject. Starting at QObject's own property
    // count skips objectName, which the option objects inherit but do not publish. Starting at 0
    // would add it to every expected list.
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i)
        names << QString::fromLatin1(mo->property(i).name());
    return names;
}

// Turns a plain list of literals into the same type PublishedNames returns, so that one EXPECT_EQ
// compares count, spelling and order together.
QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* n : names)
        list << QString::fromLatin1(n);
    return list;
}

// Every published property that declares a default holds it on a fresh object, and a form
// stores exactly the properties that do not.
void ExpectFreshObjectHoldsItsDeclaredDefaults(const TGanttOptionsPersistent& options)
{
    for (const QString& name : PublishedNames(options)) {
        // The queries take a const char*. The byte array needs a name of its own, because the
        // pointer from constData() is valid only as long as the array lives.
        const QByteArray n = name.toLatin1();
        // The two branches are mirror images. With a declared default, a fresh property is default
        // and not stored. Without one it is never reported as default and is stored even though
        // nobody has changed it.
        if (options.HasDeclaredDefault(n.constData())) {
            EXPECT_TRUE(options.IsDefault(n.constData())) << options.metaObject()->className() << "." << n.constData();
            EXPECT_FALSE(options.IsStored(n.constData())) << options.metaObject()->className() << "." << n.constData();
        } else {
            EXPECT_FALSE(options.IsDefault(n.constData())) << n.constData();
            EXPECT_TRUE(options.IsStored(n.constData())) << options.metaObject()->className() << "." << n.constData();
        }
    }
}

// Each call builds a new font with equal content, so a test can set one and compare against
// another with SameAs. The tests further down rely on size 17 and clMaroon as literal values, so
// change them together.
TFont SomeFont()
{
    TFont font;
    font.SetName(QStringLiteral("Liberation Serif"));
    font.SetSize(17);
    font.SetStyle({fsBold, fsItalic});
    font.SetColor(clMaroon);
    return font;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Defaults

TEST(OptionDefaults, View)
{
    // A null owner is a valid state for every option class here. It lets the defaults be checked
    // without building a main control.
    const TGanttOptionsView view(nullptr);
    EXPECT_EQ(view.Owner(), nullptr);
    EXPECT_EQ(view.GridLineColor(), ColorFromBits(0xD4D4D4));
    EXPECT_EQ(view.GridProgressSplitLineColor(), ColorFromBits(0xE8E8E8));
    EXPECT_TRUE(view.DrawGridLinesSoft());
    EXPECT_EQ(view.GridLineSoftColor(), ColorFromBits(0xF2F2F2));
    EXPECT_EQ(view.GridLineBorderColor(), ColorFromBits(0xB6B6B6));
    EXPECT_EQ(view.SelectionRangeColor(), ColorFromBits(0x2E0476));
    EXPECT_EQ(view.DefaultRowHeight(), 24);
    EXPECT_TRUE(view.ShowVerticalGridLines());
    // Despite their names, the two MaxHeight options are flags and not pixel heights, and both
    // start switched off.
    EXPECT_FALSE(view.TaskBarMaxHeight());
    EXPECT_FALSE(view.ProgressBarMaxHeight());
    EXPECT_TRUE(view.ShowBarButtons());
    EXPECT_EQ(view.NoDataToDisplay(), QStringLiteral("<No data to display>"));
    EXPECT_EQ(view.ColorHot(), ColorFromBits(0x9F9FD5));
    EXPECT_EQ(view.ColorHotDarker(), ColorFromBits(0x6767BC));
    EXPECT_EQ(view.ColorSelected(), ColorFromBits(0xCECEEA));
}

// The view, and not the bar classes, decides the starting colours. A free-standing task bar object
// has colour 0, as the BarOptions test shows, while the one inside a view has 0x877664.
TEST(OptionDefaults, TheViewColoursItsBarKindsAndCopiesTheDefaultFonts)
{
    const TGanttOptionsView view(nullptr);
    EXPECT_EQ(view.DefaultTaskBarOptions()->Color(), ColorFromBits(0x877664));
    EXPECT_EQ(view.DefaultProgressBarOptions()->Color(), ColorFromBits(0x0AA3F0));
    EXPECT_EQ(view.DefaultMileStoneBarOptions()->Color(), clNavy);
    EXPECT_EQ(view.DefaultImageBarOptions()->Color(), clWhite);
    EXPECT_EQ(view.DefaultSummaryBarOptions()->Color(), ColorFromBits(0x605446));
    EXPECT_EQ(view.DefaultTextBarOptions()->Color(), clWhite);
    EXPECT_FALSE(view.DefaultTextBarOptions()->Border());
    EXPECT_TRUE(view.DefaultTaskBarOptions()->Border()) << "only the text bars lose their border";

    const TGanttDefaultTextBarOptions& text = *view.DefaultTextBarOptions();
    // SameAs compares content, and the EXPECT_NE checks below compare addresses. Only both
    // together prove a copy: equal content alone would also pass if the option pointed at the
    // shared font itself.
    EXPECT_TRUE(text.TitleFont()->SameAs(*dfHeaderSegoe));
    EXPECT_TRUE(text.Font()->SameAs(*dfTextBarFont));
    EXPECT_TRUE(view.DefaultCellOptions()->Font()->SameAs(*dfCellFont));
    EXPECT_NE(text.TitleFont(), dfHeaderSegoe) << "a copy, not the shared font";
    EXPECT_NE(text.Font(), dfTextBarFont);
    EXPECT_NE(view.DefaultCellOptions()->Font(), dfCellFont);
    EXPECT_EQ(view.DefaultCellOptions()->Color(), clWhite);
    EXPECT_TRUE(view.DefaultCellOptions()->UseFontForEditor());

    const TCriticalPathOptions& path = *view.CriticalPathOptions();
    EXPECT_FALSE(path.Visible());
    EXPECT_EQ(path.Color(), clRed);
    EXPECT_EQ(path.PenStyle(), psDot);
}

TEST(OptionDefaults, BarOptions)
{
    const TGanttDefaultBarOptions plain(nullptr);
    // Colour 0 is the plain starting value of the base class. The other values here are also what
    // the derived bar kinds inherit unless the view changes them.
    EXPECT_EQ(plain.Color(), 0);
    EXPECT_TRUE(plain.Border());
    EXPECT_EQ(plain.BorderWidth(), 1);
    EXPECT_EQ(plain.BorderColor(), clBlack);
    EXPECT_TRUE(plain.ApplyOptions());

    const TGanttDefaultTaskBarOptions task(nullptr);
    EXPECT_EQ(task.Color(), 0) << "the view, not the class, colours task bars";
    EXPECT_EQ(task.DrawStyle(), dsSolid);
    EXPECT_EQ(task.GradientStartColor(), clNavy);
    EXPECT_EQ(task.GradientEndColor(), clBlue);
    EXPECT_EQ(task.GradientDirection(), gdHorizontal);
    EXPECT_EQ(task.BrushStyle(), bsDiagCross);
    // Comparing with the bare number pins the position of bsDiagCross in its enumeration.
    // Reordering or inserting brush styles before it would leave the line above passing but fail
    // here.
    EXPECT_EQ(task.BrushStyle(), 7) << "the seventh brush style counting from zero";
    EXPECT_EQ(task.PatternColor(), clWhite);
    EXPECT_EQ(task.ProgressColor(), clWhite);

    const TGanttDefaultTextBarOptions text(nullptr);
    // The view switches the border off on its own text bar options, so the same class reports true
    // here and false in the view test.
    EXPECT_TRUE(text.Border()) << "free-standing text-bar options keep the bar default";
    EXPECT_FALSE(text.Transparent());
    EXPECT_TRUE(text.ShowTitle());
    // ASSERT is used for the pointers so that a missing font ends the test here. The last check
    // then compares two real objects: the text and the title must not share one font.
    ASSERT_NE(text.Font(), nullptr);
    ASSERT_NE(text.TitleFont(), nullptr);
    EXPECT_NE(text.Font(), text.TitleFont());
}

TEST(OptionDefaults, SelectionBehaviourAndScheduleWithARealControl)
{
    TVantrel control;
    const TGanttOptionsSelection selection(&control);
    const TGanttOptionsBehaviour behaviour(&control);
    const TGanttOptionsSchedule schedule(&control);
    EXPECT_EQ(selection.Owner(), &control);

    // Reading by name covers every published flag, including ones added later. A new selection
    // option that starts as false fails here until the expectation is revised.
    for (const QString& name : PublishedNames(selection))
        EXPECT_TRUE(selection.property(name.toLatin1().constData()).toBool()) << name.toStdString();

    for (const QString& name : PublishedNames(behaviour)) {
        // Only the two options that add or remove whole rows start switched off. Every other
        // behaviour flag is expected to be true, so a new flag with a false default has to be
        // added to this condition.
        const bool expected = name != QStringLiteral("DeleteRows") && name != QStringLiteral("InsertRows");
        EXPECT_EQ(behaviour.property(name.toLatin1().constData()).toBool(), expected) << name.toStdString();
    }
    // The loop above goes through the property system. These two lines check that the typed
    // getters give the same answer.
    EXPECT_FALSE(behaviour.DeleteRows());
    EXPECT_FALSE(behaviour.InsertRows());

    EXPECT_EQ(schedule.SnapToTime(), sttDays);
    EXPECT_FALSE(schedule.UpdateCriticalPath());
    EXPECT_FALSE(schedule.ScheduleBarsToWorkingTimes());
}

TEST(OptionDefaults, NestedOptionsShareTheViewsOwner)
{
    TVantrel control;
    const TGanttOptionsView view(&control);
    // The array holds base class pointers, which is enough to ask each object for its owner. A new
    // nested option object has to be added by hand, because nothing here finds it automatically.
    const TGanttOptionsPersistent* nested[] = {view.CriticalPathOptions(), view.DefaultTaskBarOptions(),
                                               view.DefaultProgressBarOptions(), view.DefaultMileStoneBarOptions(),
                                               view.DefaultTextBarOptions(), view.DefaultImageBarOptions(),
                                               view.DefaultSummaryBarOptions(), view.DefaultCellOptions()};
    for (const TGanttOptionsPersistent* options : nested) {
        // A fatal check, since the next line dereferences the pointer.
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->Owner(), &control) << options->metaObject()->className();
    }
}

TEST(OptionDefaults, ConstructibleWhileTheDefaultFontsAreGone)
{
    // The default fonts are global and other tests compare against them, so the release must be
    // paired with InitDefautFonts at the end. The checks in between are EXPECT and not ASSERT: a
    // fatal failure would return from the test early and leave the fonts released for whatever
    // runs next.
    ReleaseDefaultFonts();
    {
        // The inner scope destroys the view before the fonts are created again, so both its
        // construction and its destruction run without them.
        const TGanttOptionsView view(nullptr);
        EXPECT_TRUE(view.DefaultCellOptions()->Font()->SameAs(TFont())) << "keeps its own default font";
        EXPECT_TRUE(view.DefaultTextBarOptions()->TitleFont()->SameAs(TFont()));
    }
    InitDefautFonts();
}

// ---------------------------------------------------------------------------------------------
// Published properties and declared defaults

TEST(OptionProperties, PublishedInDeclarationOrder)
{
    const TGanttOptionsView view(nullptr);
    // The comparison is sensitive to order, so moving a property declaration in the header fails
    // the test even if nothing is added or removed.
    EXPECT_EQ(PublishedNames(view),
              Names({"GridLineColor", "GridProgressSplitLineColor", "DrawGridLinesSoft", "GridLineSoftColor",
                     "GridLineBorderColor", "SelectionRangeColor", "DefaultRowHeight", "ShowVerticalGridLines",
                     "CriticalPathOptions", "DefaultTaskBarOptions", "DefaultProgressBarOptions",
                     "DefaultMileStoneBarOptions", "DefaultTextBarOptions", "DefaultImageBarOptions",
                     "DefaultSummaryBarOptions", "DefaultCellOptions", "TaskBarMaxHeight", "ProgressBarMaxHeight",
                     "ShowBarButtons", "NoDataToDisplay", "ColorHot", "ColorHotDarker", "ColorSelected"}));
    EXPECT_EQ(PublishedNames(TGanttOptionsSelection(nullptr)),
              Names({"CellSelect", "MultiSelect", "ShowSelectionFrame", "IndicatorRowQuickSelect", "HeaderColumnQuickSelect"}));
    EXPECT_EQ(PublishedNames(TGanttOptionsBehaviour(nullptr)),
              Names({"ColumnResizing", "RowResizing", "ResizeMultipleRows", "TreeCellEditOnTyping", "TreeCellEditOnEnter",
                     "AddBars", "DeleteBars", "DeleteRows", "ModifyBars", "AddConnections", "DeleteConnections",
                     "DeleteCellContent", "InsertRows", "RowDragging", "AutoFillCells",
                     "ApplyRowBestFitOnIndicatorDoubleClick"}));
    EXPECT_EQ(PublishedNames(TGanttOptionsSchedule(nullptr)),
              Names({"SnapToTime", "UpdateCriticalPath", "ScheduleBarsToWorkingTimes"}));
    // The first five names come from the common bar options and the rest from the task bar class,
    // which shows that inherited properties are listed first. A new property in the common class
    // changes this list, the text bar list and the summary bar list.
    EXPECT_EQ(PublishedNames(TGanttDefaultTaskBarOptions(nullptr)),
              Names({"Color", "Border", "BorderWidth", "BorderColor", "ApplyOptions", "DrawStyle", "GradientStartColor",
                     "GradientEndColor", "GradientDirection", "BrushStyle", "PatternColor", "ProgressColor"}));
    EXPECT_EQ(PublishedNames(TGanttDefaultTextBarOptions(nullptr)),
              Names({"Color", "Border", "BorderWidth", "BorderColor", "ApplyOptions", "Font", "TitleFont", "Transparent",
                     "ShowTitle"}));
    EXPECT_EQ(PublishedNames(TGantTDefaultSummaryBarOptions(nullptr)),
              Names({"Color", "Border", "BorderWidth", "BorderColor", "ApplyOptions"}));
    EXPECT_EQ(PublishedNames(TCriticalPathOptions(nullptr)), Names({"Visible", "Color", "PenStyle"}));
    EXPECT_EQ(PublishedNames(TGanttDefaultCellOptions(nullptr)), Names({"Font", "Color", "UseFontForEditor"}));
}

TEST(OptionProperties, FreshObjectsHoldTheirDeclaredDefaults)
{
    const TGanttOptionsView view(nullptr);
    // The helper looks only at the object it is given and does not descend into nested ones. Each
    // nested object therefore needs its own call.
    ExpectFreshObjectHoldsItsDeclaredDefaults(view);
    ExpectFreshObjectHoldsItsDeclaredDefaults(*view.CriticalPathOptions());
    ExpectFreshObjectHoldsItsDeclaredDefaults(*view.DefaultTaskBarOptions());
    ExpectFreshObjectHoldsItsDeclaredDefaults(*view.DefaultProgressBarOptions());
    ExpectFreshObjectHoldsItsDeclaredDefaults(*view.DefaultMileStoneBarOptions());
    ExpectFreshObjectHoldsItsDeclaredDefaults(*view.DefaultTextBarOptions());
    ExpectFreshObjectHoldsItsDeclaredDefaults(*view.DefaultImageBarOptions());
    ExpectFreshObjectHoldsItsDeclaredDefaults(*view.DefaultSummaryBarOptions());
    ExpectFreshObjectHoldsItsDeclaredDefaults(*view.DefaultCellOptions());
    ExpectFreshObjectHoldsItsDeclaredDefaults(TGanttOptionsSelection(nullptr));
    ExpectFreshObjectHoldsItsDeclaredDefaults(TGanttOptionsBehaviour(nullptr));
    ExpectFreshObjectHoldsItsDeclaredDefaults(TGanttOptionsSchedule(nullptr));
}

TEST(OptionProperties, WhichPropertiesDeclareADefault)
{
    const TGanttOptionsView view(nullptr);
    for (const QString& name : PublishedNames(view)) {
        // Nested objects are recognised by name: CriticalPathOptions, or anything starting with
        // Default. DefaultRowHeight shares that prefix but is a plain number, so it is excepted;
        // for it nested is false and a declared default is expected. A new plain property starting
        // with Default would need the same exception.
        const bool nested = name == QStringLiteral("CriticalPathOptions") || name.startsWith(QStringLiteral("Default"))
                            && name != QStringLiteral("DefaultRowHeight");
        EXPECT_EQ(view.HasDeclaredDefault(name.toLatin1().constData()), !nested) << name.toStdString();
    }
    const TGanttDefaultTaskBarOptions& task = *view.DefaultTaskBarOptions();
    EXPECT_TRUE(task.HasDeclaredDefault("ApplyOptions"));
    EXPECT_TRUE(task.HasDeclaredDefault("DrawStyle"));
    EXPECT_FALSE(task.HasDeclaredDefault("Color")) << "bar colours are always stored";
    EXPECT_FALSE(task.HasDeclaredDefault("BrushStyle"));
    EXPECT_TRUE(view.DefaultTextBarOptions()->HasDeclaredDefault("Transparent"));
    // ShowTitle starts as true, yet declares no default. It is therefore reported as stored even
    // on an untouched object, unlike Transparent next to it.
    EXPECT_FALSE(view.DefaultTextBarOptions()->HasDeclaredDefault("ShowTitle"));
    EXPECT_FALSE(view.DefaultTextBarOptions()->HasDeclaredDefault("Font"));
    EXPECT_TRUE(view.DefaultCellOptions()->HasDeclaredDefault("UseFontForEditor"));
    EXPECT_FALSE(view.DefaultCellOptions()->HasDeclaredDefault("Color"));
    for (const char* name : {"Visible", "Color", "PenStyle"})
        EXPECT_TRUE(view.CriticalPathOptions()->HasDeclaredDefault(name)) << name;
}

TEST(OptionProperties, SoftGridColourIsStoredOnlyWhenItDiffersFromItsDeclaredDefault)
{
    TGanttOptionsView view(nullptr);
    view.SetGridLineSoftColor(clRed);
    EXPECT_TRUE(view.IsStored("GridLineSoftColor"));
    // This value differs from the declared default 0xF2F2F2 only in its last digit, so the
    // comparison has to be exact to report it as stored.
    view.SetGridLineSoftColor(ColorFromBits(0xF2F2F3));
    EXPECT_TRUE(view.IsStored("GridLineSoftColor"));
    view.SetGridLineSoftColor(clBlack);
    EXPECT_TRUE(view.IsStored("GridLineSoftColor"));

    // What a form stores reads back into a new object.
    TGanttOptionsView loaded(nullptr);
    // The value travels through the meta-object in both directions: read from one view as a
    // variant and written to the other. This checks that the property is writable and that its
    // type survives the round trip, which a direct setter call would not show.
    const QMetaProperty property = view.metaObject()->property(view.metaObject()->indexOfProperty("GridLineSoftColor"));
    ASSERT_TRUE(property.write(&loaded, property.read(&view)));
    EXPECT_EQ(loaded.GridLineSoftColor(), clBlack);
    loaded.setProperty("GridLineSoftColor", QVariant::fromValue<TColor>(clRed));
    EXPECT_EQ(loaded.GridLineSoftColor(), clRed);

    // Storage depends on the current value alone and not on whether the setter was ever called.
    // Setting the default again after four changes makes the property unstored.
    view.SetGridLineSoftColor(ColorFromBits(0xF2F2F2));
    EXPECT_FALSE(view.IsStored("GridLineSoftColor"));
    EXPECT_TRUE(view.IsDefault("GridLineSoftColor"));
}

TEST(OptionProperties, StorageQueriesOnOtherValuesAndNames)
{
    TGanttOptionsBehaviour behaviour(nullptr);
    // DeleteRows goes from false to true and AddBars from true to false, so leaving the default
    // counts in both directions. RowDragging is untouched and shows that one change does not mark
    // its neighbours.
    behaviour.SetDeleteRows(true);
    EXPECT_TRUE(behaviour.IsStored("DeleteRows"));
    behaviour.SetAddBars(false);
    EXPECT_TRUE(behaviour.IsStored("AddBars"));
    EXPECT_FALSE(behaviour.IsStored("RowDragging"));

    TGanttOptionsSchedule schedule(nullptr);
    schedule.SetSnapToTime(sttHours);
    EXPECT_TRUE(schedule.IsStored("SnapToTime"));

    TGanttDefaultTaskBarOptions task(nullptr);
    task.SetDrawStyle(dsGradient);
    EXPECT_TRUE(task.IsStored("DrawStyle"));
    task.SetApplyOptions(false);
    EXPECT_TRUE(task.IsStored("ApplyOptions"));

    TCriticalPathOptions path(nullptr);
    path.SetPenStyle(psSolid);
    EXPECT_TRUE(path.IsStored("PenStyle"));
    EXPECT_FALSE(path.IsStored("Color"));

    // For a name that is not published all three queries answer false, so here IsStored is not the
    // opposite of IsDefault. objectName does exist on the object but belongs to QObject. The cast
    // on the null pointer is needed because the list elements must all deduce to the same type.
    for (const char* notPublished : {"objectName", "NoSuchProperty", "", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(path.IsStored(notPublished));
        EXPECT_FALSE(path.IsDefault(notPublished));
        EXPECT_FALSE(path.HasDeclaredDefault(notPublished));
    }
}

TEST(OptionProperties, HostsReachNestedOptionsAndEnumsByName)
{
    TGanttOptionsView view(nullptr);
    // Reading the property hands out the address of the view's own nested object, not a copy.
    // Changes made through the pointer therefore act on the view.
    auto* task = view.property("DefaultTaskBarOptions").value<TGanttDefaultTaskBarOptions*>();
    EXPECT_EQ(task, view.DefaultTaskBarOptions());
    auto* cell = view.property("DefaultCellOptions").value<TGanttDefaultCellOptions*>();
    ASSERT_EQ(cell, view.DefaultCellOptions());
    // setProperty returns false when nothing was written. The pointer check below confirms that
    // the nested object also stayed in place.
    EXPECT_FALSE(view.setProperty("DefaultCellOptions", QVariant::fromValue<TGanttDefaultCellOptions*>(nullptr)))
        << "nested options are owned and cannot be replaced";
    EXPECT_EQ(view.DefaultCellOptions(), cell);

    TGanttOptionsSchedule schedule(nullptr);
    // Qt looks up the enumerator by its key when a string is written to an enum property, so the
    // names have to be known to the meta-object system. The brush style below is written as an
    // enum value instead.
    EXPECT_TRUE(schedule.setProperty("SnapToTime", QStringLiteral("sttHours")));
    EXPECT_EQ(schedule.SnapToTime(), sttHours);
    EXPECT_TRUE(task->setProperty("DrawStyle", QStringLiteral("ds3D")));
    EXPECT_EQ(task->DrawStyle(), ds3D);
    EXPECT_TRUE(task->setProperty("BrushStyle", QVariant::fromValue(bsCross)));
    EXPECT_EQ(task->BrushStyle(), bsCross);
}

// ---------------------------------------------------------------------------------------------
// Setter side effects

struct SetterCase {
    // Also becomes the generated test name, so it must be unique and made only of letters, digits
    // and underscores.
    const char* name;
    // Performs one change on the view it is given. It is called twice, on an owned view and on a
    // free one, so it must not depend on a particular object.
    std::function<void(TGanttOptionsView&)> set;
    // Tells whether the change made by set has arrived, read through the getters.
    std::function<bool(const TGanttOptionsView&)> stored;
    // True means exactly one paint of the owner, false means none at all.
    bool repaints;
};
// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be shown as
// raw bytes instead of its name.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class ViewSetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(ViewSetterTest, StoresAndRepaintsOnlyWhereItShould)
{
    const SetterCase& c = GetParam();
    TVantrel control;
    TGanttOptionsView view(&control);
    // Read after the view has been built, so a paint caused by construction would not be counted
    // against the setter.
    const std::uint64_t before = control.PaintCount();
    c.set(view);
    EXPECT_TRUE(c.stored(view));
    // The difference is compared exactly, so a setter that paints twice fails as surely as one
    // that does not paint.
    EXPECT_EQ(control.PaintCount() - before, c.repaints ? 1u : 0u);

    // Without an owner the same setter only stores.
    TGanttOptionsView freeStanding(nullptr);
    c.set(freeStanding);
    EXPECT_TRUE(c.stored(freeStanding));
}

// Colours of the grid, the selection and the hot and selected states repaint, as does the soft
// line switch. GridProgressSplitLineColor is the colour that does not, and neither do sizes,
// texts, visibility flags or changes inside nested options. A setter that starts or stops
// repainting needs its last argument changed here.
INSTANTIATE_TEST_SUITE_P(
    View, ViewSetterTest,
    ::testing::Values(
        SetterCase{"GridLineColor", [](auto& v) { v.SetGridLineColor(clRed); },
                   [](const auto& v) { return v.GridLineColor() == clRed; }, true},
        SetterCase{"GridLineBorderColor", [](auto& v) { v.SetGridLineBorderColor(clRed); },
                   [](const auto& v) { return v.GridLineBorderColor() == clRed; }, true},
        SetterCase{"GridLineSoftColor", [](auto& v) { v.SetGridLineSoftColor(clRed); },
                   [](const auto& v) { return v.GridLineSoftColor() == clRed; }, true},
        SetterCase{"DrawGridLinesSoft", [](auto& v) { v.SetDrawGridLinesSoft(false); },
                   [](const auto& v) { return !v.DrawGridLinesSoft(); }, true},
        SetterCase{"SelectionRangeColor", [](auto& v) { v.SetSelectionRangeColor(clRed); },
                   [](const auto& v) { return v.SelectionRangeColor() == clRed; }, true},
        SetterCase{"ColorHot", [](auto& v) { v.SetColorHot(clRed); }, [](const auto& v) { return v.ColorHot() == clRed; },
                   true},
        SetterCase{"ColorHotDarker", [](auto& v) { v.SetColorHotDarker(clRed); },
                   [](const auto& v) { return v.ColorHotDarker() == clRed; }, true},
        SetterCase{"ColorSelected", [](auto& v) { v.SetColorSelected(clRed); },
                   [](const auto& v) { return v.ColorSelected() == clRed; }, true},
        // The same value again still repaints: the setters do not compare.
        SetterCase{"ColorHotUnchanged", [](auto& v) { v.SetColorHot(v.ColorHot()); },
                   [](const auto& v) { return v.ColorHot() == ColorFromBits(0x9F9FD5); }, true},
        SetterCase{"PropertyWriteGoesThroughTheSetter",
                   [](auto& v) { v.setProperty("GridLineColor", QVariant::fromValue<TColor>(clRed)); },
                   [](const auto& v) { return v.GridLineColor() == clRed; }, true},
        SetterCase{"GridProgressSplitLineColor", [](auto& v) { v.SetGridProgressSplitLineColor(clRed); },
                   [](const auto& v) { return v.GridProgressSplitLineColor() == clRed; }, false},
        SetterCase{"DefaultRowHeight", [](auto& v) { v.SetDefaultRowHeight(40); },
                   [](const auto& v) { return v.DefaultRowHeight() == 40; }, false},
        SetterCase{"ShowVerticalGridLines", [](auto& v) { v.SetShowVerticalGridLines(false); },
                   [](const auto& v) { return !v.ShowVerticalGridLines(); }, false},
        SetterCase{"TaskBarMaxHeight", [](auto& v) { v.SetTaskBarMaxHeight(true); },
                   [](const auto& v) { return v.TaskBarMaxHeight(); }, false},
        SetterCase{"ProgressBarMaxHeight", [](auto& v) { v.SetProgressBarMaxHeight(true); },
                   [](const auto& v) { return v.ProgressBarMaxHeight(); }, false},
        SetterCase{"ShowBarButtons", [](auto& v) { v.SetShowBarButtons(false); },
                   [](const auto& v) { return !v.ShowBarButtons(); }, false},
        SetterCase{"NoDataToDisplay", [](auto& v) { v.SetNoDataToDisplay(QStringLiteral("leer")); },
                   [](const auto& v) { return v.NoDataToDisplay() == QStringLiteral("leer"); }, false},
        SetterCase{"TaskBarColour", [](auto& v) { v.DefaultTaskBarOptions()->SetColor(clRed); },
                   [](const auto& v) { return v.DefaultTaskBarOptions()->Color() == clRed; }, false},
        SetterCase{"CriticalPathVisible", [](auto& v) { v.CriticalPathOptions()->SetVisible(true); },
                   [](const auto& v) { return v.CriticalPathOptions()->Visible(); }, false},
        SetterCase{"TextBarFont", [](auto& v) { v.DefaultTextBarOptions()->SetFont(SomeFont()); },
                   [](const auto& v) { return v.DefaultTextBarOptions()->Font()->SameAs(SomeFont()); }, false},
        SetterCase{"CellFont", [](auto& v) { v.DefaultCellOptions()->SetFont(SomeFont()); },
                   [](const auto& v) { return v.DefaultCellOptions()->Font()->SameAs(SomeFont()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionSetters, OtherOptionObjectsNeverRepaint)
{
    TVantrel control;
    TGanttOptionsSelection selection(&control);
    TGanttOptionsBehaviour behaviour(&control);
    TGanttOptionsSchedule schedule(&control);
    // Taken after all three objects exist, so that only the writes below count.
    const std::uint64_t before = control.PaintCount();
    // setProperty returns true only when the property exists and the write succeeded, so the
    // ASSERT also proves that every flag is writable by name. Writing false changes all the
    // selection flags, since they start as true.
    for (const QString& name : PublishedNames(selection))
        ASSERT_TRUE(selection.setProperty(name.toLatin1().constData(), false));
    for (const QString& name : PublishedNames(behaviour))
        ASSERT_TRUE(behaviour.setProperty(name.toLatin1().constData(), false));
    schedule.SetSnapToTime(sttHours);
    schedule.SetUpdateCriticalPath(true);
    schedule.SetScheduleBarsToWorkingTimes(true);
    EXPECT_EQ(control.PaintCount(), before);
    EXPECT_FALSE(selection.MultiSelect());
    EXPECT_FALSE(behaviour.ApplyRowBestFitOnIndicatorDoubleClick());
    EXPECT_TRUE(schedule.UpdateCriticalPath());
    EXPECT_TRUE(schedule.ScheduleBarsToWorkingTimes());
}

TEST(OptionSetters, RepaintsWaitForTheOwnersUpdateNestingAndLoading)
{
    TVantrel control;
    TGanttOptionsView view(&control);
    const std::uint64_t before = control.PaintCount();
    // Two repainting setters inside one update block leave the paint count alone, and EndUpdate
    // then paints once: the count goes from before to before + 1, not before + 2.
    control.BeginUpdate();
    view.SetColorHot(clRed);
    view.SetGridLineColor(clRed);
    EXPECT_EQ(control.PaintCount(), before);
    control.EndUpdate();
    EXPECT_EQ(control.PaintCount(), before + 1) << "one paint for the batch";

    // Loading holds back the repaint just as an update block does, but the value is stored
    // straight away. After Loaded only the value is checked, so this test makes no promise about a
    // paint at that point.
    control.BeginLoading();
    view.SetColorSelected(clRed);
    EXPECT_EQ(control.PaintCount(), before + 1) << "no paint while the form loads";
    control.Loaded();
    EXPECT_EQ(view.ColorSelected(), clRed);
}

// One input height and the height the view must hold afterwards; they differ wherever the lower
// limit applies.
struct RowHeightCase {
    const char* name;
    std::int32_t value;
    std::int32_t expected;
};
void PrintTo(const RowHeightCase& c, std::ostream* os) { *os << c.name; }

// The fixture holds no state. It exists so that the cases can be supplied as parameters, and each
// case builds its own control and view.
class DefaultRowHeightTest : public ::testing::TestWithParam<RowHeightCase> {};

TEST_P(DefaultRowHeightTest, IsAtLeastOnePixelAndRepaintsNothing)
{
    TVantrel control;
    TGanttOptionsView view(&control);
    const std::uint64_t before = control.PaintCount();
    // The setter raises anything below 1 to 1: 0 and -1 both give 1, while 1 and 100000 pass
    // unchanged.
    view.SetDefaultRowHeight(GetParam().value);
    EXPECT_EQ(view.DefaultRowHeight(), GetParam().expected);
    EXPECT_EQ(control.PaintCount(), before);
}

// The smallest integer is included because a limit computed by subtraction or negation could
// overflow on it. The largest must come back unchanged, so there is no upper limit.
INSTANTIATE_TEST_SUITE_P(Heights, DefaultRowHeightTest,
                         ::testing::Values(RowHeightCase{"Zero", 0, 1}, RowHeightCase{"MinusOne", -1, 1},
                                           RowHeightCase{"Smallest", std::numeric_limits<std::int32_t>::min(), 1},
                                           RowHeightCase{"One", 1, 1}, RowHeightCase{"Large", 100000, 100000},
                                           RowHeightCase{"Largest", std::numeric_limits<std::int32_t>::max(),
                                                         std::numeric_limits<std::int32_t>::max()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionSetters, PropertyWriteOfTheRowHeightIsClampedToo)
{
    TGanttOptionsView view(nullptr);
    // Writing -20 by name still succeeds and yields 1. The write is corrected, not refused, so a
    // caller cannot tell from the return value that its number was changed.
    ASSERT_TRUE(view.setProperty("DefaultRowHeight", -20));
    EXPECT_EQ(view.DefaultRowHeight(), 1);
}

// ---------------------------------------------------------------------------------------------
// Fonts are copied, never shared

TEST(OptionFonts, AssignedFontStaysTheCallers)
{
    TGanttOptionsView view(nullptr);
    TGanttDefaultCellOptions& cell = *view.DefaultCellOptions();
    // Kept to show that SetFont copies into the existing object. Pointers obtained from Font()
    // earlier therefore stay valid after an assignment.
    TFont* own = cell.Font();
    {
        // Held by a smart pointer in an inner scope so that the font is destroyed while the option
        // lives on. An option that merely kept the address would then read freed memory in the
        // name check after the block.
        auto given = std::make_unique<TFont>(SomeFont());
        cell.SetFont(given.get());
        EXPECT_EQ(cell.Font(), own) << "the option keeps its own font object";
        EXPECT_TRUE(cell.Font()->SameAs(*given));
        given->SetSize(30);
        given->SetColor(clLime);
        EXPECT_EQ(cell.Font()->Size(), 17) << "later changes of the given font do not reach the option";
        EXPECT_EQ(cell.Font()->Color(), clMaroon);
    } // the given font is freed here
    EXPECT_EQ(cell.Font()->Name(), QStringLiteral("Liberation Serif"));
    // Neither call may disturb the stored font: null leaves it at size 17, and passing the
    // option's own font copies it onto itself without losing the content first.
    cell.SetFont(nullptr);
    EXPECT_EQ(cell.Font()->Size(), 17) << "a null font is ignored";
    cell.SetFont(cell.Font());
    EXPECT_EQ(cell.Font()->Size(), 17) << "its own font is harmless";
}

TEST(OptionFonts, TextBarFontsAreSeparateCopies)
{
    TGanttDefaultTextBarOptions text(nullptr);
    const TFont given = SomeFont();
    // Both options are filled from the same source on purpose. If either kept a reference to it,
    // or they shared one object, setting the title to size 5 below would show up in the text font
    // or in the given font.
    text.SetTitleFont(given);
    text.SetFont(&given);
    EXPECT_NE(text.Font(), text.TitleFont());
    text.TitleFont()->SetSize(5);
    EXPECT_EQ(text.Font()->Size(), 17);
    EXPECT_EQ(given.Size(), 17);
}

TEST(OptionFonts, PropertyWriteCopiesAsWell)
{
    TGanttDefaultTextBarOptions text(nullptr);
    TFont given = SomeFont();
    // The variant carries a plain pointer to a font on the stack. The write has to copy its
    // content, because the option must not own or keep that address; reading the property back
    // gives the option's own font.
    ASSERT_TRUE(text.setProperty("TitleFont", QVariant::fromValue<TFont*>(&given)));
    EXPECT_NE(text.TitleFont(), &given);
    EXPECT_TRUE(text.TitleFont()->SameAs(given));
    EXPECT_EQ(text.property("TitleFont").value<TFont*>(), text.TitleFont());
}

TEST(OptionFonts, ChangingTheOptionFontLeavesTheDefaultFontAlone)
{
    TGanttOptionsView view(nullptr);
    // The size is read rather than assumed, and adding 5 makes sure the new size differs whatever
    // the default is.
    const int size = dfCellFont->Size();
    view.DefaultCellOptions()->Font()->SetSize(size + 5);
    EXPECT_EQ(dfCellFont->Size(), size);
}

// ---------------------------------------------------------------------------------------------
// Assign

TEST(OptionAssign, ViewCopiesEveryValueButNotTheOwner)
{
    // Two separate controls make the owner check meaningful: with a shared one, a wrongly copied
    // owner would go unnoticed.
    TVantrel sourceControl;
    TVantrel targetControl;
    TGanttOptionsView source(&sourceControl);
    // Every value set here differs from the default, for instance a row height of 33 against 24. A
    // property that Assign forgets would otherwise match by chance. A new view option should get a
    // line here as well.
    source.SetGridLineColor(clRed);
    source.SetGridProgressSplitLineColor(clLime);
    source.SetDrawGridLinesSoft(false);
    source.SetGridLineSoftColor(clBlue);
    source.SetGridLineBorderColor(clYellow);
    source.SetSelectionRangeColor(clAqua);
    source.SetDefaultRowHeight(33);
    source.SetShowVerticalGridLines(false);
    source.SetTaskBarMaxHeight(true);
    source.SetProgressBarMaxHeight(true);
    source.SetShowBarButtons(false);
    source.SetNoDataToDisplay(QStringLiteral("nichts"));
    source.SetColorHot(clFuchsia);
    source.SetColorHotDarker(clPurple);
    source.SetColorSelected(clTeal);
    source.CriticalPathOptions()->SetVisible(true);
    source.DefaultTaskBarOptions()->SetBrushStyle(bsCross);
    source.DefaultProgressBarOptions()->SetBorderWidth(4);
    source.DefaultMileStoneBarOptions()->SetApplyOptions(false);
    source.DefaultTextBarOptions()->SetShowTitle(false);
    source.DefaultTextBarOptions()->SetFont(SomeFont());
    source.DefaultImageBarOptions()->SetBorderColor(clGreen);
    source.DefaultSummaryBarOptions()->SetColor(clOlive);
    source.DefaultCellOptions()->SetUseFontForEditor(false);
    source.DefaultCellOptions()->SetFont(SomeFont());

    TGanttOptionsView target(&targetControl);
    // Each repainting setter on its own would add one paint. Reading the count just before Assign
    // lets the check below show that the copy does not add them up.
    const std::uint64_t paints = targetControl.PaintCount();
    target.Assign(&source);
    EXPECT_EQ(target.Owner(), &targetControl);
    EXPECT_EQ(target.DefaultCellOptions()->Owner(), &targetControl);
    EXPECT_EQ(targetControl.PaintCount(), paints + 1) << "one recolour and repaint for the whole copy";

    for (const QString& name : PublishedNames(source)) {
        const QByteArray n = name.toLatin1();
        // Only properties with a declared default are compared as variants. The remaining ones are
        // the nested objects, whose pointers must differ between source and target, so their
        // contents are checked one by one below.
        if (source.HasDeclaredDefault(n.constData()))
            EXPECT_EQ(target.property(n.constData()), source.property(n.constData())) << n.constData();
    }
    EXPECT_TRUE(target.CriticalPathOptions()->Visible());
    EXPECT_EQ(target.DefaultTaskBarOptions()->BrushStyle(), bsCross);
    // The source never changed this colour, so the view's starting value has to come through the
    // copy intact, and not the 0 of a free-standing object.
    EXPECT_EQ(target.DefaultTaskBarOptions()->Color(), ColorFromBits(0x877664));
    EXPECT_EQ(target.DefaultProgressBarOptions()->BorderWidth(), 4);
    EXPECT_FALSE(target.DefaultMileStoneBarOptions()->ApplyOptions());
    EXPECT_FALSE(target.DefaultTextBarOptions()->ShowTitle());
    EXPECT_TRUE(target.DefaultTextBarOptions()->Font()->SameAs(SomeFont()));
    EXPECT_NE(target.DefaultTextBarOptions()->Font(), source.DefaultTextBarOptions()->Font());
    EXPECT_EQ(target.DefaultImageBarOptions()->BorderColor(), clGreen);
    EXPECT_EQ(target.DefaultSummaryBarOptions()->Color(), clOlive);
    EXPECT_FALSE(target.DefaultCellOptions()->UseFontForEditor());
    EXPECT_TRUE(target.DefaultCellOptions()->Font()->SameAs(SomeFont()));
    EXPECT_NE(target.DefaultCellOptions(), source.DefaultCellOptions()) << "nested options are copied, not shared";

    // A change in the source after the copy must not reach the target: the source goes to 40 and
    // the target stays at 17.
    source.DefaultCellOptions()->Font()->SetSize(40);
    EXPECT_EQ(target.DefaultCellOptions()->Font()->Size(), 17);
}

TEST(OptionAssign, BarOptionsCopyWhatBothKindsHave)
{
    // All five common values are moved away from their defaults, such as border width 3 instead of
    // 1, so each one that arrives in the task bar must have been copied.
    TGanttDefaultProgressBarOptions progress(nullptr);
    progress.SetColor(clRed);
    progress.SetBorder(false);
    progress.SetBorderWidth(3);
    progress.SetBorderColor(clBlue);
    progress.SetApplyOptions(false);

    TGanttDefaultTaskBarOptions task(nullptr);
    // Set before Assign so that it can be seen to survive. Left at dsSolid, the check below could
    // not tell an untouched style from one reset to its default.
    task.SetDrawStyle(dsPattern);
    task.Assign(&progress);
    EXPECT_EQ(task.Color(), clRed);
    EXPECT_FALSE(task.Border());
    EXPECT_EQ(task.BorderWidth(), 3);
    EXPECT_EQ(task.BorderColor(), clBlue);
    EXPECT_FALSE(task.ApplyOptions());
    EXPECT_EQ(task.DrawStyle(), dsPattern) << "a progress bar has no fill to copy";

    // With the same class on both sides the fill is copied too. The border width of 3 has now
    // passed from the progress bar through the first task bar to this one.
    TGanttDefaultTaskBarOptions other(nullptr);
    other.Assign(&task);
    EXPECT_EQ(other.DrawStyle(), dsPattern);
    EXPECT_EQ(other.BorderWidth(), 3);

    TGanttDefaultTextBarOptions text(nullptr);
    text.SetTransparent(true);
    TGanttDefaultTextBarOptions textCopy(nullptr);
    textCopy.Assign(&text);
    EXPECT_TRUE(textCopy.Transparent());
}

TEST(OptionAssign, UnrelatedNullAndSelfSourcesChangeNothing)
{
    TVantrel control;
    TGanttOptionsView view(&control);
    view.SetGridLineColor(clRed);
    // Read after SetGridLineColor, which paints once itself. None of the three Assign calls below
    // may add a paint, as nothing is copied.
    const std::uint64_t paints = control.PaintCount();
    TGanttOptionsSelection selection(nullptr);
    view.Assign(&selection);
    view.Assign(nullptr);
    view.Assign(&view);
    EXPECT_EQ(view.GridLineColor(), clRed);
    EXPECT_EQ(control.PaintCount(), paints);

    TGanttDefaultCellOptions cell(nullptr);
    cell.SetColor(clLime);
    // Both classes have a Color property, yet nothing is taken over: the cell keeps clLime and
    // does not become 0x877664. Sharing a property name is not enough; the source has to be of a
    // related class.
    cell.Assign(view.DefaultTaskBarOptions());
    cell.Assign(&cell);
    EXPECT_EQ(cell.Color(), clLime);

    TCriticalPathOptions path(nullptr);
    path.SetVisible(true);
    // The same rule for the critical path, which also has a Color in common with the cell options.
    path.Assign(&cell);
    EXPECT_TRUE(path.Visible());
}

TEST(OptionAssign, SelectionBehaviourAndSchedule)
{
    TGanttOptionsSelection selection(nullptr);
    // One flag is changed and one left alone, so the copy is seen to carry the false without
    // switching off the others.
    selection.SetHeaderColumnQuickSelect(false);
    TGanttOptionsSelection selectionCopy(nullptr);
    selectionCopy.Assign(&selection);
    EXPECT_FALSE(selectionCopy.HeaderColumnQuickSelect());
    EXPECT_TRUE(selectionCopy.CellSelect());

    TGanttOptionsBehaviour behaviour(nullptr);
    for (const QString& name : PublishedNames(behaviour)) {
        // Inverting each flag makes every property of the source differ from a fresh object. The
        // copy can then match only if Assign has transferred all of them, including flags added
        // later.
        const bool value = !behaviour.property(name.toLatin1().constData()).toBool();
        behaviour.setProperty(name.toLatin1().constData(), value);
    }
    TGanttOptionsBehaviour behaviourCopy(nullptr);
    behaviourCopy.Assign(&behaviour);
    for (const QString& name : PublishedNames(behaviour))
        EXPECT_EQ(behaviourCopy.property(name.toLatin1().constData()), behaviour.property(name.toLatin1().constData()))
            << name.toStdString();

    TGanttOptionsSchedule schedule(nullptr);
    // UpdateCriticalPath stays at false in the source, so the last check shows that the copy does
    // not switch it on along with its neighbour.
    schedule.SetSnapToTime(sttHours);
    schedule.SetScheduleBarsToWorkingTimes(true);
    TGanttOptionsSchedule scheduleCopy(nullptr);
    scheduleCopy.Assign(&schedule);
    EXPECT_EQ(scheduleCopy.SnapToTime(), sttHours);
    EXPECT_TRUE(scheduleCopy.ScheduleBarsToWorkingTimes());
    EXPECT_FALSE(scheduleCopy.UpdateCriticalPath());
}
