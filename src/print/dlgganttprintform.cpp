/*
 * Runs a fixed-size print dialog that offers the pages and copies to print, and turns a typed page
 * range into zero-based page ids. The constructor creates the controls without texts and then
 * calls FormCreate, which fills in the localized captions; the printer name is read whenever the
 * window is shown. Focus on the page field selects the range choice. OK parses the field only
 * under that choice, and unreadable text keeps the dialog open.
 */
#include "print/dlgganttprintform.h"

#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "platform/color.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/printer.h"
#include "print/ganttprintpreviewutils.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <limits>

namespace vantrel {

namespace {

constexpr int kClientWidth = 459;
constexpr int kClientHeight = 262;

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

// The framework's Trim: everything up to the blank is cut at both ends (blanks and control
// characters), nothing inside.
QString TrimBlanksAndControls(const QString& S)
{
    qsizetype first = 0;
    qsizetype last = S.size();
    // The bound on both loops covers text of blanks alone: first reaches the end, the second loop
    // stops at once and the result is empty.
    while (first < last && S.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && S.at(last - 1).unicode() <= 0x20)
        --last;
    return S.mid(first, last - first);
}

// Reads the run of digits at p as a 32-bit number. False when there is no digit or the number
// does not fit; p stands after the run either way.
bool ReadNumber(const QString& S, qsizetype& p, int& AValue)
{
    const qsizetype start = p;
    std::int64_t value = 0;
    bool fits = true;
    while (p < S.size() && IsDigit(S.at(p))) {
        value = value * 10 + (S.at(p).unicode() - '0');
        // 2147483647 still fits, 2147483648 does not. Starting again from 0 keeps the 64-bit sum
        // small however long the run is, while the rest of the digits are still consumed.
        if (value > std::numeric_limits<std::int32_t>::max()) {
            fits = false;
            value = 0;
        }
        ++p;
    }
    // After a number that did not fit, this holds only what the later digits add up to, so the
    // value counts only when the result is true.
    AValue = static_cast<int>(value);
    return p > start && fits;
}

void SkipBlanks(const QString& S, qsizetype& p)
{
    while (p < S.size() && IsBlank(S.at(p)))
        ++p;
}

QLabel* NewLabel(QWidget* AParent, const char* AName, const QRect& AGeometry)
{
    auto* label = new QLabel(AParent);
    label->setObjectName(QLatin1String(AName));
    label->setGeometry(AGeometry);
    return label;
}

} // namespace

TfrmGanttPrintForm::TfrmGanttPrintForm(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmGanttPrintForm"));
    // A single border with the system menu only: no resizing, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(clWhite));
    setPalette(palette);
    TFont font;
    font.SetName(QStringLiteral("Tahoma"));
    font.SetHeight(-11);
    setFont(font.ToQFont());

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(5, 5, 449, 65);
    lbPrinterName = NewLabel(GroupBox1, "lbPrinterName", QRect(16, 28, 417, 16));
    // Copied from the label after the dialog's font was set, so the bold version keeps that face
    // and size.
    QFont bold = lbPrinterName->font();
    bold.setBold(true);
    lbPrinterName->setFont(bold);

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(5, 75, 221, 145);
    cbPrintAll = new QRadioButton(GroupBox2);
    cbPrintAll->setObjectName(QStringLiteral("cbPrintAll"));
    cbPrintAll->setGeometry(16, 26, 190, 19);
    // The three radio buttons share GroupBox2 as their parent, which makes them exclusive:
    // checking one clears the others, and this one is the default.
    cbPrintAll->setChecked(true);
    cbPrintCurrent = new QRadioButton(GroupBox2);
    cbPrintCurrent->setObjectName(QStringLiteral("cbPrintCurrent"));
    cbPrintCurrent->setGeometry(16, 52, 190, 19);
    cbPrintRange = new QRadioButton(GroupBox2);
    cbPrintRange->setObjectName(QStringLiteral("cbPrintRange"));
    cbPrintRange->setGeometry(16, 78, 80, 19);
    edPageNumbers = new QLineEdit(GroupBox2);
    edPageNumbers->setObjectName(QStringLiteral("edPageNumbers"));
    edPageNumbers->setGeometry(98, 76, 107, 22);
    // The dialog has to see the field's focus events, which eventFilter turns into
    // edPageNumbersEnter.
    edPageNumbers->installEventFilter(this);
    Label1 = NewLabel(GroupBox2, "Label1", QRect(98, 104, 115, 16));

    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(232, 75, 222, 144);
    Label2 = NewLabel(GroupBox3, "Label2", QRect(16, 30, 80, 16));
    seCopies = new QSpinBox(GroupBox3);
    seCopies->setObjectName(QStringLiteral("seCopies"));
    seCopies->setGeometry(100, 27, 65, 22);
    seCopies->setRange(1, 100);
    seCopies->setValue(1);

    bnOkBtn = new TGanttFlatButton(this);
    bnOkBtn->setObjectName(QStringLiteral("bnOkBtn"));
    bnOkBtn->setGeometry(298, 229, 75, 25);
    bnOkBtn->OnClick = [this](TObject*) { bnOkBtnClick(); };
    bnCancelBtn = new TGanttFlatButton(this);
    bnCancelBtn->setObjectName(QStringLiteral("bnCancelBtn"));
    bnCancelBtn->setGeometry(379, 229, 75, 25);
    bnCancelBtn->OnClick = [this](TObject*) { bnCancelBtnClick(); };

    // Half the dialog's own size is taken off the centre of the usable screen area, so
    // setFixedSize must have run before. Without a screen the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Comes last because LocalizeDlg writes through the pointers of the controls created above.
    FormCreate();
}

TfrmGanttPrintForm::~TfrmGanttPrintForm() = default;

void TfrmGanttPrintForm::FormCreate()
{
    LocalizeDlg();
    lPrintRange.clear();
}

void TfrmGanttPrintForm::LocalizeDlg()
{
    setWindowTitle(_grs_printer.Text());
    GroupBox1->setTitle(_grs_printer.Text() + QLatin1Char(':'));
    GroupBox2->setTitle(_grs_printrange.Text() + QLatin1Char(':'));
    cbPrintAll->setText(_grs_all.Text());
    cbPrintCurrent->setText(_grs_currentpage.Text());
    cbPrintRange->setText(_grs_pages.Text() + QLatin1Char(':'));
    Label1->setText(_grs_pagesadd.Text());
    GroupBox3->setTitle(_grs_settings.Text() + QLatin1Char(':'));
    Label2->setText(_grs_copies.Text());
    bnOkBtn->SetCaption(_grs_btn_ok.Text());
    bnCancelBtn->SetCaption(_grs_btn_cancel.Text());
}

void TfrmGanttPrintForm::FormShow()
{
    if (HasPrinters()) {
        const QStringList printers = Printer().Printers();
        // The index may lie outside the list, for instance when no printer is selected; the name
        // then stays empty.
        const int index = Printer().PrinterIndex();
        lbPrinterName->setText(index >= 0 && index < printers.size() ? printers.at(index) : QString());
    } else {
        lbPrinterName->setText(_grs_noprinteravailable.Text());
    }
}

void TfrmGanttPrintForm::edPageNumbersEnter()
{
    cbPrintRange->setChecked(true);
}

void TfrmGanttPrintForm::bnOkBtnClick()
{
    // The parse fills lPrintRange as a side effect, and the short circuit skips it when all pages
    // or the current page are chosen, whatever the field holds.
    if (cbPrintRange->isChecked() && !ParsePrintRange(edPageNumbers->text())) {
        // A range that cannot be read prints nothing: the person corrects it or cancels.
        MessageDlg(_grs_pages.Text() + QStringLiteral(": ") + edPageNumbers->text() + QLatin1Char('\n') +
                       _grs_pagesadd.Text(),
                   mtWarning, {mbOK});
        // The rejected text is selected, so typing replaces it.
        edPageNumbers->setFocus();
        edPageNumbers->selectAll();
        return;
    }
    done(mrOk);
}

void TfrmGanttPrintForm::bnCancelBtnClick()
{
    done(mrCancel);
}

void TfrmGanttPrintForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TfrmGanttPrintForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edPageNumbers && event->type() == QEvent::FocusIn)
        edPageNumbersEnter();
    // The event is passed on, since a filter that returned true would keep the line edit from
    // handling its own focus.
    return QDialog::eventFilter(watched, event);
}

// Reads entries separated by commas, each a page or a range, and lists their ids in the order
// typed, without repeats: "3-5,4,1" gives 2, 3, 4, 0. Empty text, a stray character or a falling
// range gives false. Entries read before the bad one stay in lPrintRange, so the list counts only
// when the result is true.
bool TfrmGanttPrintForm::ParsePrintRange(const QString& S)
{
    const QString text = TrimBlanksAndControls(S);
    lPrintRange.clear();
    // One bit for each id from 0 to MaxRangeIds, the largest the clamped loop below can produce.
    std::bitset<MaxRangeIds + 1> listed;
    bool result = false;
    qsizetype p = 0;
    while (p < text.size()) {
        int first = 0;
        // Each entry must begin with a digit, so ",2" and "1,,2" are refused here.
        if (!ReadNumber(text, p, first))
            return false;
        SkipBlanks(text, p);
        int last = first;
        if (p < text.size() && text.at(p) == QLatin1Char(',')) {
            // A comma may also end the text: for "2," the loop stops after this entry and the
            // result is true.
            ++p;
        } else if (p < text.size() && text.at(p) == QLatin1Char('-')) {
            ++p;
            SkipBlanks(text, p);
            // A range needs its upper end, so "3-" is refused.
            if (p >= text.size() || !ReadNumber(text, p, last))
                return false;
            SkipBlanks(text, p);
            if (p < text.size()) {
                if (text.at(p) != QLatin1Char(','))
                    return false;
                ++p;
            }
        } else if (p < text.size()) {
            // Anything but a comma or a hyphen after the number is an error, as in "1 2", where
            // the blank does not separate entries.
            return false;
        }
        // "5-3" is refused rather than turned round; a single page passes because last equals
        // first.
        if (last < first)
            return false;
        // No printout has more than MaxRangeIds pages: the pages beyond are all named by the
        // one id MaxRangeIds, which printing drops as it drops every id past its page count.
        const int end = std::min(last, MaxRangeIds + 1);
        // With both ends clamped, "1-2000000000" takes MaxRangeIds + 1 steps, and a range wholly
        // beyond the limit takes just one.
        for (int n = std::min(first, MaxRangeIds + 1); n <= end; ++n) {
            // Pages are typed from 1 and ids count from 0. A typed 0 is raised to id 0, so "0,1"
            // lists the first page once.
            const int id = std::max(0, n - 1);
            if (!listed.test(static_cast<size_t>(id))) {
                listed.set(static_cast<size_t>(id));
                lPrintRange.push_back(id);
            }
        }
        // ReadNumber accepts no blank before the digits, so those after a comma are skipped here
        // for the next entry.
        SkipBlanks(text, p);
        result = true;
    }
    return result;
}

} // namespace vantrel
