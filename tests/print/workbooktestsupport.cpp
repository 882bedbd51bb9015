/*
 * Builds .xlsx workbooks in memory from sheet XML supplied by the tests. The cell helpers return
 * XML strings, SheetRow wraps them into rows, and AddSheet stores the sheet content as given.
 * Nothing is assembled until Bytes turns the stored sheets into numbered XML parts and passes them
 * to StoredZip; Save writes that result to disk. StoredZip does not compress, but it needs exact
 * checksums and offsets, which it gets from Crc32 and from the archive's size as it grows. Style
 * numbers in cells are positions in the cellXfs list of kStyles.
 */
#include "workbooktestsupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <array>
#include <cstdint>

namespace vantrel::test {

namespace {

// Table-driven CRC-32 as zip uses it: each table entry holds the effect of eight single-bit steps,
// so the main loop needs one lookup per byte. The register starts with all bits set and is
// inverted at the end, which gives 0 for empty data. The table is built once, on the first call.
std::uint32_t Crc32(const QByteArray& AData)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : AData)
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Low byte first, as zip requires. Bits above the lower 16 are dropped, so 0x12345 is written as
// 45 23.
void Put16(QByteArray& AOut, std::uint32_t AValue)
{
    AOut.append(static_cast<char>(AValue & 0xFF));
    AOut.append(static_cast<char>((AValue >> 8) & 0xFF));
}

// Low half first, so the signature 0x04034b50 comes out as the bytes 50 4b 03 04.
void Put32(QByteArray& AOut, std::uint32_t AValue)
{
    Put16(AOut, AValue & 0xFFFF);
    Put16(AOut, AValue >> 16);
}

// 1 January 2020, midnight, in the archive's date and time fields.
constexpr std::uint32_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr std::uint32_t kDosTime = 0;

// The Types element stays open here: Bytes adds one Override per sheet and then the closing tag.
const char kContentTypesHead[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
)";

const char kPackageRelations[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>
)";

// The styles of TestCellStyle, in Liberation Sans 11 pt.
const char kStyles[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="0.00"/></numFmts>
<fonts count="1"><font><sz val="11"/><name val="Liberation Sans"/></font></fonts>
<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FFFFFF00"/></patternFill></fill></fills>
<borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border>
<border><left style="medium"><color rgb="FF000000"/></left><right style="medium"><color rgb="FF000000"/></right>
<top style="medium"><color rgb="FF000000"/></top><bottom style="medium"><color rgb="FF000000"/></bottom><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1"/>
<xf numFmtId="164" fontId="0" fillId="2" borderId="1" xfId="0" applyNumberFormat="1" applyFill="1" applyBorder="1"/></cellXfs>
<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>
)";

QByteArray Utf8(const QString& AText)
{
    return AText.toUtf8();
}

} // namespace

// Local headers and data go straight into archive, while the matching central records collect in
// directory, which is appended after the last entry. Both records of an entry must carry the same
// checksum, sizes and name. An empty list gives the 22-byte end record alone.
QByteArray StoredZip(const std::vector<std::pair<QString, QByteArray>>& AEntries)
{
    QByteArray archive;
    QByteArray directory;
    for (const auto& [name, data] : AEntries) {
        const QByteArray fileName = Utf8(name);
        const std::uint32_t crc = Crc32(data);
        // Taken before the local header is written, as the central record must point at its
        // signature. A first entry with a 5-byte name and 10 bytes of data takes 30 + 5 + 10
        // bytes, so the second starts at 45.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        const auto size = static_cast<std::uint32_t>(data.size());
        Put32(archive, 0x04034b50);
        Put16(archive, 20);
        Put16(archive, 0);
        Put16(archive, 0);
        Put16(archive, kDosTime);
        Put16(archive, kDosDate);
        Put32(archive, crc);
        // Compressed and uncompressed size, equal because the method field above is 0 for stored.
        Put32(archive, size);
        Put32(archive, size);
        Put16(archive, static_cast<std::uint32_t>(fileName.size()));
        Put16(archive, 0);
        archive.append(fileName);
        archive.append(data);

        Put32(directory, 0x02014b50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, kDosTime);
        Put16(directory, kDosDate);
        Put32(directory, crc);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, static_cast<std::uint32_t>(fileName.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, 0);
        Put32(directory, offset);
        directory.append(fileName);
    }
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive.append(directory);
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<std::uint32_t>(AEntries.size()));
    Put16(archive, static_cast<std::uint32_t>(AEntries.size()));
    Put32(archive, static_cast<std::uint32_t>(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);
    return archive;
}

TestWorkbook& TestWorkbook::AddSheet(const QString& AName, const QString& AContent)
{
    FSheets.emplace_back(AName, AContent);
    return *this;
}

// The index is used only in Bytes and is not checked here, so it may be set before the sheets are
// added.
TestWorkbook& TestWorkbook::SetActiveSheet(int AIndex)
{
    FActive = AIndex;
    return *this;
}

QByteArray TestWorkbook::Bytes() const
{
    QString types = QString::fromUtf8(kContentTypesHead);
    QString sheets;
    QString relations;
    std::vector<std::pair<QString, QByteArray>> parts;
    // One pass feeds the content types, the sheet list and the relations, so their numbers cannot
    // drift apart: the first sheet is sheet1.xml with sheetId 1 and rId1 wherever it is named.
    for (std::size_t i = 0; i < FSheets.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const QString part = QStringLiteral("worksheets/sheet%1.xml").arg(number);
        types += QStringLiteral("<Override PartName=\"/xl/%1\" "
                                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>\n")
                     .arg(part);
        sheets += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(FSheets[i].first).arg(number);
        relations += QStringLiteral("<Relationship Id=\"rId%1\" "
                                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                                    "Target=\"%2\"/>\n")
                         .arg(number)
                         .arg(part);
        const QString selected = static_cast<int>(i) == FActive ? QStringLiteral(" tabSelected=\"1\"") : QString();
        // The two-argument arg fills both places in one pass, so a percent sign followed by a
        // digit in the sheet's content is not taken for a placeholder.
        parts.emplace_back(QStringLiteral("xl/") + part,
                           Utf8(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                               "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                               "<sheetViews><sheetView workbookViewId=\"0\"%1/></sheetViews>%2</worksheet>\n")
                                    .arg(selected, FSheets[i].second)));
    }
    types += QStringLiteral("</Types>\n");
    // The styles take the id after the last sheet, rId3 for two sheets, because ids must be unique
    // within the relations part.
    relations += QStringLiteral("<Relationship Id=\"rId%1\" "
                                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                                "Target=\"styles.xml\"/>\n")
                     .arg(FSheets.size() + 1);
    const QString workbook =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                       "<bookViews><workbookView activeTab=\"%1\"/></bookViews><sheets>%2</sheets></workbook>\n")
            .arg(FActive)
            .arg(sheets);
    std::vector<std::pair<QString, QByteArray>> entries = {
        {QStringLiteral("[Content_Types].xml"), Utf8(types)},
        {QStringLiteral("_rels/.rels"), QByteArray(kPackageRelations)},
        {QStringLiteral("xl/workbook.xml"), Utf8(workbook)},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         Utf8(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n")
              + relations + QStringLiteral("</Relationships>\n"))},
        {QStringLiteral("xl/styles.xml"), QByteArray(kStyles)},
    };
    entries.insert(entries.end(), parts.begin(), parts.end());
    return StoredZip(entries);
}

// The folder must exist, as QFile does not create it; a file of the same name is overwritten. The
// path is returned even when the file could not be opened, so the result does not tell whether
// anything was written.
QString TestWorkbook::Save(const QString& AFolder, const QString& AName) const
{
    const QString path = QDir(AFolder).filePath(AName);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(Bytes());
    return path;
}

QString SheetRow(int ARow, const QString& ACells, double AHeightPt)
{
    // A height of 0 or less leaves both attributes out, and the reader picks the row height.
    const QString height = AHeightPt > 0 ? QStringLiteral(" ht=\"%1\" customHeight=\"1\"").arg(AHeightPt) : QString();
    return QStringLiteral("<row r=\"%1\"%2>%3</row>").arg(ARow).arg(height, ACells);
}

QString TextCell(const QString& ARef, const QString& AText, int AStyle)
{
    // The text stands in the cell itself, so the workbook needs no shared strings part. It is
    // escaped for XML and filled in last, which keeps a percent sign in it from being read as a
    // placeholder.
    return QStringLiteral("<c r=\"%1\" s=\"%2\" t=\"inlineStr\"><is><t>%3</t></is></c>").arg(ARef).arg(AStyle).arg(AText.toHtmlEscaped());
}

QString NumberCell(const QString& ARef, double AValue, int AStyle)
{
    // This arg writes a decimal point whatever the locale, with at most six significant digits:
    // 0.5 stays 0.5, while 1234567 becomes 1.23457e+06.
    return QStringLiteral("<c r=\"%1\" s=\"%2\"><v>%3</v></c>").arg(ARef).arg(AStyle).arg(AValue);
}

QString StyledCell(const QString& ARef, int AStyle)
{
    return QStringLiteral("<c r=\"%1\" s=\"%2\"/>").arg(ARef).arg(AStyle);
}

} // namespace vantrel::test
