// Print profiles: the page settings stored by name in one INI file, one section per profile, the
// pictures as files of their own beside it; and the storage options that say where that is.

#include "print/ganttprintpreview.h"
#include "print/ganttprintbounds.h"

#include "platform/exceptions.h"
#include "platform/formatsettings.h"
#include "platform/inifile.h"
#include "print/ganttprintpreviewutils.h"

#include <QtCore/QDir>

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// Of the methods here only GetProfiles looks at this name, to keep such a section out of the list
// it gives. Saving and loading do not treat it differently from other names.
const QString kDefaultSection = QStringLiteral("defaultsection");
// SaveKeys writes this into the profile, but LoadKeys does not read it, so loading does not depend
// on the version found.
const QString kProfileVersion = QStringLiteral("420");

// The one float of the file uses ',' whatever the program's number format is.
const TFormatSettings& ProfileFloatFormat()
{
    // Built once, at the first call, and then shared. Both separators are set together because a
    // ',' standing for decimals and for thousands would be ambiguous. With this format 12.5 is
    // written as "12,5". Reading and writing must use the same format, or stored scales would be
    // misread.
    static const TFormatSettings format = [] {
        TFormatSettings fs = TFormatSettings::English();
        fs.DecimalSeparator = QLatin1Char(',');
        fs.ThousandSeparator = QLatin1Char('.');
        return fs;
    }();
    return format;
}

// Folder for the background picture and the header and footer pictures. It is empty when there is
// no owner or the owner has no storage options; otherwise the storage options supply it, with
// their own fallback to the default folder.
QString IniFolderOf(const TPrintPreviewOwner* owner)
{
    const TPrintPreviewStorageOptions* storage = owner ? owner->Storage() : nullptr;
    return storage ? storage->GetIniFileDataDir() : QString();
}

// The same lookup for the overlay pictures, which have a folder setting of their own and so may
// lie apart from the INI file.
QString ImageFolderOf(const TPrintPreviewOwner* owner)
{
    const TPrintPreviewStorageOptions* storage = owner ? owner->Storage() : nullptr;
    return storage ? storage->GetImageDataDir() : QString();
}

// Writes the keys of one section in order and stops at the first value the file refuses,
// remembering its key.
class TKeyWriter {
public:
    // The file is held by reference and must outlive the writer, while the section name is copied.
    // Several writers may work on one file in turn, as the title, the sections and the overlays do
    // within SaveKeys.
    TKeyWriter(TIniFile& ini, const QString& section) : FIni(ini), FSection(section) {}

    // The failed key doubles as the error flag, so a key or part name handed to the writer must
    // not be empty: a refusal under an empty name would look like success.
    bool Ok() const { return FFailedKey.isEmpty(); }
    QString FailedKey() const { return FFailedKey; }

    // The lambdas capture by reference. That holds because Check runs them before it returns and
    // does not keep them.
    void Text(const QString& key, const QString& value) { Check(key, [&] { return FIni.WriteString(FSection, key, value); }); }
    void Int(const QString& key, int value) { Check(key, [&] { return FIni.WriteInteger(FSection, key, value); }); }
    void Bool(const QString& key, bool value) { Check(key, [&] { return FIni.WriteBool(FSection, key, value); }); }
    void Lines(const QString& key, const QString& value) { Check(key, [&] { return writeMultiline(FIni, FSection, key, value); }); }
    // A failure here is remembered under the prefix, not under the single font key that was
    // refused.
    void Font(const QString& prefix, const TFont& font) { Check(prefix, [&] { return SaveFontToIni(FIni, FSection, prefix, font); }); }
    void Picture(const QString& key, const TPicture& picture, const QString& folder)
    {
        Check(key, [&] { return writePicture(FIni, FSection, key, &picture, folder); });
    }
    /// Continues with the result of a part that wrote its own keys.
    void Nested(bool ok, const QString& what)
    {
        // The part has already run by the time its result arrives here, since it is evaluated as
        // an argument. A caller that wants to skip the part after an earlier failure has to test
        // Ok() before the call. An earlier failed key is kept in favour of this one.
        if (Ok() && !ok)
            FFailedKey = what;
    }

private:
    template <typename Write>
    void Check(const QString& key, Write write)
    {
        // The order of the two tests matters: after a failure Ok() is false and the write is not
        // even tried, so the remembered key stays the first one refused.
        if (Ok() && !write())
            FFailedKey = key;
    }

    TIniFile& FIni;
    QString FSection;
    QString FFailedKey;
};

// An ordinal read from the file; values outside the enumeration give the default.
template <typename E>
E ReadOrdinal(const TIniFile& ini, const QString& section, const QString& key, E last, E defaultValue)
{
    // A key that is missing yields the default as well, so absent and out-of-range values end
    // alike.
    const int value = ini.ReadInteger(section, key, defaultValue);
    // The range is tested on the integer before the cast, so no value outside 0 to last becomes an
    // enumerator. A stored -1 fails the first comparison and gives the default. The caller must
    // pass the highest enumerator as last, and the enumeration has to run from 0 without gaps.
    return value >= 0 && value <= static_cast<int>(last) ? static_cast<E>(value) : defaultValue;
}

// The keys a title and a header or footer section share, each the prefix and a suffix.
void WriteTextBox(TKeyWriter& w, const QString& prefix, const TFont& font, const QString& text, TColor color,
                  TAlignment horz, TVerticalAlignment vert)
{
    // The suffixes here and in ReadTextBox are one format and must change together. With the
    // prefix "Header and Footer-box1" the colour key becomes "Header and Footer-box1_bk color",
    // blank included.
    w.Font(prefix + QLatin1String("_font"), font);
    // The text may span several lines, which a plain INI value cannot hold, hence the multi-line
    // form.
    w.Lines(prefix + QLatin1String("_contents"), text);
    w.Int(prefix + QLatin1String("_bk color"), color);
    w.Int(prefix + QLatin1String("_halign"), horz);
    w.Int(prefix + QLatin1String("_valign"), vert);
}

void ReadTextBox(const TIniFile& ini, const QString& section, const QString& prefix, TFont& font, QString& text,
                 TColor& color, TAlignment& horz, TVerticalAlignment& vert)
{
    LoadFontFromIni(ini, section, prefix + QLatin1String("_font"), font);
    // A missing text reads as an empty one, so loading replaces the text held before instead of
    // keeping it.
    text = readMultiline(ini, section, prefix + QLatin1String("_contents"), QString());
    color = ini.ReadInteger(section, prefix + QLatin1String("_bk color"), clWhite);
    // Both alignments are cast to enumerations and therefore go through the range check, unlike
    // the colour, which is taken as the number read.
    horz = ReadOrdinal(ini, section, prefix + QLatin1String("_halign"), taCenter, taLeftJustify);
    vert = ReadOrdinal(ini, section, prefix + QLatin1String("_valign"), taVerticalCenter, taAlignTop);
}

// Joined with the suffixes of WriteTextBox, for example to "Page Title-title_font". The title's
// flag for each page has a key of its own that does not start with this prefix.
const QString kTitlePrefix = QStringLiteral("Page Title-title");

QString ErrorText(const QString& profile, const QString& reason)
{
    // Both values are passed in one arg call, which replaces the markers in a single pass. A
    // profile name that itself holds "%2" is thus left as it is; chained calls would put the
    // reason into it.
    return QStringLiteral("The print profile \"%1\" could not be saved: %2").arg(profile, reason);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Header and footer sections

bool TFooterHeaderSectionSettings::Save(TIniFile& AIni, const QString& AProfile, const QString& AIdent) const
{
    // AIdent is the key prefix that tells the six sections of one profile apart. The result is
    // false as soon as one value is refused, and the keys after it are then not written.
    TKeyWriter w(AIni, AProfile);
    WriteTextBox(w, AIdent, FFont, FText, FColor, FHorzAlignment, FVertAlignment);
    w.Bool(AIdent + QLatin1String("_isImage"), FIsImage);
    // The picture is stored whether or not the section currently shows it, so switching from
    // picture to text does not drop it from the profile.
    w.Picture(AIdent + QLatin1String("_imageFile"), FPicture, IniFolderOf(FOwner));
    w.Int(AIdent + QLatin1String("_imageStyle"), FImageMode);
    return w.Ok();
}

void TFooterHeaderSectionSettings::Load(const TIniFile& AIni, const QString& AProfile, const QString& AIdent)
{
    // Nothing is reported from here: a missing key takes its default, and an alignment or picture
    // mode out of range does too.
    ReadTextBox(AIni, AProfile, AIdent, FFont, FText, FColor, FHorzAlignment, FVertAlignment);
    FIsImage = AIni.ReadBool(AProfile, AIdent + QLatin1String("_isImage"), false);
    // The folder must be the one Save used, so a change to the INI folder between saving and
    // loading also changes where the picture is looked for.
    readPicture(AIni, AProfile, AIdent + QLatin1String("_imageFile"), &FPicture, IniFolderOf(FOwner));
    FImageMode = ReadOrdinal(AIni, AProfile, AIdent + QLatin1String("_imageStyle"), idmTile, idmStretch);
}

// ---------------------------------------------------------------------------------------------
// Title

bool TTitleSettings::Save(TIniFile& AIni, const QString& AProfile) const
{
    TKeyWriter w(AIni, AProfile);
    // The title shares the text keys with the header and footer sections but has no picture keys.
    WriteTextBox(w, kTitlePrefix, FFont, FText, FColor, FHorzAlignment, FVertAlignment);
    w.Bool(QStringLiteral("Page Title-On each page"), FTitleOnEachPage);
    return w.Ok();
}

void TTitleSettings::Load(const TIniFile& AIni, const QString& AProfile)
{
    ReadTextBox(AIni, AProfile, kTitlePrefix, FFont, FText, FColor, FHorzAlignment, FVertAlignment);
    // A profile without this key shows the title without repeating it on each page.
    FTitleOnEachPage = AIni.ReadBool(AProfile, QStringLiteral("Page Title-On each page"), false);
}

// ---------------------------------------------------------------------------------------------
// Overlay images

bool TOverlayImages::Save(TIniFile& AIni, const QString& AProfile) const
{
    TKeyWriter w(AIni, AProfile);
    const QString folder = ImageFolderOf(FPrintPreview);
    // The count decides what Load reads back. Save does not erase the section first, so after
    // saving three pictures and then two, keys ending in 2 can remain; with a count of 2, Load
    // stops after index 1 and ignores them.
    w.Int(QStringLiteral("Overlayimages count"), Count());
    for (int i = 0; i < Count(); ++i) {
        const TOverlayImageEntity& item = *FItems[static_cast<size_t>(i)];
        // The index is appended to each key name without a separator, starting at 0:
        // "Overlayimages distX0", "Overlayimages distX1" and so on.
        const QString n = QString::number(i);
        w.Lines(QLatin1String("Overlayimages pic") + n, item.Caption());
        w.Picture(QLatin1String("Overlayimages idfilename") + n, item.Picture(), folder);
        w.Int(QLatin1String("Overlayimages distX") + n, item.DistanceX_MM());
        w.Int(QLatin1String("Overlayimages distY") + n, item.DistanceY_MM());
        w.Int(QLatin1String("Overlayimages width") + n, item.WidthMM());
        w.Int(QLatin1String("Overlayimages height") + n, item.HeightMM());
        w.Int(QLatin1String("Overlayimages alignTO") + n, item.AlignTo());
        w.Bool(QLatin1String("Overlayimages stretched") + n, item.Stretched());
        w.Bool(QLatin1String("Overlayimages autoalignTO") + n, item.AutoAlignTo());
        w.Bool(QLatin1String("Overlayimages autoscale") + n, item.AutoScaleOptions()->AutoScale());
        // This key holds the original page's width although its name says only size; the height
        // follows under OPageHeight. Load relies on the same pairing.
        w.Int(QLatin1String("Overlayimages OPageSize") + n, item.AutoScaleOptions()->OriginalPage_WidthMM());
        w.Int(QLatin1String("Overlayimages OPageHeight") + n, item.AutoScaleOptions()->OriginalPage_HeightMM());
    }
    return w.Ok();
}

bool TOverlayImages::Load(const TIniFile& AIni, const QString& AProfile, QString* AError)
{
    // Loading replaces the list. A profile that names no overlays therefore leaves it empty, and
    // pictures from the profile loaded before do not carry over.
    Clear();
    const QString folder = ImageFolderOf(FPrintPreview);
    // A count from a damaged or hostile file must not make millions of items.
    const int named = AIni.ReadInteger(AProfile, QStringLiteral("Overlayimages count"), 0);
    // A negative count becomes 0 and passes as an empty list. The number as read stays in named,
    // since the message below has to quote it.
    const int count = std::clamp(named, 0, MaxItems);
    for (int i = 0; i < count; ++i) {
        // Add creates the item inside the list and the reference fills it in place, so the list
        // goes on owning it.
        TOverlayImageEntity& item = *Add();
        const QString n = QString::number(i);
        item.SetCaption(readMultiline(AIni, AProfile, QLatin1String("Overlayimages pic") + n, QString()));
        readPicture(AIni, AProfile, QLatin1String("Overlayimages idfilename") + n, &item.Picture(), folder);
        // Distances and sizes pass through TPrintBounds before they reach the item, so the limits
        // live in one place and not beside each key.
        item.SetDistanceX_MM(TPrintBounds::OverlayDistance(AIni.ReadInteger(AProfile, QLatin1String("Overlayimages distX") + n, 0)));
        item.SetDistanceY_MM(TPrintBounds::OverlayDistance(AIni.ReadInteger(AProfile, QLatin1String("Overlayimages distY") + n, 0)));
        // An item whose size keys are missing is 50 mm wide and 30 mm high, before the bounds are
        // applied.
        item.SetWidthMM(TPrintBounds::OverlaySize(AIni.ReadInteger(AProfile, QLatin1String("Overlayimages width") + n, 50)));
        item.SetHeightMM(TPrintBounds::OverlaySize(AIni.ReadInteger(AProfile, QLatin1String("Overlayimages height") + n, 30)));
        item.SetAlignTo(ReadOrdinal(AIni, AProfile, QLatin1String("Overlayimages alignTO") + n, atBottomLeft, atTopLeft));
        item.SetStretched(AIni.ReadBool(AProfile, QLatin1String("Overlayimages stretched") + n, true));
        item.SetAutoAlignTo(AIni.ReadBool(AProfile, QLatin1String("Overlayimages autoalignTO") + n, true));
        item.AutoScaleOptions()->SetAutoScale(AIni.ReadBool(AProfile, QLatin1String("Overlayimages autoscale") + n, false));
        item.AutoScaleOptions()->SetOriginalPage_WidthMM(
            TPrintBounds::OverlaySize(AIni.ReadInteger(AProfile, QLatin1String("Overlayimages OPageSize") + n, 0)));
        item.AutoScaleOptions()->SetOriginalPage_HeightMM(
            TPrintBounds::OverlaySize(AIni.ReadInteger(AProfile, QLatin1String("Overlayimages OPageHeight") + n, 0)));
    }
    // The test uses the count as read, not the clamped one, which could not exceed the limit.
    // Negative counts also return true here.
    if (named <= MaxItems)
        return true;
    // The message is optional, the result is not: false means that the surplus was skipped, while
    // the first MaxItems pictures are loaded and stay in the list.
    if (AError)
        *AError = QStringLiteral("The print profile \"%1\" names %2 overlay pictures; only the first %3 were read. %4")
                      .arg(AProfile)
                      .arg(named)
                      .arg(MaxItems)
                      .arg(TooManyItemsMessage());
    return false;
}

// ---------------------------------------------------------------------------------------------
// Page settings

namespace {

// Header left, centre, right, then footer left, centre, right.
QString SectionPrefix(int box)
{
    // The number runs from 1 to 6, so the centre of the footer, fifth in the order, has the prefix
    // "Header and Footer-box5".
    return QStringLiteral("Header and Footer-box") + QString::number(box);
}

} // namespace

bool TPrintPreviewOptions::SaveKeys(TIniFile& AIni, const QString& AProfile) const
{
    // Only the INI object in memory gets the keys; putting it on disk is left to Save. One writer
    // spans the whole profile, so the first refusal makes the result false.
    TKeyWriter w(AIni, AProfile);
    w.Text(QStringLiteral("Version"), kProfileVersion);
    w.Int(QStringLiteral("Page Margins-Left"), FMarginLeftMM);
    w.Int(QStringLiteral("Page Margins-Bottom"), FMarginBottomMM);
    w.Int(QStringLiteral("Page Margins-Right"), FMarginRightMM);
    w.Int(QStringLiteral("Page Margins-Top"), FMarginTopMM);
    w.Int(QStringLiteral("Page Margins-Header"), FMarginHeaderMM);
    w.Int(QStringLiteral("Page Margins-Footer"), FMarginFooterMM);
    w.Int(QStringLiteral("Page Margins-Title"), FMarginTitleMM);
    // The scale is stored as a percentage: an FZoom of 0.625 becomes "62,5", and LoadKeys divides
    // by 100 again.
    w.Text(QStringLiteral("Zoom-Zoom"), FloatToStr(FZoom * 100, ProfileFloatFormat()));
    w.Bool(QStringLiteral("Zoom-FitToPage"), FFitToPage);
    w.Bool(QStringLiteral("Zoom-SetScaleToPagesWidth"), FScaleToPagesWidth);
    w.Bool(QStringLiteral("Zoom-SetScaleToPagesHeight"), FScaleToPagesHeight);
    w.Int(QStringLiteral("Zoom-ScaleToPagesWidthCount"), FScaleToPageWidthCount);
    w.Int(QStringLiteral("Zoom-ScaleToPagesHeightCount"), FScaleToPageHeightCount);
    // Despite its name this key holds whether the border is shown. The colour itself is under
    // "Page Setup-Border Color Value".
    w.Bool(QStringLiteral("Page Setup-Border Color"), FBorderVisible);
    w.Int(QStringLiteral("Page Setup-Border Color Value"), FBorderColor);
    w.Int(QStringLiteral("Page Setup-Border Size"), FBorderWidth);
    // With the title ignored its keys are not touched, so title settings already stored in this
    // section survive the save.
    if (!FIgnoreTitleSettings)
        w.Nested(FTitle->Save(AIni, AProfile), QStringLiteral("Page Title"));
    // The spelling "Backgound" belongs to the stored format and is repeated in LoadKeys.
    // Correcting it would make existing profiles fall back to the defaults for these two flags.
    w.Bool(QStringLiteral("Page Setup-Backgound is image"), FBackground->UsePicture());
    w.Bool(QStringLiteral("Page Setup-Backgound is color"), FBackground->UseColor());
    w.Picture(QStringLiteral("Page Setup-Background file"), FBackground->Picture(), IniFolderOf(FOwner));
    w.Int(QStringLiteral("Page Setup-Background color"), FBackground->Color());
    w.Bool(QStringLiteral("Gantt options-Page break"), FPageBreak);
    w.Bool(QStringLiteral("Gantt options-Column break"), FColumnBreak);
    w.Bool(QStringLiteral("Gantt options-PrintTimeScaleUnder"), FShowTimeScaleAtBottom);
    w.Bool(QStringLiteral("Gantt options-Header break"), FHeaderOnEachPage);
    w.Lines(QStringLiteral("Gantt options-Columns"), FColumnsOnEachPage.Text());
    // The position in this array fixes the box number in the file. LoadKeys has the same order,
    // and changing just one of them would move texts and pictures to other corners of the page.
    const TFooterHeaderSectionSettings* sections[6] = {FHeader->LeftSection(), FHeader->CenterSection(),
                                                       FHeader->RightSection(), FFooter->LeftSection(),
                                                       FFooter->CenterSection(), FFooter->RightSection()};
    for (int box = 1; box <= 6; ++box) {
        // Save would run as an argument before Nested could look at the state, so the test has to
        // come first to skip the remaining sections after a failure.
        if (w.Ok())
            w.Nested(sections[box - 1]->Save(AIni, AProfile, SectionPrefix(box)), SectionPrefix(box));
    }
    if (w.Ok())
        w.Nested(FOverlayImages->Save(AIni, AProfile), QStringLiteral("Overlayimages"));
    return w.Ok();
}

// The result tells only whether all overlay pictures named were read. Other values that are
// missing or unusable are replaced without notice, and a profile name without a section gives a
// full set of defaults.
bool TPrintPreviewOptions::LoadKeys(const TIniFile& AIni, const QString& AProfile, QString* ANotice)
{
    // Some read defaults differ from the constructor's values on purpose (top margin, title
    // margin, fit to page, the title on each page and the overlay values).
    FMarginLeftMM = TPrintBounds::Margin(AIni.ReadInteger(AProfile, QStringLiteral("Page Margins-Left"), 10));
    FMarginBottomMM = TPrintBounds::Margin(AIni.ReadInteger(AProfile, QStringLiteral("Page Margins-Bottom"), 20));
    FMarginRightMM = TPrintBounds::Margin(AIni.ReadInteger(AProfile, QStringLiteral("Page Margins-Right"), 10));
    FMarginTopMM = TPrintBounds::Margin(AIni.ReadInteger(AProfile, QStringLiteral("Page Margins-Top"), 30));
    FMarginHeaderMM = TPrintBounds::Margin(AIni.ReadInteger(AProfile, QStringLiteral("Page Margins-Header"), 10));
    FMarginFooterMM = TPrintBounds::Margin(AIni.ReadInteger(AProfile, QStringLiteral("Page Margins-Footer"), 10));
    FMarginTitleMM = TPrintBounds::Margin(AIni.ReadInteger(AProfile, QStringLiteral("Page Margins-Title"), 20));
    double percent = 100;
    const QString zoomText = AIni.ReadString(AProfile, QStringLiteral("Zoom-Zoom"), QString());
    // An empty or missing text keeps the 100 set above. Text that is no number, or one that is not
    // finite, sets it again because the parse may have changed the variable. "62,5" passes and
    // gives a scale of 0.625.
    if (!zoomText.isEmpty() && (!TryStrToFloat(zoomText, percent, ProfileFloatFormat()) || !std::isfinite(percent)))
        percent = 100;
    // A scale the preview window could not set (0, negative, huge) would break the page layout.
    FZoom = TPrintBounds::Zoom(percent / 100);
    FFitToPage = AIni.ReadBool(AProfile, QStringLiteral("Zoom-FitToPage"), true);
    FScaleToPagesWidth = AIni.ReadBool(AProfile, QStringLiteral("Zoom-SetScaleToPagesWidth"), false);
    FScaleToPagesHeight = AIni.ReadBool(AProfile, QStringLiteral("Zoom-SetScaleToPagesHeight"), false);
    // Both page counts default to one page and are bounded even when scaling to pages is switched
    // off, so turning it on later starts from a bounded number.
    FScaleToPageWidthCount = TPrintBounds::PageCount(AIni.ReadInteger(AProfile, QStringLiteral("Zoom-ScaleToPagesWidthCount"), 1));
    FScaleToPageHeightCount = TPrintBounds::PageCount(AIni.ReadInteger(AProfile, QStringLiteral("Zoom-ScaleToPagesHeightCount"), 1));
    FBorderVisible = AIni.ReadBool(AProfile, QStringLiteral("Page Setup-Border Color"), true);
    FBorderColor = AIni.ReadInteger(AProfile, QStringLiteral("Page Setup-Border Color Value"), 13948116);
    FBorderWidth = TPrintBounds::BorderWidth(AIni.ReadInteger(AProfile, QStringLiteral("Page Setup-Border Size"), 1));
    // Mirrors the condition in SaveKeys: with the title ignored, the title keeps what it held
    // before the load.
    if (!FIgnoreTitleSettings)
        FTitle->Load(AIni, AProfile);
    FBackground->SetUsePicture(AIni.ReadBool(AProfile, QStringLiteral("Page Setup-Backgound is image"), false));
    FBackground->SetUseColor(AIni.ReadBool(AProfile, QStringLiteral("Page Setup-Backgound is color"), false));
    // The picture is read regardless of the flag that says whether it is used, matching the
    // unconditional write.
    readPicture(AIni, AProfile, QStringLiteral("Page Setup-Background file"), &FBackground->Picture(), IniFolderOf(FOwner));
    FBackground->SetColor(AIni.ReadInteger(AProfile, QStringLiteral("Page Setup-Background color"), 16777215));
    FPageBreak = AIni.ReadBool(AProfile, QStringLiteral("Gantt options-Page break"), false);
    FColumnBreak = AIni.ReadBool(AProfile, QStringLiteral("Gantt options-Column break"), false);
    FShowTimeScaleAtBottom = AIni.ReadBool(AProfile, QStringLiteral("Gantt options-PrintTimeScaleUnder"), false);
    FHeaderOnEachPage = AIni.ReadBool(AProfile, QStringLiteral("Gantt options-Header break"), false);
    FColumnsOnEachPage.SetText(readMultiline(AIni, AProfile, QStringLiteral("Gantt options-Columns"), QString()));
    TFooterHeaderSectionSettings* sections[6] = {FHeader->LeftSection(), FHeader->CenterSection(), FHeader->RightSection(),
                                                 FFooter->LeftSection(), FFooter->CenterSection(), FFooter->RightSection()};
    for (int box = 1; box <= 6; ++box)
        sections[box - 1]->Load(AIni, AProfile, SectionPrefix(box));
    // This comes last so that everything else is already set when a surplus of overlays makes the
    // result false.
    return FOverlayImages->Load(AIni, AProfile, ANotice);
}

// Save returns this text as it stands, without the wrapping of ErrorText, when the name is
// refused.
QString TPrintPreviewOptions::InvalidProfileNameMessage(const QString& AProfile)
{
    return QStringLiteral("\"%1\" cannot be used as a print profile name: it must not be empty and must not hold "
                          "'[', ']' or a line break.")
        .arg(AProfile);
}

// AError is written only on failure and may be null; after a success it still holds whatever the
// caller had in it.
bool TPrintPreviewOptions::Save(const QString& AIniFileName, const QString& AProfile, QString* AError)
{
    QString reason;
    bool saved = false;
    // The name is tested before the file is opened because it becomes a section header, where a
    // bracket or a line break would change the structure of the file.
    if (!TIniFile::IsValidSectionName(AProfile)) {
        reason = InvalidProfileNameMessage(AProfile);
    } else {
        // The whole file is read, changed in memory and replaced in one step: a failure leaves
        // the other profiles and this one as they were.
        TIniFile ini;
        if (!ini.LoadFromFile(AIniFileName, &reason)) {
            reason = ErrorText(AProfile, reason);
        } else if (!SaveKeys(ini, AProfile)) {
            // SaveKeys stops at the refused value and the half-filled object is dropped here
            // without reaching the disk. The reason stays general because SaveKeys returns only a
            // bool.
            reason = ErrorText(AProfile, QStringLiteral("a value cannot be stored in the file."));
        } else if (!ini.SaveToFile(AIniFileName, &reason)) {
            reason = ErrorText(AProfile, reason);
        } else {
            saved = true;
        }
    }
    if (!saved && AError)
        *AError = reason;
    return saved;
}

// True can come with a text in AError, when overlay pictures were left out, so callers should look
// at both. If the file cannot be read, the result is false and the current settings are unchanged.
bool TPrintPreviewOptions::Load(const QString& AIniFileName, const QString& AProfile, QString* AError)
{
    TIniFile ini;
    QString reason;
    if (!ini.LoadFromFile(AIniFileName, &reason)) {
        if (AError)
            *AError = QStringLiteral("The print profile \"%1\" could not be read: %2").arg(AProfile, reason);
        return false;
    }
    // What was left out of a profile that holds more than the settings can take is told, but
    // the profile is read.
    LoadKeys(ini, AProfile, AError);
    return true;
}

bool TPrintPreviewOptions::SaveAsProfile(const QString& AProfileName, QString* AError)
{
    const TPrintPreviewStorageOptions* storage = Storage();
    // Having nowhere to save, or no name, counts as success: nothing is written and AError is not
    // touched. A result of true therefore does not prove that the profile is in the file.
    if (!storage || storage->IniFileName().isEmpty() || AProfileName.isEmpty())
        return true;
    return Save(storage->ProfileFileName(), AProfileName, AError);
}

bool TPrintPreviewOptions::LoadFromProfile(const QString& AProfileName, QString* AError)
{
    const TPrintPreviewStorageOptions* storage = Storage();
    // The same rule as for saving: without a file name or a profile name the current settings stay
    // and the result is true.
    if (!storage || storage->IniFileName().isEmpty() || AProfileName.isEmpty())
        return true;
    return Load(storage->ProfileFileName(), AProfileName, AError);
}

// Failures are thrown here, not returned as in saving and loading, so a caller needs a handler for
// EVantrelError.
void TPrintPreviewOptions::DeleteProfile(const QString& AProfileName)
{
    const TPrintPreviewStorageOptions* storage = Storage();
    if (!storage || storage->IniFileName().isEmpty() || AProfileName.isEmpty())
        return;
    const QString fileName = storage->ProfileFileName();
    TIniFile ini;
    if (!ini.LoadFromFile(fileName))
        throw EVantrelError(QStringLiteral("Unable to write to %1").arg(fileName));
    // A profile that is not there is no error, and returning at this point avoids rewriting the
    // file for nothing.
    if (!ini.SectionExists(AProfileName))
        return;
    // This removes the section in memory only; the file changes with the save that follows.
    ini.EraseSection(AProfileName);
    if (!ini.SaveToFile(fileName))
        throw EVantrelError(QStringLiteral("Unable to write to %1").arg(fileName));
}

// ---------------------------------------------------------------------------------------------
// Storage options

QString TPrintPreviewStorageOptions::DefaultDataDir()
{
    const QString common = GetSpecialFolder(CSIDL_COMMON_APPDATA);
    // Without a data folder there is no default place (not the file system's root).
    if (common.isEmpty())
        return QString();
    const QString folder = IncludeTrailingPathDelimiter(common) + QStringLiteral("Tiverna/");
    // mkpath also creates missing parent folders and accepts a folder that already exists, so
    // repeating the call is harmless.
    QDir().mkpath(folder);
    return folder;
}

QString TPrintPreviewStorageOptions::GetImageDataDir() const
{
    // A folder that was not set falls back at each call, so asking for it can create the default
    // folder on disk. The image and INI folders fall back independently of each other.
    return FImageDataDir.isEmpty() ? DefaultDataDir() : FImageDataDir;
}

QString TPrintPreviewStorageOptions::GetIniFileDataDir() const
{
    return FIniFileDataDir.isEmpty() ? DefaultDataDir() : FIniFileDataDir;
}

QString TPrintPreviewStorageOptions::ProfileFileName() const
{
    // With an empty file name this would be the bare folder, which is why the callers test the
    // name first.
    return IncludeTrailingPathDelimiter(GetIniFileDataDir()) + FIniFileName;
}

void TPrintPreviewStorageOptions::GetProfiles(TStringList& AList) const
{
    AList.Clear();
    if (!FIniFileName.isEmpty()) {
        TIniFile ini;
        // A file that cannot be read is not reported; the list then holds just the default
        // profile's name.
        if (ini.LoadFromFile(ProfileFileName())) {
            for (const QString& section : ini.ReadSections()) {
                // Repeated section names are listed once, in the order of the file.
                if (AList.IndexOf(section) < 0 && section != kDefaultSection)
                    AList.Add(section);
            }
        }
    }
    // The default profile is offered even before it was ever saved, so the list is not empty. With
    // the sections A, defaultsection and B and the default name Std, the list is A, B, Std.
    if (AList.IndexOf(FDefaultPrintProfileName) < 0)
        AList.Add(FDefaultPrintProfileName);
}

} // namespace vantrel
