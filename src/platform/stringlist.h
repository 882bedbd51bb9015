#pragma once
// A list of strings with the framework's text rules: CR, LF and CRLF each end a line, a trailing
// line break adds no empty line, empty text gives no line; IndexOf compares as SameText does
// (the language's collation, ignoring case).

#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel {

/// Splits text into lines by the framework's rule.
VANTREL_EXPORT QStringList SplitLines(const QString& text);

class VANTREL_EXPORT TStringList {
public:
    TStringList() = default;
    explicit TStringList(const QStringList& lines) : m_lines(lines) {}

    int Count() const { return static_cast<int>(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    /// The line at an index; an empty string for an index out of range.
    QString Get(int index) const;
    void Put(int index, const QString& value);
    const QString& operator[](int index) const { return m_lines.at(index); }

    int Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear() { m_lines.clear(); }

    /// Index of the first line equal to the text by SameText; -1 when none.
    int IndexOf(const QString& text) const;

    /// The lines, each followed by CR LF.
    QString Text() const;
    void SetText(const QString& text) { m_lines = SplitLines(text); }
    /// The lines joined by commas, quoting those that hold blanks, commas or quotes.
    QString CommaText() const;

    const QStringList& Lines() const { return m_lines; }
    bool operator==(const TStringList&) const = default;

private:
    QStringList m_lines;
};

} // namespace vantrel
