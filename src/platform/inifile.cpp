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
        m_lines.push_back(ParseLine(text.mid(start, end - start)));
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
}

QByteArray TIniFile::ToBytes(TIniEncoding encoding) const
{
    QString text;
    for (const Line& line : m_lines) {
        text += line.text;
        text += QLatin1String("\r\n");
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

int TIniFile::FindSection(const QString& section) const
{
    if (!m_sectionIndexValid) {
        m_sectionIndex.clear();
        for (size_t i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i].kind != Line::Section)
                continue;
            const QString key = m_lines[i].name.toCaseFolded();
            if (!m_sectionIndex.contains(key))
                m_sectionIndex.insert(key, static_cast<int>(i));
        }
        m_sectionIndexValid = true;
    }
    return m_sectionIndex.value(section.trimmed().toCaseFolded(), -1);
}

int TIniFile::SectionEnd(int sectionIndex) const
{
    size_t i = static_cast<size_t>(sectionIndex) + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Section)
        ++i;
    return static_cast<int>(i);
}

int TIniFile::FindEntry(int sectionIndex, const QString& key) const
{
    const QString name = key.trimmed();
    const int end = SectionEnd(sectionIndex);
    for (int i = sectionIndex + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Entry && m_lines[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TIniFile::Line* TIniFile::FindValue(const QString& section, const QString& key) const
{
    const int s = FindSection(section);
    if (s < 0)
        return nullptr;
    const int e = FindEntry(s, key);
    return e < 0 ? nullptr : &m_lines[e];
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
    for (const Line& line : m_lines) {
        if (line.kind == Line::Section)
            names.append(line.name);
    }
    return names;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    const int s = FindSection(section);
    if (s < 0)
        return keys;
    const int end = SectionEnd(s);
    for (int i = s + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Entry)
            keys.append(m_lines[i].name);
    }
    return keys;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindSection(section) >= 0;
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

    const int s = FindSection(section);
    if (s < 0) {
        // A new section goes to the end of the text, set off from the previous one by an empty line.
        if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
            m_lines.push_back(Line{});
        Line header;
        header.kind = Line::Section;
        header.name = section.trimmed();
        header.text = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.push_back(header);
        m_lines.push_back(entry);
        // Appended at the end: no other header moved.
        if (m_sectionIndexValid)
            m_sectionIndex.insert(header.name.toCaseFolded(), static_cast<int>(m_lines.size()) - 2);
        return true;
    }
    const int e = FindEntry(s, key);
    if (e >= 0) {
        m_lines[e] = entry;
        return true;
    }
    // A new key follows the last non-empty line of its section, so the empty line that sets off
    // the next section stays where it is.
    const int end = SectionEnd(s);
    int insertAt = end;
    while (insertAt > s + 1 && m_lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    m_lines.insert(m_lines.begin() + insertAt, entry);
    // Headers after the insertion moved down by one line.
    if (static_cast<size_t>(end) + 1 < m_lines.size())
        m_sectionIndexValid = false;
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
    for (int s = FindSection(section); s >= 0; s = FindSection(section)) {
        int end = SectionEnd(s);
        // Take the empty lines that set the section off from the next one with it.
        m_lines.erase(m_lines.begin() + s, m_lines.begin() + end);
        m_sectionIndexValid = false;
        while (s > 0 && static_cast<size_t>(s) == m_lines.size() && m_lines[s - 1].text.trimmed().isEmpty()) {
            m_lines.pop_back();
            --s;
        }
    }
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    const int s = FindSection(section);
    if (s < 0)
        return;
    const int e = FindEntry(s, key);
    if (e >= 0) {
        m_lines.erase(m_lines.begin() + e);
        m_sectionIndexValid = false;
    }
}

} // namespace vantrel
