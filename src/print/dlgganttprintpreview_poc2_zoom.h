#pragma once
// The preview window's zoom commands: how large the pages appear on screen (preview zoom), how
// the chart is scaled onto the paper (print scaling, a page setting kept with a profile) and the
// printed time scale (the main control's time mode and cell width while the preview is open).
// Kept apart from the window so that they work over what they need only: the page settings, the
// main control and a few calls into the window. The window stops its page rendering through
// OnStop and lays the pages out again through OnRefresh.

#include "vantrel_export.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>

class QMenu;
class QWidget;

namespace vantrel {

class TPrintPreviewOptions;
class TVantrel;
class TVantrelView;
class TGanttPageLayout;
enum TPreviewZoomMode : std::uint8_t;

/// The preview zoom as the window's zoom edit shows it: the factor in percent with at most four
/// significant digits, padded to two decimals, then " %" (1.1449 gives "114.50 %"; the decimal
/// separator is that of the format settings, so "114,50 %" in German).
VANTREL_EXPORT QString PreviewZoomText(double APreviewZoom);
/// The print zoom as its edit shows it: the factor in percent rounded to two decimals in the
/// shortest form, then " %" (1.5 gives "150 %", 0.0025 gives "0.25 %"; the decimal separator is
/// that of the format settings).
VANTREL_EXPORT QString PrintZoomText(double AZoom);
/// The base cell width of a time mode the time-scale zoom is a percentage of (week 45, month 65,
/// every other mode 30).
VANTREL_EXPORT int GanttBaseCellWidth(int ATimeMode);

class VANTREL_EXPORT TPreviewZoomCommands {
public:
    /// The page settings the commands change (not owned).
    explicit TPreviewZoomCommands(TPrintPreviewOptions* APrintPreviewOptions);

    /// The main control whose time scale is printed (null: none; the time-scale zoom then reads
    /// 100 and setting it does nothing).
    void SetVantrel(TVantrel* AVantrel);
    /// The page layout of the window: its on-screen values and the printed date range are read
    /// by "fit the time scale" (null: that command does nothing).
    void SetLayout(TGanttPageLayout* ALayout);

    /// Stops the window's page rendering (called first by every command).
    std::function<void()> OnStop;
    /// Lays the pages out again: Refresh(AKeepPreviewPagesAr, AKeepPageConstant).
    std::function<void(bool, bool)> OnRefresh;
    /// The largest preview zoom the window allows not above the given one.
    std::function<double(double)> OnCheckMaxZoom;

    // ---- preview zoom (keeps the page array) ----
    void bnZoomInPreviewUI();
    void bnZoomOutPreviewUI();
    /// One page at APerc percent (at least 10).
    void bnSetZoomPercentageUI(int APerc);
    /// One page at the percentage typed (read leniently; the current zoom when it holds no digit).
    void bnSetZoomPercentageChangeUI(const QString& AText);
    void bnZoomModeSinglePageUI();
    void bnZoomModePageWidthUI();
    void bnZoomModeAllPagesUI();

    // ---- print scaling ----
    void bnSetPrintFitToPage();
    void bnSetPrintZoomFaktor(const QString& AText);
    void bnSetPrintToNPageWidths(int ANumber);
    void bnSetPrintToNPageHeights(int ANumber);

    // ---- printed time scale ----
    /// ATag: 1 days, 2 weeks, 3 months, 5 years.
    void bnGanttSetTimeScale(int ATag);
    /// Whether the time-scale button with this tag is down: the chart's time mode is its tag.
    bool TimeScaleButtonDown(int ATag) const;
    int Gantt_GetZoom() const;
    void Gantt_SetZoom(int AZoom);
    /// Plus and minus read the percentage from the zoom edit's text.
    void bnGanttInceaseZoom(const QString& AEditText);
    void bnGanttDecreaseZoom(const QString& AEditText);
    void bnGanttSetZoomPercentageChangeUI(const QString& AText);
    void bnGanttSetZoomPercentageChangeUI(int AValue);
    /// "Anpassen": widens or narrows the time cells so that the chart ends where a page ends.
    void bnGanttApplyAutoGanttCellWidth();

    // ---- the two drop-down menus, items bound to the commands above ----
    /// The preview zoom menu: the percent items, a separator, page width, all pages.
    QMenu* CreateZoomDropDownMenu(QWidget* AParent);
    /// The time-scale zoom menu: the percent items, a separator, fit the time scale.
    QMenu* CreateGanttZoomDropDown(QWidget* AParent);

private:
    void Stop();
    /// Without arguments: a settings change, the pages laid out anew.
    void Refresh(bool AKeepPreviewPagesAr = false, bool AKeepPageConstant = false);
    /// At least 10 %, at most twentyfold and what the window's bitmap check allows.
    double LimitedPreviewZoom(double AZoom) const;
    double CurrentPreviewZoom() const;
    /// One page at the factor (limited); the page array is kept.
    void SetOnePageZoom(double AZoom);
    void SetPreviewZoomMode(TPreviewZoomMode AMode);
    /// The main control's time axis, or null.
    TVantrelView* View() const;
    /// The cell width that makes the chart end on a page edge; none when there is nothing to fit.
    std::optional<int> FittedCellWidth() const;
    /// Runs a command unless another one is running, and keeps what it raises from leaving it.
    void RunCommand(const std::function<void()>& ABody);

    TPrintPreviewOptions* FPrintPreviewOptions;
    QPointer<TVantrel> FVantrel;
    TGanttPageLayout* FLayout = nullptr;
    bool FBusy = false;
};

} // namespace vantrel
