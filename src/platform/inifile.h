#pragma once
// An INI text held in memory with the rules of the Windows profile files that print profiles and
// legend files were written with: section and key names compare without case, values come back
// without surrounding blanks (and without one pair of surrounding quotes), the first occurrence of
// a section or key wins, and lines the reader does not understand are kept as they are. A file is
// read once and written once per batch of changes, atomically: a failed save leaves the previous
// file as it was.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

namespace vantrel {

/// How the text of an INI file is stored in bytes.
enum class TIniEncoding : std::uint8_t {
    Utf8,        ///< UTF-8 without byte-order mark
    Windows1252  ///< the single-byte code page of files exchanged with Windows programs
};

class VANTREL_EXPORT TIniFile {
public:
    /// Files larger than this are not read (a profile or legend text is a few kilobytes).
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    TIniFile() = default;

    /// Replaces the content with the text of these bytes: UTF-8 when they are valid UTF-8 (a
    /// leading byte-order mark is skipped), otherwise Windows-1252.
    void SetBytes(const QByteArray& bytes);
    /// The content as bytes, every line ended by CR LF.
    QByteArray ToBytes(TIniEncoding encoding = TIniEncoding::Utf8) const;

    /// Reads a file. A missing file gives an empty content and true; a file that cannot be read
    /// or is larger than MaxFileSize gives an empty content, false and the reason in AError.
    bool LoadFromFile(const QString& fileName, QString* AError = nullptr);
    /// Writes the content to a file through a temporary file that replaces it only when every
    /// byte was written. False with the reason in AError when anything failed.
    bool SaveToFile(const QString& fileName, QString* AError = nullptr,
                    TIniEncoding encoding = TIniEncoding::Utf8) const;

    // ---- reading ----
    /// The value without surrounding blanks and quotes; ADefault when the key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& ADefault) const;
    /// A decimal integer (with optional sign, or $/0x hexadecimal); ADefault when missing or not a number.
    int ReadInteger(const QString& section, const QString& key, int ADefault) const;
    /// Read as an integer, non-zero meaning true.
    bool ReadBool(const QString& section, const QString& key, bool ADefault) const;
    /// The section names in file order (a name that repeats is listed each time it stands).
    QStringList ReadSections() const;
    /// The key names of the first section of this name, in file order.
    QStringList ReadSection(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    // ---- writing ----
    /// Whether a text can stand as a section name: not empty after trimming, and no '[', ']',
    /// CR or LF (such a name would break the file's structure).
    static bool IsValidSectionName(const QString& section);
    /// Whether a text can stand as a key name: not empty after trimming, no '=', CR or LF, and
    /// not starting with '[' or ';'.
    static bool IsValidKeyName(const QString& key);
    /// Updates the first occurrence of the key in place, or appends it at the end of its section,
    /// or appends the section at the end of the text. Refuses (false, nothing changes) invalid
    /// section or key names and values holding CR or LF.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    /// Written as "1" or "0".
    bool WriteBool(const QString& section, const QString& key, bool value);
    /// Removes every section of this name with its keys.
    void EraseSection(const QString& section);
    /// Removes the first occurrence of the key in the first section of this name.
    void DeleteKey(const QString& section, const QString& key);
    void Clear()
    {
        m_blocks.clear();
        m_sectionIndex.clear();
    }

private:
    struct Line {
        enum Kind : std::uint8_t { Other, Section, Entry } kind = Other;
        QString text;  ///< the line as read or written
        QString name;  ///< section name or key, trimmed
        QString value; ///< the raw text after '=' (entries only)
    };
    /// A section header with the lines up to the next header; the first block holds the lines
    /// before any header and has no header of its own.
    struct Block {
        Line header;
        std::vector<Line> lines;
        /// The first entry of each key, by case-folded name, so that a key is found without
        /// searching its section (files of many keys are read and written in linear time).
        QHash<QString, int> keys;
        void IndexKeys();
    };

    static Line ParseLine(const QString& text);
    static QString Folded(const QString& name) { return name.trimmed().toCaseFolded(); }
    void AppendLine(Line line);
    void IndexSections();
    /// The first block of this section name; null when none.
    Block* FindSection(const QString& section);
    const Block* FindSection(const QString& section) const;
    const Line* FindValue(const QString& section, const QString& key) const;

    std::vector<Block> m_blocks;
    /// The first block of each section name, by case-folded name.
    QHash<QString, int> m_sectionIndex;
};

} // namespace vantrel
