#include "print/dlgganttprintpreview_poc2_zoom.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttconsts.h"
#include "foundation/ganttresources.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/formatsettings.h"
#include "platform/rounding.h"
#include "print/ganttpagelayout.h"
#include "print/ganttprintpreview.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include <QtCore/QScopedValueRollback>

namespace vantrel {

namespace {

// Preview zoom: one step of the plus and minus buttons, the smallest factor (the zoom menu's
// smallest item; below it the page bitmap shrinks toward nothing) and the largest factor the
// window's bitmap check ever allows.
constexpr double PreviewZoomStep = 1.07;
constexpr double MinPreviewZoom = 0.10;
constexpr double MaxPreviewZoom = 20.0;

// Print zoom in percent.
constexpr double MinPrintZoomPercent = 0.25;
constexpr double MaxPrintZoomPercent = 500.0;

// Time-scale zoom in percent of the time mode's base cell width, and its plus/minus step.
constexpr int MinGanttZoom = 30;
constexpr int MaxGanttZoom = 800;
constexpr int GanttZoomStep = 10;

/// "Anpassen" never makes a time cell narrower than this.
constexpr int MinFittedCellWidth = 4;
/// A fraction of a page this close to a page edge counts as ending on it (the fit-to-page width
/// is a product of doubles and seldom lands exactly).
constexpr double PageEdgeTolerance = 1e-9;

const int kPreviewZoomItems[] = {10, 25, 50, 75, 100, 125, 150, 175, 200, 400, 600, 800};
const int kGanttZoomItems[] = {50, 90, 100, 125, 150, 200, 250, 400, 800};

QString PercentCaption(int APercent)
{
    return QString::number(APercent) + QStringLiteral(" %");
}

/// A menu item carrying its percentage as its tag.
QAction* AddPercentItem(QMenu& AMenu, int APercent)
{
    QAction* item = AMenu.addAction(PercentCaption(APercent));
    item->setData(APercent);
    return item;
}

QAction* AddTextItem(QMenu& AMenu, const char* AObjectName, const TResourceString& AText)
{
    // Tool-bar menu items carry their text as their hint as well.
    QAction* item = AMenu.addAction(AText.Text());
    item->setObjectName(QLatin1StringView(AObjectName));
    item->setToolTip(AText.Text());
    return item;
}

/// A percentage read from text and rounded. Plus and minus step from it before the range is
/// applied (minus from 5000 % gives 800 %, not 790 %); the bound only keeps the step in range
/// of an int.
int GanttPercentFromText(const QString& AText)
{
    constexpr std::int64_t Bound = 1000000;
    return static_cast<int>(std::clamp<std::int64_t>(Round(GStringToFloat(AText, 100)), -Bound, Bound));
}

bool IsTimeModeTag(int ATag)
{
    return ATag >= tmHour && ATag <= tmYear;
}

} // namespace

QString PreviewZoomText(double APreviewZoom)
{
    return FloatToStrF(APreviewZoom * 100, ffFixed, 4, 2) + QStringLiteral(" %");
}

QString PrintZoomText(double AZoom)
{
    const double percent = static_cast<double>(Round(AZoom * 100 * 100)) / 100;
    return FloatToStr(percent) + QStringLiteral(" %");
}

int GanttBaseCellWidth(int ATimeMode)
{
    switch (ATimeMode) {
    case tmWeek:
        return 45;
    case tmMonth:
        return 65;
    default:
        return 30;
    }
}

TPreviewZoomCommands::TPreviewZoomCommands(TPrintPreviewOptions* APrintPreviewOptions)
    : FPrintPreviewOptions(APrintPreviewOptions)
{
}

void TPreviewZoomCommands::SetVantrel(TVantrel* AVantrel)
{
    FVantrel = AVantrel;
}

void TPreviewZoomCommands::SetLayout(TGanttPageLayout* ALayout)
{
    FLayout = ALayout;
}

// ---------------------------------------------------------------------------------------------
// Preview zoom

void TPreviewZoomCommands::bnZoomInPreviewUI()
{
    RunCommand([this] { SetOnePageZoom(CurrentPreviewZoom() * PreviewZoomStep); });
}

void TPreviewZoomCommands::bnZoomOutPreviewUI()
{
    RunCommand([this] { SetOnePageZoom(CurrentPreviewZoom() / PreviewZoomStep); });
}

void TPreviewZoomCommands::bnSetZoomPercentageUI(int APerc)
{
    RunCommand([this, APerc] { SetOnePageZoom(std::max(10, APerc) / 100.0); });
}

void TPreviewZoomCommands::bnSetZoomPercentageChangeUI(const QString& AText)
{
    RunCommand([this, &AText] { SetOnePageZoom(GStringToFloat(AText, CurrentPreviewZoom() * 100) / 100); });
}

void TPreviewZoomCommands::bnZoomModeSinglePageUI()
{
    RunCommand([this] { SetPreviewZoomMode(pzmOnePage); });
}

void TPreviewZoomCommands::bnZoomModePageWidthUI()
{
    RunCommand([this] { SetPreviewZoomMode(pzmFitToPageWidth); });
}

void TPreviewZoomCommands::bnZoomModeAllPagesUI()
{
    RunCommand([this] { SetPreviewZoomMode(pzmMultiplePages); });
}

double TPreviewZoomCommands::CurrentPreviewZoom() const
{
    return FPrintPreviewOptions ? FPrintPreviewOptions->PreviewZoom() : 1.0;
}

void TPreviewZoomCommands::SetOnePageZoom(double AZoom)
{
    Stop();
    if (FPrintPreviewOptions) {
        FPrintPreviewOptions->SetPreviewZoomMode(pzmOnePage);
        FPrintPreviewOptions->SetPreviewZoom(LimitedPreviewZoom(AZoom));
    }
    Refresh(true, false);
}

void TPreviewZoomCommands::SetPreviewZoomMode(TPreviewZoomMode AMode)
{
    Stop();
    if (FPrintPreviewOptions)
        FPrintPreviewOptions->SetPreviewZoomMode(AMode);
    Refresh(true, false);
}

double TPreviewZoomCommands::LimitedPreviewZoom(double AZoom) const
{
    // A factor that is no number (a broken setting) starts again from 100 %.
    double zoom = std::isnan(AZoom) ? 1.0 : std::clamp(AZoom, MinPreviewZoom, MaxPreviewZoom);
    // The window's bitmap check has the last word: it keeps the page bitmap within memory even
    // where that means less than the floor.
    if (OnCheckMaxZoom)
        zoom = std::min(zoom, OnCheckMaxZoom(zoom));
    return zoom;
}

// ---------------------------------------------------------------------------------------------
// Print scaling

void TPreviewZoomCommands::bnSetPrintFitToPage()
{
    RunCommand([this] {
        Stop();
        if (FPrintPreviewOptions) {
            FPrintPreviewOptions->SetFitToPage(true);
            FPrintPreviewOptions->SetScaleToPagesWidth(false);
            FPrintPreviewOptions->SetScaleToPagesHeight(false);
        }
        Refresh();
    });
}

void TPreviewZoomCommands::bnSetPrintZoomFaktor(const QString& AText)
{
    RunCommand([this, &AText] {
        Stop();
        if (FPrintPreviewOptions) {
            FPrintPreviewOptions->SetFitToPage(false);
            FPrintPreviewOptions->SetScaleToPagesWidth(false);
            FPrintPreviewOptions->SetScaleToPagesHeight(false);
            const double percent = std::clamp(GStringToFloat(AText, 100), MinPrintZoomPercent, MaxPrintZoomPercent);
            FPrintPreviewOptions->SetZoom(percent / 100);
        }
        Refresh();
    });
}

void TPreviewZoomCommands::bnSetPrintToNPageWidths(int ANumber)
{
    RunCommand([this, ANumber] {
        Stop();
        if (FPrintPreviewOptions) {
            FPrintPreviewOptions->SetFitToPage(false);
            FPrintPreviewOptions->SetScaleToPagesWidth(true);
            FPrintPreviewOptions->SetScaleToPageWidthCount(std::max(1, ANumber));
            FPrintPreviewOptions->SetScaleToPagesHeight(false);
        }
        Refresh();
    });
}

void TPreviewZoomCommands::bnSetPrintToNPageHeights(int ANumber)
{
    RunCommand([this, ANumber] {
        Stop();
        if (FPrintPreviewOptions) {
            FPrintPreviewOptions->SetFitToPage(false);
            FPrintPreviewOptions->SetScaleToPagesHeight(true);
            FPrintPreviewOptions->SetScaleToPageHeightCount(std::max(1, ANumber));
            FPrintPreviewOptions->SetScaleToPagesWidth(false);
        }
        Refresh();
    });
}

// ---------------------------------------------------------------------------------------------
// Printed time scale

TVantrelView* TPreviewZoomCommands::View() const
{
    return FVantrel ? FVantrel->VantrelView() : nullptr;
}

void TPreviewZoomCommands::bnGanttSetTimeScale(int ATag)
{
    // Only the modes the chart knows; any other tag is no command.
    if (!IsTimeModeTag(ATag))
        return;
    RunCommand([this, ATag] {
        Stop();
        if (TVantrelView* view = View())
            view->SetTimeMode(static_cast<TVantrelTimeMode>(ATag));
        Refresh();
    });
}

bool TPreviewZoomCommands::TimeScaleButtonDown(int ATag) const
{
    const TVantrelView* view = View();
    return view && view->TimeMode() == ATag;
}

int TPreviewZoomCommands::Gantt_GetZoom() const
{
    const TVantrelView* view = View();
    if (!view)
        return 100;
    const int base = GanttBaseCellWidth(view->TimeMode());
    if (base <= 0)
        return 100;
    const std::int64_t percent = Round(view->GanttCellWidth() * 100.0 / base);
    return static_cast<int>(std::clamp<std::int64_t>(percent, MinGanttZoom, MaxGanttZoom));
}

void TPreviewZoomCommands::Gantt_SetZoom(int AZoom)
{
    TVantrelView* view = View();
    if (!view)
        return;
    const int percent = std::clamp(AZoom, MinGanttZoom, MaxGanttZoom);
    // Percent times base first: the product is whole, so a half (90 % of 45 is 40.5) is an
    // exact half and goes to the even neighbour.
    const int base = GanttBaseCellWidth(view->TimeMode());
    view->SetGanttCellWidth(static_cast<std::int32_t>(Round(percent * base / 100.0)));
}

void TPreviewZoomCommands::bnGanttInceaseZoom(const QString& AEditText)
{
    RunCommand([this, &AEditText] {
        Stop();
        const int p = GanttPercentFromText(AEditText);
        Gantt_SetZoom(std::min(MaxGanttZoom, p + GanttZoomStep));
        Refresh();
    });
}

void TPreviewZoomCommands::bnGanttDecreaseZoom(const QString& AEditText)
{
    RunCommand([this, &AEditText] {
        Stop();
        const int p = GanttPercentFromText(AEditText);
        Gantt_SetZoom(p - GanttZoomStep);
        Refresh();
    });
}

void TPreviewZoomCommands::bnGanttSetZoomPercentageChangeUI(const QString& AText)
{
    RunCommand([this, &AText] {
        Stop();
        Gantt_SetZoom(std::clamp(GanttPercentFromText(AText), MinGanttZoom, MaxGanttZoom));
        Refresh();
    });
}

void TPreviewZoomCommands::bnGanttSetZoomPercentageChangeUI(int AValue)
{
    RunCommand([this, AValue] {
        Stop();
        Gantt_SetZoom(AValue);
        Refresh();
    });
}

void TPreviewZoomCommands::bnGanttApplyAutoGanttCellWidth()
{
    RunCommand([this] {
        Stop();
        if (const std::optional<int> width = FittedCellWidth())
            View()->SetGanttCellWidth(*width);
        // Also when nothing changed: the stopped page rendering must start again.
        Refresh();
    });
}

std::optional<int> TPreviewZoomCommands::FittedCellWidth() const
{
    TVantrelView* view = View();
    if (!view || !FLayout || !FPrintPreviewOptions)
        return std::nullopt;

    TDateTime start = 0;
    TDateTime ende = 0;
    FLayout->GetGraphPrintStartEnd(start, ende);
    const int units = view->PP_CountColumnUnits(start, ende);
    // No time unit in the printed range: there is nothing to spread the slack over.
    if (units <= 0)
        return std::nullopt;

    // The values of the last on-screen layout; before a layout, or for an empty chart, some are
    // zero and the fit has nothing to go by.
    const TPrepareValues& v = FLayout->PrepValues_Preview;
    const bool fitToPage = FPrintPreviewOptions->FitToPage();
    if (v.GanttSize.X <= 0 || v.GanttSize.Y <= 0 || v.GraphPrintAreaSize.X <= 0 || v.PrintablePageSizePX.X <= 0
        || v.PrintablePageSizePX.Y <= 0 || !(v.zoomPrint > 0) || !(v.fx > 0))
        return std::nullopt;

    double w = v.GanttSize.X;
    if (fitToPage)
        w *= v.zoomPrint;
    const double filled = Frac(w / v.GraphPrintAreaSize.X);
    // A chart that already ends on a page edge leaves no slack; without this the whole last
    // page would count as unfilled and the chart would grow by a page.
    if (filled < PageEdgeTolerance || filled > 1 - PageEdgeTolerance)
        return std::nullopt;
    const double slack = 1 - filled;
    const double s = v.PrintablePageSizePX.X * slack / v.zoomPrint / v.fx;

    const double pageAspect = static_cast<double>(v.PrintablePageSizePX.X) / v.PrintablePageSizePX.Y;
    const double chartAspect = static_cast<double>(v.GanttSize.X) / v.GanttSize.Y;
    const double cellWidth = view->GanttCellWidth();
    double newWidth = 0;
    if (pageAspect >= chartAspect || !fitToPage)
        newWidth = (cellWidth * units + s) / units;
    else
        newWidth = (cellWidth * units - (v.GanttSize.X - v.GanttSize.X * pageAspect / chartAspect)) / units;
    if (!std::isfinite(newWidth))
        return std::nullopt;

    // The chart's width (units x cell width) must stay a pixel count.
    const std::int64_t widest =
        std::max<std::int64_t>(std::numeric_limits<std::int32_t>::max() / units, MinFittedCellWidth);
    return static_cast<int>(std::clamp<std::int64_t>(Trunc(newWidth), MinFittedCellWidth, widest));
}

// ---------------------------------------------------------------------------------------------
// Menus

QMenu* TPreviewZoomCommands::CreateZoomDropDownMenu(QWidget* AParent)
{
    auto* menu = new QMenu(AParent);
    menu->setObjectName(QStringLiteral("zoomDropDownMenu"));
    for (const int percent : kPreviewZoomItems) {
        QAction* item = AddPercentItem(*menu, percent);
        QObject::connect(item, &QAction::triggered, menu, [this, item] { bnSetZoomPercentageUI(item->data().toInt()); });
    }
    menu->addSeparator();
    QAction* pageWidth = AddTextItem(*menu, "AufSeitenbreiteanpassen1", _grs_ppv_zoomtopagewidth);
    QObject::connect(pageWidth, &QAction::triggered, menu, [this] { bnZoomModePageWidthUI(); });
    QAction* allPages = AddTextItem(*menu, "AlleSeiten1", _grs_ppv_zoomallpages);
    QObject::connect(allPages, &QAction::triggered, menu, [this] { bnZoomModeAllPagesUI(); });
    return menu;
}

QMenu* TPreviewZoomCommands::CreateGanttZoomDropDown(QWidget* AParent)
{
    auto* menu = new QMenu(AParent);
    menu->setObjectName(QStringLiteral("ganttzoomDropDown"));
    for (const int percent : kGanttZoomItems) {
        QAction* item = AddPercentItem(*menu, percent);
        QObject::connect(item, &QAction::triggered, menu,
                         [this, item] { bnGanttSetZoomPercentageChangeUI(item->data().toInt()); });
    }
    menu->addSeparator();
    QAction* fit = AddTextItem(*menu, "AufSeitenbreiteanpassen2", _grs_ppv_zoomtopagewidth);
    QObject::connect(fit, &QAction::triggered, menu, [this] { bnGanttApplyAutoGanttCellWidth(); });
    return menu;
}

// ---------------------------------------------------------------------------------------------
// Window calls

void TPreviewZoomCommands::Stop()
{
    if (OnStop)
        OnStop();
}

void TPreviewZoomCommands::Refresh(bool AKeepPreviewPagesAr, bool AKeepPageConstant)
{
    if (OnRefresh)
        OnRefresh(AKeepPreviewPagesAr, AKeepPageConstant);
}

void TPreviewZoomCommands::RunCommand(const std::function<void()>& ABody)
{
    // The window's stop and refresh may process pending events; a command arriving meanwhile
    // would work on a half-made layout, so it is dropped.
    if (FBusy)
        return;
    const QScopedValueRollback<bool> scope(FBusy, true);
    // Nothing a command raises may leave the event handler that called it.
    try {
        ABody();
    } catch (const EVantrelError& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
}

} // namespace vantrel
