/*
 * Cuts text into lines and keeps them as a list that is edited by index and written out as CR LF
 * text or as one comma-joined line. SplitLines does the cutting for SetText, and Text puts its own
 * break after every line, so text that came in with bare LF leaves with CR LF. An index outside
 * the list reads as an empty string and is ignored by Put and Delete, while Insert clamps it.
 */
#include "platform/stringlist.h"

#include "platform/textcompare.h"

#include <algorithm>

namespace vantrel {

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
            start = i;
            continue;
        }
        ++i;
    }
    // Only text after the last break is still owed: "a\n" gives one line, "a\n\nb" gives "a", ""
    // and "b".
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString TStringList::Get(int index) const
{
    return index >= 0 && index < Count() ? m_lines.at(index) : QString();
}

void TStringList::Put(int index, const QString& value)
{
    if (index >= 0 && index < Count())
        m_lines[index] = value;
}

int TStringList::Add(const QString& line)
{
    m_lines.append(line);
    return Count() - 1;
}

void TStringList::Insert(int index, const QString& line)
{
    m_lines.insert(std::clamp(index, 0, Count()), line);
}

void TStringList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_lines.removeAt(index);
}

int TStringList::IndexOf(const QString& text) const
{
    for (int i = 0; i < Count(); ++i) {
        if (SameText(m_lines.at(i), text))
            return i;
    }
    return -1;
}

QString TStringList::Text() const
{
    QString text;
    for (const QString& line : m_lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

QString TStringList::CommaText() const
{
    QStringList parts;
    for (const QString& line : m_lines) {
        // An empty line is written as a pair of quotes, so that a list holding one empty line
        // differs from an empty list.
        bool quote = line.isEmpty();
        for (const QChar c : line) {
            if (c.unicode() <= ' ' || c == QLatin1Char(',') || c == QLatin1Char('"')) {
                quote = true;
                break;
            }
        }
        if (quote) {
            QString escaped = line;
            // Quotes inside are doubled: a"b is written as "a""b".
            escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
            parts.append(QLatin1Char('"') + escaped + QLatin1Char('"'));
        } else {
            parts.append(line);
        }
    }
    return parts.join(QLatin1Char(','));
}

} // namespace vantrel
