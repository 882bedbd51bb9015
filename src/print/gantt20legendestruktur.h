#pragma once
// The print legend: a small table of rows of cells (each with a width, a colour, a text in its own
// font and an optional picture) and borders around ranges of cells, designed once and stored in a
// legend file (".leg"): INI text followed by the cells' pictures as appended blocks. The page
// setup imports such a file as an overlay picture; a legend designer uses the editing operations.

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/imagedecoder.h"
#include "platform/stringlist.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel {

// The legend's own alignments. The shared constants use some of the same value names in another
// order, so these are scoped; the file stores their ordinals.
enum class TRowAlignment : std::uint8_t { raLeft, raRight, raCenter, raStretch };
enum class TCellHorzAlignment : std::uint8_t { chaLeft, chaCenter, chaRight };
enum class TCellVertAlignment : std::uint8_t { cvaTop, cvaCenter, cvaBottom };

/// The values new rows and cells take, and missing keys of a legend file.
struct TDefaultSettings {
    TColor LegendeBackgroundColor = ColorFromBits(0xFFF8F0);
    int RowHeight = 40;
    TColor RulerColor = ColorFromBits(0xEFEFEF);
    TRowAlignment RowAlignment = TRowAlignment::raLeft;
    TColor NormalRowColor = ColorFromBits(0xD6D6D6);
    TColor FocusedRowColor = ColorFromBits(0xFFC1C1);
    int CellWidth = 100;
    TColor CellColor = ColorFromBits(0xD2FFFF);
    TCellHorzAlignment CellHorzAlignment = TCellHorzAlignment::chaCenter;
    TCellVertAlignment CellVertAlignment = TCellVertAlignment::cvaCenter;
    QString CellFont = QStringLiteral("Arial");
    int CellFontSize = 11;
    TColor CellFontColor = clBlack;
    TColor BorderColor = 0;
    int BorderWidth = 0;
    TColor LegendBorderColor = 0;
    int LegendBorderWidth = 5;
};

struct VANTREL_EXPORT TLegendCell {
    int Width = 0;
    QString Text; ///< may hold CR LF line breaks
    TColor Color = clWhite;
    TCellHorzAlignment HorzAlignment = TCellHorzAlignment::chaLeft;
    TCellVertAlignment VertAlignment = TCellVertAlignment::cvaTop;
    std::unique_ptr<TBitmap> CellImage; ///< null when the cell has no picture
    int CellImagePOSID = -1;            ///< ties the cell to its picture block in the file
    TFont Font;
    bool Marked = false;
    bool UseImage = false;
    bool Focused = false;
    TStringList Lines; ///< the text broken into drawn lines by the drawer

    TLegendCell() = default;
    TLegendCell(const TLegendCell& other);
    TLegendCell& operator=(const TLegendCell& other);
    TLegendCell(TLegendCell&&) noexcept = default;
    TLegendCell& operator=(TLegendCell&&) noexcept = default;
};

struct TLegendRow {
    int Height = 0;
    std::vector<TLegendCell> Cells;
    TRowAlignment Alignment = TRowAlignment::raLeft;
    int SplitAt = 0; ///< stored and read, used by nothing
    bool Focused = false;
};

struct TLegendBorder {
    // -1 in any of the four indexes disables the border.
    int StartRow = 0;
    int StartCell = 0;
    int EndRow = 0;
    int EndCell = 0;
    TColor Color = 0;
    int Width = 0; ///< pen width
    bool Focused = false;
};

struct TLegend {
    std::vector<TLegendRow> LegendRow;
    TColor BorderColor = 0; ///< the frame around every cell
    int BorderWidth = 0;    ///< that frame's width
    TColor BackgroundColor = 0; ///< stored and read, not painted
    QString autotextinifile;    ///< kept for hosts; no operation uses it
};

struct TAutoTextInfo {
    QString AMatchCriteria; ///< "[" + upper-case key + "]"
    QString AValue;
};

class VANTREL_EXPORT TLegendHandler {
public:
    // Bounds of what a legend holds. A legend file that asks for more is read up to them, so a
    // hostile or broken file cannot make the reader allocate without limit.
    static constexpr int MaxRows = 1000;
    static constexpr int MaxCellsPerRow = 1000;
    static constexpr int MaxCells = 20000;
    static constexpr int MaxBorders = 10000;
    /// Largest cell width, row height and frame or pen width read from a file, in pixels.
    static constexpr int MaxExtent = 100000;
    static constexpr int MinFontSize = 1;
    static constexpr int MaxFontSize = 500;
    static constexpr int MaxLeadingBlanks = 4096;
    /// Longest cell text, and most text of all cells together, read from a file: wrapping a cell
    /// text is paid at every drawing, and a legend must draw in well under a second.
    static constexpr int MaxCellTextLength = 2000;
    static constexpr int MaxTextLength = 200000;
    /// Largest legend file read or written.
    static constexpr qint64 MaxFileSize = 64LL * 1024 * 1024;
    /// The most memory the decoded pixels of one cell picture, and of all of them together, take.
    static constexpr qint64 MaxImageBytes = MaxDecodedImageBytes;
    static constexpr qint64 MaxAllImagesBytes = 256LL * 1024 * 1024;
    /// The line-break token of cell texts in the file.
    static constexpr char16_t LineBreakToken[] = u"<ZUMB_>";

    TLegendHandler();

    // ---- fields ----
    int DrawWidth = 1000;  ///< right and centred rows are placed within this width
    int DrawHeight = 1000;
    int LeftOffset = 0;    ///< added by the drawer, not by the positions below
    int TopOffset = 1;
    TDefaultSettings DefaultSettings;
    TLegend Legende;
    std::vector<TLegendBorder> Borders;
    bool CompressImages = true; ///< kept for hosts; no operation reads it
    std::vector<TAutoTextInfo> AutoTexts;

    /// Puts the default settings back to their standard values.
    void SetDefaultSettings();

    // ---- queries ----
    int RowCount() const { return static_cast<int>(Legende.LegendRow.size()); }
    bool HasRow(int Row) const { return Row >= 0 && Row < RowCount(); }
    bool HasCell(int Row, int Cell) const { return HasRow(Row) && Cell >= 0 && Cell < CellCount(Row); }
    /// The cells of the row; 0 for an invalid row.
    int CellCount(int Row) const;
    int BorderCount() const { return static_cast<int>(Borders.size()); }
    /// The sum of the row's cell widths; 0 for an invalid row.
    int RowWidth(int Row) const;
    /// The largest row width; 0 without rows.
    int GetLegendWidth() const;
    /// The sum of the heights of the rows above the row.
    int RowTopPosition(int Row) const;
    /// The cell's left edge by its row's alignment (offsets not added).
    int CellLeftPosition(int Row, int Cell) const;
    /// The cell's rectangle shrunk on every side by the legend's frame width (offsets not added).
    TRect GetCellRect(int Row, int Cell) const;

    /// The text with every loaded auto text replaced (ignoring case), when it is longer than
    /// three characters.
    QString GetAutoText(const QString& AInput) const;
    /// Fills the auto texts from the section "AUTO" of an INI file; a missing or unreadable file
    /// leaves the list empty.
    void AutoTextLaden(const QString& AFromFile);
    /// ACount blanks (empty for 0 or less).
    static QString MakeEmptyCharString(int ACount);
    /// The number of leading blanks; 0 for texts shorter than 2 characters.
    static int getFirstEmptyChars(const QString& AInput);

    // ---- the legend file ----
    /// Writes the legend through a temporary file that replaces the old one only when every byte
    /// was written. False with the reason in AError when the file could not be written (the old
    /// file is then unchanged).
    bool SaveToIniFile(const QString& IniFileName, QString* AError = nullptr);
    /// Reads a legend file, replacing rows and borders. A missing or unreadable file changes
    /// nothing and gives false with the reason in AError; a damaged file reads as far as it makes
    /// sense, with the defaults for what is missing. A file that holds more than the bounds above
    /// is read up to them (true), with a notice of what was left out in ANotice (else empty).
    bool LoadFromIniFile(const QString& IniFileName, QString* AError = nullptr, QString* ANotice = nullptr);
    /// The legend file's bytes (what SaveToIniFile writes).
    QByteArray SaveToBytes();
    /// Reads a legend from the bytes of a legend file; the notice of what was left out beyond the
    /// bounds, empty when everything was read.
    QString LoadFromBytes(const QByteArray& bytes);

    // ---- editing (legend designer) ----
    /// Appends a row of the default height and alignment without cells and focuses it.
    void AddRow();
    /// Inserts such a row at the focused row (appends when none is focused) and focuses it;
    /// border row indexes from there on move down with their rows.
    void InsertRow();
    /// Removes the focused row; border row indexes below it move up, then obsolete borders go.
    void DeleteRow();
    /// Appends a default cell to a valid row and focuses the row and the cell.
    void AddCell(int Row);
    void DeleteCell(int ARow, int ACell);
    /// Removes the focused cell of the focused row.
    void DeleteCell();
    void DeleteMarkedCells();
    /// Sets (or, with FlipState, flips) the mark of a cell of the focused row.
    void MarkCell(int ACell, bool FlipState);
    /// Marks the cells of the focused row and only them.
    void MarkCellsOfRow();
    void MarkAll();
    void ClearAllMarkedCells();
    void FocusRow(int Row);
    /// The last focused row, or -1.
    int GetFocusedRow() const;
    /// Focuses a cell of the focused row, clearing every other cell focus.
    void FocusCell(int ACell);
    /// The index of the last focused cell found in any row, or -1.
    int GetFocusedCell() const;
    void ClearFocusedCell();
    /// Replaces rows and borders by Zeilen + 1 rows of Zellen + 1 default cells each.
    void CreateNewLegend(TRowAlignment RowAlignment, int Zeilen, int Zellen, int ZeilenHoehe, int ZellenBreite);
    void CreateNewBorder(int StartRow, int StartCell, int EndRow, int EndCell, TColor BorderColor, int BorderWidth);
    void DeleteBorder(int AIndex);
    /// Removes every border whose end row does not exist.
    void DeleteObsoletBorders();
    /// Loads a ".JPG", ".JPEG" or ".BMP" file as the cell's picture (other names are ignored).
    /// False with the reason in AError when nothing was stored.
    bool AddImageToCell(int Row, int Cell, const QString& ImageFileName, QString* AError = nullptr);
    /// Stores a copy of the bitmap as the cell's picture.
    void AddBitmapToCell(int row, int Cell, const TBitmap& Bitmap);
    void ClearImageCell(int row, int Cell);
    /// The cell's picture when it uses one, else null.
    const TBitmap* GetImageCell(int Row, int Cell) const;

private:
    TLegendCell NewCell(int width) const;
    TLegendRow NewRow(int height, TRowAlignment alignment) const;
    int TotalCellCount() const;
    /// The smallest id that no cell but the given one carries.
    int FreeImageId(const TLegendCell* except) const;
    /// A random id in 0..49999 that no cell but the given one carries.
    int RandomFreeImageId(const TLegendCell* except) const;
    bool ImageIdCollides(const TLegendCell& cell) const;
    /// Gives every picture cell an id no other picture cell carries, so that each finds its own
    /// picture again after reading.
    void MakeImageIdsUnique();
    TLegendCell* CellAt(int Row, int Cell);
};

} // namespace vantrel
