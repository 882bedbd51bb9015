#pragma once
// Free functions the print engine and the print dialogs share: millimetres and device pixels,
// the fixed scale the chart is laid out at for print, point arithmetic, the printer list and the
// paper list of the current printer, the choice of a paper, and the helpers that store pictures,
// multi-line texts and fonts in a profile file. All of them work on the process-wide printer and
// on the devices handed in; none keeps state of its own.

#include "foundation/ganttconsts.h"
#include "platform/inifile.h"
#include "platform/printer.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

namespace vantrel {

class TComboBox;
class TFont;
class TPicture;

/// Chart pixels per millimetre of paper at print scale 100 %, on both axes.
inline constexpr TRealPt GRAPH_PXMMRATIO{3.2, 3.2};

/// The characters of one paper name as a printer driver delivers it.
constexpr int PaperNameLength = 64;
/// A paper name of at most PaperNameLength characters.
using TPaperName = QString;

struct VANTREL_EXPORT TPaperInfo {
    TPaperName papername;
    std::uint16_t paperID = 0;  ///< the value of the device settings' paper-size field
    TPoint papersize;           ///< width and height in tenths of a millimetre
};
using TPaperInfos = std::vector<TPaperInfo>;
using TPaperSizes = std::vector<TPoint>;

/// Paper names with the paper number as each line's object, as GetPapernames fills them.
struct VANTREL_EXPORT TPaperNameList {
    QStringList Strings;
    std::vector<std::uint16_t> Objects;

    int Count() const { return static_cast<int>(Strings.size()); }
    void Clear();
    void AddObject(const QString& AName, std::uint16_t AObject);
};

// ---- geometry of a device ----

/// The device's horizontal and vertical size in millimetres (its printable area).
VANTREL_EXPORT TPoint GetPaperSizeMM(const TDeviceCaps& DC);
/// Device pixels per millimetre on each axis; 0 on an axis whose size is 0 mm.
VANTREL_EXPORT TRealPt GetDeviceMMRatio(const TDeviceCaps& DC);
VANTREL_EXPORT TPoint GetPaperSizePx(const TDeviceCaps& DC);
VANTREL_EXPORT int MMToPixel_X(const TDeviceCaps& DC, double Value);
VANTREL_EXPORT int MMToPixel_Y(const TDeviceCaps& DC, double Value);
VANTREL_EXPORT TPoint MMToPixels(const TDeviceCaps& DC, TPoint P);
VANTREL_EXPORT TRealPt MMToPixelsRL(const TDeviceCaps& DC, TPoint P);
/// Each coordinate of P (pixels) in millimetres, rounded; a coordinate whose ratio is 0 is not
/// written, so AResult keeps its value there.
VANTREL_EXPORT void PixelToMM(const TDeviceCaps& DC, TPoint P, TPoint& AResult);
/// Chart pixels per device pixel at 100 % on each axis; 0 on an axis the device has no size on.
VANTREL_EXPORT TRealPt GetGraphRatio(const TDeviceCaps& DC);

// ---- point arithmetic ----

VANTREL_EXPORT TPoint RectSize(const TRect& R);
VANTREL_EXPORT TPoint MultPoint(TPoint P, TRealPt R);
VANTREL_EXPORT TPoint MultPoint(TPoint P, double Ratio);
/// Both coordinates divided by Ratio, rounded (0 for a ratio of 0).
VANTREL_EXPORT TPoint DivPoint(TPoint P, double Ratio);

// ---- printers and papers ----

VANTREL_EXPORT bool HasPrinters();
/// Makes printer Index current; Sizes receives one point per paper in tenths of a millimetre.
VANTREL_EXPORT void GetPapersizes(TPaperSizes& Sizes, int Index);
/// Makes printer Index current and fills Strings with its paper names and numbers; leaves it as
/// it was when the printer has no paper. Raises when Strings is null ("Assertion fehlgeschlagen")
/// or the driver's name and paper counts disagree.
VANTREL_EXPORT void GetPapernames(TPaperNameList* Strings, int Index);
/// One record per paper of printer Index, in driver order.
VANTREL_EXPORT void GetPaperInfo(TPaperInfos& Infos, int Index);
/// Fills a combo box with the printer names and selects the current printer. Its OnChange is
/// detached and stays so; the caller attaches it again.
VANTREL_EXPORT void InitPrinters(TComboBox& AComboBox);
/// Fills a combo box with the current printer's papers and selects the one its device settings
/// hold, told apart from others of the same number by the printer (none when that paper is not
/// listed). Its OnChange is detached and stays so.
VANTREL_EXPORT void InitPaperformats(TComboBox& AComboBox);
/// Puts the paper at that index of the current printer's paper list into its device settings;
/// the printer keeps the index, so that papers of one number stay apart.
/// Shows the hourglass meanwhile and restores the default cursor on every path.
VANTREL_EXPORT void SetPaperFormat(int PaperIndex);

// ---- profile-file helpers ----

/// The text that stands for a line break in a one-line profile value.
VANTREL_EXPORT extern const QString NextLineSeparatorToken;
/// A picture file read from a profile's folder may be at most this large (and its pixels may take
/// at most MaxDecodedImageBytes).
constexpr qint64 MaxPictureFileSize = 64 * 1024 * 1024;

/// Writes a text of several lines on one line: every line break (CR LF, CR or LF) becomes the
/// token. False when the INI refused the value.
VANTREL_EXPORT bool writeMultiline(TIniFile& AIni, const QString& ASection, const QString& AIdent, const QString& AText);
/// Reads such a text back with every token turned into CR LF.
VANTREL_EXPORT QString readMultiline(const TIniFile& AIni, const QString& ASection, const QString& AIdent,
                                     const QString& ADefault);
/// Font sizes read from a profile are kept within these points, as a legend's are.
constexpr int MinProfileFontSize = 1;
constexpr int MaxProfileFontSize = 500;
/// A font as seven keys: prefix + " face", " bold", " italic", " underline", " strikeOut", " size", " color".
VANTREL_EXPORT bool SaveFontToIni(TIniFile& AIni, const QString& ASection, const QString& APrefix, const TFont& AFont);
VANTREL_EXPORT void LoadFontFromIni(const TIniFile& AIni, const QString& ASection, const QString& APrefix, TFont& AFont);

/// Writes the picture into the folder as "image_" + its content hash + its extension and returns
/// that bare file name; empty when there is no picture or it cannot be written. A different
/// picture already stored under the name is never overwritten: the new one gets a numbered name.
VANTREL_EXPORT QString SavePictureToFile(const TPicture* APicture, const QString& AFolder);
/// The key receives SavePictureToFile's name (empty for no picture).
VANTREL_EXPORT bool writePicture(TIniFile& AIni, const QString& ASection, const QString& AIdent,
                                 const TPicture* APicture, const QString& AFolder);
/// Empties the picture, then loads the file the key names from the folder. Only a bare file name
/// inside the folder is followed, and only a file of sensible size; anything else leaves the
/// picture empty.
VANTREL_EXPORT void readPicture(const TIniFile& AIni, const QString& ASection, const QString& AIdent,
                                TPicture* APicture, const QString& AFolder);
/// Whether a text read from a profile can name a picture file: a bare name, no folder part.
VANTREL_EXPORT bool IsBarePictureFileName(const QString& AFileName);
/// The file name's stem a picture's bytes give: "image_" + the signed decimal content hash.
VANTREL_EXPORT QString PictureHashName(const QByteArray& AData);
/// Bob Jenkins' lookup3 hash (hashlittle) of the bytes.
VANTREL_EXPORT std::uint32_t HashLittle(const void* AKey, size_t ALength, std::uint32_t AInitval);

/// The all-users application data folder (the only folder number known here).
constexpr int CSIDL_COMMON_APPDATA = 0x0023;
/// The path of a special folder by its number; empty when the system cannot name it.
VANTREL_EXPORT QString GetSpecialFolder(int ACSIDL);
/// The path with one path delimiter at its end (an empty path stays empty).
VANTREL_EXPORT QString IncludeTrailingPathDelimiter(const QString& APath);

} // namespace vantrel
