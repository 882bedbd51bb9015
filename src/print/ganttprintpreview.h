#pragma once
// The page settings of a printout (margins, scaling, header, footer, title, background, overlay
// pictures, repeated columns) and the storage options that say where named print profiles live.
// The settings are plain data: the page layout and the page renderer read them, the preview
// window and the page setup dialog edit them, and the profile file stores most of them by name.
// All lengths of the page layout are whole millimetres. The print preview component at the end
// owns both and runs the preview, the print dialog and the page setup for one main control.

#include "print/ganttprintpixelformat.h"
#include "platform/color.h"
#include "platform/dialogs.h"
#include "platform/datetime.h"
#include "platform/font.h"
#include "platform/graphicsenums.h"
#include "platform/picture.h"
#include "platform/stringlist.h"
#include "vantrel_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace vantrel {

class TIniFile;
class TPrintPreviewStorageOptions;

enum TPreviewZoomMode : std::uint8_t { pzmOnePage, pzmFitToPageWidth, pzmMultiplePages };
enum TFooterHeaderImageDisplayMode : std::uint8_t { idmStretch, idmDoNotStrech, idmTile };
enum TOverlayAlignToMode : std::uint8_t { atTopLeft, atTopRight, atBottomRight, atBottomLeft };

/// The print preview component as its settings see it: the owner that holds the storage options
/// (where the profile file and the pictures live). The component derives from it.
class VANTREL_EXPORT TPrintPreviewOwner {
public:
    virtual ~TPrintPreviewOwner();
    /// The storage options; null while there are none.
    virtual TPrintPreviewStorageOptions* Storage() const = 0;
};

// ---------------------------------------------------------------------------------------------

/// One of the six boxes of header and footer: a text with auto-text keywords, or a picture.
class VANTREL_EXPORT TFooterHeaderSectionSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool IsImage READ IsImage WRITE SetIsImage)
    Q_PROPERTY(vantrel::TAlignment HorzAlignment READ HorzAlignment WRITE SetHorzAlignment)
    Q_PROPERTY(vantrel::TVerticalAlignment VertAlignment READ VertAlignment WRITE SetVertAlignment)
    Q_PROPERTY(vantrel::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vantrel::TFooterHeaderImageDisplayMode ImageMode READ ImageMode WRITE SetImageMode)
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    explicit TFooterHeaderSectionSettings(TPrintPreviewOwner* AOwner = nullptr);
    ~TFooterHeaderSectionSettings() override;

    /// The print preview component; reached for the picture folder.
    TPrintPreviewOwner* Owner() const { return FOwner; }
    void SetOwner(TPrintPreviewOwner* AOwner) { FOwner = AOwner; }

    bool IsImage() const { return FIsImage; }
    void SetIsImage(bool Value) { FIsImage = Value; }
    TAlignment HorzAlignment() const { return FHorzAlignment; }
    void SetHorzAlignment(TAlignment Value) { FHorzAlignment = Value; }
    TVerticalAlignment VertAlignment() const { return FVertAlignment; }
    void SetVertAlignment(TVerticalAlignment Value) { FVertAlignment = Value; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    /// Copies the font.
    void SetFont(const TFont& Value) { FFont.Assign(Value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TFooterHeaderImageDisplayMode ImageMode() const { return FImageMode; }
    void SetImageMode(TFooterHeaderImageDisplayMode Value) { FImageMode = Value; }
    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    /// Copies the picture.
    void SetPicture(const TPicture& Value) { FPicture.Assign(Value); }
    QString Text() const { return FText; }
    void SetText(const QString& Value) { FText = Value; }

    /// Copies every field but the owner (font and picture by value); null does nothing.
    void Assign(const TFooterHeaderSectionSettings* ASection);

    /// Writes the section's keys, each AIdent followed by its suffix; false when one was refused.
    bool Save(TIniFile& AIni, const QString& AProfile, const QString& AIdent) const;
    void Load(const TIniFile& AIni, const QString& AProfile, const QString& AIdent);

private:
    TPrintPreviewOwner* FOwner;
    bool FIsImage = false;
    TAlignment FHorzAlignment = taLeftJustify;
    TVerticalAlignment FVertAlignment = taAlignTop;
    TFont FFont;
    TColor FColor = clWhite;
    TFooterHeaderImageDisplayMode FImageMode = idmStretch;
    TPicture FPicture;
    QString FText;
};

/// The three sections of the header or of the footer.
class VANTREL_EXPORT THeaderFooterSettings : public QObject {
    Q_OBJECT

public:
    explicit THeaderFooterSettings(TPrintPreviewOwner* AOwner = nullptr);
    ~THeaderFooterSettings() override;

    TPrintPreviewOwner* Owner() const { return FOwner; }
    /// Sets the owner of this object and of its three sections.
    void SetOwner(TPrintPreviewOwner* AOwner);

    TFooterHeaderSectionSettings* LeftSection() const { return FLeftSection.get(); }
    TFooterHeaderSectionSettings* CenterSection() const { return FCenterSection.get(); }
    TFooterHeaderSectionSettings* RightSection() const { return FRightSection.get(); }

    /// Assigns the three sections one by one; null does nothing.
    void Assign(const THeaderFooterSettings* AHeaderFooterSettings);

private:
    TPrintPreviewOwner* FOwner;
    std::unique_ptr<TFooterHeaderSectionSettings> FLeftSection;
    std::unique_ptr<TFooterHeaderSectionSettings> FCenterSection;
    std::unique_ptr<TFooterHeaderSectionSettings> FRightSection;
};

/// The title band.
class VANTREL_EXPORT TTitleSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(vantrel::TAlignment HorzAlignment READ HorzAlignment WRITE SetHorzAlignment)
    Q_PROPERTY(vantrel::TVerticalAlignment VertAlignment READ VertAlignment WRITE SetVertAlignment)
    Q_PROPERTY(vantrel::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool TitleOnEachPage READ TitleOnEachPage WRITE SetTitleOnEachPage)

public:
    TTitleSettings();
    ~TTitleSettings() override;

    TAlignment HorzAlignment() const { return FHorzAlignment; }
    void SetHorzAlignment(TAlignment Value) { FHorzAlignment = Value; }
    TVerticalAlignment VertAlignment() const { return FVertAlignment; }
    void SetVertAlignment(TVerticalAlignment Value) { FVertAlignment = Value; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value) { FFont.Assign(Value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    QString Text() const { return FText; }
    void SetText(const QString& Value) { FText = Value; }
    /// When false the title is printed once, across the first row of pages.
    bool TitleOnEachPage() const { return FTitleOnEachPage; }
    void SetTitleOnEachPage(bool Value) { FTitleOnEachPage = Value; }

    /// Copies all six; null does nothing.
    void Assign(const TTitleSettings* ATitleSettings);

    bool Save(TIniFile& AIni, const QString& AProfile) const;
    void Load(const TIniFile& AIni, const QString& AProfile);

private:
    TAlignment FHorzAlignment = taLeftJustify;
    TVerticalAlignment FVertAlignment = taAlignTop;
    TFont FFont;
    TColor FColor = clWhite;
    QString FText;
    bool FTitleOnEachPage = true;
};

/// The page background: a colour, a picture, or neither.
class VANTREL_EXPORT TBackgroundSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(vantrel::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool UseColor READ UseColor WRITE SetUseColor)
    Q_PROPERTY(bool UsePicture READ UsePicture WRITE SetUsePicture)

public:
    TBackgroundSettings();
    ~TBackgroundSettings() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    bool UseColor() const { return FUseColor; }
    void SetUseColor(bool Value) { FUseColor = Value; }
    bool UsePicture() const { return FUsePicture; }
    void SetUsePicture(bool Value) { FUsePicture = Value; }
    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    void SetPicture(const TPicture& Value) { FPicture.Assign(Value); }

    /// Copies colour, colour flag, picture and picture flag; null does nothing.
    void Assign(const TBackgroundSettings* ABackgroundSettings);

private:
    TColor FColor = clWhite;
    bool FUseColor = false;
    bool FUsePicture = false;
    TPicture FPicture;
};

/// How an overlay picture scales with the paper size.
class VANTREL_EXPORT TAutoScaleOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool AutoScale READ AutoScale WRITE SetAutoScale)
    Q_PROPERTY(int OriginalPage_WidthMM READ OriginalPage_WidthMM WRITE SetOriginalPage_WidthMM)
    Q_PROPERTY(int OriginalPage_HeightMM READ OriginalPage_HeightMM WRITE SetOriginalPage_HeightMM)

public:
    TAutoScaleOptions();
    ~TAutoScaleOptions() override;

    /// The picture is scaled with the paper size.
    bool AutoScale() const { return FAutoScale; }
    void SetAutoScale(bool Value) { FAutoScale = Value; }
    /// The paper size at which the picture's size was set.
    int OriginalPage_WidthMM() const { return FOriginalPage_WidthMM; }
    void SetOriginalPage_WidthMM(int Value) { FOriginalPage_WidthMM = Value; }
    int OriginalPage_HeightMM() const { return FOriginalPage_HeightMM; }
    void SetOriginalPage_HeightMM(int Value) { FOriginalPage_HeightMM = Value; }

private:
    bool FAutoScale = true;
    int FOriginalPage_WidthMM = 0;
    int FOriginalPage_HeightMM = 0;
};

class TOverlayImages;

/// One picture placed on every page (a logo, a legend, an imported worksheet).
class VANTREL_EXPORT TOverlayImageEntity : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int WidthMM READ WidthMM WRITE SetWidthMM)
    Q_PROPERTY(int HeightMM READ HeightMM WRITE SetHeightMM)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_PROPERTY(int DistanceX_MM READ DistanceX_MM WRITE SetDistanceX_MM)
    Q_PROPERTY(int DistanceY_MM READ DistanceY_MM WRITE SetDistanceY_MM)
    Q_PROPERTY(vantrel::TOverlayAlignToMode AlignTo READ AlignTo WRITE SetAlignTo)
    Q_PROPERTY(bool AutoAlignTo READ AutoAlignTo WRITE SetAutoAlignTo)

public:
    /// An item of the collection (null: a free-standing item).
    explicit TOverlayImageEntity(TOverlayImages* ACollection = nullptr);
    ~TOverlayImageEntity() override;

    TOverlayImages* Collection() const { return FCollection; }
    /// The position in the collection; -1 for a free-standing item.
    int Index() const;

    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    void SetPicture(const TPicture& Value) { FPicture.Assign(Value); }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    int WidthMM() const { return FWidthMM; }
    void SetWidthMM(int Value) { FWidthMM = Value; }
    int HeightMM() const { return FHeightMM; }
    void SetHeightMM(int Value) { FHeightMM = Value; }
    /// The picture fills width and height without keeping its aspect.
    bool Stretched() const { return FStretched; }
    void SetStretched(bool Value) { FStretched = Value; }
    int DistanceX_MM() const { return FDistanceX_MM; }
    void SetDistanceX_MM(int Value) { FDistanceX_MM = Value; }
    int DistanceY_MM() const { return FDistanceY_MM; }
    void SetDistanceY_MM(int Value) { FDistanceY_MM = Value; }
    /// The paper corner the distances are measured from.
    TOverlayAlignToMode AlignTo() const { return FAlignTo; }
    void SetAlignTo(TOverlayAlignToMode Value) { FAlignTo = Value; }
    /// The anchor follows the quadrant of the picture's centre when it is moved.
    bool AutoAlignTo() const { return FAutoAlignTo; }
    void SetAutoAlignTo(bool Value) { FAutoAlignTo = Value; }
    TAutoScaleOptions* AutoScaleOptions() const { return FAutoScaleOptions.get(); }

    /// Copies sizes, picture, stretching, distances, anchor, caption, automatic anchor and the
    /// scale options; null does nothing.
    void Assign(const TOverlayImageEntity* Source);
    /// The caption, or "Item" and the index when it has none.
    QString GetDisplayName() const;

private:
    friend class TOverlayImages;
    TOverlayImages* FCollection;
    TPicture FPicture;
    QString FCaption;
    int FWidthMM = 0;
    int FHeightMM = 0;
    bool FStretched = false;
    int FDistanceX_MM = 10;
    int FDistanceY_MM = 10;
    TOverlayAlignToMode FAlignTo = atTopLeft;
    bool FAutoAlignTo = true;
    std::unique_ptr<TAutoScaleOptions> FAutoScaleOptions;
};

/// The overlay pictures of the page settings (or of a dialog's working copy).
class VANTREL_EXPORT TOverlayImages : public QObject {
    Q_OBJECT

public:
    /// The collection's owner (the page settings or a dialog) and the print preview component
    /// (reached for the picture folder; may be null).
    explicit TOverlayImages(QObject* AOwner = nullptr, TPrintPreviewOwner* APrintPreview = nullptr);
    ~TOverlayImages() override;

    QObject* Owner() const { return FOwner; }
    TPrintPreviewOwner* PrintPreview() const { return FPrintPreview; }
    void SetPrintPreview(TPrintPreviewOwner* APrintPreview) { FPrintPreview = APrintPreview; }

    int Count() const { return static_cast<int>(FItems.size()); }
    /// The item at an index; null for an index outside the items.
    TOverlayImageEntity* Items(int Index) const;
    /// Assigns the given item into the existing one at the index (nothing outside the items).
    void SetItems(int Index, const TOverlayImageEntity* Value);
    int IndexOf(const TOverlayImageEntity* AItem) const;

    /// Appends a new item with the constructor values. Raises EVantrelError with
    /// TooManyItemsMessage when the collection already holds MaxItems.
    TOverlayImageEntity* Add();
    /// Inserts a new item at the index limited to 0..Count; raises as Add when full.
    TOverlayImageEntity* Insert(int Index);
    /// Whether another item may be added.
    bool CanAdd() const { return Count() < MaxItems; }
    /// Deletes the item at the index limited to 0..Count-1 (nothing when the collection is empty).
    void Delete(int Index);
    void Clear();

    /// Clears this collection and adds a copy of each item of the source; null or this collection does nothing.
    void Assign(const TOverlayImages* Source);
    /// Told that an item changed; nothing to refresh here.
    virtual void Update(TOverlayImageEntity* Item);

    /// Writes the count and each item's keys; keys of higher indexes from an earlier save stay.
    bool Save(TIniFile& AIni, const QString& AProfile) const;
    /// Clears the collection, then adds one item per index the count names, at most MaxItems;
    /// false with TooManyItemsMessage in AError when the profile names more.
    bool Load(const TIniFile& AIni, const QString& AProfile, QString* AError = nullptr);

    /// A collection holds at most this many items: adding stops there, and no more are read
    /// from a profile, whatever count it names.
    static constexpr int MaxItems = 100;
    static constexpr int MaxLoadedItems = MaxItems;
    /// "At most 100 overlay pictures can be placed on a page."
    static QString TooManyItemsMessage();

private:
    QObject* FOwner;
    TPrintPreviewOwner* FPrintPreview;
    std::vector<std::unique_ptr<TOverlayImageEntity>> FItems;
};

// ---------------------------------------------------------------------------------------------

/// The page settings of the printout.
class VANTREL_EXPORT TPrintPreviewOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(double GanttRangeStart READ GanttRangeStart WRITE SetGanttRangeStart)
    Q_PROPERTY(double GanttRangeEnd READ GanttRangeEnd WRITE SetGanttRangeEnd)
    Q_PROPERTY(bool GanttRangeAuto READ GanttRangeAuto WRITE SetGanttRangeAuto)
    Q_PROPERTY(int GanttRangeAutoDaysLeft READ GanttRangeAutoDaysLeft WRITE SetGanttRangeAutoDaysLeft)
    Q_PROPERTY(int GanttRangeAutoDaysRight READ GanttRangeAutoDaysRight WRITE SetGanttRangeAutoDaysRight)
    Q_PROPERTY(bool SaveProfileOnPreviewClose READ SaveProfileOnPreviewClose WRITE SetSaveProfileOnPreviewClose)
    Q_PROPERTY(bool FitToPage READ FitToPage WRITE SetFitToPage)
    Q_PROPERTY(double Zoom READ Zoom WRITE SetZoom)
    Q_PROPERTY(bool ScaleToPagesWidth READ ScaleToPagesWidth WRITE SetScaleToPagesWidth)
    Q_PROPERTY(bool ScaleToPagesHeight READ ScaleToPagesHeight WRITE SetScaleToPagesHeight)
    Q_PROPERTY(bool BorderVisible READ BorderVisible WRITE SetBorderVisible)
    Q_PROPERTY(vantrel::TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(int ScaleToPageWidthCount READ ScaleToPageWidthCount WRITE SetScaleToPageWidthCount)
    Q_PROPERTY(int ScaleToPageHeightCount READ ScaleToPageHeightCount WRITE SetScaleToPageHeightCount)
    Q_PROPERTY(double PreviewZoom READ PreviewZoom WRITE SetPreviewZoom)
    Q_PROPERTY(vantrel::TPreviewZoomMode PreviewZoomMode READ PreviewZoomMode WRITE SetPreviewZoomMode)
    Q_PROPERTY(int MarginLeftMM READ MarginLeftMM WRITE SetMarginLeftMM)
    Q_PROPERTY(int MarginTopMM READ MarginTopMM WRITE SetMarginTopMM)
    Q_PROPERTY(int MarginRightMM READ MarginRightMM WRITE SetMarginRightMM)
    Q_PROPERTY(int MarginBottomMM READ MarginBottomMM WRITE SetMarginBottomMM)
    Q_PROPERTY(int MarginHeaderMM READ MarginHeaderMM WRITE SetMarginHeaderMM)
    Q_PROPERTY(int MarginFooterMM READ MarginFooterMM WRITE SetMarginFooterMM)
    Q_PROPERTY(int MarginTitleMM READ MarginTitleMM WRITE SetMarginTitleMM)
    Q_PROPERTY(bool PageBreak READ PageBreak WRITE SetPageBreak)
    Q_PROPERTY(bool ColumnBreak READ ColumnBreak WRITE SetColumnBreak)
    Q_PROPERTY(bool HeaderOnEachPage READ HeaderOnEachPage WRITE SetHeaderOnEachPage)
    Q_PROPERTY(bool ShowTimeScaleAtBottom READ ShowTimeScaleAtBottom WRITE SetShowTimeScaleAtBottom)
    Q_PROPERTY(bool IgnoreTitleSettings READ IgnoreTitleSettings WRITE SetIgnoreTitleSettings)
    Q_PROPERTY(QString ProjectName READ ProjectName WRITE SetProjectName)
    Q_PROPERTY(QString ProjectNr READ ProjectNr WRITE SetProjectNr)
    Q_PROPERTY(QString Date READ Date WRITE SetDate)

public:
    explicit TPrintPreviewOptions(TPrintPreviewOwner* AOwner = nullptr);
    ~TPrintPreviewOptions() override;

    /// The print preview component.
    TPrintPreviewOwner* GetOwner() const { return FOwner; }

    TDateTime GanttRangeStart() const { return FGanttRangeStart; }
    void SetGanttRangeStart(TDateTime Value) { FGanttRangeStart = Value; }
    /// The last day of a fixed printed range (printed inclusive).
    TDateTime GanttRangeEnd() const { return FGanttRangeEnd; }
    void SetGanttRangeEnd(TDateTime Value) { FGanttRangeEnd = Value; }
    /// The printed time range follows the bars.
    bool GanttRangeAuto() const { return FGanttRangeAuto; }
    void SetGanttRangeAuto(bool Value) { FGanttRangeAuto = Value; }
    int GanttRangeAutoDaysLeft() const { return FGanttRangeAutoDaysLeft; }
    void SetGanttRangeAutoDaysLeft(int Value) { FGanttRangeAutoDaysLeft = Value; }
    int GanttRangeAutoDaysRight() const { return FGanttRangeAutoDaysRight; }
    void SetGanttRangeAutoDaysRight(int Value) { FGanttRangeAutoDaysRight = Value; }
    bool SaveProfileOnPreviewClose() const { return FSaveProfileOnPreviewClose; }
    void SetSaveProfileOnPreviewClose(bool Value) { FSaveProfileOnPreviewClose = Value; }
    bool FitToPage() const { return FFitToPage; }
    void SetFitToPage(bool Value) { FFitToPage = Value; }
    /// Print scale factor, 1.0 = 100 %.
    double Zoom() const { return FZoom; }
    void SetZoom(double Value) { FZoom = Value; }
    bool ScaleToPagesWidth() const { return FScaleToPagesWidth; }
    void SetScaleToPagesWidth(bool Value) { FScaleToPagesWidth = Value; }
    bool ScaleToPagesHeight() const { return FScaleToPagesHeight; }
    void SetScaleToPagesHeight(bool Value) { FScaleToPagesHeight = Value; }
    bool BorderVisible() const { return FBorderVisible; }
    void SetBorderVisible(bool Value) { FBorderVisible = Value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value) { FBorderColor = Value; }
    /// Border width in pixels of the chart.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value) { FBorderWidth = Value; }
    int ScaleToPageWidthCount() const { return FScaleToPageWidthCount; }
    void SetScaleToPageWidthCount(int Value) { FScaleToPageWidthCount = Value; }
    int ScaleToPageHeightCount() const { return FScaleToPageHeightCount; }
    void SetScaleToPageHeightCount(int Value) { FScaleToPageHeightCount = Value; }
    /// Preview zoom factor, 1.0 = 100 %.
    double PreviewZoom() const { return FPreviewZoom; }
    void SetPreviewZoom(double Value) { FPreviewZoom = Value; }
    TPreviewZoomMode PreviewZoomMode() const { return FPreviewZoomMode; }
    void SetPreviewZoomMode(TPreviewZoomMode Value) { FPreviewZoomMode = Value; }
    int MarginLeftMM() const { return FMarginLeftMM; }
    void SetMarginLeftMM(int Value) { FMarginLeftMM = Value; }
    /// The top of the print area, from the paper's top edge.
    int MarginTopMM() const { return FMarginTopMM; }
    void SetMarginTopMM(int Value) { FMarginTopMM = Value; }
    int MarginRightMM() const { return FMarginRightMM; }
    void SetMarginRightMM(int Value) { FMarginRightMM = Value; }
    int MarginBottomMM() const { return FMarginBottomMM; }
    void SetMarginBottomMM(int Value) { FMarginBottomMM = Value; }
    /// The top of the header band, from the paper's top edge.
    int MarginHeaderMM() const { return FMarginHeaderMM; }
    void SetMarginHeaderMM(int Value) { FMarginHeaderMM = Value; }
    /// The bottom of the footer band, from the paper's bottom edge.
    int MarginFooterMM() const { return FMarginFooterMM; }
    void SetMarginFooterMM(int Value) { FMarginFooterMM = Value; }
    /// The top of the title band (the bottom of the header band), from the paper's top edge.
    int MarginTitleMM() const { return FMarginTitleMM; }
    void SetMarginTitleMM(int Value) { FMarginTitleMM = Value; }
    bool PageBreak() const { return FPageBreak; }
    void SetPageBreak(bool Value) { FPageBreak = Value; }
    bool ColumnBreak() const { return FColumnBreak; }
    void SetColumnBreak(bool Value) { FColumnBreak = Value; }
    bool HeaderOnEachPage() const { return FHeaderOnEachPage; }
    void SetHeaderOnEachPage(bool Value) { FHeaderOnEachPage = Value; }
    THeaderFooterSettings* Header() const { return FHeader.get(); }
    THeaderFooterSettings* Footer() const { return FFooter.get(); }
    TTitleSettings* Title() const { return FTitle.get(); }
    TBackgroundSettings* Background() const { return FBackground.get(); }
    TOverlayImages* OverlayImages() const { return FOverlayImages.get(); }
    /// The names of the columns repeated on every page.
    TStringList& ColumnsOnEachPage() { return FColumnsOnEachPage; }
    const TStringList& ColumnsOnEachPage() const { return FColumnsOnEachPage; }
    /// Copies the given names.
    void SetColumnsOnEachPage(const TStringList& Value) { FColumnsOnEachPage = Value; }
    bool ShowTimeScaleAtBottom() const { return FShowTimeScaleAtBottom; }
    void SetShowTimeScaleAtBottom(bool Value) { FShowTimeScaleAtBottom = Value; }
    /// Profile load and save skip the title settings.
    bool IgnoreTitleSettings() const { return FIgnoreTitleSettings; }
    void SetIgnoreTitleSettings(bool Value) { FIgnoreTitleSettings = Value; }
    QString ProjectName() const { return FProjectName; }
    void SetProjectName(const QString& Value) { FProjectName = Value; }
    QString ProjectNr() const { return FProjectNr; }
    void SetProjectNr(const QString& Value) { FProjectNr = Value; }
    QString Date() const { return FDate; }
    void SetDate(const QString& Value) { FDate = Value; }

    // ---- profiles ----

    /// Writes every stored setting into section AProfile of the file, "Version" first. The
    /// section is built in memory and the file replaced in one step: on failure (false, reason in
    /// AError) the file is as it was. Never raises.
    bool Save(const QString& AIniFileName, const QString& AProfile, QString* AError = nullptr);
    /// Reads the settings of section AProfile; a missing key or section gives the read defaults.
    /// A file that cannot be read changes nothing (false, reason in AError). A profile that names
    /// more overlay pictures than a collection holds is read (true) with a notice of what was left
    /// out in AError. Never raises.
    bool Load(const QString& AIniFileName, const QString& AProfile, QString* AError = nullptr);
    /// Save on the owner's profile file; nothing (and true) when the file name or the profile name is empty.
    bool SaveAsProfile(const QString& AProfileName, QString* AError = nullptr);
    /// Load from the owner's profile file; nothing (and true) when the file name or the profile name is empty.
    bool LoadFromProfile(const QString& AProfileName, QString* AError = nullptr);
    /// Erases the profile's section from the owner's profile file; raises EVantrelError when the
    /// file cannot be written. Nothing when the file name or the profile name is empty.
    void DeleteProfile(const QString& AProfileName);

    /// The text of the error when a profile name cannot stand as a section of the profile file.
    static QString InvalidProfileNameMessage(const QString& AProfile);

    /// The profile file's "Zoom-Zoom" is read within this range of percent.
    static constexpr double MinZoomPercent = 0.25;
    static constexpr double MaxZoomPercent = 500;

private:
    TPrintPreviewStorageOptions* Storage() const;
    bool SaveKeys(TIniFile& AIni, const QString& AProfile) const;
    /// False with a notice when part of the profile was left out (too many overlay pictures).
    bool LoadKeys(const TIniFile& AIni, const QString& AProfile, QString* ANotice);

    TPrintPreviewOwner* FOwner;
    TDateTime FGanttRangeStart;
    TDateTime FGanttRangeEnd;
    bool FGanttRangeAuto = true;
    int FGanttRangeAutoDaysLeft = 3;
    int FGanttRangeAutoDaysRight = 3;
    bool FSaveProfileOnPreviewClose = true;
    bool FFitToPage = false;
    double FZoom = 1.0;
    bool FScaleToPagesWidth = false;
    bool FScaleToPagesHeight = false;
    bool FBorderVisible = true;
    TColor FBorderColor = ColorFromBits(0xD4D4D4);
    int FBorderWidth = 1;
    int FScaleToPageWidthCount = 1;
    int FScaleToPageHeightCount = 1;
    double FPreviewZoom = 1.0;
    TPreviewZoomMode FPreviewZoomMode = pzmOnePage;
    int FMarginLeftMM = 10;
    int FMarginTopMM = 50;
    int FMarginRightMM = 10;
    int FMarginBottomMM = 20;
    int FMarginHeaderMM = 10;
    int FMarginFooterMM = 10;
    int FMarginTitleMM = 30;
    bool FPageBreak = false;
    bool FColumnBreak = false;
    bool FHeaderOnEachPage = false;
    std::unique_ptr<THeaderFooterSettings> FHeader;
    std::unique_ptr<THeaderFooterSettings> FFooter;
    std::unique_ptr<TTitleSettings> FTitle;
    std::unique_ptr<TBackgroundSettings> FBackground;
    std::unique_ptr<TOverlayImages> FOverlayImages;
    TStringList FColumnsOnEachPage;
    bool FShowTimeScaleAtBottom = false;
    bool FIgnoreTitleSettings = false;
    QString FProjectName;
    QString FProjectNr;
    QString FDate;
};

// ---------------------------------------------------------------------------------------------

/// Where the profile file and the pictures of the print profiles live, and which profile is the
/// default one.
class VANTREL_EXPORT TPrintPreviewStorageOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ImageDataDir READ ImageDataDir WRITE SetImageDataDir)
    Q_PROPERTY(QString IniFileDataDir READ IniFileDataDir WRITE SetIniFileDataDir)
    Q_PROPERTY(QString IniFileName READ IniFileName WRITE SetIniFileName)
    Q_PROPERTY(QString DefaultPrintProfileName READ DefaultPrintProfileName WRITE SetDefaultPrintProfileName)
    Q_PROPERTY(bool LoadDefaultProfileFromIniOnStart READ LoadDefaultProfileFromIniOnStart WRITE SetLoadDefaultProfileFromIniOnStart)

public:
    explicit TPrintPreviewStorageOptions(TPrintPreviewOwner* AOwner = nullptr);
    ~TPrintPreviewStorageOptions() override;

    TPrintPreviewOwner* Owner() const { return FOwner; }
    void SetOwner(TPrintPreviewOwner* AOwner) { FOwner = AOwner; }

    /// The folder as set (empty: the default folder, see GetImageDataDir).
    QString ImageDataDir() const { return FImageDataDir; }
    void SetImageDataDir(const QString& Value) { FImageDataDir = Value; }
    QString IniFileDataDir() const { return FIniFileDataDir; }
    void SetIniFileDataDir(const QString& Value) { FIniFileDataDir = Value; }
    QString IniFileName() const { return FIniFileName; }
    void SetIniFileName(const QString& Value) { FIniFileName = Value; }
    QString DefaultPrintProfileName() const { return FDefaultPrintProfileName; }
    void SetDefaultPrintProfileName(const QString& Value) { FDefaultPrintProfileName = Value; }
    /// The preview window loads the default profile when it opens.
    bool LoadDefaultProfileFromIniOnStart() const { return FLoadDefaultProfileFromIniOnStart; }
    void SetLoadDefaultProfileFromIniOnStart(bool Value) { FLoadDefaultProfileFromIniOnStart = Value; }

    /// The folder of the overlay pictures: ImageDataDir as set, or the default folder.
    QString GetImageDataDir() const;
    /// The folder of the profile file and of the background, header and footer pictures:
    /// IniFileDataDir as set, or the default folder.
    QString GetIniFileDataDir() const;
    /// The user's application data folder + "Tiverna" + "/", created when missing (a failure
    /// is ignored); empty when the system names no such folder.
    static QString DefaultDataDir();
    /// The profile file: the profile folder with a trailing delimiter, then IniFileName.
    QString ProfileFileName() const;

    /// Fills the list with the profile names of the file in file order, each once and without
    /// "defaultsection", then the default profile name when it is not listed yet.
    void GetProfiles(TStringList& AList) const;

private:
    TPrintPreviewOwner* FOwner;
    QString FImageDataDir;
    QString FIniFileDataDir;
    QString FIniFileName = QStringLiteral("drucken.ini");
    QString FDefaultPrintProfileName = QStringLiteral("Standard");
    bool FLoadDefaultProfileFromIniOnStart = false;
};

// ---------------------------------------------------------------------------------------------
// The print preview component

class TVantrel;
class TGanttPrintPreview;
class TPrintPageSource;

/// The preview window as the component drives it: shown modally for a preview, or used unseen
/// as the page layout of a print job. The preview window's unit provides it through
/// TGanttPrintPreview::SetPreviewWindowFactory.
class VANTREL_EXPORT TPrintPreviewWindow {
public:
    virtual ~TPrintPreviewWindow();
    /// The window itself; also the owner of the print dialog.
    virtual QDialog& Form() = 0;
    /// Hands the window the page settings it edits, the component, and the profile the settings
    /// were loaded from (empty: none), which the window shows and saves under.
    virtual void SetUp(TPrintPreviewOptions* APrintPreviewOptions, TGanttPrintPreview* APrintPreview,
                       const QString& ACurProfile) = 0;
    /// Brings the main control into its print layout.
    virtual void PrepareVantrel() = 0;
    /// Gives the main control its own layout back.
    virtual void UnprepareVantrel() = 0;
    /// The page layout a print job reads.
    virtual TPrintPageSource& PageSource() = 0;
    /// Stops page rendering in flight.
    virtual void StopRunningThreads() = 0;
    /// Frees the rendered pages.
    virtual void ReleaseContent() = 0;
};

/// The page setup dialog as the component drives it. The dialog's unit provides it through
/// TGanttPrintPreview::SetPageSetupWindowFactory.
class VANTREL_EXPORT TPageSetupWindow {
public:
    virtual ~TPageSetupWindow();
    virtual QDialog& Form() = 0;
    /// Fills the dialog's working copies from the settings.
    virtual void ShowPrintPreviewOptions(TPrintPreviewOptions* AOptions) = 0;
    /// Writes the dialog's working copies into the settings.
    virtual void GetPrintPreviewOptions(TPrintPreviewOptions* AOptions) = 0;
    /// Whether landscape is chosen.
    virtual bool Landscape() = 0;
};

/// Creates the preview window owned by the widget (may be null).
using TPrintPreviewWindowFactory = std::function<std::unique_ptr<TPrintPreviewWindow>(QWidget* AOwner)>;
/// Creates the page setup dialog owned by the widget for the main control.
using TPageSetupWindowFactory = std::function<std::unique_ptr<TPageSetupWindow>(QWidget* AOwner, TVantrel* AVantrel)>;

/// The non-visual component beside one main control that previews, sets up and prints what the
/// control shows. It owns the page settings and the storage options; each Show... operation runs
/// one modal window and gives the control back as it was.
class VANTREL_EXPORT TGanttPrintPreview : public QObject, public TPrintPreviewOwner {
    Q_OBJECT
    Q_PROPERTY(vantrel::TVantrel* Vantrel READ Vantrel WRITE SetVantrel)
    Q_PROPERTY(vantrel::TPrintPreviewOptions* PageSettings READ PageSettings)
    Q_PROPERTY(vantrel::TPrintPreviewStorageOptions* Storage READ Storage)
    Q_PROPERTY(QString PrinterJobName READ PrinterJobName WRITE SetPrinterJobName)
    Q_PROPERTY(bool PrintGraph READ PrintGraph WRITE SetPrintGraph)
    Q_PROPERTY(bool PrintTable READ PrintTable WRITE SetPrintTable)
    Q_PROPERTY(vantrel::TGPPixelFormat PixelFormat READ PixelFormat WRITE SetPixelFormat)

public:
    /// AOwner also owns the windows the component opens (when it is a widget).
    explicit TGanttPrintPreview(QObject* AOwner = nullptr);
    ~TGanttPrintPreview() override;

    /// The main control printed; null when none is linked or the linked one was destroyed.
    TVantrel* Vantrel() const;
    void SetVantrel(TVantrel* Value);
    TPrintPreviewOptions* PageSettings() const { return FPageSettings.get(); }
    TPrintPreviewStorageOptions* Storage() const override { return FStorage.get(); }
    /// The print job's title; empty means "Marovin Document".
    QString PrinterJobName() const { return FPrinterJobName; }
    void SetPrinterJobName(const QString& Value) { FPrinterJobName = Value; }
    TGPPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TGPPixelFormat Value) { FPixelFormat = Value; }
    /// The chart part (Gantt or PERT area) is printed.
    bool PrintGraph() const { return FPrintGraph; }
    void SetPrintGraph(bool Value) { FPrintGraph = Value; }
    /// The table part (tree, header and indicator column) is printed.
    bool PrintTable() const { return FPrintTable; }
    void SetPrintTable(bool Value) { FPrintTable = Value; }

    /// Runs the preview window on the named profile (empty: the current page settings). mrCancel
    /// however the window closes; mrNone when nothing was shown (no control, no printer, no
    /// preview window available). The component saves nothing; the window saves on close.
    TModalResult ShowPreview(const QString& AProfileName);
    /// Runs the print dialog of an unseen preview window; true when the person confirmed it,
    /// whether the job then succeeded or not. Saves nothing.
    bool ShowPrintDlg(const QString& AProfileName);
    /// ShowPageSetupDlg2 without the orientation.
    TModalResult ShowPageSetupDlg(const QString& AProfileName);
    /// Runs the page setup dialog on the named profile, or on the page settings themselves when
    /// no name is given. After OK the settings are taken over and saved under the name (nothing
    /// is written without a name), and AOrientationRes is 1 for landscape, 2 for portrait; else
    /// it is -1. Makes no printer check.
    TModalResult ShowPageSetupDlg2(const QString& AProfileName, int& AOrientationRes);

    /// Installs how preview windows are made (the library's preview window until another is set;
    /// empty: none, the preview and the print dialog show nothing); returns the previous factory.
    static TPrintPreviewWindowFactory SetPreviewWindowFactory(TPrintPreviewWindowFactory AFactory);
    /// Installs how page setup dialogs are made (empty: none, the page setup shows nothing);
    /// returns the previous factory.
    static TPageSetupWindowFactory SetPageSetupWindowFactory(TPageSetupWindowFactory AFactory);

private:
    QWidget* OwnerWidget() const;

    QPointer<TVantrel> FVantrel;
    std::unique_ptr<TPrintPreviewOptions> FPageSettings;
    std::unique_ptr<TPrintPreviewStorageOptions> FStorage;
    QString FPrinterJobName;
    TGPPixelFormat FPixelFormat = tgp8bit;
    bool FPrintGraph = true;
    bool FPrintTable = true;
};

} // namespace vantrel
