#pragma once
// An INI text held in memory with the rules of the Windows profile files that print profiles and
// legend files were written with: section and key names compare without case, values come back
// without surrounding blanks (and without one pair of surrounding quotes), the first occurrence of
// a section or key wins, and lines the reader does not understand are kept as they are. A file is
// read once and written once per batch of changes, atomically: a failed save leaves the previous
// file as it was.

#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringView>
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
    /// Replaces the content with the text of these bytes in the given encoding (files of a format
    /// that is always written in one encoding are read in it, whatever the bytes look like).
    void SetBytes(const QByteArray& bytes, TIniEncoding encoding);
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
    void Clear();

private:
    /// One line: where its text stands in FText and what it is. Names and values are read from
    /// the text when asked, so a file costs its text and a few words a line.
    struct Line {
        qsizetype start = 0;
        qint32 length = 0;
        /// The offset of '=' in an entry; kOther or kSection for the other kinds.
        qint32 eq = kOther;
        static constexpr qint32 kOther = -1;
        static constexpr qint32 kSection = -2;
        bool IsEntry() const { return eq >= 0; }
        bool IsSection() const { return eq == kSection; }
    };
    /// The first line of each block: a section header, or line 0 for the lines before any header.
    struct Block {
        qsizetype first = 0;
        bool hasHeader = false;
    };
    /// An open-addressing table of positions (block or line numbers) found by a case-folded name;
    /// the first occurrence of a name is the one kept.
    struct NameIndex {
        std::vector<qint32> table;
        qsizetype count = 0;
        bool stale = true;
    };

    QStringView TextOf(const Line& line) const { return QStringView(FText).sliced(line.start, line.length); }
    QStringView NameOf(const Line& line) const;
    QStringView ValueOf(const Line& line) const;
    /// The line at this place of FText, classified.
    Line ClassifiedLine(qsizetype start, qsizetype length) const;
    /// Appends the text to FText as a new line.
    Line MakeLine(const QString& text);
    qsizetype BlockEnd(qsizetype block) const;
    qsizetype FindBlock(const QString& section) const;
    qsizetype FindEntry(qsizetype block, const QString& key) const;
    void IndexSections() const;
    void IndexKeys() const;
    void AddSectionToIndex(qsizetype block) const;
    void AddKeyToIndex(qsizetype block, qsizetype line) const;
    /// Inserts a line at the end of a block (before its trailing empty lines).
    void InsertLine(qsizetype block, qsizetype at, const Line& line);
    void LinesChanged();
    /// Splits FText, as read, into lines and blocks.
    void SetText();

    /// The text the lines stand in: the file as read, then the text of each line written since (a
    /// replaced line leaves its old text behind; an INI object lives for one load and save).
    QString FText;
    std::vector<Line> FLines;
    std::vector<Block> FBlocks;
    mutable NameIndex FSectionIndex;
    mutable NameIndex FKeyIndex;
};

} // namespace vantrel
