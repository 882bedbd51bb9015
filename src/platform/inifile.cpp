#include "platform/inifile.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/filebytes.h"
#include "platform/formatsettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

namespace vantrel {

namespace {

QString DecodeText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

// Keeps an existing entry: the first occurrence of a name is the one that counts.
void InsertFirst(QHash<QString, int>& index, const QString& name, int position)
{
    if (!index.contains(name))
        index.insert(name, position);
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
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

TIniFile::Line TIniFile::ParseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Line::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (trimmed.startsWith(QLatin1Char(';')))
        return line;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq > 0) {
        const QString key = text.left(eq).trimmed();
        if (!key.isEmpty()) {
            line.kind = Line::Entry;
            line.name = key;
            line.value = text.mid(eq + 1);
        }
    }
    return line;
}

void TIniFile::Block::IndexKeys()
{
    keys.clear();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].kind == Line::Entry)
            InsertFirst(keys, Folded(lines[i].name), i); // the first occurrence of a key wins
    }
}

void TIniFile::AppendLine(Line line)
{
    if (line.kind == Line::Section) {
        Block block;
        block.header = std::move(line);
        m_blocks.push_back(std::move(block));
        return;
    }
    if (m_blocks.empty())
        m_blocks.emplace_back();
    Block& block = m_blocks.back();
    if (line.kind == Line::Entry) {
        InsertFirst(block.keys, Folded(line.name), static_cast<int>(block.lines.size()));
    }
    block.lines.push_back(std::move(line));
}

void TIniFile::IndexSections()
{
    m_sectionIndex.clear();
    for (int i = 0; i < static_cast<int>(m_blocks.size()); ++i) {
        const Block& block = m_blocks[i];
        if (block.header.kind != Line::Section)
            continue;
        InsertFirst(m_sectionIndex, Folded(block.header.name), i); // the first section of a name wins
    }
}

void TIniFile::SetBytes(const QByteArray& bytes)
{
    Clear();
    const QString text = DecodeText(bytes);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        AppendLine(ParseLine(text.mid(start, end - start)));
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    IndexSections();
}

QByteArray TIniFile::ToBytes(TIniEncoding encoding) const
{
    QString text;
    auto add = [&text](const Line& line) {
        text += line.text;
        text += QLatin1String("\r\n");
    };
    for (const Block& block : m_blocks) {
        if (block.header.kind == Line::Section)
            add(block.header);
        for (const Line& line : block.lines)
            add(line);
    }
    return encoding == TIniEncoding::Utf8 ? text.toUtf8() : EncodeWindows1252(text);
}

bool TIniFile::LoadFromFile(const QString& fileName, QString* AError)
{
    Clear();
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

TIniFile::Block* TIniFile::FindSection(const QString& section)
{
    const int i = m_sectionIndex.value(Folded(section), -1);
    return i < 0 ? nullptr : &m_blocks[i];
}

const TIniFile::Block* TIniFile::FindSection(const QString& section) const
{
    const int i = m_sectionIndex.value(Folded(section), -1);
    return i < 0 ? nullptr : &m_blocks[i];
}

const TIniFile::Line* TIniFile::FindValue(const QString& section, const QString& key) const
{
    const Block* block = FindSection(section);
    if (!block)
        return nullptr;
    const int e = block->keys.value(Folded(key), -1);
    return e < 0 ? nullptr : &block->lines[e];
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& ADefault) const
{
    const Line* line = FindValue(section, key);
    return line ? UnquotedValue(line->value) : ADefault;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int ADefault) const
{
    const Line* line = FindValue(section, key);
    return line ? StrToIntDef(UnquotedValue(line->value), ADefault) : ADefault;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool ADefault) const
{
    return ReadInteger(section, key, ADefault ? 1 : 0) != 0;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const Block& block : m_blocks) {
        if (block.header.kind == Line::Section)
            names.append(block.header.name);
    }
    return names;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    if (const Block* block = FindSection(section)) {
        for (const Line& line : block->lines) {
            if (line.kind == Line::Entry)
                keys.append(line.name);
        }
    }
    return keys;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return FindValue(section, key) != nullptr;
}

bool TIniFile::IsValidSectionName(const QString& section)
{
    return !section.trimmed().isEmpty() && !section.contains(QLatin1Char('[')) &&
           !section.contains(QLatin1Char(']')) && !HasLineBreak(section);
}

bool TIniFile::IsValidKeyName(const QString& key)
{
    const QString trimmed = key.trimmed();
    return !trimmed.isEmpty() && !key.contains(QLatin1Char('=')) && !HasLineBreak(key) &&
           !trimmed.startsWith(QLatin1Char('[')) && !trimmed.startsWith(QLatin1Char(';'));
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (!IsValidSectionName(section) || !IsValidKeyName(key) || HasLineBreak(value))
        return false;
    Line entry;
    entry.kind = Line::Entry;
    entry.name = key.trimmed();
    entry.value = value;
    entry.text = key + QLatin1Char('=') + value;

    Block* block = FindSection(section);
    if (!block) {
        // A new section goes to the end of the text, set off from the previous one by an empty line.
        if (!m_blocks.empty()) {
            const Block& last = m_blocks.back();
            const Line& lastLine = last.lines.empty() ? last.header : last.lines.back();
            if (!lastLine.text.trimmed().isEmpty())
                m_blocks.back().lines.push_back(Line{});
        }
        Line header;
        header.kind = Line::Section;
        header.name = section.trimmed();
        header.text = QLatin1Char('[') + section + QLatin1Char(']');
        AppendLine(std::move(header));
        m_sectionIndex.insert(Folded(section), static_cast<int>(m_blocks.size()) - 1);
        AppendLine(std::move(entry));
        return true;
    }
    const QString folded = Folded(key);
    const int e = block->keys.value(folded, -1);
    if (e >= 0) {
        block->lines[e] = std::move(entry);
        return true;
    }
    // A new key follows the last non-empty line of its section, so the empty line that sets off
    // the next section stays where it is. Only empty lines follow it, so no key moves.
    int insertAt = static_cast<int>(block->lines.size());
    while (insertAt > 0 && block->lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    block->lines.insert(block->lines.begin() + insertAt, std::move(entry));
    block->keys.insert(folded, insertAt);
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

void TIniFile::EraseSection(const QString& section)
{
    const QString name = Folded(section);
    const size_t before = m_blocks.size();
    std::erase_if(m_blocks, [&name](const Block& block) {
        return block.header.kind == Line::Section && Folded(block.header.name) == name;
    });
    if (m_blocks.size() == before)
        return;
    // The empty lines that set an erased last section off from the one before go with it.
    if (!m_blocks.empty()) {
        std::vector<Line>& tail = m_blocks.back().lines;
        while (!tail.empty() && tail.back().text.trimmed().isEmpty())
            tail.pop_back();
    }
    IndexSections();
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    Block* block = FindSection(section);
    if (!block)
        return;
    const int e = block->keys.value(Folded(key), -1);
    if (e >= 0) {
        block->lines.erase(block->lines.begin() + e);
        block->IndexKeys();
    }
}

} // namespace vantrel
