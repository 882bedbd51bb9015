/*
 * Converts between millimetres and device pixels, and reads the printers and papers of the system
 * to fill combo boxes and set the chosen paper. The device conversions share one
 * pixels-per-millimetre ratio per axis, where 0 means that the device reports no size. Paper
 * names, numbers and sizes are joined by position, and that position is also the combo box entry
 * and the index SetPaperFormat expects, so their order must be kept. Querying papers selects the
 * given printer in the shared Printer() object and leaves it selected.
 */
#include "print/ganttprintpreviewutils.h"

#include "platform/combobox.h"
#include "platform/cursors.h"
#include "platform/exceptions.h"
#include "platform/rounding.h"

#include <algorithm>
#include <limits>

namespace vantrel {

namespace {

// Values beyond the int range end at its limits instead of wrapping: 3000000000 gives 2147483647.
int RoundToInt(double value)
{
    const std::int64_t r = Round(value);
    if (r > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// The framework stops with this text (naming the unit and the line) where an assertion fails;
// here it is an exception, so that it also stops release builds.
[[noreturn]] void AssertionFailed(int line)
{
    throw EVantrelError(QStringLiteral("Assertion fehlgeschlagen (ganttprintpreviewutils.cpp, Zeile %1)").arg(line));
}

} // namespace

void TPaperNameList::Clear()
{
    // The two lists run in parallel, entry for entry, so they are cleared and extended together.
    Strings.clear();
    Objects.clear();
}

void TPaperNameList::AddObject(const QString& AName, std::uint16_t AObject)
{
    Strings.append(AName);
    Objects.push_back(AObject);
}

// ---------------------------------------------------------------------------------------------
// Geometry

TPoint GetPaperSizeMM(const TDeviceCaps& DC)
{
    return TPoint(DC.HorzSize, DC.VertSize);
}

TRealPt GetDeviceMMRatio(const TDeviceCaps& DC)
{
    // A device that reports no size on an axis has no ratio there (and PixelToMM leaves that
    // axis alone) instead of an infinite one.
    TRealPt ratio;
    // The cast keeps the fraction. 2480 pixels on 210 mm give about 11.81 pixels per millimetre,
    // where integer division would give 11.
    ratio.X = DC.HorzSize != 0 ? static_cast<double>(DC.HorzRes) / DC.HorzSize : 0;
    ratio.Y = DC.VertSize != 0 ? static_cast<double>(DC.VertRes) / DC.VertSize : 0;
    return ratio;
}

TPoint GetPaperSizePx(const TDeviceCaps& DC)
{
    return MMToPixels(DC, GetPaperSizeMM(DC));
}

int MMToPixel_X(const TDeviceCaps& DC, double Value)
{
    // On an axis without a ratio the result is 0.
    return RoundToInt(Value * GetDeviceMMRatio(DC).X);
}

int MMToPixel_Y(const TDeviceCaps& DC, double Value)
{
    return RoundToInt(Value * GetDeviceMMRatio(DC).Y);
}

TPoint MMToPixels(const TDeviceCaps& DC, TPoint P)
{
    const TRealPt ratio = GetDeviceMMRatio(DC);
    return TPoint(RoundToInt(P.X * ratio.X), RoundToInt(P.Y * ratio.Y));
}

TRealPt MMToPixelsRL(const TDeviceCaps& DC, TPoint P)
{
    const TRealPt ratio = GetDeviceMMRatio(DC);
    // Unrounded, for callers that calculate further: 10 mm at 11.81 pixels per millimetre stay
    // 118.1, where MMToPixels gives 118.
    return TRealPt{P.X * ratio.X, P.Y * ratio.Y};
}

void PixelToMM(const TDeviceCaps& DC, TPoint P, TPoint& AResult)
{
    const TRealPt ratio = GetDeviceMMRatio(DC);
    // AResult must hold a sensible value beforehand, since an axis without a ratio keeps it.
    if (ratio.X != 0)
        AResult.X = RoundToInt(P.X / ratio.X);
    if (ratio.Y != 0)
        AResult.Y = RoundToInt(P.Y / ratio.Y);
}

TRealPt GetGraphRatio(const TDeviceCaps& DC)
{
    const TRealPt ratio = GetDeviceMMRatio(DC);
    // Factor from device pixels to the graph's own pixel density; 0 where the device has no ratio,
    // which also avoids a division by zero.
    return TRealPt{ratio.X != 0 ? GRAPH_PXMMRATIO.X / ratio.X : 0, ratio.Y != 0 ? GRAPH_PXMMRATIO.Y / ratio.Y : 0};
}

TPoint RectSize(const TRect& R)
{
    return TPoint(R.Width(), R.Height());
}

TPoint MultPoint(TPoint P, TRealPt R)
{
    return TPoint(RoundToInt(P.X * R.X), RoundToInt(P.Y * R.Y));
}

TPoint MultPoint(TPoint P, double Ratio)
{
    return TPoint(RoundToInt(P.X * Ratio), RoundToInt(P.Y * Ratio));
}

TPoint DivPoint(TPoint P, double Ratio)
{
    if (Ratio == 0)
        return TPoint();
    return TPoint(RoundToInt(P.X / Ratio), RoundToInt(P.Y / Ratio));
}

// ---------------------------------------------------------------------------------------------
// Printers and papers

bool HasPrinters()
{
    return !Printer().Printers().isEmpty();
}

void GetPapersizes(TPaperSizes& Sizes, int Index)
{
    // The selection is not put back afterwards, so code that relies on the current printer has to
    // pass that printer's index.
    Printer().SetPrinterIndex(Index);
    Sizes = Printer().Backend().PaperSizes(Index);
}

void GetPapernames(TPaperNameList* Strings, int Index)
{
    if (!Strings)
        AssertionFailed(__LINE__);
    Printer().SetPrinterIndex(Index);
    const QStringList names = Printer().Backend().PaperNames(Index);
    const std::vector<std::uint16_t> ids = Printer().Backend().PaperIds(Index);
    if (static_cast<size_t>(names.size()) != ids.size())
        throw EVantrelError(QStringLiteral("DeviceCapabilities reports different number of papers and paper-names"));
    // This returns before the list is cleared, so a printer without papers leaves the caller's old
    // entries in place. The callers here pass a fresh list.
    if (ids.empty())
        return;
    Strings->Clear();
    for (size_t i = 0; i < ids.size(); ++i) {
        // A driver's name has at most 64 characters and ends at its first terminator.
        QString name = names.at(static_cast<qsizetype>(i)).left(PaperNameLength);
        const qsizetype terminator = name.indexOf(QChar(u'\0'));
        if (terminator >= 0)
            name.truncate(terminator);
        Strings->AddObject(name, ids[i]);
    }
}

void GetPaperInfo(TPaperInfos& Infos, int Index)
{
    TPaperNameList names;
    GetPapernames(&names, Index);
    TPaperSizes sizes;
    GetPapersizes(sizes, Index);
    // Names and sizes come from separate queries; unequal counts would pair a name with the wrong
    // size or read past the end.
    if (static_cast<size_t>(names.Count()) != sizes.size())
        AssertionFailed(__LINE__);
    Infos.assign(sizes.size(), TPaperInfo());
    for (size_t i = 0; i < sizes.size(); ++i) {
        Infos[i].papername = names.Strings.at(static_cast<qsizetype>(i)).left(PaperNameLength);
        Infos[i].paperID = names.Objects[i];
        Infos[i].papersize = sizes[i];
    }
}

void InitPrinters(TComboBox& AComboBox)
{
    // The handler is removed so that filling and selecting cannot trigger it. It is not restored,
    // so the caller has to set it again afterwards.
    AComboBox.OnChange = nullptr;
    AComboBox.ClearItems();
    if (HasPrinters()) {
        for (const QString& name : Printer().Printers())
            AComboBox.AddItem(name);
    }
    AComboBox.SetItemIndex(Printer().PrinterIndex());
}

void InitPaperformats(TComboBox& AComboBox)
{
    AComboBox.OnChange = nullptr;
    AComboBox.ClearItems();
    std::uint16_t current = 0;
    TDevMode settings;
    const bool hasSettings = Printer().GetDeviceSettings(settings);
    if (hasSettings) {
        // Changes only the local copy, which is not handed back to the printer here.
        settings.dmFields |= DM_PAPERSIZE;
        // The field is signed while paper numbers are unsigned 16-bit values; without the cast a
        // number above 32767 would be negative and match nothing.
        current = static_cast<std::uint16_t>(settings.dmPaperSize);
    }
    const int printer = Printer().PrinterIndex();
    TPaperNameList names;
    GetPapernames(&names, printer);
    for (int i = 0; i < names.Count(); ++i)
        AComboBox.AddItem(names.Strings.at(i), names.Objects[static_cast<size_t>(i)]);
    TPaperInfos infos;
    GetPaperInfo(infos, printer);
    // The printer knows which of the papers that share a number it holds; the number alone
    // would show the first of them (A0 for every paper of number 0).
    int chosen = -1;
    if (hasSettings) {
        const int held = Printer().PaperIndex();
        // The held index counts only if it is in range and its paper has the number in the current
        // settings. Otherwise the search below takes the first paper with that number.
        if (held >= 0 && held < static_cast<int>(infos.size()) && infos[static_cast<size_t>(held)].paperID == current)
            chosen = held;
    }
    if (chosen < 0) {
        const auto first
            = std::find_if(infos.begin(), infos.end(), [&](const TPaperInfo& info) { return info.paperID == current; });
        if (first != infos.end())
            chosen = static_cast<int>(first - infos.begin());
    }
    if (chosen >= 0 && chosen < AComboBox.Count())
        AComboBox.SetItemIndex(chosen);
}

void SetPaperFormat(int PaperIndex)
{
    const THourGlass hourGlass;
    TPaperInfos infos;
    GetPaperInfo(infos, Printer().PrinterIndex());
    // An index out of range, such as the -1 of an empty selection, changes nothing.
    if (PaperIndex < 0 || PaperIndex >= static_cast<int>(infos.size()))
        return;
    TDevMode settings;
    if (!Printer().GetDeviceSettings(settings))
        return;
    // Where the settings do not mark the paper size as in use, they are written back as read and
    // no paper index is set.
    const bool setsPaper = (settings.dmFields & DM_PAPERSIZE) != 0;
    if (setsPaper)
        settings.dmPaperSize = static_cast<std::int16_t>(infos[static_cast<size_t>(PaperIndex)].paperID);
    Printer().SetDeviceSettings(settings);
    // The number cannot tell apart the papers that share it; the index can.
    if (setsPaper)
        Printer().SetPaperIndex(PaperIndex);
}

} // namespace vantrel
