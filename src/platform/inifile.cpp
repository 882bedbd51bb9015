/*
 * Holds an INI text as a list of lines and edits it in place, so comments, blank lines and order
 * survive a load and save. FText owns the characters, FLines are slices of it, and FBlocks groups
 * the lines: a block runs from its first line to the start of the next one. Loading decodes the
 * bytes, and SetText splits them into lines and blocks. Reads and writes find a section, then a
 * key in it, through two hash tables of block and line numbers, which are built on the first
 * lookup after being marked stale. Edits must keep those numbers right or mark the table stale.
 */
#include "platform/inifile.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/filebytes.h"
#include "platform/formatsettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

#include <algorithm>

namespace vantrel {

namespace {

QString DecodeText(QByteArray bytes)
{
    // A file of another program may start with a byte-order mark.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid sequence sends the whole text to Windows-1252, never just a part of it. A lone
    // byte E9 before an ASCII letter, for instance, is not valid UTF-8 and is an accented e there.
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

// FNV-1a over the case-folded code points: names that compare equal without case hash alike.
quint32 FoldedHash(QStringView name, quint32 seed = 0)
{
    // Keys pass their block number as the seed, so that a key name repeated in many sections does
    // not pile up in one run of slots.
    quint32 h = 2166136261u ^ seed;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        // A surrogate pair is folded as one code point, since the halves have no case of their
        // own. An unpaired half is hashed as it stands.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        h ^= QChar::toCaseFolded(c);
        h *= 16777619u;
    }
    return h;
}

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The slot sequence of an open-addressing table of a power-of-two size.
struct TProbe {
    size_t mask;
    size_t at;
    TProbe(quint32 hash, size_t size) : mask(size - 1), at(hash & (size - 1)) {}
    // Wraps at the end: with 16 slots, hash 31 starts at slot 15 and goes on to slot 0. The
    // probing loops have no other bound, so the table must keep a free slot.
    void Next() { at = (at + 1) & mask; }
};

size_t TableSizeFor(qsizetype count)
{
    size_t size = 16;
    // Leaves the table at most half full, with room for one more name: 7 names fit in 16 slots, 8
    // take 32.
    while (size < static_cast<size_t>(count) * 2 + 2)
        size *= 2;
    return size;
}

bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// The profile API returns a value without the blanks around it and, when the rest is enclosed in
// one pair of matching quotes, without them.
QString UnquotedValue(const QString& raw)
{
    QString value = raw.trimmed();
    // A single quote character alone is a value, not a pair. Only one pair is removed, so a value
    // in doubled quotes keeps the inner ones, and two quotes with nothing between them give an
    // empty string.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

// The result is a view into the text, not a copy: use it before MakeLine appends to FText, which
// may move the characters. For a header it is what stands between the bracket and the first
// closing one, so "[ Main ] x" gives "Main".
QStringView TIniFile::NameOf(const Line& line) const
{
    const QStringView text = TextOf(line);
    if (line.IsEntry())
        return text.left(line.eq).trimmed();
    if (line.IsSection()) {
        const QStringView trimmed = text.trimmed();
        return trimmed.sliced(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
    }
    return QStringView();
}

QStringView TIniFile::ValueOf(const Line& line) const
{
    return line.IsEntry() ? TextOf(line).sliced(line.eq + 1) : QStringView();
}

// Sorts a line into header, entry or neither by setting eq. A line that is neither is still kept
// and written back, but lookups skip it.
TIniFile::Line TIniFile::ClassifiedLine(qsizetype start, qsizetype length) const
{
    Line line;
    line.start = start;
    line.length = static_cast<qint32>(length);
    const QStringView view = TextOf(line);
    const QStringView trimmed = view.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
        if (trimmed.indexOf(QLatin1Char(']')) > 0)
            line.eq = Line::kSection;
        // Without a closing bracket the line is no header, and it is no entry either, even when it
        // holds an equals sign.
        return line;
    }
    if (trimmed.startsWith(QLatin1Char(';')))
        return line;
    // The first equals sign splits the line, so "a=b=c" is key "a" with value "b=c". The position
    // counts from the untrimmed start of the line, because NameOf and ValueOf cut the untrimmed
    // text with it. A line with nothing but blanks before the sign is no entry.
    const qsizetype eq = view.indexOf(QLatin1Char('='));
    if (eq > 0 && !view.left(eq).trimmed().isEmpty())
        line.eq = static_cast<qint32>(eq);
    return line;
}

// Appends the text to FText and returns a slice of it; the caller puts the line in FLines. Text of
// a replaced line stays in FText until Clear, but ToBytes goes by FLines and does not write it.
TIniFile::Line TIniFile::MakeLine(const QString& text)
{
    const qsizetype start = FText.size();
    FText += text;
    return ClassifiedLine(start, text.size());
}

void TIniFile::Clear()
{
    FText.clear();
    FLines.clear();
    FBlocks.clear();
    FSectionIndex = NameIndex{};
    FKeyIndex = NameIndex{};
}

// Blocks store no end, so they must stay in order and without gaps.
qsizetype TIniFile::BlockEnd(qsizetype block) const
{
    return block + 1 < static_cast<qsizetype>(FBlocks.size()) ? FBlocks[block + 1].first
                                                              : static_cast<qsizetype>(FLines.size());
}

// Expects the block and its header line to be in place already, as the name is read from them. A
// stale table is left alone, because the rebuild will pick the section up.
void TIniFile::AddSectionToIndex(qsizetype block) const
{
    NameIndex& index = FSectionIndex;
    if (index.stale)
        return;
    if (static_cast<size_t>(index.count + 1) * 2 > index.table.size()) {
        index.stale = true;  // rebuilt larger on the next lookup
        return;
    }
    const QStringView name = NameOf(FLines[FBlocks[block].first]);
    for (TProbe probe(FoldedHash(name), index.table.size());; probe.Next()) {
        const qint32 slot = index.table[probe.at];
        if (slot < 0) {
            index.table[probe.at] = static_cast<qint32>(block);
            ++index.count;
            return;
        }
        if (SameName(NameOf(FLines[FBlocks[slot].first]), name))
            return;  // the first section of a name wins
    }
}

void TIniFile::AddKeyToIndex(qsizetype block, qsizetype line) const
{
    NameIndex& index = FKeyIndex;
    if (index.stale)
        return;
    if (static_cast<size_t>(index.count + 1) * 2 > index.table.size()) {
        index.stale = true;
        return;
    }
    const QStringView name = NameOf(FLines[line]);
    // The table stores line numbers only; whether a slot belongs to this section is told by its
    // line lying within the block. That is why any shift of lines makes the table stale.
    const qsizetype first = FBlocks[block].first;
    const qsizetype end = BlockEnd(block);
    for (TProbe probe(FoldedHash(name, static_cast<quint32>(block)), index.table.size());; probe.Next()) {
        const qint32 slot = index.table[probe.at];
        if (slot < 0) {
            index.table[probe.at] = static_cast<qint32>(line);
            ++index.count;
            return;
        }
        if (slot >= first && slot < end && SameName(NameOf(FLines[slot]), name))
            return;  // the first occurrence of a key wins
    }
}

void TIniFile::IndexSections() const
{
    qsizetype sections = 0;
    for (const Block& block : FBlocks)
        sections += block.hasHeader ? 1 : 0;
    // Sized for all headers at once, so AddSectionToIndex cannot mark the table stale halfway
    // through the rebuild.
    FSectionIndex.table.assign(TableSizeFor(sections), -1);
    FSectionIndex.count = 0;
    FSectionIndex.stale = false;
    for (qsizetype b = 0; b < static_cast<qsizetype>(FBlocks.size()); ++b) {
        if (FBlocks[b].hasHeader)
            AddSectionToIndex(b);
    }
}

void TIniFile::IndexKeys() const
{
    qsizetype entries = 0;
    for (const Line& line : FLines)
        entries += line.IsEntry() ? 1 : 0;
    FKeyIndex.table.assign(TableSizeFor(entries), -1);
    FKeyIndex.count = 0;
    FKeyIndex.stale = false;
    for (qsizetype b = 0; b < static_cast<qsizetype>(FBlocks.size()); ++b) {
        for (qsizetype l = FBlocks[b].first, end = BlockEnd(b); l < end; ++l) {
            if (FLines[l].IsEntry())
                AddKeyToIndex(b, l);
        }
    }
}

// Returns the block number, or -1 once a free slot shows that the name is absent. Entries before
// the first header are out of reach, as their block has no name. The method is const but may
// rebuild the index.
qsizetype TIniFile::FindBlock(const QString& section) const
{
    if (FSectionIndex.stale)
        IndexSections();
    const QStringView name = QStringView(section).trimmed();
    for (TProbe probe(FoldedHash(name), FSectionIndex.table.size());; probe.Next()) {
        const qint32 slot = FSectionIndex.table[probe.at];
        if (slot < 0)
            return -1;
        if (SameName(NameOf(FLines[FBlocks[slot].first]), name))
            return slot;
    }
}

// Needs a valid block number; callers check FindBlock's result for -1 first. Returns a line
// number, which holds only until lines are next inserted or removed.
qsizetype TIniFile::FindEntry(qsizetype block, const QString& key) const
{
    if (FKeyIndex.stale)
        IndexKeys();
    const QStringView name = QStringView(key).trimmed();
    const qsizetype first = FBlocks[block].first;
    const qsizetype end = BlockEnd(block);
    for (TProbe probe(FoldedHash(name, static_cast<quint32>(block)), FKeyIndex.table.size());; probe.Next()) {
        const qint32 slot = FKeyIndex.table[probe.at];
        if (slot < 0)
            return -1;
        if (slot >= first && slot < end && SameName(NameOf(FLines[slot]), name))
            return slot;
    }
}

// For changes that renumber blocks as well as lines; where only lines move, marking the key index
// is enough.
void TIniFile::LinesChanged()
{
    FSectionIndex.stale = true;
    FKeyIndex.stale = true;
}

void TIniFile::InsertLine(qsizetype block, qsizetype at, const Line& line)
{
    const bool atEnd = at == static_cast<qsizetype>(FLines.size());
    // The section index needs no update, since it holds block numbers, and those do not change
    // here.
    FLines.insert(FLines.begin() + at, line);
    if (atEnd)
        return;
    // The line joins the end of its block: the lines after it, and the blocks they start, move
    // down by one.
    for (qsizetype b = block + 1; b < static_cast<qsizetype>(FBlocks.size()); ++b)
        ++FBlocks[b].first;
    FKeyIndex.stale = true;
}

void TIniFile::SetBytes(const QByteArray& bytes)
{
    Clear();
    FText = DecodeText(bytes);
    SetText();
}

void TIniFile::SetBytes(const QByteArray& bytes, TIniEncoding encoding)
{
    if (encoding == TIniEncoding::Utf8) {
        SetBytes(bytes);
        return;
    }
    // No guessing here: bytes that would also pass as UTF-8 are still read one character each.
    Clear();
    FText = DecodeWindows1252(bytes);
    SetText();
}

void TIniFile::SetText()
{
    // The lines are slices of the text as read; only lines written later add text.
    const qsizetype n = FText.size();
    const QChar* chars = FText.constData();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && chars[end] != QLatin1Char('\r') && chars[end] != QLatin1Char('\n'))
            ++end;
        const Line line = ClassifiedLine(start, end - start);
        // The first line opens a block even when it is no header, so every line belongs to one.
        if (line.IsSection() || FBlocks.empty())
            FBlocks.push_back(Block{static_cast<qsizetype>(FLines.size()), line.IsSection()});
        FLines.push_back(line);
        // CR LF counts as one break, a lone CR or LF as one each. A break at the very end of the
        // text adds no empty line after it.
        if (end < n && chars[end] == QLatin1Char('\r') && end + 1 < n && chars[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    LinesChanged();
}

QByteArray TIniFile::ToBytes(TIniEncoding encoding) const
{
    QString text;
    qsizetype size = 0;
    for (const Line& line : FLines)
        size += line.length + 2;
    text.reserve(size);
    for (const Line& line : FLines) {
        text += TextOf(line);
        // Every line is written with CR LF, the last one included, whatever breaks the text was
        // read with.
        text += QLatin1String("\r\n");
    }
    return encoding == TIniEncoding::Utf8 ? text.toUtf8() : EncodeWindows1252(text);
}

bool TIniFile::LoadFromFile(const QString& fileName, QString* AError)
{
    Clear();
    // A missing file counts as an empty one and succeeds. When reading fails the object is left
    // empty too, as the old content is already gone.
    if (!QFile::exists(fileName))
        return true;
    QByteArray bytes;
    if (!ReadFileBytes(fileName, MaxFileSize, bytes, AError))
        return false;
    SetBytes(bytes);
    return true;
}

bool TIniFile::SaveToFile(const QString& fileName, QString* AError, TIniEncoding encoding) const
{
    return WriteFileAtomically(fileName, ToBytes(encoding), AError);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& ADefault) const
{
    const qsizetype block = FindBlock(section);
    const qsizetype line = block < 0 ? -1 : FindEntry(block, key);
    return line < 0 ? ADefault : UnquotedValue(ValueOf(FLines[line]).toString());
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int ADefault) const
{
    const qsizetype block = FindBlock(section);
    const qsizetype line = block < 0 ? -1 : FindEntry(block, key);
    return line < 0 ? ADefault : StrToIntDef(UnquotedValue(ValueOf(FLines[line]).toString()), ADefault);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool ADefault) const
{
    // Any number but 0 is true, so 2 and -1 are as well.
    return ReadInteger(section, key, ADefault ? 1 : 0) != 0;
}

// Lists headers in text order; a section name that occurs twice appears twice, though lookups
// reach only the first.
QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const Block& block : FBlocks) {
        if (block.hasHeader)
            names.append(NameOf(FLines[block.first]).toString());
    }
    return names;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    const qsizetype block = FindBlock(section);
    if (block >= 0) {
        for (qsizetype l = FBlocks[block].first, end = BlockEnd(block); l < end; ++l) {
            if (FLines[l].IsEntry())
                keys.append(NameOf(FLines[l]).toString());
        }
    }
    return keys;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindBlock(section) >= 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    const qsizetype block = FindBlock(section);
    return block >= 0 && FindEntry(block, key) >= 0;
}

bool TIniFile::IsValidSectionName(const QString& section)
{
    // A closing bracket would end the name early when it is read back, and a line break would
    // split the header in two.
    return !section.trimmed().isEmpty() && !section.contains(QLatin1Char('[')) &&
           !section.contains(QLatin1Char(']')) && !HasLineBreak(section);
}

bool TIniFile::IsValidKeyName(const QString& key)
{
    const QString trimmed = key.trimmed();
    // Each refused form would be read back as something else: an equals sign moves the split, a
    // leading bracket makes a header or a dead line, a leading semicolon a comment.
    return !trimmed.isEmpty() && !key.contains(QLatin1Char('=')) && !HasLineBreak(key) &&
           !trimmed.startsWith(QLatin1Char('[')) && !trimmed.startsWith(QLatin1Char(';'));
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Checked before anything changes, so a refused write leaves the text as it was. Blanks and
    // quotes in the value are stored as given, but ReadString strips the outer blanks and then one
    // enclosing pair of quotes; a value that needs its outer blanks must be passed in quotes.
    if (!IsValidSectionName(section) || !IsValidKeyName(key) || HasLineBreak(value))
        return false;
    const qsizetype block = FindBlock(section);
    if (block < 0) {
        // A new section goes to the end of the text, set off from the previous one by an empty line.
        if (!FLines.empty() && !TextOf(FLines.back()).trimmed().isEmpty())
            FLines.push_back(MakeLine(QString()));
        if (FBlocks.empty() && !FLines.empty())
            FBlocks.push_back(Block{0, false});
        const qsizetype added = static_cast<qsizetype>(FBlocks.size());
        // The block is added before its header line, so that its start is the index that line is
        // about to get.
        FBlocks.push_back(Block{static_cast<qsizetype>(FLines.size()), true});
        FLines.push_back(MakeLine(QLatin1Char('[') + section + QLatin1Char(']')));
        AddSectionToIndex(added);
        FLines.push_back(MakeLine(key + QLatin1Char('=') + value));
        AddKeyToIndex(added, static_cast<qsizetype>(FLines.size()) - 1);
        return true;
    }
    const qsizetype existing = FindEntry(block, key);
    if (existing >= 0) {
        // The same name at the same place: the indexes stay as they are.
        FLines[existing] = MakeLine(key + QLatin1Char('=') + value);
        return true;
    }
    // A new key follows the last non-empty line of its section, so the empty line that sets off
    // the next section stays where it is. Only empty lines follow it, so no key moves.
    const qsizetype first = FBlocks[block].first + (FBlocks[block].hasHeader ? 1 : 0);
    qsizetype insertAt = BlockEnd(block);
    while (insertAt > first && TextOf(FLines[insertAt - 1]).trimmed().isEmpty())
        --insertAt;
    InsertLine(block, insertAt, MakeLine(key + QLatin1Char('=') + value));
    AddKeyToIndex(block, insertAt);
    return true;
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Copies the lines and blocks to be kept into new lists, dropping every section of that name, not
// just the first. The slices stay valid because FText is not touched.
void TIniFile::EraseSection(const QString& section)
{
    const QString name = section.trimmed();
    std::vector<Line> lines;
    std::vector<Block> blocks;
    lines.reserve(FLines.size());
    bool erased = false;
    for (qsizetype b = 0; b < static_cast<qsizetype>(FBlocks.size()); ++b) {
        const Block& block = FBlocks[b];
        if (block.hasHeader && SameName(NameOf(FLines[block.first]), name)) {
            erased = true;
            continue;
        }
        // The start is taken from the new list before the lines are added, which closes the gap an
        // erased section leaves.
        blocks.push_back(Block{static_cast<qsizetype>(lines.size()), block.hasHeader});
        lines.insert(lines.end(), FLines.begin() + block.first, FLines.begin() + BlockEnd(b));
    }
    if (!erased)
        return;
    // The empty lines that set an erased last section off from the one before go with it.
    const qsizetype lastStart = blocks.empty() ? 0 : blocks.back().first + (blocks.back().hasHeader ? 1 : 0);
    while (static_cast<qsizetype>(lines.size()) > lastStart && TextOf(lines.back()).trimmed().isEmpty())
        lines.pop_back();
    // A headerless block that held only empty lines has none left now, so it goes as well.
    if (!blocks.empty() && !blocks.back().hasHeader && static_cast<qsizetype>(lines.size()) == blocks.back().first)
        blocks.pop_back();
    FLines = std::move(lines);
    FBlocks = std::move(blocks);
    LinesChanged();
}

// Removes the occurrence that lookups find, the first. If the key is repeated in the section, the
// next one is found from then on.
void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    const qsizetype block = FindBlock(section);
    const qsizetype line = block < 0 ? -1 : FindEntry(block, key);
    if (line < 0)
        return;
    FLines.erase(FLines.begin() + line);
    // Later blocks start one line earlier; their numbers stay, so the section index remains valid.
    for (qsizetype b = block + 1; b < static_cast<qsizetype>(FBlocks.size()); ++b)
        --FBlocks[b].first;
    FKeyIndex.stale = true;
}

} // namespace vantrel
