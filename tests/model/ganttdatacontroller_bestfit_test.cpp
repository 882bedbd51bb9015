// Best fit of rows and columns: a row's height from its number and its cells' wrapped texts, the
// selected rows in one undo step, a column's width from its caption and the widest text of every
// kind in German and English, a memo's longest line by characters. The expectations measure
// with the platform's own fonts, so they hold the rules, not pixel counts of one machine.

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttconsts.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttresources.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "platform/canvas.h"
#include "platform/formatsettings.h"
#include "platform/stringlist.h"
#include "render/ganttdrawer.h"

#include "model/durationrows.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantrel;

namespace {

/// The process speaks English for the scope: formats and texts.
struct EnglishScope {
    TFormatSettingsScope settings{TFormatSettings::English()};
    EnglishScope() { CreateDefaultRessources_ENG(); }
    ~EnglishScope() { CreateDefaultRessources_GER(); }
};

/// A process-wide cell margin changed for the scope.
struct MarginScope {
    std::int32_t& margin;
    std::int32_t previous;
    MarginScope(std::int32_t& AMargin, std::int32_t AValue) : margin(AMargin), previous(AMargin) { margin = AValue; }
    ~MarginScope() { margin = previous; }
};

/// Every case table below names its rows; a failing case prints as that name.
template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

struct FitChart : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TCanvas canvas;

    int LineHeight(const TFont& font)
    {
        canvas.Font().Assign(font);
        return canvas.TextHeight(QStringLiteral("A"));
    }
    int TextWidth(const TFont& font, const QString& text, bool bold = false)
    {
        canvas.Font().Assign(font);
        if (bold)
            canvas.Font().SetStyle(canvas.Font().Style() + TFontStyles{fsBold});
        return canvas.TextWidth(text);
    }
    /// A column to fit: no sort or filter mark in its header, so only its caption and cells count.
    TGanttColumn* FitColumn(TGanttColumnEditorType kind, const QString& caption, int minWidth, int maxWidth)
    {
        TGanttColumn* column = dc->AddColumn(kind);
        column->SetCaption(caption);
        column->ColumnMenueOptions()->SetSorting(false);
        column->ColumnMenueOptions()->SetFiltering(false);
        column->SetMinWidth(minWidth);
        column->SetMaxWidth(maxWidth);
        return column;
    }
    /// What the row number alone asks of a row: a line of the bold row font and the margins.
    int NumberHeight()
    {
        TFont bold;
        bold.Assign(*control.IndicatorColumn()->FontRow());
        bold.SetStyle(bold.Style() + TFontStyles{fsBold});
        return LineHeight(bold) + 2 * CellMarginTop;
    }
    /// The height of n lines of a font with the margins; 0 for no line (an empty cell).
    int LinesHeight(const TFont& font, int n) { return n == 0 ? 0 : n * LineHeight(font) + 2 * CellMarginTop; }
};

// ---------------------------------------------------------------------------------------------
// Row heights by a table of texts

struct RowFitCase {
    const char* name;
    QString text;
    /// The cell's font size; 0 keeps the default.
    int fontSize;
    /// The column as wide as this word with the margins and one pixel; empty: 300 pixels.
    QString columnFitsWord;
    /// The lines the text takes in the column.
    int lines;
};

class RowFit : public FitChart, public ::testing::WithParamInterface<RowFitCase> {};

} // namespace

TEST_P(RowFit, TakesTheNumberOrTheTallestCell)
{
    const RowFitCase& c = GetParam();
    TGanttColumn* column = dc->AddColumn();
    TGanttRow* row = dc->AddRow();
    control.BeginUpdate();
    TGanttCell* cell = row->GetGanttCell(0);
    if (c.fontSize > 0)
        cell->Font().SetSize(c.fontSize);
    column->SetMaxWidth(1000);
    column->SetWidth(c.columnFitsWord.isEmpty()
                         ? 300
                         : TextWidth(cell->Font(), c.columnFitsWord) + CellMarginLeft + CellMarginRight + 1);
    cell->SetText(c.text);
    dc->ApplyBestFit(row);
    EXPECT_EQ(row->Height(), std::max(NumberHeight(), LinesHeight(cell->Font(), c.lines)));
    if (c.lines > 1 || c.fontSize > 0)
        EXPECT_GT(row->Height(), NumberHeight()) << "the case must be decided by the cell";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RowFit,
    ::testing::Values(RowFitCase{"Empty", QString(), 0, QString(), 0},
                      RowFitCase{"OneLine", QStringLiteral("Planung"), 0, QString(), 1},
                      RowFitCase{"ThreeLines", QStringLiteral("Planung\r\nBau\r\nAbnahme"), 0, QString(), 3},
                      RowFitCase{"LineFeedsAndCarriageReturns", QStringLiteral("a\nb\rc\r\nd"), 0, QString(), 4},
                      RowFitCase{"TrailingBreakAddsNoLine", QStringLiteral("Bau\r\n"), 0, QString(), 1},
                      RowFitCase{"WrapsAtBlanks", QStringLiteral("Straße Straße Straße"), 0, QStringLiteral("Straße"), 3},
                      RowFitCase{"WrapsEnglishWords", QStringLiteral("check the draft"), 0, QStringLiteral("draft"), 3},
                      RowFitCase{"ALongWordStaysWhole", QStringLiteral("Donaudampfschifffahrt"), 0, QStringLiteral("Donau"), 1},
                      RowFitCase{"WrapsAndBreaks", QStringLiteral("Bau Bau\r\nBau"), 0, QStringLiteral("Bau"), 3},
                      RowFitCase{"BigFont", QStringLiteral("Übergabe"), 28, QString(), 1}),
    test::NameOfRow());

TEST_F(FitChart, RowFitCountsOnlyVisibleColumns)
{
    dc->AddColumn();
    TGanttColumn* hidden = dc->AddColumn();
    TGanttRow* row = dc->AddRow();
    control.BeginUpdate();
    row->GetGanttCell(0)->SetText(QStringLiteral("a\nb"));
    row->GetGanttCell(1)->SetText(QStringLiteral("a\nb\nc\nd\ne"));
    hidden->SetVisible(false);
    dc->ApplyBestFit(row);
    EXPECT_EQ(row->Height(), std::max(NumberHeight(), LinesHeight(row->GetGanttCell(0)->Font(), 2)));
    hidden->SetVisible(true);
    dc->ApplyBestFit(row);
    EXPECT_EQ(row->Height(), LinesHeight(row->GetGanttCell(1)->Font(), 5));
}

TEST_F(FitChart, RowFitIsAtLeastTwoPixels)
{
    // Margins a host set below zero leave nothing of the measured heights.
    const MarginScope top(CellMarginTop, -100);
    dc->AddColumn();
    TGanttRow* row = dc->AddRow();
    row->GetGanttCell(0)->SetText(QStringLiteral("Bau"));
    dc->ApplyBestFit(row);
    EXPECT_EQ(row->Height(), 2);
}

TEST_F(FitChart, RowFitOfNoRowDoesNothing)
{
    EXPECT_NO_THROW(dc->ApplyBestFit(static_cast<TGanttRow*>(nullptr)));
}

// ---------------------------------------------------------------------------------------------
// The selected rows

namespace {

struct SelectedRowsFit : FitChart {
    std::vector<TGanttRow*> rows;

    void SetUp() override
    {
        // Two columns: a cell alone is then not the whole row.
        dc->AddColumn();
        dc->AddColumn();
        for (const char* text : {"a", "b\nb", "c\nc\nc", "d\nd\nd\nd", "e\ne\ne\ne\ne"}) {
            TGanttRow* row = dc->AddRow();
            row->GetGanttCell(0)->SetText(QString::fromLatin1(text));
            rows.push_back(row);
        }
    }
    int Fitted(int lines) { return std::max(NumberHeight(), LinesHeight(rows[0]->GetGanttCell(0)->Font(), lines)); }
    std::vector<int> Heights() const
    {
        std::vector<int> heights;
        for (const TGanttRow* row : rows)
            heights.push_back(row->Height());
        return heights;
    }
};

} // namespace

TEST_F(SelectedRowsFit, FitsTheFullySelectedRowsInOneUndoStep)
{
    control.Selection()->SelectRow(1);
    control.Selection()->SelectRow(3, omAddToSelection);
    // A cell alone does not make its row selected.
    control.Selection()->SelectCell(rows[4]->GetGanttCell(0), omAddToSelection);
    const size_t steps = control.UndoRedoStack()->UndoStack.size();
    const std::uint64_t paints = control.PaintCount();

    dc->Apply_BestFitForSelectedRows();
    EXPECT_EQ(Heights(), (std::vector<int>{24, Fitted(2), 24, Fitted(4), 24}));
    ASSERT_EQ(control.UndoRedoStack()->UndoStack.size(), steps + 1);
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.back().Caption, QStringLiteral("Zeilenhöhe"));
    EXPECT_FALSE(control.UndoRedoStack()->IsUndoBlocked());
    EXPECT_FALSE(control.IsInUpdateMode());
    EXPECT_LE(control.PaintCount(), paints + 1) << "one paint for all rows";

    control.UndoRedoStack()->Undo();
    EXPECT_EQ(Heights(), (std::vector<int>(5, 24)));
}

TEST_F(SelectedRowsFit, EnglishCaption)
{
    const EnglishScope english;
    control.Selection()->SelectRow(0);
    dc->Apply_BestFitForSelectedRows();
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.back().Caption, QStringLiteral("Row height"));
}

TEST_F(SelectedRowsFit, AHostsUndoBlockAndUpdateBracketStay)
{
    control.Selection()->SelectAll();
    const size_t steps = control.UndoRedoStack()->UndoStack.size();
    control.UndoRedoStack()->BlockUndo();
    control.BeginUpdate();
    dc->Apply_BestFitForSelectedRows();
    EXPECT_TRUE(control.UndoRedoStack()->IsUndoBlocked());
    EXPECT_TRUE(control.IsInUpdateMode());
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.size(), steps) << "a blocked stack takes no snapshot";
    EXPECT_EQ(Heights(), (std::vector<int>{Fitted(1), Fitted(2), Fitted(3), Fitted(4), Fitted(5)}));
    control.EndUpdate();
    EXPECT_FALSE(control.IsInUpdateMode());
}

// ---------------------------------------------------------------------------------------------
// Column widths by a table of kinds and languages

namespace {

struct ColumnFitCase {
    const char* name;
    bool english;
    TGanttColumnEditorType kind;
    QString caption;
    QStringList texts;
    int minWidth;
    int maxWidth;
    /// Which decides: the caption, the widest text, MinWidth or MaxWidth.
    enum { Caption, Text, Min, Max } decides;
};

class ColumnFit : public FitChart, public ::testing::WithParamInterface<ColumnFitCase> {};

} // namespace

TEST_P(ColumnFit, TakesTheCaptionOrTheWidestTextWithinTheLimits)
{
    const ColumnFitCase& c = GetParam();
    std::unique_ptr<EnglishScope> english;
    if (c.english)
        english = std::make_unique<EnglishScope>();
    TGanttColumn* column = FitColumn(c.kind, c.caption, c.minWidth, c.maxWidth);
    // Texts typed by hand; an automatic duration column shows them from the rows' bars.
    control.BeginUpdate();
    int widest = 0;
    for (const QString& text : c.texts) {
        TGanttRow* row = dc->AddRow();
        TGanttCell* cell = row->GetGanttCell(0);
        if (c.kind == etAutoDuration)
            test::GiveDurationShown(dc, row, text);
        else
            cell->SetText(text);
        widest = std::max(widest, TextWidth(cell->Font(), text));
    }
    dc->AddRow(); // an empty cell counts for nothing
    const int margins = CellMarginLeft + CellMarginRight + 2;
    const int caption = TextWidth(column->Font(), c.caption, true) + margins;
    const int text = widest + margins;

    column->ApplyBestFit();
    switch (c.decides) {
    case ColumnFitCase::Caption:
        ASSERT_GT(caption, std::max(text, c.minWidth));
        EXPECT_EQ(column->Width(), caption);
        break;
    case ColumnFitCase::Text:
        ASSERT_GT(text, std::max(caption, c.minWidth));
        EXPECT_EQ(column->Width(), text);
        break;
    case ColumnFitCase::Min:
        ASSERT_GT(c.minWidth, std::max(caption, text));
        EXPECT_EQ(column->Width(), c.minWidth);
        break;
    case ColumnFitCase::Max:
        ASSERT_GT(std::max({caption, text, c.minWidth}), c.maxWidth);
        EXPECT_EQ(column->Width(), c.maxWidth);
        break;
    }
}

namespace {

QStringList L(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* t : texts)
        list << QString::fromUtf16(t);
    return list;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Kinds, ColumnFit,
    ::testing::Values(
        ColumnFitCase{"GermanTexts", false, etSingleLineText, QStringLiteral("Nr"), L({u"Bau", u"Straßenabnahme", u"Äpfel"}), 1,
                      1000, ColumnFitCase::Text},
        ColumnFitCase{"EnglishTexts", true, etSingleLineText, QStringLiteral("No"), L({u"Build", u"Acceptance of roads"}), 1,
                      1000, ColumnFitCase::Text},
        ColumnFitCase{"CaptionWiderThanTexts", false, etSingleLineText, QStringLiteral("Verantwortliche Person"),
                      L({u"Anna", u"Bernd"}), 1, 1000, ColumnFitCase::Caption},
        ColumnFitCase{"GermanDates", false, etDateTime, QStringLiteral("Ab"), L({u"05.03.2024", u"31.12.1999"}), 1, 1000,
                      ColumnFitCase::Text},
        ColumnFitCase{"EnglishDates", true, etDateTime, QStringLiteral("On"), L({u"3/5/2024", u"12/31/1999"}), 1, 1000,
                      ColumnFitCase::Text},
        ColumnFitCase{"GermanCurrency", false, etCurrencyEdit, QStringLiteral("€"), L({u"5,50 €", u"1.234.567,50 €"}), 1, 1000,
                      ColumnFitCase::Text},
        ColumnFitCase{"EnglishCurrency", true, etCurrencyEdit, QStringLiteral("$"), L({u"$5.50", u"$1,234,567.50"}), 1, 1000,
                      ColumnFitCase::Text},
        ColumnFitCase{"GermanDurations", false, etAutoDuration, QStringLiteral("D"), L({u"0,5 Tag", u"120 Tage"}), 1, 1000,
                      ColumnFitCase::Text},
        ColumnFitCase{"EnglishDurations", true, etAutoDuration, QStringLiteral("D"), L({u"0.5 day", u"120 days"}), 1, 1000,
                      ColumnFitCase::Text},
        ColumnFitCase{"MinWidthWins", false, etSingleLineText, QStringLiteral("Nr"), L({u"Bau"}), 400, 1000, ColumnFitCase::Min},
        ColumnFitCase{"MaxWidthCapsTheText", false, etSingleLineText, QStringLiteral("Nr"),
                      L({u"Eine sehr lange Beschreibung, die nicht in die Spalte passt"}), 1, 60, ColumnFitCase::Max},
        ColumnFitCase{"MaxWidthCapsMinWidth", false, etSingleLineText, QStringLiteral("Nr"), L({u"Bau"}), 400, 50,
                      ColumnFitCase::Max}),
    test::NameOfRow());

// ---------------------------------------------------------------------------------------------
// A memo's longest line

namespace {

struct MemoCase {
    const char* name;
    QString text;
    /// The line that counts: the longest by characters, the first of equal length.
    QString counts;
    /// A line that is wider in pixels but does not count.
    QString wider;
};

class MemoFit : public FitChart, public ::testing::WithParamInterface<MemoCase> {};

} // namespace

TEST_P(MemoFit, MeasuresTheLongestLineByCharacters)
{
    const MemoCase& c = GetParam();
    TGanttColumn* column = FitColumn(etMultiLineText, QStringLiteral("N"), 1, 1000);
    TGanttCell* cell = dc->AddRow()->GetGanttCell(0);
    cell->SetText(c.text);
    ASSERT_GT(TextWidth(cell->Font(), c.wider), TextWidth(cell->Font(), c.counts)) << "the case needs a wider line";
    column->ApplyBestFit();
    EXPECT_EQ(column->Width(), TextWidth(cell->Font(), c.counts) + CellMarginLeft + CellMarginRight + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MemoFit,
    ::testing::Values(MemoCase{"MoreCharactersNarrower", QStringLiteral("MMMMM\r\niiiiiiiiiiii\r\nab"), QStringLiteral("iiiiiiiiiiii"),
                               QStringLiteral("MMMMM")},
                      MemoCase{"FirstOfEqualLength", QStringLiteral("iiii\nWWWW"), QStringLiteral("iiii"), QStringLiteral("WWWW")},
                      MemoCase{"CarriageReturnsOnly", QStringLiteral("WW\rllllll\rWWW"), QStringLiteral("llllll"),
                               QStringLiteral("WWW")}),
    test::NameOfRow());

TEST_F(FitChart, ASingleLineColumnMeasuresTheWholeText)
{
    // Only a memo is measured by its longest line; other kinds show their text as it is.
    TGanttColumn* column = FitColumn(etSingleLineText, QStringLiteral("N"), 1, 1000);
    TGanttCell* cell = dc->AddRow()->GetGanttCell(0);
    cell->SetText(QStringLiteral("MMMMM iiiiiiiiiiii"));
    column->ApplyBestFit();
    EXPECT_EQ(column->Width(), TextWidth(cell->Font(), cell->Text()) + CellMarginLeft + CellMarginRight + 2);
}

// ---------------------------------------------------------------------------------------------
// A cell's height at the edge of fitting: a one-line text is measured once, and that must give
// what breaking the text into lines gives.

namespace {

struct CellHeightCase {
    const char* name;
    QString text;
    /// Pixels added to the width the whole text needs with the margins.
    int slack;
    int lines;
};

class CellHeight : public FitChart, public ::testing::WithParamInterface<CellHeightCase> {};

} // namespace

TEST_P(CellHeight, OneLineOrBrokenAsTheBreakingGives)
{
    const CellHeightCase& c = GetParam();
    dc->AddColumn();
    TGanttCell* cell = dc->AddRow()->GetGanttCell(0);
    cell->SetText(c.text);
    const TRect rect(0, 0, TextWidth(cell->Font(), c.text) + CellMarginLeft + CellMarginRight + c.slack, 24);
    TStringList lines;
    canvas.Font().Assign(cell->Font());
    getCellTextBreaks(canvas, rect, c.text, lines, true, false);
    ASSERT_EQ(lines.Count(), c.lines);
    EXPECT_EQ(control.Drawer()->GetCelltxHeight(canvas, rect, cell), LinesHeight(cell->Font(), c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CellHeight,
    ::testing::Values(CellHeightCase{"FitsExactly", QStringLiteral("Bau Straße"), 0, 1},
                      CellHeightCase{"OnePixelShort", QStringLiteral("Bau Straße"), -1, 2},
                      CellHeightCase{"OneWordOnePixelShort", QStringLiteral("Straße"), -1, 1},
                      CellHeightCase{"Markup", QStringLiteral("@@@bBau Straße"), -20, 1},
                      CellHeightCase{"LineBreakThatFits", QStringLiteral("Bau\nStraße"), 0, 2}),
    test::NameOfRow());
