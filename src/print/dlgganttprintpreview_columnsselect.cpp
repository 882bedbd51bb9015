/*
 * Builds a dialog around a list of tickable columns and turns the ticks into one flag per column.
 * SetUp_Columns fills the list from the control and stores each column's index in its item;
 * GetColStates later finds the columns again by that index. Both rely on the indicator column
 * being the first item, and both expect the same vector of states. The buttons only end the
 * dialog, so the caller has to call GetColStates itself to get the result.
 */
#include "print/dlgganttprintpreview_columnsselect.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttcolumns.h"
#include "platform/dialogs.h"
#include "print/smalldialogframe.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <algorithm>

namespace vantrel {

namespace {

constexpr int kClientWidth = 342;
constexpr int kClientHeight = 361;
constexpr TColor kTitleColor = ColorFromBits(0x282860);
constexpr TColor kTitleBackground = ColorFromBits(0xF5F8FE);
constexpr TColor kFrameColor = ColorFromBits(0xD2D5DB);
constexpr int kTitleHeight = 34;

// The item adds itself to the end of AList, which then owns it; the pointer returned is for use
// only, and clear() on the list deletes the item.
QListWidgetItem* AddColumnItem(QListWidget* AList, const QString& ACaption, bool ATicked, int AColumn)
{
    auto* item = new QListWidgetItem(ACaption, AList);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(ATicked ? Qt::Checked : Qt::Unchecked);
    item->setData(TfrmColumnsSelect::ColumnRole, AColumn);
    return item;
}

} // namespace

TfrmColumnsSelect::TfrmColumnsSelect(QWidget* AOwner)
    : QDialog(AOwner)
{
    smalldialog::SetUpForm(*this, "frmColumnsSelect", kClientWidth, kClientHeight);

    // The white panel with a frame: the title band across its top, the hint and the list below.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The panel is 326 wide, 8 pixels in from each side. The inner widget is 1 pixel smaller on
    // every side, so the panel's own colour shows around it as the frame.
    const int panelWidth = kClientWidth - 16;
    const int panelHeight = kClientHeight - smalldialog::ButtonPanelHeight - 16;
    Panel1->setGeometry(8, 8, panelWidth, panelHeight);
    smalldialog::FillWith(*Panel1, kFrameColor);
    auto* inner = new QWidget(Panel1);
    inner->setObjectName(QStringLiteral("Panel1Inner"));
    inner->setGeometry(1, 1, panelWidth - 2, panelHeight - 2);
    smalldialog::FillWith(*inner, clWhite);

    Label9 = new QLabel(inner);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(0, 0, inner->width(), kTitleHeight);
    Label9->setIndent(10);
    Label9->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    smalldialog::FillWith(*Label9, kTitleBackground);
    QPalette titlePalette = Label9->palette();
    titlePalette.setColor(QPalette::WindowText, ToQColor(kTitleColor));
    Label9->setPalette(titlePalette);
    TFont titleFont;
    titleFont.SetName(QStringLiteral("Tahoma"));
    titleFont.SetSize(12);
    Label9->setFont(titleFont.ToQFont());

    Label5 = new QLabel(inner);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(10, kTitleHeight + 10, inner->width() - 20, 16);

    clbColumns = new QListWidget(inner);
    clbColumns->setObjectName(QStringLiteral("clbColumns"));
    // The list starts at 34 + 32 = 66, below the hint line, and ends 10 pixels above the bottom of
    // the white area.
    const int listTop = kTitleHeight + 32;
    clbColumns->setGeometry(10, listTop, inner->width() - 20, inner->height() - listTop - 10);

    QWidget* panel = smalldialog::NewButtonPanel(*this);
    bnCancelBtn = smalldialog::NewPanelButton(panel, "bnCancelBtn", 0);
    bnOkBtn = smalldialog::NewPanelButton(panel, "bnOkBtn", 1);
    bnOkBtn->OnClick = [this](TObject*) { bnOkBtnClick(); };
    bnCancelBtn->OnClick = [this](TObject*) { bnCancelBtnClick(); };

    // Comes last because the captions are set on the labels and buttons made above.
    FormCreate();
}

TfrmColumnsSelect::~TfrmColumnsSelect() = default;

void TfrmColumnsSelect::FormCreate()
{
    LocalizeDlg();
}

void TfrmColumnsSelect::LocalizeDlg()
{
    setWindowTitle(_grs_printablecolumns.Text());
    Label9->setText(_grs_printablecolumns.Text());
    Label5->setText(_grs_printablecolumnsubtext.Text());
    bnOkBtn->SetCaption(_grs_btn_ok.Text());
    bnCancelBtn->SetCaption(_grs_btn_cancel.Text());
}

void TfrmColumnsSelect::SetUp_Columns(const TVantrel* AVantrel, const std::vector<bool>& AInitialVisibleStates)
{
    clbColumns->clear();
    // Sized before the null check, so that even without a control the flags have one entry per
    // state, all false.
    APrintableCols.assign(AInitialVisibleStates.size(), false);
    if (!AVantrel)
        return;
    // While the preview is open the indicator column is visible exactly when it is printable.
    const TGanttIndicatorColumn* indicator = AVantrel->IndicatorColumn();
    // Has to stay the first item: GetColStates takes item 0 for the indicator and starts its
    // column loop at 1.
    AddColumnItem(clbColumns, indicator->Caption(), indicator->Visible(), -1);
    // A column added or removed while the preview is open breaks the match of the states with
    // the columns: only the indexes both know are listed.
    const TGanttColumns* columns = AVantrel->Columns();
    const int count = std::min(columns->Count(), static_cast<int>(AInitialVisibleStates.size()));
    for (int j = 0; j < count; ++j) {
        // Hidden columns are skipped, so list rows and column indexes drift apart. With the states
        // true, false, true the columns 0 and 2 become the items 1 and 2, and j is stored in the
        // item to keep the link.
        if (!AInitialVisibleStates[j])
            continue;
        const TGanttColumn* column = columns->Items(j);
        AddColumnItem(clbColumns, column->Caption(), column->Printable(), j);
        APrintableCols[j] = column->Printable();
    }
}

void TfrmColumnsSelect::GetColStates(const std::vector<bool>& AInitialVisibleStates)
{
    APrintableCols.assign(AInitialVisibleStates.size(), false);
    // An empty list means SetUp_Columns had no control: every flag stays false and AIndicatorState
    // keeps its earlier value.
    if (clbColumns->count() == 0)
        return;
    AIndicatorState = clbColumns->item(0)->checkState() == Qt::Checked;
    // Each item after the indicator stands for the column it was listed for.
    for (int k = 1; k < clbColumns->count(); ++k) {
        const QListWidgetItem* item = clbColumns->item(k);
        const int j = item->data(ColumnRole).toInt();
        // The stored index is tested against the states passed now, which may be fewer than those
        // the list was filled from. A column hidden in these states stays false whatever its tick.
        if (j >= 0 && j < static_cast<int>(AInitialVisibleStates.size()) && AInitialVisibleStates[j])
            APrintableCols[j] = item->checkState() == Qt::Checked;
    }
}

void TfrmColumnsSelect::bnOkBtnClick()
{
    done(mrOk);
}

void TfrmColumnsSelect::bnCancelBtnClick()
{
    done(mrCancel);
}

} // namespace vantrel
