/*
 * Backs the preview window's zoom commands with stored references and constant answers. Both zoom
 * texts are empty, the base cell width is 30 whatever the time mode, the time-scale zoom reads 100
 * and no time-scale button counts as down. The command methods leave the settings alone and call
 * none of the window's callbacks. The two menu factories do create something: an empty menu tied
 * to the given parent.
 */
#include "print/dlgganttprintpreview_poc2_zoom.h"

#include "control/orbelle.h"

#include <QtWidgets/QMenu>

namespace vantrel {

QString PreviewZoomText(double) { return {}; }
QString PrintZoomText(double) { return {}; }
int GanttBaseCellWidth(int) { return 30; }

TPreviewZoomCommands::TPreviewZoomCommands(TPrintPreviewOptions* APrintPreviewOptions)
    : FPrintPreviewOptions(APrintPreviewOptions) {}
// FVantrel is a QPointer and turns null by itself when the control is destroyed. The layout and
// the page settings are raw pointers, so their owner must keep them alive or set the layout anew.
void TPreviewZoomCommands::SetVantrel(TVantrel* AVantrel) { FVantrel = AVantrel; }
void TPreviewZoomCommands::SetLayout(TGanttPageLayout* ALayout) { FLayout = ALayout; }
void TPreviewZoomCommands::bnZoomInPreviewUI() {}
void TPreviewZoomCommands::bnZoomOutPreviewUI() {}
void TPreviewZoomCommands::bnSetZoomPercentageUI(int) {}
void TPreviewZoomCommands::bnSetZoomPercentageChangeUI(const QString&) {}
void TPreviewZoomCommands::bnZoomModeSinglePageUI() {}
void TPreviewZoomCommands::bnZoomModePageWidthUI() {}
void TPreviewZoomCommands::bnZoomModeAllPagesUI() {}
void TPreviewZoomCommands::bnSetPrintFitToPage() {}
void TPreviewZoomCommands::bnSetPrintZoomFaktor(const QString&) {}
void TPreviewZoomCommands::bnSetPrintToNPageWidths(int) {}
void TPreviewZoomCommands::bnSetPrintToNPageHeights(int) {}
void TPreviewZoomCommands::bnGanttSetTimeScale(int) {}
bool TPreviewZoomCommands::TimeScaleButtonDown(int) const { return false; }
int TPreviewZoomCommands::Gantt_GetZoom() const { return 100; }
void TPreviewZoomCommands::Gantt_SetZoom(int) {}
void TPreviewZoomCommands::bnGanttInceaseZoom(const QString&) {}
void TPreviewZoomCommands::bnGanttDecreaseZoom(const QString&) {}
void TPreviewZoomCommands::bnGanttSetZoomPercentageChangeUI(const QString&) {}
void TPreviewZoomCommands::bnGanttSetZoomPercentageChangeUI(int) {}
void TPreviewZoomCommands::bnGanttApplyAutoGanttCellWidth() {}
// A given parent owns the menu and deletes it with itself; with a null parent the caller has to
// delete it.
QMenu* TPreviewZoomCommands::CreateZoomDropDownMenu(QWidget* AParent) { return new QMenu(AParent); }
QMenu* TPreviewZoomCommands::CreateGanttZoomDropDown(QWidget* AParent) { return new QMenu(AParent); }
void TPreviewZoomCommands::Stop() {}
void TPreviewZoomCommands::Refresh(bool, bool) {}
double TPreviewZoomCommands::LimitedPreviewZoom(double AZoom) const { return AZoom; }

} // namespace vantrel
