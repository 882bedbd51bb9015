/*
 * Keeps a print legend as rows of cells plus a separate list of borders, and measures, edits,
 * saves and loads it. A legend file is INI text followed by binary picture blocks: SaveToBytes
 * settles picture ids and drops outdated borders before it writes both parts, while LoadFromBytes
 * finds where the blocks begin, parses the text before them within fixed limits and then hands
 * decoded pictures to the cells by id. Positions follow from row heights, cell widths and the
 * row's alignment. Many editing methods act on the focus flags stored in rows and cells, so
 * FocusRow has to come before FocusCell. Borders name rows by index, which is why inserting and
 * deleting rows renumbers them.
 */
#include "print/gantt20legendestruktur.h"

#include "platform/atomicfile.h"
#include "platform/cursors.h"
#include "platform/filebytes.h"
#include "platform/imagedecoder.h"
#include "platform/inifile.h"
#include "platform/rounding.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>

#include <algorithm>
#include <climits>
#include <cstring>

namespace vantrel {

namespace {

// ---- sections and keys ----

QString LegendeSection() { return QStringLiteral("Legende"); }
// Saving and loading both take their section names from these helpers, so a change here makes
// existing files unreadable. Numbers start at 0: the third cell of the first row is "Cell_R0_C2".
QString RowSection(int row) { return QStringLiteral("Row%1").arg(row); }
QString CellSection(int row, int cell) { return QStringLiteral("Cell_R%1_C%2").arg(row).arg(cell); }
QString BorderSection(int border) { return QStringLiteral("Border%1").arg(border); }
QString AutoSection() { return QStringLiteral("AUTO"); }

// fromUtf16 gets no length here, so the token constant has to end with a zero character.
QString TokenText() { return QString::fromUtf16(TLegendHandler::LineBreakToken); }

// Sums of widths and heights are built in 64 bits and narrowed here; a total beyond the int range
// sticks at INT_MAX or INT_MIN instead of wrapping to the other sign.
int ClampToInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

/// A cell text as one INI value: every line break becomes the token. Lone CR and LF (texts typed
/// in editors that end lines with LF) are breaks too; left raw they would split the value.
QString EncodeLineBreaks(QString text)
{
    // The pair CR LF has to go first. Replaced singly, its two characters would give two tokens,
    // and one line break would come back as two after loading.
    const QString token = TokenText();
    text.replace(QStringLiteral("\r\n"), token);
    text.replace(QLatin1Char('\r'), token);
    text.replace(QLatin1Char('\n'), token);
    return text;
}

/// Values other than texts have no line-break token; a break would split the INI line.
QString SingleLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Only 1 to 3 are cast; 0, negative and larger numbers from a file fall back to left, so no row
// carries an alignment outside the known values after loading.
TRowAlignment RowAlignmentFromFile(int value)
{
    return value >= 1 && value <= 3 ? static_cast<TRowAlignment>(value) : TRowAlignment::raLeft;
}

TCellHorzAlignment HorzAlignmentFromFile(int value)
{
    return value == 1 || value == 2 ? static_cast<TCellHorzAlignment>(value) : TCellHorzAlignment::chaLeft;
}

TCellVertAlignment VertAlignmentFromFile(int value)
{
    return value == 1 || value == 2 ? static_cast<TCellVertAlignment>(value) : TCellVertAlignment::cvaTop;
}

// ---- image blocks ----
//
// After the INI text, one block per picture cell: a length byte L, a 50-byte area whose first L
// bytes are the header text "IMGDATA<id>SIZE<n><", then the n bytes of a BMP file.

constexpr int kHeaderArea = 50;
// Distance from a block's length byte to its picture bytes: 1 + 50 = 51, whatever the length of
// the header text.
constexpr int kBlockPrefix = 1 + kHeaderArea;
constexpr int kMinHeaderText = 14; // "IMGDATA0SIZE0<"
constexpr int kMaxHeaderText = kHeaderArea;

// For id 12 and 3000 bytes this gives "IMGDATA12SIZE3000<", 18 characters. ParseBlockHeader
// accepts exactly this form, so both have to change together.
QByteArray BlockHeaderText(int id, qint64 size)
{
    return QByteArrayLiteral("IMGDATA") + QByteArray::number(id) + QByteArrayLiteral("SIZE") + QByteArray::number(size)
           + '<';
}

QByteArray ImageBlock(int id, const QByteArray& image)
{
    // The cut keeps the padding count below from going negative. Even an id of 11 characters and a
    // size of 19 digits make only 7 + 11 + 4 + 19 + 1 = 42, so the text fits the area whole.
    QByteArray header = BlockHeaderText(id, image.size()).left(kMaxHeaderText);
    QByteArray block;
    block.reserve(kBlockPrefix + image.size());
    // The length byte tells the reader how much of the fixed area is text. A header of 18
    // characters is followed by 32 zero bytes, and the picture starts at offset 51.
    block.append(static_cast<char>(header.size()));
    block.append(header);
    block.append(kHeaderArea - header.size(), '\0');
    block.append(image);
    return block;
}

/// Reads 1 to maxDigits decimal digits.
bool ReadDigits(const char*& p, const char* end, int maxDigits, qint64& value)
{
    // p moves past the digits read, also when the result is false. With at most 15 digits asked
    // for by the callers, value cannot overflow.
    const char* start = p;
    value = 0;
    while (p < end && *p >= '0' && *p <= '9' && p - start < maxDigits) {
        value = value * 10 + (*p - '0');
        ++p;
    }
    // Fails on no digit at all and also when a further digit follows the allowed count, so a
    // number that is too long is refused rather than split in two.
    return p > start && (p == end || *p < '0' || *p > '9');
}

/// Whether the text is exactly a block header; its id and byte count.
bool ParseBlockHeader(const char* text, int length, int& id, qint64& size)
{
    const char* p = text;
    const char* end = text + length;
    if (length < 7 || std::memcmp(p, "IMGDATA", 7) != 0)
        return false;
    p += 7;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    qint64 value = 0;
    if (!ReadDigits(p, end, 10, value))
        return false;
    value = negative ? -value : value;
    // Ten digits reach 9999999999, more than an int holds, so the range is checked in 64 bits
    // before the id is narrowed.
    if (value < INT_MIN || value > INT_MAX)
        return false;
    if (end - p < 4 || std::memcmp(p, "SIZE", 4) != 0)
        return false;
    p += 4;
    if (!ReadDigits(p, end, 15, size))
        return false;
    // The "<" has to be the last character of the length given. A length byte that does not match
    // the text therefore fails, which makes a chance match inside other data unlikely.
    if (end - p != 1 || *p != '<')
        return false;
    id = static_cast<int>(value);
    return true;
}

// Data is an offset into the scanned bytes, not a copy; an entry is meaningful only together with
// the same byte array.
struct TImageBlockRef {
    int Id;
    qsizetype Data;
    qsizetype Size;
};

/// The picture blocks of a legend file in file order, and where its INI text ends (the first
/// block). A header whose picture would run past the end of the file marks a cut-off file: the
/// INI text ends there and the scan stops, so nothing is ever read beyond the bytes given.
std::vector<TImageBlockRef> ScanImageBlocks(const QByteArray& bytes, qsizetype& iniEnd)
{
    std::vector<TImageBlockRef> blocks;
    const qsizetype total = bytes.size();
    const char* data = bytes.constData();
    iniEnd = total;
    qsizetype p = 0;
    while (p < total) {
        // Read as unsigned, because bytes above 127 would become negative lengths where char is
        // signed.
        const int length = static_cast<unsigned char>(data[p]);
        int id = 0;
        qint64 size = 0;
        // The first block starts where the INI text ends, at the start of a line: a cell text
        // that merely looks like a block header stands inside a line and stays text.
        const bool lineStart = p == 0 || data[p - 1] == '\n';
        // Once a block has been found, the line start is no longer asked for, since the byte
        // before the next block belongs to a picture. The test on p + 1 + length comes before the
        // parse, which would otherwise read past the end.
        if ((lineStart || !blocks.empty()) && length >= kMinHeaderText && length <= kMaxHeaderText
            && p + 1 + length <= total && ParseBlockHeader(data + p + 1, length, id, size)) {
            // Set before the size check, so that a cut-off first block still ends the INI text
            // here and its binary bytes are not parsed as keys.
            if (blocks.empty())
                iniEnd = std::min(iniEnd, p);
            // With 200 bytes in all and a block at 100, 200 - 100 - 51 = 49 bytes can be picture
            // data; a header naming 60 ends the scan. If even the header area is cut short, the
            // right side is negative and every size fails. Comparing by subtraction also avoids an
            // overflow from adding a huge size.
            if (size > total - p - kBlockPrefix)
                break;
            blocks.push_back(TImageBlockRef{id, p + kBlockPrefix, static_cast<qsizetype>(size)});
            // Jumping over the picture keeps its bytes from being searched for headers.
            p += kBlockPrefix + size;
            continue;
        }
        // Anything that is not a header is passed one byte at a time, also between blocks, so
        // stray bytes after a picture do not hide the next block.
        ++p;
    }
    return blocks;
}

/// What of a legend file was left out because it holds more than a legend may.
struct TLegendBounds {
    // LoadFromBytes sets a flag for each limit that made it leave something out, and goes on
    // loading. Several flags can be set at once; Notice joins them into one sentence and returns
    // an empty string when none is set.
    bool rows = false;
    bool cells = false;
    bool borders = false;
    bool text = false;

    QString Notice() const
    {
        QStringList parts;
        if (rows)
            parts << QStringLiteral("more than %1 rows").arg(TLegendHandler::MaxRows);
        if (cells)
            parts << QStringLiteral("more than %1 cells in a row or %2 in all")
                         .arg(TLegendHandler::MaxCellsPerRow)
                         .arg(TLegendHandler::MaxCells);
        if (borders)
            parts << QStringLiteral("more than %1 borders").arg(TLegendHandler::MaxBorders);
        if (text)
            parts << QStringLiteral("cell texts longer than %1 characters or %2 in all")
                         .arg(TLegendHandler::MaxCellTextLength)
                         .arg(TLegendHandler::MaxTextLength);
        if (parts.isEmpty())
            return QString();
        return QStringLiteral("The legend holds %1; only as much as a legend may hold was read.")
            .arg(parts.join(QStringLiteral(", ")));
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Cells

TLegendCell::TLegendCell(const TLegendCell& other)
    : Width(other.Width)
    , Text(other.Text)
    , Color(other.Color)
    , HorzAlignment(other.HorzAlignment)
    , VertAlignment(other.VertAlignment)
    , CellImage(other.CellImage ? std::make_unique<TBitmap>(*other.CellImage) : nullptr)
    , CellImagePOSID(other.CellImagePOSID)
    , Font(other.Font)
    , Marked(other.Marked)
    , UseImage(other.UseImage)
    , Focused(other.Focused)
    , Lines(other.Lines)
{
}

// The copy, with its own bitmap, is finished before this cell is touched. Should copying fail with
// an exception, the cell keeps its former content.
TLegendCell& TLegendCell::operator=(const TLegendCell& other)
{
    if (this != &other) {
        TLegendCell copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Handler

TLegendHandler::TLegendHandler()
{
    // Has to run before the three lines below, which copy values out of the default settings into
    // the legend.
    SetDefaultSettings();
    Legende.BackgroundColor = DefaultSettings.LegendeBackgroundColor;
    Legende.BorderColor = DefaultSettings.BorderColor;
    Legende.BorderWidth = DefaultSettings.BorderWidth;
}

// Affects only what is created or loaded later; colours and widths already copied into the legend
// or its cells stay as they are.
void TLegendHandler::SetDefaultSettings()
{
    DefaultSettings = TDefaultSettings{};
}

// ---- queries ----

int TLegendHandler::CellCount(int Row) const
{
    return HasRow(Row) ? static_cast<int>(Legende.LegendRow[Row].Cells.size()) : 0;
}

// Counts over all rows; AddCell holds the result against MaxCells, which limits the legend as a
// whole in addition to the limit for each row.
int TLegendHandler::TotalCellCount() const
{
    int count = 0;
    for (const TLegendRow& row : Legende.LegendRow)
        count += static_cast<int>(row.Cells.size());
    return count;
}

int TLegendHandler::RowWidth(int Row) const
{
    if (!HasRow(Row))
        return 0;
    qint64 width = 0;
    for (const TLegendCell& cell : Legende.LegendRow[Row].Cells)
        width += cell.Width;
    return ClampToInt(width);
}

// The width of the widest row, taken from the cell widths alone: neither LeftOffset nor the
// alignment plays a part.
int TLegendHandler::GetLegendWidth() const
{
    if (RowCount() == 0)
        return 0;
    int widest = RowWidth(0);
    for (int r = 1; r < RowCount(); ++r)
        widest = std::max(widest, RowWidth(r));
    return widest;
}

// Sums the heights of the rows above. With heights 20, 30 and 25, row 2 starts at 50, and row 3,
// one past the last, gives the total height 75. Numbers beyond the end count as one past the last
// and negative ones give 0.
int TLegendHandler::RowTopPosition(int Row) const
{
    qint64 top = 0;
    const int above = std::clamp(Row, 0, RowCount());
    for (int r = 0; r < above; ++r)
        top += Legende.LegendRow[r].Height;
    return ClampToInt(top);
}

int TLegendHandler::CellLeftPosition(int Row, int Cell) const
{
    if (!HasRow(Row))
        return 0;
    const TLegendRow& row = Legende.LegendRow[Row];
    const int count = static_cast<int>(row.Cells.size());
    // Clamping lets Cell be one past the last, which asks for the right edge of the row; it also
    // keeps both loops inside the vector for any number passed.
    const int split = std::clamp(Cell, 0, count);
    qint64 before = 0;
    for (int c = 0; c < split; ++c)
        before += row.Cells[c].Width;
    switch (row.Alignment) {
    case TRowAlignment::raLeft:
        return count == 0 ? 0 : ClampToInt(before);
    // Measured back from the right edge. With DrawWidth 500, LeftOffset 10 and cells of 100 and
    // 50, cell 1 starts at 500 - 10 - 1 - 50 = 439 and cell 0 at 339.
    case TRowAlignment::raRight: {
        if (count == 0)
            return 0;
        qint64 from = 0;
        for (int c = split; c < count; ++c)
            from += row.Cells[c].Width;
        return ClampToInt(static_cast<qint64>(DrawWidth) - LeftOffset - 1 - from);
    }
    // Half of the free space goes in front of the row. With DrawWidth 500, LeftOffset 10 and cells
    // of 100 and 49, free is 500 - 10 - 149 - 1 = 340, so cell 0 starts at 170 and cell 1 at 270.
    // An empty row yields the middle rather than 0.
    case TRowAlignment::raCenter: {
        const double free = static_cast<double>(DrawWidth) - LeftOffset - RowWidth(Row) - 1;
        return ClampToInt(Round(free / 2) + before);
    }
    case TRowAlignment::raStretch:
        break;
    }
    return 0;
}

// The outer box of the cell, shrunk by the legend's border width on all four sides. A cell 100
// wide and 20 high at left 30 and top 40 with a border width of 2 gives left 32, top 42, right
// 128, bottom 58. A cell narrower than twice the border width ends up with Right less than Left.
TRect TLegendHandler::GetCellRect(int Row, int Cell) const
{
    TRect r;
    if (HasRow(Row)) {
        r.Top = RowTopPosition(Row);
        r.Bottom = ClampToInt(static_cast<qint64>(r.Top) + Legende.LegendRow[Row].Height);
    }
    if (HasCell(Row, Cell)) {
        r.Left = CellLeftPosition(Row, Cell);
        r.Right = ClampToInt(static_cast<qint64>(r.Left) + Legende.LegendRow[Row].Cells[Cell].Width);
    }
    const int bw = Legende.BorderWidth;
    return TRect(r.Left + bw, r.Top + bw, r.Right - bw, r.Bottom - bw);
}

// Replacements run one after the other on the same text, so a value that contains the bracketed
// name of a later entry is expanded as well; the order of AutoTexts matters. Texts of up to three
// characters are returned unchanged.
QString TLegendHandler::GetAutoText(const QString& AInput) const
{
    if (AInput.size() <= 3 || AutoTexts.empty())
        return AInput;
    QString text = AInput;
    for (const TAutoTextInfo& info : AutoTexts)
        text.replace(info.AMatchCriteria, info.AValue, Qt::CaseInsensitive);
    return text;
}

void TLegendHandler::AutoTextLaden(const QString& AFromFile)
{
    // The old list goes first, so after a file that cannot be loaded there are no auto texts and
    // GetAutoText returns its input.
    AutoTexts.clear();
    TIniFile ini;
    if (!ini.LoadFromFile(AFromFile))
        return;
    const QString token = TokenText();
    for (const QString& key : ini.ReadSection(AutoSection())) {
        QString value = ini.ReadString(AutoSection(), key, QString());
        value.replace(token, QStringLiteral("\r\n"));
        // A key "datum" is stored as "[DATUM]", the form it has inside a cell text. GetAutoText
        // ignores case, so "[Datum]" in a cell matches too.
        AutoTexts.push_back(TAutoTextInfo{QLatin1Char('[') + key.toUpper() + QLatin1Char(']'), value});
    }
}

QString TLegendHandler::MakeEmptyCharString(int ACount)
{
    return ACount > 0 ? QString(ACount, QLatin1Char(' ')) : QString();
}

// Counts blanks only, not tabs: "   ab" gives 3. A text of four blanks gives 4, so it can be
// rebuilt on loading although its stored text is trimmed away.
int TLegendHandler::getFirstEmptyChars(const QString& AInput)
{
    if (AInput.size() < 2)
        return 0;
    int count = 0;
    while (count < AInput.size() && AInput[count] == QLatin1Char(' '))
        ++count;
    return count;
}

// ---- the legend file ----

QByteArray TLegendHandler::SaveToBytes()
{
    // Saving changes the legend itself. Borders have to be dropped before their number is written,
    // and ids have to be settled before the cells are, because a cell's id in the INI text and the
    // id in its block header are the only link between the two.
    DeleteObsoletBorders();
    MakeImageIdsUnique();

    TIniFile ini;
    const QString legende = LegendeSection();
    ini.WriteString(legende, QStringLiteral("Version"), QStringLiteral("1.0"));
    ini.WriteInteger(legende, QStringLiteral("BorderColor"), Legende.BorderColor);
    ini.WriteInteger(legende, QStringLiteral("BorderWidth"), Legende.BorderWidth);
    ini.WriteInteger(legende, QStringLiteral("BackGroundColor"), Legende.BackgroundColor);
    // The loader trusts these counts, not the sections present: a row or border section beyond its
    // count is not read.
    ini.WriteInteger(legende, QStringLiteral("Rows"), RowCount());
    ini.WriteInteger(legende, QStringLiteral("Borders"), BorderCount());

    for (int r = 0; r < RowCount(); ++r) {
        TLegendRow& row = Legende.LegendRow[r];
        const QString rowSection = RowSection(r);
        ini.WriteInteger(rowSection, QStringLiteral("Height"), row.Height);
        ini.WriteInteger(rowSection, QStringLiteral("Alignment"), static_cast<int>(row.Alignment));
        ini.WriteInteger(rowSection, QStringLiteral("Cells"), static_cast<int>(row.Cells.size()));
        // The key is spelled "SpliAt" in the loader as well; changed on one side only, the value
        // would be lost.
        ini.WriteInteger(rowSection, QStringLiteral("SpliAt"), row.SplitAt);
        for (int c = 0; c < static_cast<int>(row.Cells.size()); ++c) {
            TLegendCell& cell = row.Cells[c];
            const QString s = CellSection(r, c);
            ini.WriteInteger(s, QStringLiteral("Width"), cell.Width);
            ini.WriteInteger(s, QStringLiteral("Color"), cell.Color);
            ini.WriteString(s, QStringLiteral("Text"), EncodeLineBreaks(cell.Text));
            ini.WriteInteger(s, QStringLiteral("HAlignment"), static_cast<int>(cell.HorzAlignment));
            ini.WriteInteger(s, QStringLiteral("VAlignment"), static_cast<int>(cell.VertAlignment));
            ini.WriteString(s, QStringLiteral("FontName"), SingleLine(cell.Font.Name()));
            ini.WriteInteger(s, QStringLiteral("FuehrendeLeerzeichen"), getFirstEmptyChars(cell.Text));
            const TFontStyles style = cell.Font.Style();
            ini.WriteBool(s, QStringLiteral("FontBold"), style.Contains(fsBold));
            ini.WriteBool(s, QStringLiteral("FontItalic"), style.Contains(fsItalic));
            ini.WriteBool(s, QStringLiteral("FontUnderline"), style.Contains(fsUnderline));
            ini.WriteInteger(s, QStringLiteral("FontColor"), cell.Font.Color());
            ini.WriteInteger(s, QStringLiteral("FontSize"), cell.Font.Size());
            ini.WriteBool(s, QStringLiteral("UseImage"), cell.UseImage);
            // A cell that shows no picture writes no id and loses the one it had. The -1 frees the
            // number for other cells and makes AddBitmapToCell choose a new one later.
            if (cell.UseImage)
                ini.WriteInteger(s, QStringLiteral("CellImageID"), cell.CellImagePOSID);
            else
                cell.CellImagePOSID = -1;
        }
    }

    for (int b = 0; b < BorderCount(); ++b) {
        const TLegendBorder& border = Borders[b];
        const QString s = BorderSection(b);
        ini.WriteInteger(s, QStringLiteral("StartRow"), border.StartRow);
        ini.WriteInteger(s, QStringLiteral("StartCell"), border.StartCell);
        ini.WriteInteger(s, QStringLiteral("EndRow"), border.EndRow);
        ini.WriteInteger(s, QStringLiteral("EndCell"), border.EndCell);
        ini.WriteInteger(s, QStringLiteral("Width"), border.Width);
        ini.WriteInteger(s, QStringLiteral("Color"), border.Color);
    }

    // Windows-1252, so that legend files stay exchangeable with the programs that wrote them.
    QByteArray bytes = ini.ToBytes(TIniEncoding::Windows1252);
    // Blocks follow in row and cell order, and the INI text before them has to end with a line
    // feed, or ScanImageBlocks would not recognise the first one. A cell that wants a picture but
    // has none writes its id without a block and comes back from the file in the same state.
    for (const TLegendRow& row : Legende.LegendRow) {
        for (const TLegendCell& cell : row.Cells) {
            if (cell.UseImage && cell.CellImage)
                bytes.append(ImageBlock(cell.CellImagePOSID, cell.CellImage->SaveToStream()));
        }
    }
    return bytes;
}

bool TLegendHandler::SaveToIniFile(const QString& IniFileName, QString* AError)
{
    const QByteArray bytes = SaveToBytes();
    // The same limit is applied by LoadFromIniFile. Nothing has been written yet at this point, so
    // an existing file of that name keeps its content.
    if (bytes.size() > MaxFileSize) {
        // It could not be read again.
        if (AError)
            *AError = QStringLiteral("The legend is too large to be saved (%1 bytes).").arg(bytes.size());
        return false;
    }
    return WriteFileAtomically(IniFileName, bytes, AError);
}

bool TLegendHandler::LoadFromIniFile(const QString& IniFileName, QString* AError, QString* ANotice)
{
    if (!QFileInfo(IniFileName).isFile()) {
        if (AError)
            *AError = QStringLiteral("The legend file %1 does not exist.").arg(IniFileName);
        return false;
    }
    THourGlass hourglass;
    QByteArray bytes;
    // The current legend is replaced only after the whole file has been read; until then a failure
    // leaves it, and ANotice, untouched.
    if (!ReadFileBytes(IniFileName, MaxFileSize, bytes, AError))
        return false;
    const QString notice = LoadFromBytes(bytes);
    // An empty notice means that no limit was exceeded; a notice with text still comes with a
    // return value of true.
    if (ANotice)
        *ANotice = notice;
    return true;
}

QString TLegendHandler::LoadFromBytes(const QByteArray& bytes)
{
    qsizetype iniEnd = 0;
    // Has to come before parsing, since only the scan knows how many of the bytes are INI text.
    const std::vector<TImageBlockRef> blocks = ScanImageBlocks(bytes, iniEnd);
    TIniFile ini;
    // Legend files are written in Windows-1252 and read so, even where the bytes happen to be
    // valid UTF-8.
    ini.SetBytes(bytes.left(iniEnd), TIniEncoding::Windows1252);
    TLegendBounds bounds;

    // Rows and borders go, but DefaultSettings stay and fill in for each missing key read below.
    // Bytes without any known section thus give an empty legend in default colours.
    Legende.LegendRow.clear();
    Borders.clear();
    const QString legende = LegendeSection();
    Legende.BorderColor = ini.ReadInteger(legende, QStringLiteral("BorderColor"), DefaultSettings.BorderColor);
    Legende.BorderWidth =
        std::clamp(ini.ReadInteger(legende, QStringLiteral("BorderWidth"), DefaultSettings.BorderWidth), 0, MaxExtent);
    Legende.BackgroundColor =
        ini.ReadInteger(legende, QStringLiteral("BackGroundColor"), DefaultSettings.LegendeBackgroundColor);
    const int namedRows = ini.ReadInteger(legende, QStringLiteral("Rows"), 0);
    const int namedBorders = ini.ReadInteger(legende, QStringLiteral("Borders"), 0);
    // Negative counts become 0 without a notice; only a count above the limit sets a flag.
    const int rowCount = std::clamp(namedRows, 0, MaxRows);
    const int borderCount = std::clamp(namedBorders, 0, MaxBorders);
    bounds.rows = namedRows > MaxRows;
    bounds.borders = namedBorders > MaxBorders;

    const QString token = TokenText();
    // Both allowances run down across all rows, so many moderate rows are limited just as one huge
    // row is.
    int cellsLeft = MaxCells;
    qsizetype textLeft = MaxTextLength;
    Legende.LegendRow.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        const QString rowSection = RowSection(r);
        const int namedCells = ini.ReadInteger(rowSection, QStringLiteral("Cells"), 0);
        // With 10 cells left in the legend, a row naming 25 gets at most 10 and sets the flag; if
        // it takes all 10, the later rows are still created but stay without cells.
        const int cellCount = std::clamp(namedCells, 0, std::min(MaxCellsPerRow, cellsLeft));
        bounds.cells = bounds.cells || namedCells > cellCount;
        cellsLeft -= cellCount;
        TLegendRow row;
        row.Height = std::clamp(ini.ReadInteger(rowSection, QStringLiteral("Height"), DefaultSettings.RowHeight), 0,
                                MaxExtent);
        row.Alignment = RowAlignmentFromFile(ini.ReadInteger(rowSection, QStringLiteral("Alignment"), 0));
        row.SplitAt = ini.ReadInteger(rowSection, QStringLiteral("SpliAt"), 0);
        row.Cells.reserve(cellCount);
        for (int c = 0; c < cellCount; ++c) {
            const QString s = CellSection(r, c);
            TLegendCell cell;
            cell.Width = std::clamp(ini.ReadInteger(s, QStringLiteral("Width"), DefaultSettings.CellWidth), 0, MaxExtent);
            QString text = ini.ReadString(s, QStringLiteral("Text"), QString());
            // Long texts cost their wrapping at every drawing: a legend holds a bounded amount.
            const qsizetype room = std::min<qsizetype>(MaxCellTextLength, textLeft);
            if (text.size() > room) {
                text.truncate(room);
                bounds.text = true;
            }
            // Counts the text as it stands in the file. Tokens are expanded and the leading blanks
            // put back afterwards, so the finished cell text can be longer than the room it was
            // given.
            textLeft -= text.size();
            text.replace(token, QStringLiteral("\r\n"));
            // The INI text loses leading blanks; the file counts them separately.
            const int blanks =
                std::clamp(ini.ReadInteger(s, QStringLiteral("FuehrendeLeerzeichen"), 0), 0, MaxLeadingBlanks);
            cell.Text = MakeEmptyCharString(blanks) + text;
            cell.Color = ini.ReadInteger(s, QStringLiteral("Color"), DefaultSettings.CellColor);
            cell.HorzAlignment = HorzAlignmentFromFile(ini.ReadInteger(s, QStringLiteral("HAlignment"), 0));
            cell.VertAlignment = VertAlignmentFromFile(ini.ReadInteger(s, QStringLiteral("VAlignment"), 0));
            cell.Font.SetName(ini.ReadString(s, QStringLiteral("FontName"), QStringLiteral("Arial")));
            cell.Font.SetSize(std::clamp(ini.ReadInteger(s, QStringLiteral("FontSize"), 7), MinFontSize, MaxFontSize));
            cell.Font.SetColor(ini.ReadInteger(s, QStringLiteral("FontColor"), 0));
            TFontStyles style;
            if (ini.ReadBool(s, QStringLiteral("FontBold"), false))
                style.Include(fsBold);
            if (ini.ReadBool(s, QStringLiteral("FontItalic"), false))
                style.Include(fsItalic);
            if (ini.ReadBool(s, QStringLiteral("FontUnderline"), false))
                style.Include(fsUnderline);
            cell.Font.SetStyle(style);
            cell.UseImage = ini.ReadBool(s, QStringLiteral("UseImage"), false);
            // Cells without a picture get -1 even if the file names an id; the picture pass below
            // looks only at cells with UseImage.
            cell.CellImagePOSID = cell.UseImage ? ini.ReadInteger(s, QStringLiteral("CellImageID"), -1) : -1;
            row.Cells.push_back(std::move(cell));
        }
        Legende.LegendRow.push_back(std::move(row));
    }

    Borders.reserve(borderCount);
    for (int b = 0; b < borderCount; ++b) {
        const QString s = BorderSection(b);
        TLegendBorder border;
        // Row and cell numbers are kept as the file names them, without a check against the rows
        // just read; those with an EndRow past the last row go at the next DeleteObsoletBorders.
        border.StartRow = ini.ReadInteger(s, QStringLiteral("StartRow"), 0);
        border.StartCell = ini.ReadInteger(s, QStringLiteral("StartCell"), 0);
        border.EndRow = ini.ReadInteger(s, QStringLiteral("EndRow"), 0);
        border.EndCell = ini.ReadInteger(s, QStringLiteral("EndCell"), 0);
        border.Color = ini.ReadInteger(s, QStringLiteral("Color"), DefaultSettings.LegendBorderColor);
        border.Width =
            std::clamp(ini.ReadInteger(s, QStringLiteral("Width"), DefaultSettings.LegendBorderWidth), 0, MaxExtent);
        Borders.push_back(border);
    }

    // Pictures: only blocks that a picture cell asks for are decoded, each against what is left
    // of the budget for all pictures (every cell keeps its own copy of the pixels).
    QHash<int, std::vector<TLegendCell*>> cellsById;
    // The map holds pointers into the row and cell vectors, so it may be filled only now that all
    // rows are in place, and nothing may be added or removed until the pictures are handed out.
    // Cells sharing an id all get the picture.
    for (TLegendRow& row : Legende.LegendRow) {
        for (TLegendCell& cell : row.Cells) {
            if (cell.UseImage)
                cellsById[cell.CellImagePOSID].push_back(&cell);
        }
    }
    // Each copy is charged. With 10 million bytes left and a bitmap of 4 million wanted by three
    // cells, the first two get it, leaving 2 million, and the third stays without a picture.
    qint64 budget = MaxAllImagesBytes;
    for (const TImageBlockRef& block : blocks) {
        const auto found = cellsById.constFind(block.Id);
        if (found == cellsById.constEnd())
            continue;
        TBitmap bitmap;
        const qint64 limit = std::min(MaxImageBytes, budget);
        // fromRawData wraps the picture bytes without copying them, which is fine because the
        // array they belong to outlives the call. Once the budget is used up, limit is 0 and
        // nothing more is decoded.
        const bool loaded =
            limit > 0 && bitmap.LoadFromStream(QByteArray::fromRawData(bytes.constData() + block.Data, block.Size), limit);
        for (TLegendCell* cell : *found) {
            // A later block of the same id replaces what an earlier one gave.
            cell->CellImage.reset();
            if (!loaded)
                continue;
            const qint64 cost = bitmap.Image().sizeInBytes();
            if (cost > budget)
                continue;
            budget -= cost;
            cell->CellImage = std::make_unique<TBitmap>(bitmap);
        }
    }
    return bounds.Notice();
}

// ---- editing ----

TLegendCell TLegendHandler::NewCell(int width) const
{
    // The picture id is left to the caller, which has to make it unique: AddCell looks for a free
    // one, CreateNewLegend counts up.
    TLegendCell cell;
    cell.Width = width;
    cell.Color = DefaultSettings.CellColor;
    cell.HorzAlignment = DefaultSettings.CellHorzAlignment;
    cell.VertAlignment = DefaultSettings.CellVertAlignment;
    cell.Font.SetName(DefaultSettings.CellFont);
    cell.Font.SetSize(DefaultSettings.CellFontSize);
    cell.Font.SetColor(DefaultSettings.CellFontColor);
    return cell;
}

TLegendRow TLegendHandler::NewRow(int height, TRowAlignment alignment) const
{
    TLegendRow row;
    row.Height = height;
    row.Alignment = alignment;
    row.SplitAt = 1;
    return row;
}

// The pointer leads into the vectors and is good only until a row or cell is added or removed;
// keep the indexes rather than the pointer across such a change.
TLegendCell* TLegendHandler::CellAt(int Row, int Cell)
{
    return HasCell(Row, Cell) ? &Legende.LegendRow[Row].Cells[Cell] : nullptr;
}

void TLegendHandler::AddRow()
{
    // At the limit the call does nothing and the focus stays where it was; callers get no message
    // and can compare RowCount before and after.
    if (RowCount() >= MaxRows)
        return;
    Legende.LegendRow.push_back(NewRow(DefaultSettings.RowHeight, DefaultSettings.RowAlignment));
    FocusRow(RowCount() - 1);
}

void TLegendHandler::InsertRow()
{
    // The new row goes above the focused one. Without a focused row it is appended instead.
    const int at = GetFocusedRow();
    if (at < 0) {
        AddRow();
        return;
    }
    if (RowCount() >= MaxRows)
        return;
    Legende.LegendRow.insert(Legende.LegendRow.begin() + at,
                             NewRow(DefaultSettings.RowHeight, DefaultSettings.RowAlignment));
    // Borders keep framing the rows they framed; one reaching over the new row grows by it.
    for (TLegendBorder& border : Borders) {
        // With a new row at 2, a border over rows 1 to 3 becomes 1 to 4, one over 2 to 3 becomes 3
        // to 4, and one over 0 to 1 stays.
        if (border.StartRow >= at)
            ++border.StartRow;
        if (border.EndRow >= at)
            ++border.EndRow;
    }
    // The row that had the focus now stands at at + 1 and still carries its flag; FocusRow clears
    // that and marks the new row.
    FocusRow(at);
}

void TLegendHandler::DeleteRow()
{
    const int at = GetFocusedRow();
    if (at < 0)
        return;
    Legende.LegendRow.erase(Legende.LegendRow.begin() + at);
    for (TLegendBorder& border : Borders) {
        // With row 2 deleted, a border over rows 1 to 3 becomes 1 to 2, while one over row 2 alone
        // keeps its number and then frames the row that moved up.
        if (border.StartRow > at)
            --border.StartRow;
        if (border.EndRow > at)
            --border.EndRow;
    }
    // If the deleted row was the last one, a border ending there now has an EndRow equal to the
    // row count and is removed. The focus went with the row, so GetFocusedRow returns -1 until
    // another is focused.
    DeleteObsoletBorders();
}

void TLegendHandler::AddCell(int Row)
{
    if (!HasRow(Row) || CellCount(Row) >= MaxCellsPerRow || TotalCellCount() >= MaxCells)
        return;
    TLegendCell cell = NewCell(DefaultSettings.CellWidth);
    // Asked for before the cell joins the row, so nullptr is right here: there is no cell of its
    // own in the legend to leave out.
    cell.CellImagePOSID = FreeImageId(nullptr);
    Legende.LegendRow[Row].Cells.push_back(std::move(cell));
    // FocusCell looks up its cell in the focused row, so the row has to be focused first.
    FocusRow(Row);
    FocusCell(CellCount(Row) - 1);
}

void TLegendHandler::DeleteCell(int ARow, int ACell)
{
    if (!HasCell(ARow, ACell))
        return;
    auto& cells = Legende.LegendRow[ARow].Cells;
    cells.erase(cells.begin() + ACell);
}

// With no focus both numbers are -1 and the call above finds no such cell, so nothing is deleted.
void TLegendHandler::DeleteCell()
{
    DeleteCell(GetFocusedRow(), GetFocusedCell());
}

void TLegendHandler::DeleteMarkedCells()
{
    for (TLegendRow& row : Legende.LegendRow) {
        // Runs backwards because erasing moves the later cells down by one; going forwards, the
        // cell after each erased one would be skipped.
        for (int c = static_cast<int>(row.Cells.size()) - 1; c >= 0; --c) {
            if (row.Cells[c].Marked)
                row.Cells.erase(row.Cells.begin() + c);
        }
    }
}

// ACell counts within the focused row. Without FlipState a marked cell stays marked, so repeated
// calls do no harm; with it, a second call takes the mark away.
void TLegendHandler::MarkCell(int ACell, bool FlipState)
{
    TLegendCell* cell = CellAt(GetFocusedRow(), ACell);
    if (cell)
        cell->Marked = FlipState ? !cell->Marked : true;
}

void TLegendHandler::MarkCellsOfRow()
{
    // Marks in all rows are cleared even when no row is focused; the call then leaves nothing
    // marked.
    ClearAllMarkedCells();
    const int row = GetFocusedRow();
    if (!HasRow(row))
        return;
    for (TLegendCell& cell : Legende.LegendRow[row].Cells)
        cell.Marked = true;
}

void TLegendHandler::MarkAll()
{
    for (TLegendRow& row : Legende.LegendRow)
        for (TLegendCell& cell : row.Cells)
            cell.Marked = true;
}

void TLegendHandler::ClearAllMarkedCells()
{
    for (TLegendRow& row : Legende.LegendRow)
        for (TLegendCell& cell : row.Cells)
            cell.Marked = false;
}

// Sets the flag on one row and clears it on the others in one pass, so at most one row is focused
// afterwards. A number that is no row, such as -1, removes the focus.
void TLegendHandler::FocusRow(int Row)
{
    for (int r = 0; r < RowCount(); ++r)
        Legende.LegendRow[r].Focused = r == Row;
}

int TLegendHandler::GetFocusedRow() const
{
    for (int r = RowCount() - 1; r >= 0; --r) {
        if (Legende.LegendRow[r].Focused)
            return r;
    }
    return -1;
}

void TLegendHandler::FocusCell(int ACell)
{
    // Cleared in all rows, not just the focused one, so at most one cell of the whole legend has
    // the focus. An index that does not exist leaves none.
    ClearFocusedCell();
    if (TLegendCell* cell = CellAt(GetFocusedRow(), ACell))
        cell->Focused = true;
}

// Returns the index of the cell within its row, or -1. The search covers all rows and does not
// tell which one the cell was found in.
int TLegendHandler::GetFocusedCell() const
{
    int focused = -1;
    for (const TLegendRow& row : Legende.LegendRow) {
        for (int c = 0; c < static_cast<int>(row.Cells.size()); ++c) {
            if (row.Cells[c].Focused)
                focused = c;
        }
    }
    return focused;
}

void TLegendHandler::ClearFocusedCell()
{
    for (TLegendRow& row : Legende.LegendRow)
        for (TLegendCell& cell : row.Cells)
            cell.Focused = false;
}

void TLegendHandler::CreateNewLegend(TRowAlignment RowAlignment, int Zeilen, int Zellen, int ZeilenHoehe,
                                     int ZellenBreite)
{
    Legende.LegendRow.clear();
    Borders.clear();
    // Zeilen and Zellen are one less than the numbers created: 2 and 3 give 3 rows of 4 cells with
    // ids 0 to 11. Adding in 64 bits keeps the largest int from overflowing, and -1 gives an empty
    // legend.
    const int rows = static_cast<int>(std::clamp<qint64>(static_cast<qint64>(Zeilen) + 1, 0, MaxRows));
    // Shares MaxCells evenly among the rows, so rows times cells cannot exceed it. The max keeps
    // the division valid when there are no rows.
    const int cellLimit = std::min(MaxCellsPerRow, MaxCells / std::max(rows, 1));
    const int cells = static_cast<int>(std::clamp<qint64>(static_cast<qint64>(Zellen) + 1, 0, cellLimit));
    int nextId = 0;
    Legende.LegendRow.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        TLegendRow row = NewRow(ZeilenHoehe, RowAlignment);
        row.Cells.reserve(cells);
        for (int c = 0; c < cells; ++c) {
            TLegendCell cell = NewCell(ZellenBreite);
            cell.CellImagePOSID = nextId++;
            row.Cells.push_back(std::move(cell));
        }
        Legende.LegendRow.push_back(std::move(row));
    }
}

void TLegendHandler::CreateNewBorder(int StartRow, int StartCell, int EndRow, int EndCell, TColor BorderColor,
                                     int BorderWidth)
{
    // A full list makes the call do nothing. The numbers and the width are stored as passed, so
    // callers have to give rows and cells that exist.
    if (BorderCount() >= MaxBorders)
        return;
    TLegendBorder border;
    border.StartRow = StartRow;
    border.StartCell = StartCell;
    border.EndRow = EndRow;
    border.EndCell = EndCell;
    border.Color = BorderColor;
    border.Width = BorderWidth;
    Borders.push_back(border);
}

void TLegendHandler::DeleteBorder(int AIndex)
{
    if (AIndex >= 0 && AIndex < BorderCount())
        Borders.erase(Borders.begin() + AIndex);
}

// Judges by EndRow alone: with 3 rows, a border ending in row 2 stays and one ending in row 3
// goes.
void TLegendHandler::DeleteObsoletBorders()
{
    const int rows = RowCount();
    std::erase_if(Borders, [rows](const TLegendBorder& border) { return border.EndRow >= rows; });
}

bool TLegendHandler::AddImageToCell(int Row, int Cell, const QString& ImageFileName, QString* AError)
{
    TLegendCell* cell = CellAt(Row, Cell);
    if (!cell) {
        if (AError)
            *AError = QStringLiteral("There is no cell %1 in row %2.").arg(Cell).arg(Row);
        return false;
    }
    const QString extension = QFileInfo(ImageFileName).suffix().toUpper();
    // The extension alone picks the format, in any letter case, and the decoder is told which one
    // to expect. Other extensions are refused before the file is read.
    const char* format = extension == QLatin1String("JPG") || extension == QLatin1String("JPEG") ? "JPEG"
                         : extension == QLatin1String("BMP")                                       ? "BMP"
                                                                                                   : nullptr;
    if (!format) {
        if (AError)
            *AError = QStringLiteral("Only JPEG and BMP pictures can be placed in a legend cell.");
        return false;
    }
    QByteArray bytes;
    if (!ReadFileBytes(ImageFileName, MaxFileSize, bytes, AError))
        return false;
    const QImage image = DecodeImageLimited(bytes, format, MaxImageBytes, AError);
    if (image.isNull())
        return false;
    // The cell is changed only from here on, after reading and decoding succeeded; on any failure
    // above it keeps its former picture and id.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    bitmap->SetTransparent(true);
    cell->CellImage = std::move(bitmap);
    // The cell itself is left out of the comparison, so its old id counts as free unless another
    // cell has it too.
    cell->CellImagePOSID = RandomFreeImageId(cell);
    cell->UseImage = true;
    return true;
}

void TLegendHandler::AddBitmapToCell(int row, int Cell, const TBitmap& Bitmap)
{
    TLegendCell* cell = CellAt(row, Cell);
    if (!cell)
        return;
    cell->CellImage = std::make_unique<TBitmap>(Bitmap);
    cell->UseImage = true;
    // An id that is valid and not used elsewhere is kept, so replacing a cell's picture does not
    // renumber it, unlike in AddImageToCell.
    if (ImageIdCollides(*cell))
        cell->CellImagePOSID = FreeImageId(cell);
}

void TLegendHandler::ClearImageCell(int row, int Cell)
{
    if (TLegendCell* cell = CellAt(row, Cell)) {
        // The id stays on the cell for now; the next SaveToBytes sets it to -1.
        cell->CellImage.reset();
        cell->UseImage = false;
    }
}

const TBitmap* TLegendHandler::GetImageCell(int Row, int Cell) const
{
    if (!HasCell(Row, Cell))
        return nullptr;
    const TLegendCell& cell = Legende.LegendRow[Row].Cells[Cell];
    // Null both when the cell shows no picture and when it wants one that could not be loaded, so
    // a caller has to test the pointer even if UseImage is set. The pointer stays the cell's own.
    return cell.UseImage ? cell.CellImage.get() : nullptr;
}

// ---- image ids ----

namespace {

// Cells are told apart by address, so except has to point into these rows; a copy of the cell
// would not be left out. With nullptr no cell is skipped. Ids of cells without a picture count as
// used too.
QSet<int> IdsOfOtherCells(const std::vector<TLegendRow>& rows, const TLegendCell* except)
{
    QSet<int> ids;
    for (const TLegendRow& row : rows)
        for (const TLegendCell& cell : row.Cells)
            if (&cell != except)
                ids.insert(cell.CellImagePOSID);
    return ids;
}

// The lowest number from 0 up that is not in the set: 0, 1 and 3 in use give 2. Negative entries
// have no effect.
int SmallestFreeId(const QSet<int>& used)
{
    int id = 0;
    while (used.contains(id))
        ++id;
    return id;
}

} // namespace

// The cell has to be the one inside the legend, not a copy, or it would collide with itself. A
// negative id means none was assigned and counts as a collision.
bool TLegendHandler::ImageIdCollides(const TLegendCell& cell) const
{
    return cell.CellImagePOSID < 0 || IdsOfOtherCells(Legende.LegendRow, &cell).contains(cell.CellImagePOSID);
}

int TLegendHandler::FreeImageId(const TLegendCell* except) const
{
    return SmallestFreeId(IdsOfOtherCells(Legende.LegendRow, except));
}

int TLegendHandler::RandomFreeImageId(const TLegendCell* except) const
{
    const QSet<int> used = IdsOfOtherCells(Legende.LegendRow, except);
    // The legend holds far fewer cells than ids, so a few draws find a free one.
    for (int attempt = 0; attempt < 64; ++attempt) {
        // Draws lie between 0 and 49999. If all 64 hit used ids, the smallest free one is taken,
        // so the result is unused in every case.
        const int id = static_cast<int>(QRandomGenerator::global()->bounded(50000));
        if (!used.contains(id))
            return id;
    }
    return SmallestFreeId(used);
}

// Works in two passes so that cells with a good id keep it. For ids 3, 3, -1 and 0 in file order,
// the first 3 and the 0 stay, and the other two become 1 and 2. In a single pass, the cell with -1
// could take the 0 before its owner was reached.
void TLegendHandler::MakeImageIdsUnique()
{
    QSet<int> taken;
    std::vector<TLegendCell*> needId;
    for (TLegendRow& row : Legende.LegendRow) {
        for (TLegendCell& cell : row.Cells) {
            // Only ids of picture cells are written, so the others neither need one nor block a
            // number.
            if (!cell.UseImage)
                continue;
            if (cell.CellImagePOSID < 0 || taken.contains(cell.CellImagePOSID))
                needId.push_back(&cell);
            else
                taken.insert(cell.CellImagePOSID);
        }
    }
    int candidate = 0;
    for (TLegendCell* cell : needId) {
        // candidate never goes back, since all numbers below it are already taken; the search thus
        // passes each number only once for all cells together.
        while (taken.contains(candidate))
            ++candidate;
        cell->CellImagePOSID = candidate;
        taken.insert(candidate);
    }
}

} // namespace vantrel
