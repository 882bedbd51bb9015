/*
 * Checks the indicator column's settings, what each setter repaints, and above all how the
 * column's width is fitted to its caption and row numbers. Expected widths come from ExpectedFit,
 * which measures the text on a canvas of its own, so no pixel width of a text is written down.
 * Tables of function objects drive the setters and the fits, while the later tests change rows
 * through the data controller and read Width back. The order of reads matters there: with
 * AutoWidth a renumbering only leaves a fit due, and the next read of Width makes it.
 */
#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttconsts.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "platform/canvas.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaProperty>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vantrel;

namespace {

// Measures on a fresh canvas with a copy of the font, so neither the column's font nor the
// control's canvas is touched. Bold is added to the existing styles; replacing them would lose an
// italic row font and give another width.
int TextWidthIn(const TFont& font, const QString& text, bool bold = false)
{
    TCanvas canvas;
    canvas.Font().Assign(font);
    if (bold)
        canvas.Font().SetStyle(canvas.Font().Style() + TFontStyles{fsBold});
    return canvas.TextWidth(text);
}

// The fit as the rule states it, measured independently of the control: the caption in the header
// font with the margins and at least MinWidth, against the widest number of the deepest rows in
// the row font made bold with the indentation of that depth and 20 pixels; at most 300.
int ExpectedFit(TVantrel& control)
{
    const TGanttIndicatorColumn* indicator = control.IndicatorColumn();
    // MinWidth enters on the caption's side, before the limit of 300 is applied. A MinWidth of 250
    // therefore wins over short numbers, while one of 400 would still end at 300.
    const int caption = std::max(TextWidthIn(*indicator->Font(), indicator->Caption()) + 8, indicator->MinWidth());
    // Top rows have level 0, which is also the result without any rows. The indentation is then
    // counted once, as (0 + 1) * 10.
    int deepest = 0;
    for (const TGanttRow* row : control.AbsoluteRows())
        deepest = std::max(deepest, row->Level());
    int widest = 0;
    for (const TGanttRow* row : control.AbsoluteRows()) {
        // Shallower rows are left out even if their numbers are longer: a top row numbered 120
        // does not count as soon as one row has a child.
        if (row->Level() == deepest)
            widest = std::max(widest, TextWidthIn(*indicator->FontRow(), row->Number(), true));
    }
    // Example: one level of children, an indentation of 10 and empty numbers give 0 + 2 * 10 + 20
    // = 40.
    const int numbers = widest + (deepest + 1) * indicator->TreeNodeIndentWidth() + 20;
    return std::min(std::max(caption, numbers), 300);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation and settings

TEST(IndicatorColumn, NewColumnHoldsItsDeclaredDefaults)
{
    TVantrel control;
    const TGanttIndicatorColumn* indicator = control.IndicatorColumn();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->Owner(), &control);
    EXPECT_TRUE(indicator->Visible());
    EXPECT_TRUE(indicator->Printable());
    EXPECT_EQ(indicator->Caption(), QStringLiteral("Nr"));
    EXPECT_EQ(indicator->Color(), clWhite);
    EXPECT_EQ(indicator->HeaderColor(), 16777215);
    EXPECT_EQ(indicator->Numeration(), rnContinuous);
    EXPECT_EQ(indicator->MinWidth(), 10);
    EXPECT_EQ(indicator->MaxWidth(), 100);
    EXPECT_TRUE(indicator->AutoWidth());
    EXPECT_EQ(indicator->VertAlignment(), cvaCenter);
    EXPECT_EQ(indicator->HorzAlignment(), chaCenter);
    EXPECT_TRUE(indicator->AllowResize());
    EXPECT_FALSE(indicator->UseRowColorAsColor());
    EXPECT_EQ(indicator->NodeCollapserAlign(), ncRight);
    EXPECT_EQ(indicator->TreeNodeIndentWidth(), 10);
    // AutoWidth is on, yet the width is not the 30 that a fit without rows would give: no
    // renumbering has asked for a fit so far.
    EXPECT_EQ(indicator->Width(), 100);
    EXPECT_FALSE(indicator->IsHotTracked());
    EXPECT_TRUE(indicator->Font()->SameAs(TFont()));
    EXPECT_TRUE(indicator->FontRow()->SameAs(TFont()));
    // Every published property with a declared default holds it; only the fonts have none.
    const QMetaObject* meta = indicator->metaObject();
    // Starting at QObject's own property count skips inherited ones such as objectName, which have
    // no place in this check. A property added to the column later is covered without touching the
    // loop.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const char* name = meta->property(i).name();
        // The view compares characters; comparing the two char pointers directly would compare
        // addresses.
        const bool font = QByteArrayView(name) == "Font" || QByteArrayView(name) == "FontRow";
        // Checked in both directions: a font that gained a declared default fails here, and so
        // does another property that lost its own.
        EXPECT_EQ(indicator->HasDeclaredDefault(name), !font) << name;
        if (!font)
            EXPECT_TRUE(indicator->IsDefault(name)) << name;
    }
}

TEST(IndicatorColumn, ControlPublishesItsParts)
{
    TVantrel control;
    // The parts are read by name through the meta-object. A property of the wrong type would
    // convert to a null pointer and fail the comparison.
    EXPECT_EQ(control.property("IndicatorColumn").value<TGanttIndicatorColumn*>(), control.IndicatorColumn());
    EXPECT_EQ(control.property("Splitter").value<TGanttSplitter*>(), control.Splitter());
    EXPECT_NE(control.Resizer(), nullptr);
}

namespace {

// One setter call with the check that its value arrived. The pair runs on two separate controls,
// so neither function may keep state between calls.
struct IndicatorSetterCase {
    const char* name;
    std::function<void(TGanttIndicatorColumn&)> set;
    std::function<bool(const TGanttIndicatorColumn&)> stored;
    bool repaints;
};

class IndicatorSetter : public ::testing::TestWithParam<IndicatorSetterCase> {};

} // namespace

TEST_P(IndicatorSetter, StoresWithoutRangeChecksAndRepaintsAsSpecified)
{
    const IndicatorSetterCase& c = GetParam();
    TVantrel control;
    TGanttIndicatorColumn& indicator = *control.IndicatorColumn();
    const auto paints = control.PaintCount();
    c.set(indicator);
    EXPECT_TRUE(c.stored(indicator));
    // Exactly one repaint is expected, so a setter that invalidates twice fails too.
    EXPECT_EQ(control.PaintCount(), paints + (c.repaints ? 1u : 0u));

    // Nothing paints while the control is being loaded.
    TVantrel loading;
    // Loading is not ended here, so the check sees the count before any repaint that ending it
    // might bring. The value itself must be stored at once.
    loading.BeginLoading();
    const auto loadingPaints = loading.PaintCount();
    c.set(*loading.IndicatorColumn());
    EXPECT_TRUE(c.stored(*loading.IndicatorColumn()));
    EXPECT_EQ(loading.PaintCount(), loadingPaints);
}

// Several values break the limits on purpose: width 500 and MinWidth 200 both exceed the MaxWidth
// of 100, and -3 and -1 are negative. They must come back unchanged, because the limits are not
// enforced by the setters. AutoWidth does not get in the way, since no row is added and no fit
// falls due.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndicatorSetter,
    ::testing::Values(
        IndicatorSetterCase{"caption", [](auto& i) { i.SetCaption(QStringLiteral("Pos.")); },
                            [](const auto& i) { return i.Caption() == QStringLiteral("Pos."); }, true},
        IndicatorSetterCase{"visible", [](auto& i) { i.SetVisible(false); }, [](const auto& i) { return !i.Visible(); }, true},
        IndicatorSetterCase{"printable", [](auto& i) { i.SetPrintable(false); }, [](const auto& i) { return !i.Printable(); }, true},
        IndicatorSetterCase{"width_above_max", [](auto& i) { i.SetWidth(500); }, [](const auto& i) { return i.Width() == 500; }, true},
        IndicatorSetterCase{"width_negative", [](auto& i) { i.SetWidth(-3); }, [](const auto& i) { return i.Width() == -3; }, true},
        IndicatorSetterCase{"color", [](auto& i) { i.SetColor(clRed); }, [](const auto& i) { return i.Color() == clRed; }, true},
        IndicatorSetterCase{"header_color", [](auto& i) { i.SetHeaderColor(clSilver); },
                            [](const auto& i) { return i.HeaderColor() == clSilver; }, true},
        IndicatorSetterCase{"min_width_above_max", [](auto& i) { i.SetMinWidth(200); }, [](const auto& i) { return i.MinWidth() == 200; }, true},
        IndicatorSetterCase{"max_width_negative", [](auto& i) { i.SetMaxWidth(-1); }, [](const auto& i) { return i.MaxWidth() == -1; }, true},
        IndicatorSetterCase{"auto_width", [](auto& i) { i.SetAutoWidth(false); }, [](const auto& i) { return !i.AutoWidth(); }, true},
        IndicatorSetterCase{"vert_alignment", [](auto& i) { i.SetVertAlignment(cvaBottom); },
                            [](const auto& i) { return i.VertAlignment() == cvaBottom; }, true},
        IndicatorSetterCase{"horz_alignment", [](auto& i) { i.SetHorzAlignment(chaLeft); },
                            [](const auto& i) { return i.HorzAlignment() == chaLeft; }, true},
        IndicatorSetterCase{"tree_node_indent", [](auto& i) { i.SetTreeNodeIndentWidth(0); },
                            [](const auto& i) { return i.TreeNodeIndentWidth() == 0; }, true},
        IndicatorSetterCase{"font_is_copied",
                            [](auto& i) {
                                TFont font;
                                font.SetSize(14);
                                // The local font is gone when the lambda returns, so the size of
                                // 14 read afterwards must come from the column's own copy.
                                i.SetFont(font);
                            },
                            [](const auto& i) { return i.Font()->Size() == 14; }, true},
        IndicatorSetterCase{"font_row_is_copied",
                            [](auto& i) {
                                TFont font;
                                font.SetStyle(TFontStyles{fsItalic});
                                i.SetFontRow(font);
                            },
                            [](const auto& i) { return i.FontRow()->Style().Contains(fsItalic); }, true},
        IndicatorSetterCase{"allow_resize_only_stores", [](auto& i) { i.SetAllowResize(false); },
                            [](const auto& i) { return !i.AllowResize(); }, false},
        IndicatorSetterCase{"row_color_only_stores", [](auto& i) { i.SetUseRowColorAsColor(true); },
                            [](const auto& i) { return i.UseRowColorAsColor(); }, false},
        IndicatorSetterCase{"collapser_align_only_stores", [](auto& i) { i.SetNodeCollapserAlign(ncLeft); },
                            [](const auto& i) { return i.NodeCollapserAlign() == ncLeft; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Hiding takes the column's space away but not its setting: Width still answers 40. Code that lays
// out the columns has to use VisibleWidth.
TEST(IndicatorColumn, VisibleWidthIsZeroWhileHidden)
{
    TVantrel control;
    TGanttIndicatorColumn* indicator = control.IndicatorColumn();
    indicator->SetWidth(40);
    EXPECT_EQ(indicator->VisibleWidth(), 40);
    indicator->SetVisible(false);
    EXPECT_EQ(indicator->VisibleWidth(), 0);
    EXPECT_EQ(indicator->Width(), 40);
}

TEST(IndicatorColumn, AssignCopiesTheSettingsButNotThePaintedState)
{
    TVantrel a;
    TVantrel b;
    TGanttIndicatorColumn* source = a.IndicatorColumn();
    source->SetCaption(QStringLiteral("Lfd."));
    source->SetNumeration(rnNone);
    source->SetWidth(77);
    source->FontRow()->SetSize(15);
    source->SetNodeCollapserAlign(ncLeft);
    // The source is made hot before the copy; otherwise the later check for false would hold even
    // if Assign copied that state.
    source->SetHot(true);
    b.IndicatorColumn()->Assign(source);
    EXPECT_EQ(b.IndicatorColumn()->Caption(), QStringLiteral("Lfd."));
    EXPECT_EQ(b.IndicatorColumn()->Numeration(), rnNone);
    EXPECT_EQ(b.IndicatorColumn()->Width(), 77);
    EXPECT_EQ(b.IndicatorColumn()->FontRow()->Size(), 15);
    EXPECT_EQ(b.IndicatorColumn()->NodeCollapserAlign(), ncLeft);
    EXPECT_FALSE(b.IndicatorColumn()->IsHotTracked());
    EXPECT_EQ(b.IndicatorColumn()->Owner(), &b);
}

// ---------------------------------------------------------------------------------------------
// Best fit

namespace {

// A fixed width is given only where the text does not decide the result; the other cases would
// depend on the fonts of the machine.
struct FitCase {
    const char* name;
    // Builds the rows and changes the settings; the fit then runs through ApplyBestFit.
    std::function<void(TVantrel&)> build;
    // Where the fit must land by the rule's own reading (0: only compare with ExpectedFit).
    int exactly;
};

class IndicatorBestFit : public ::testing::TestWithParam<FitCase> {};

// The rows go through the data controller one at a time, so each of them renumbers the rows and,
// with AutoWidth on, leaves a fit due.
void AddTopRows(TVantrel& control, int count)
{
    for (int i = 0; i < count; ++i)
        control.DataController()->AddRow();
}

} // namespace

TEST_P(IndicatorBestFit, FitsCaptionAndDeepestNumbers)
{
    const FitCase& c = GetParam();
    TVantrel control;
    // With AutoWidth off, building the rows cannot fit the width by itself. What is measured below
    // is the work of ApplyBestFit, which fits on request whatever AutoWidth says.
    control.IndicatorColumn()->SetAutoWidth(false);
    c.build(control);
    control.DataController()->ApplyBestFit(control.IndicatorColumn());
    EXPECT_EQ(control.IndicatorColumn()->Width(), ExpectedFit(control));
    // The fixed number catches a mistake that the control and ExpectedFit might share.
    if (c.exactly > 0)
        EXPECT_EQ(control.IndicatorColumn()->Width(), c.exactly);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndicatorBestFit,
    ::testing::Values(
        // Without rows the numbers need one indentation and 20 pixels; "Nr" with margins is less.
        FitCase{"no_rows", [](TVantrel&) {}, 30},
        FitCase{"flat_rows", [](TVantrel& c) { AddTopRows(c, 12); }, 0},
        FitCase{"hundred_rows_need_three_digits", [](TVantrel& c) { AddTopRows(c, 100); }, 0},
        FitCase{"only_the_deepest_level_counts",
                [](TVantrel& c) {
                    c.IndicatorColumn()->SetNumeration(rnHierarchical);
                    AddTopRows(c, 120);
                    // The child of the second row is the only row at level 1. Its number 2.1
                    // decides the fit, and the top numbers up to 120 must not.
                    c.DataController()->AddChildRow(c.GetGanttRow(1));
                },
                0},
        FitCase{"continuous_numbers_of_child_rows",
                [](TVantrel& c) {
                    AddTopRows(c, 3);
                    // The child is the parent of the next row, so the depth reaches level 2. The
                    // last row is number 5, and the fit is the width of that digit plus 3 * 10 +
                    // 20.
                    TGanttRow* child = c.DataController()->AddChildRow(c.GetGanttRow(2));
                    c.DataController()->AddChildRow(child);
                },
                0},
        FitCase{"no_numeration_leaves_the_indentation",
                [](TVantrel& c) {
                    // Without numeration the numbers take no width, and only the indentation of
                    // two levels and the 20 pixels remain.
                    c.IndicatorColumn()->SetNumeration(rnNone);
                    AddTopRows(c, 2);
                    c.DataController()->AddChildRow(c.GetGanttRow(0));
                },
                2 * 10 + 20},
        FitCase{"never_wider_than_300",
                [](TVantrel& c) {
                    // Two levels of 200 and the 20 pixels make 420 before any digit, well past the
                    // limit.
                    c.IndicatorColumn()->SetTreeNodeIndentWidth(200);
                    AddTopRows(c, 1);
                    c.DataController()->AddChildRow(c.GetGanttRow(0));
                },
                300},
        FitCase{"not_limited_by_max_width",
                [](TVantrel& c) {
                    // Two levels of 60 and the 20 pixels make 140 plus a digit. That lies above
                    // the MaxWidth of 50 and below 300, so a fit that obeyed MaxWidth would show.
                    c.IndicatorColumn()->SetTreeNodeIndentWidth(60);
                    c.IndicatorColumn()->SetMaxWidth(50);
                    AddTopRows(c, 1);
                    c.DataController()->AddChildRow(c.GetGanttRow(0));
                },
                0},
        FitCase{"min_width_holds_for_the_caption",
                [](TVantrel& c) {
                    // Five flat rows need one digit plus 30 pixels, far less than 250, so MinWidth
                    // alone decides.
                    c.IndicatorColumn()->SetMinWidth(250);
                    AddTopRows(c, 5);
                },
                250},
        FitCase{"long_caption_in_the_header_font",
                [](TVantrel& c) {
                    c.IndicatorColumn()->SetCaption(QStringLiteral("Laufende Nummer"));
                    // Only the header font grows. A fit that measured the caption in the row font
                    // would come out too narrow.
                    c.IndicatorColumn()->Font()->SetSize(12);
                    AddTopRows(c, 5);
                },
                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IndicatorColumn, ChangingTheNumerationFitsTheWidthWithAutoWidth)
{
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttIndicatorColumn* indicator = control.IndicatorColumn();
    AddTopRows(control, 3);
    TGanttRow* child = dc->AddChildRow(control.GetGanttRow(2));
    dc->AddChildRow(child);
    // This read makes the fit that is due for the continuous numbers, where the deepest row shows
    // 5. Without it there would be no earlier width to compare with.
    const int continuous = indicator->Width();
    const auto paints = control.PaintCount();
    indicator->SetNumeration(rnHierarchical);
    EXPECT_EQ(control.GetAbsoluteGanttRow(4)->Number(), QStringLiteral("3.1.1"));
    EXPECT_EQ(indicator->Width(), ExpectedFit(control));
    EXPECT_GT(indicator->Width(), continuous) << "\"3.1.1\" is wider than \"5\"";
    // At least one repaint, not exactly one, because the fit may repaint in addition to the new
    // numbers.
    EXPECT_GE(control.PaintCount(), paints + 1);

    indicator->SetAutoWidth(false);
    indicator->SetWidth(70);
    // The rows are renumbered all the same; AutoWidth decides about the width only.
    indicator->SetNumeration(rnContinuous);
    EXPECT_EQ(indicator->Width(), 70) << "without AutoWidth the width stays";
    EXPECT_EQ(control.GetAbsoluteGanttRow(4)->Number(), QStringLiteral("5"));
}

TEST(IndicatorColumn, RenumberingFitsTheWidthOnlyWithAutoWidth)
{
    TVantrel control;
    TGanttIndicatorColumn* indicator = control.IndicatorColumn();
    AddTopRows(control, 9);
    EXPECT_EQ(indicator->Width(), ExpectedFit(control));
    // Kept for the comparison after the tenth row is deleted, when the width must shrink again and
    // not merely stop growing.
    const int oneDigit = indicator->Width();
    AddTopRows(control, 1);
    EXPECT_EQ(indicator->Width(), ExpectedFit(control));
    EXPECT_GT(indicator->Width(), oneDigit) << "row 10 needs a second digit";

    // A width the host sets stands until the next renumbering.
    indicator->SetWidth(90);
    EXPECT_EQ(indicator->Width(), 90);
    // Index 9 is the tenth row. Nine rows remain, and the renumbering replaces the 90 set by hand
    // with the fit for one digit.
    control.DataController()->DeleteRow(9);
    EXPECT_EQ(indicator->Width(), oneDigit);

    indicator->SetAutoWidth(false);
    indicator->SetWidth(90);
    AddTopRows(control, 5);
    EXPECT_EQ(indicator->Width(), 90);
}

TEST(IndicatorColumn, AFitLeftDueMeasuresTheSettingsOfItsRenumbering)
{
    // The fit after a renumbering is made at the next read; settings changed before that read
    // must not leak into it.
    TVantrel control;
    TGanttIndicatorColumn* indicator = control.IndicatorColumn();
    AddTopRows(control, 3);
    // Measured with three rows and the settings still at their defaults. The fourth row adds one
    // more single digit, which leaves the fit as it is where digits are equally wide.
    const int fitted = ExpectedFit(control);
    AddTopRows(control, 1);
    // None of these setters may be followed by a read of Width before the last line. With an
    // indentation of 80 a late measurement would give at least 80 + 20 = 100 instead of 30 plus a
    // digit.
    indicator->SetTreeNodeIndentWidth(80);
    indicator->SetMinWidth(5);
    indicator->SetCaption(QStringLiteral("X"));
    EXPECT_EQ(indicator->Width(), fitted);
}

TEST(IndicatorColumn, ASnapshotTakenWhileAFitIsDueRestoresTheFitOfItsRows)
{
    TVantrel control;
    TGanttIndicatorColumn* indicator = control.IndicatorColumn();
    AddTopRows(control, 9);
    // ExpectedFit does not read Width, so the column's own fit for the nine rows is still due when
    // the update begins.
    const int nineRows = ExpectedFit(control);
    control.BeginUpdate();
    AddTopRows(control, 2);
    // Each added row takes its own snapshot, the second while the fit of the first is due. Taking
    // it must record that state without making the fit.
    EXPECT_TRUE(indicator->BestFitDue()) << "the snapshot before the second row did not make the fit";
    control.EndUpdate();
    EXPECT_GT(indicator->Width(), nineRows);
    // Two rows were added in two steps, so two undos lead back to nine rows. Width is not read in
    // between, so the restored state has to yield the one-digit fit by itself.
    control.UndoRedoStack()->Undo();
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(control.RowCount(), 9);
    EXPECT_EQ(indicator->Width(), nineRows);
    control.UndoRedoStack()->Redo();
    EXPECT_EQ(control.RowCount(), 10);
    EXPECT_EQ(indicator->Width(), ExpectedFit(control));
}

TEST(IndicatorColumn, UndoRestoresTheWidthAfterTheRowsRenumber)
{
    TVantrel control;
    TGanttIndicatorColumn* indicator = control.IndicatorColumn();
    AddTopRows(control, 2);
    // The fit for the two rows is still due at this point. The width set here must supersede it,
    // so that the snapshot taken by the next row holds 66.
    indicator->SetWidth(66);
    AddTopRows(control, 1);
    // Makes sure that the third row really changed the width; otherwise the 66 after the undo
    // would prove nothing.
    EXPECT_NE(indicator->Width(), 66);
    // Restoring the rows renumbers them, which would call for a new fit with AutoWidth on. The
    // stored width therefore has to prevail over that fit.
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(control.RowCount(), 2);
    EXPECT_EQ(indicator->Width(), 66) << "the snapshot's width wins over the fit of the restored rows";
}
